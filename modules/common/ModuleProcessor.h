#pragma once

#include "gui/context/EditorContext.h"
#include "gui/context/UiState.h"
#include "presets/PresetTarget.h"
#include "processor/core/WholeProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "telemetry/DspReadings.h"

#include <atomic>

namespace Modules
{
/** The part every module plug-in's processor shares beyond the processor core: one input
    and one output bus (both mono or both stereo, unless the module accepts a mono input
    into a stereo output), the module's page and theme flags with the host state and its
    presets, the host's bypass delayed by the module's latency, and the module's effects
    run on host blocks cut to the prepared size.

    A module derives from it, hands on the key its own constructor takes (it is built as a
    WholeProcessor, which starts and stops it), builds its parameter layout, creates its
    effect objects, registers its flags and calls finishConstruction(). It then only
    prepares and runs its effects and forwards parameter changes to them. */
class ModuleProcessor : public ProcessorCore, public Service::PresetTarget
{
public:
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // Service::PresetTarget: the page flags that travel with a preset file.
    bool getPageFlag (const juce::String& key) const override;
    void setPageFlag (const juce::String& key, bool value) override;
    void completePresetCopy (juce::ValueTree& copy) const override { stateFrame.completePresetCopy (copy); }
    bool applyPresetState (const juce::ValueTree& tree) override;

    using ProcessorCore::latencyInSamples;
    using ProcessorCore::presetManager;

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
    ModuleProcessor (WholeKey key, Params::ModuleKind kind, juce::String name,
                     juce::AudioProcessorValueTreeState::ParameterLayout layout, bool reportsLatency);

    /** A flag saved with the host state under `key` and restored when a state holds it. */
    void addStateFlag (const juce::String& key, std::atomic<bool>& flag);

    /** Once effects and flags exist: builds the preset manager and listens to every
        parameter. */
    void finishConstruction (Service::PresetProduct product);

    /** Prepares the module's effects and brings them in line with the parameters.
        Called by prepareToPlay, never while a block runs. */
    virtual void prepareModule (const juce::dsp::ProcessSpec& spec) = 0;

    /** Runs the module's effects in place on at most the prepared number of samples. */
    virtual void processModule (juce::AudioBuffer<float>& block) noexcept = 0;

    /** The delay the module's effects add with their current settings. Audio thread. */
    virtual int currentLatency() const noexcept { return 0; }

    /** The readings of the module's effects, for its editor context. The module owns the
        readers (Telemetry adapters) next to the effects they read. */
    virtual Gui::ModuleReadings moduleReadings() noexcept = 0;

    void processBus (juce::AudioBuffer<float>& bus) noexcept override;

private:
    void prepareProcessor (const juce::dsp::ProcessSpec& spec) final;
    void processBusBypassed (juce::AudioBuffer<float>& bus) noexcept final;
    void stateRestored() final;
    juce::AudioProcessorEditor* makeEditor() final;
    int boundedLatency() const noexcept;
    void delayBypassed (juce::AudioBuffer<float>& bus, int latency) noexcept;

    const Params::ModuleKind kind;

    int preparedChannels = 0;
    bool bypassDelayRunning = false;
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::None> bypassDelay;
    Telemetry::HostTelemetry hostReadings{preparedSetup(), latencyInSamples, processedBlocks};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModuleProcessor)
};
} // namespace Modules
