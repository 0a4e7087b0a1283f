#pragma once

#include "dsp/fx/FXProcessor.h"
#include "modules/common/ModuleProcessor.h"
#include "params/HostParameterSync.h"
#include "params/ParameterDefinition.h"

#include <atomic>
#include <vector>

namespace FXModule
{
/** The processor of QOR Melisna FX Module: runs the one voice effect that "FX Model"
    names, in place on the host's buffer. While the amplifier runs it reports the
    amplifier's latency (the host's own bypass keeps that delay); every other effect,
    and "FX Bypass", add none. Thirty-three host parameters in the group "fxParams". */
class AudioPluginAudioProcessor : public Modules::ModuleProcessor
{
protected:
    /** Built as a WholeProcessor<AudioPluginAudioProcessor> only. */
    explicit AudioPluginAudioProcessor (WholeKey key);

public:
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void handOver (const juce::String& parameterID, float newValue) override;

    /** Adds the thirty-three parameters, as the group "fxParams", to a layout. */
    static void addFXParameters (juce::AudioProcessorValueTreeState::ParameterLayout& layout);

    /** The module's rows: the main plug-in's FX rows with this product's amplifier
        texts and name, and its continuous controls in steps of 0.01. */
    static const std::vector<ParameterDefinition>& parameterRows();

    /** Points the effect and its amplifier and harmony units at their choice parameters
        and hands every other parameter's current value to its unit. */
    void connectFXParameters();

    FXProcessor fxProcessor;
    /** Page flag: simple (true) or advanced page; saved under "distUIState". */
    std::atomic<bool>& distUIState{uiState.mainPages.fx};
    /** Whether the advanced page shows "Dry Voice Level" in place of "Harmony Level"; not saved. */
    std::atomic<bool>& harmonyAltKnobShown{uiState.dryLevelVisible};
    /** Theme flag: true gives the pages their dark look. */
    std::atomic<bool>& isShowingLightMode{uiState.darkTheme};

private:
    Gui::ModuleReadings moduleReadings() noexcept override;
    Telemetry::FxTelemetry fxReadings{fxProcessor};

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    void prepareModule (const juce::dsp::ProcessSpec& spec) override;
    void processModule (juce::AudioBuffer<float>& block) noexcept override;
    int currentLatency() const noexcept override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioPluginAudioProcessor)
};
} // namespace FXModule
