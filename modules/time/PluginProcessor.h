#pragma once

#include "dsp/time/TimeProcessor.h"
#include "modules/common/ModuleProcessor.h"
#include "params/ChangeGroupBoundaries.h"
#include "params/SavedRunningValues.h"
#include "params/ParameterChangeOrigin.h"

#include <atomic>

namespace TimeModule
{
/** The processor of QOR Melisna Time Module: the reverb, then the delay locked to the
    host tempo, each ducked by its own compressor keyed from the dry voice, in place on
    the host's buffer. No latency, no tail. Fourteen host parameters in the group
    "timeParameters".

    Besides its flags, the host state carries the four reverb values the reverb last
    used (decay, diffusion, room size, damping): a reverb type chosen by automation loads
    its own values without moving those parameters, and a restored project must sound
    as it was saved. */
class AudioPluginAudioProcessor : public Modules::ModuleProcessor, private juce::ValueTree::Listener
{
public:
    AudioPluginAudioProcessor();
    ~AudioPluginAudioProcessor() override;

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using Modules::ModuleProcessor::processBlock;
    using Modules::ModuleProcessor::processBlockBypassed;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** Adds the fourteen parameters, as the group "timeParameters", to a layout. */
    static void addTimeParameters (juce::AudioProcessorValueTreeState::ParameterLayout& layout);

    /** Points the reverb and the delay at their choice parameters and hands them every
        other parameter's current value. The reverb type itself reaches the reverb only
        when it changes (or when a state or preset is loaded). */
    void connectTimeParameters();

    /** Theme flag: true gives the pages their dark look. */
    std::atomic<bool>& isShowingLightMode{uiState.darkTheme};
    TimeProcessor timeProcessor{TimeConfig::modulePlugin()};
    /** Page flag: simple (true) or advanced page. */
    std::atomic<bool>& timeUIState{uiState.mainPages.time};

private:
    Gui::ModuleReadings moduleReadings() noexcept override;
    Telemetry::TimeTelemetry timeReadings{timeProcessor};

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    void prepareModule (const juce::dsp::ProcessSpec& spec) override;
    void processModule (juce::AudioBuffer<float>& block) noexcept override;

    /** Preset loads and host restores replace the whole tree. */
    void valueTreeRedirected (juce::ValueTree& loadedState) override;

    /** Gives the reverb the loaded type, then the four values of their parameters, in
        that order and whether or not a value changed: the type loads its own values,
        which must not win over the loaded ones. */
    void applyLoadedReverbSettings();

    float plainValue (const juce::String& parameterID) const;
    /** Hands a change of one of the module's parameters to the time processor. */
    void handOver (const juce::String& parameterID, float newValue,
                   ParameterChangeOrigin origin = ParameterChangeOrigin::singleChange) noexcept;

    /** A reverb type loads its knob values only on a change of that one parameter, never
        from a whole state (restore, preset, undo), which holds the knobs' own values. */
    std::unique_ptr<ParameterChangeOriginTracker> changeOrigins;
    /** Tells message-thread changes from the host's and ends the message thread's groups. */
    std::unique_ptr<ChangeGroupBoundaries> changeGroups;
    /** What the reverb runs, for the saved state (a reverb type chosen alone loads its own
        knob values into the reverb). */
    std::unique_ptr<SavedRunningValues> reverbRunningValues;
    void completeSavedState (juce::ValueTree& state) const override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioPluginAudioProcessor)
};
} // namespace TimeModule
