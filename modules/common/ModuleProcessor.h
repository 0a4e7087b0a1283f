#pragma once

#include "dsp/core/HostBlockFrame.h"
#include "gui/context/EditorContext.h"
#include "gui/context/UiState.h"
#include "params/LatencyReporter.h"
#include "params/HostParameterSync.h"
#include "params/SavedStateFrame.h"
#include "presets/PresetManager.h"
#include "presets/PresetTarget.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "telemetry/DspReadings.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Modules
{
/** The part every module plug-in's processor shares: one input and one output bus (both
    mono or both stereo), the parameter tree with its undo manager, the host state with
    the module's page and theme flags, the module's preset manager, and the block
    handling around the module's own processing (denormals off, non-finite input
    silenced, host blocks larger than prepared run in prepared-size pieces).

    A module derives from it, builds its parameter layout, creates its effect objects,
    registers its flags, calls finishConstruction() and, last, constructed(); it then only prepares and runs
    its effects and forwards parameter changes to them. */
class ModuleProcessor : public juce::AudioProcessor,
                        public juce::AudioProcessorValueTreeState::Listener,
                        public Service::PresetTarget
{
public:
    ~ModuleProcessor() override;

    const juce::String getName() const override { return productName; }
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    /** The one program is named for hosts that list it (VST3 program lists, LV2 presets);
        presets are the preset manager's, never host programs. */
    const juce::String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // Service::PresetTarget: the page flags that travel with a preset file.
    bool getPageFlag (const juce::String& key) const override;
    void setPageFlag (const juce::String& key, bool value) override;
    void completePresetCopy (juce::ValueTree& copy) const override { stateFrame.completePresetCopy (copy); }
    bool applyPresetState (const juce::ValueTree& tree) override;

    /** Every parameter change: told apart by the parameter sync, then handed on to the
        module's effects (an echo of the plug-in's own write is handed on to nothing). */
    void parameterChanged (const juce::String& parameterID, float newValue) final;

    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState apvts;
    /** Macros, write-backs, change groups and the message-thread work (declared right after
        the tree: it takes over the tree's timer at once). */
    HostParameterSync parameterSync{apvts};
    std::unique_ptr<Service::PresetManager> presetManager;

    /** This instance's preset manager, as the main processor offers it. Message thread. */
    Service::PresetManager& getPresetManager() noexcept { return *presetManager; }

    /** The latency the last block found (0 for modules that add none); the host learns
        it from the message thread. */
    std::atomic<int> latencyInSamples{0};

    /** Blocks run since construction (the count wraps): what tells the editor that audio
        runs. Raised by the audio thread, read anywhere. */
    std::atomic<std::uint32_t> processedBlocks{0};

    /** The module's page, tooltip and theme flags; the module registers the stored ones
        under its historical keys with addStateFlag. */
    Gui::UiState uiState;

    /** What the module's editor may read and do: its parameters (module IDs), UI state,
        its effects' readings and its preset manager; no chain order. Message thread;
        valid while the processor lives. */
    Gui::EditorContext createEditorContext();

    /** Which module this plug-in is: its editor shows that module's pages. */
    Params::ModuleKind moduleKind() const noexcept { return kind; }

protected:
    ModuleProcessor (Params::ModuleKind kind, juce::String name,
                     juce::AudioProcessorValueTreeState::ParameterLayout layout, bool reportsLatency);

    /** A flag saved with the host state under `key` and restored when a state holds it. */
    void addStateFlag (const juce::String& key, std::atomic<bool>& flag);

    /** Once effects and flags exist: sets the empty preset name, builds the preset
        manager and listens to every parameter. */
    void finishConstruction (Service::PresetProduct product);

    /** Very last step of the derived constructor: the processor is whole, and its timer
        and posted messages may run (none runs before). */
    void constructed() { parameterSync.start(); }

    /** First step of the derived destructor: whichever thread destroys the processor, no
        timer or posted callback runs from here on, and no parameter change may reach
        effects that are about to go. */
    void stopListening();

    /** Hands a change of one of the module's parameters to its effects. Any thread. */
    virtual void handOver (const juce::String& parameterID, float newValue) = 0;

    /** After somebody's own setting of a watched parameter (no whole state, no echo). */
    virtual void settingMade (const juce::String&) {}

    /** The state frame: flags, values and effects' settings saved beside the parameters. */
    SavedStateFrame stateFrame{apvts, parameterSync};

    /** Prepares the module's effects and brings them in line with the parameters.
        Called by prepareToPlay, never while a block runs. */
    virtual void prepareModule (const juce::dsp::ProcessSpec& spec) = 0;

    /** Runs the module's effects in place on at most the prepared number of samples. */
    virtual void processModule (juce::AudioBuffer<float>& block) noexcept = 0;

    /** The delay the module's effects add with their current settings. Audio thread. */
    virtual int currentLatency() const noexcept { return 0; }

    /** What the module needs done on the message thread, at the parameter sync's ticks
        (after the latency report): true when it did anything, which keeps the ticks quick
        for a while. Runs only while the processor is whole. */
    virtual bool messageThreadWork() { return false; }

    /** The readings of the module's effects, for its editor context. The module owns the
        readers (Telemetry adapters) next to the effects they read. */
    virtual Gui::ModuleReadings moduleReadings() noexcept = 0;

private:
    void delayBypassed (juce::AudioBuffer<float>& bus, int latency) noexcept;

    const Params::ModuleKind kind;
    const juce::String productName;
    const bool reportsLatency;
    HostBlockFrame frame;

    double currentSampleRate = 44100.0;
    int preparedChannels = 0;
    bool bypassDelayRunning = false;
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::None> bypassDelay;
    std::unique_ptr<LatencyReporter> latencyReporter;
    Telemetry::HostTelemetry hostReadings{*this, latencyInSamples, processedBlocks};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModuleProcessor)
};
} // namespace Modules
