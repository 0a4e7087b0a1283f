#pragma once

#include "dsp/core/HostBlockFrame.h"
#include "params/HostParameterSync.h"
#include "params/LatencyReporter.h"
#include "params/ParameterTreeFlush.h"
#include "params/PreparedSetup.h"
#include "params/SavedStateFrame.h"
#include "presets/PresetManager.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <cstdint>
#include <memory>

template <typename Processor>
class WholeProcessor;

/** The host-facing frame of every processor of the suite, the main plug-in's and each
    module plug-in's: one stereo input and output bus, the parameter tree with its undo
    manager and parameter sync, the saved state, the preset manager, the latency the host
    is told, the prepare and block skeletons around the processor's own work, and the
    hand-over of parameter changes. A processor adds only what is its own: its effects
    and how they run.

    Timing protocol: the sync's timer and posted messages run only on a whole processor.
    Every processor is built as a WholeProcessor<Processor> (processor/core/WholeProcessor.h),
    the final leaf that alone can make the key the processors' constructors take: its
    constructor calls constructed() after the processor's own constructor has run to the
    end, and its destructor calls destructing() before the processor's own destructor and
    members go. The core's own destructor runs after those members are gone and only checks
    that this happened. */
class ProcessorCore : public juce::AudioProcessor, public juce::AudioProcessorValueTreeState::Listener
{
public:
    ~ProcessorCore() override;

    const juce::String getName() const final { return productName; }
    void prepareToPlay (double sampleRate, int samplesPerBlock) final;
    void releaseResources() final {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) final;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) final;
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;
    double getTailLengthSeconds() const final { return 0.0; }
    bool acceptsMidi() const final { return false; }
    bool producesMidi() const final { return false; }
    bool isMidiEffect() const final { return false; }
    juce::AudioProcessorEditor* createEditor() final;
    bool hasEditor() const final { return true; }
    int getNumPrograms() final { return 1; }
    int getCurrentProgram() final { return 0; }
    void setCurrentProgram (int) final {}
    /** The one program is named for hosts that list it (VST3 program lists, LV2 presets);
        presets are the preset manager's, never host programs. */
    const juce::String getProgramName (int) final { return "Default"; }
    void changeProgramName (int, const juce::String&) final {}
    void getStateInformation (juce::MemoryBlock& destData) final;
    void setStateInformation (const void* data, int sizeInBytes) final;

    /** Every parameter change the processor listens to: told apart by the parameter sync,
        then handed on to the effects (an echo of the plug-in's own write is handed on to
        nothing). Any thread. */
    void parameterChanged (const juce::String& parameterID, float newValue) final;

    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState apvts;
    /** Keeps the tree's ValueTree up to date from the sync's ticks (declared right after the
        tree: it stops the tree's own timer at once). */
    ParameterTreeFlush treeFlush{apvts};
    /** Macros, write-backs, change groups and the message-thread work. */
    HostParameterSync parameterSync{apvts};

    /** The rate, block size and channels of the last prepare, for readers on any thread. */
    const PreparedSetup& preparedSetup() const noexcept { return prepared; }

    /** This instance's preset manager. Message thread. */
    Service::PresetManager& getPresetManager() noexcept { return *presetManager; }

protected:
    /** What every processor's constructor takes and hands on, down to the core's: only
        WholeProcessor can make one, so a processor is built whole or not at all. */
    class WholeKey
    {
        WholeKey() {} // user-provided, so that `WholeKey{}` is no aggregate anyone may build
        template <typename>
        friend class WholeProcessor;
    };

    /** `reportsLatency`: whether the host is told the latency the processor's blocks find. */
    ProcessorCore (WholeKey, juce::String name, juce::AudioProcessorValueTreeState::ParameterLayout layout,
                   bool reportsLatency);

    /** Builds the preset manager for `target` (a Service::PresetTarget, or a
        Service::ChainPresetTarget for a product that stores the chain), once the flags and
        owner steps it saves exist; a new instance starts with no preset name. */
    template <typename Target>
    void makePresetManager (Target& target, Service::PresetProduct product)
    {
        apvts.state.setProperty (Service::PresetManager::presetNameProperty, "", nullptr);
        presetManager = std::make_unique<Service::PresetManager> (apvts, target, std::move (product));
    }

    /** Mono or stereo out, fed by the same layout or, with `monoToStereo`, a stereo output
        by a mono input. */
    static bool isMonoOrStereo (const BusesLayout& layouts, bool monoToStereo) noexcept;

    /** Prepares the processor's own work for `spec` (the block size held to what
        HostBlockFrame runs). Called by prepareToPlay, on whichever thread the host prepares,
        with the sync's message-thread work kept out; an editor may be reading the
        processor's telemetry meanwhile, so nothing it reads is reshaped here. */
    virtual void prepareProcessor (const juce::dsp::ProcessSpec& spec) = 0;

    /** One host block on the cleaned bus (the output channels in use, non-finite input
        silenced, a mono input spread to a stereo output), after the host's group of
        changes ended. Audio thread. */
    virtual void processBus (juce::AudioBuffer<float>& bus) noexcept = 0;

    /** The same for a block the host bypasses. */
    virtual void processBusBypassed (juce::AudioBuffer<float>& bus) noexcept = 0;

    /** Hands a change of one of the processor's parameters to its effects. Any thread. */
    virtual void handOver (const juce::String& parameterID, float newValue) = 0;

    /** After somebody's own setting of a watched parameter (no whole state, no echo). */
    virtual void settingMade (const juce::String&) {}

    /** After a state was restored, before the host runs another block. */
    virtual void stateRestored() {}

    /** The processor's editor, on the context it builds. */
    virtual juce::AudioProcessorEditor* makeEditor() = 0;

    /** A latency that holds from now on (prepare, restore): the host is told at once. */
    void settleLatency (int samples);

    /** The latency a block runs with. The host learns a change once this block has ended
        (the message loop is woken for it); under LV2 at the end of this run. Audio thread. */
    void latencyFound (int samples) noexcept;

    /** The state frame: flags, values and effects' settings saved beside the parameters. */
    SavedStateFrame stateFrame{apvts, parameterSync};
    HostBlockFrame frame;
    std::unique_ptr<Service::PresetManager> presetManager;

    /** The latency the last block found (0 for processors that add none); the host learns
        it from the message thread. */
    std::atomic<int> latencyInSamples{0};

    /** Blocks run since construction (the count wraps): what tells an editor that audio
        runs. Raised by the audio thread, read anywhere. */
    std::atomic<std::uint32_t> processedBlocks{0};

private:
    template <typename>
    friend class WholeProcessor;

    /** Run by WholeProcessor once the processor's own constructor has ended: the processor
        is whole, and its timer and posted messages may run (none runs before). */
    void constructed();

    /** Run by WholeProcessor before the processor's own destructor: whichever thread
        destroys the processor, no timer or posted callback runs from here on (a callback
        already running is waited for), no parameter change reaches effects that are about
        to go, and the preset manager is gone. Safe to call again. */
    void destructing();

    void runBlock (juce::AudioBuffer<float>& buffer, bool bypassed) noexcept;

    const juce::String productName;
    const std::unique_ptr<LatencyReporter> latencyReporter;
    PreparedSetup prepared;
    bool started = false, stopped = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProcessorCore)
};
