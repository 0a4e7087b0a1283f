#pragma once

#include "dsp/time/TimeProcessor.h"
#include "modules/common/ModuleProcessor.h"

#include <atomic>

namespace TimeModule
{
/** The processor of QOR Melisna Time Module: the reverb, then the delay locked to the
    host tempo, each ducked by its own compressor keyed from the dry voice, in place on
    the host's buffer. No latency, no tail. Fourteen host parameters in the group
    "timeParameters".

    A reverb type writes the four knob parameters it loads (decay, diffusion, room size,
    damping). Besides its flags, the host state carries those four values under keys of
    their own, as it always has: older projects kept what the reverb ran there. */
class AudioPluginAudioProcessor : public Modules::ModuleProcessor
{
protected:
    /** Built as a WholeProcessor<AudioPluginAudioProcessor> only. */
    explicit AudioPluginAudioProcessor (WholeKey key);

public:
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void handOver (const juce::String& parameterID, float newValue) override;

    /** Adds the fourteen parameters, as the group "timeParameters", to a layout. */
    static void addTimeParameters (juce::AudioProcessorValueTreeState::ParameterLayout& layout);

    /** Hands the reverb and the delay every parameter's current value; the reverb type
        only as the choice whose voicing the reverb applies when it is prepared. */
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
    void processBus (juce::AudioBuffer<float>& bus) noexcept override;

    float plainValue (const juce::String& parameterID) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioPluginAudioProcessor)
};
} // namespace TimeModule
