#pragma once

#include "dsp/eq/EQ.h"
#include "modules/common/ModuleProcessor.h"
#include "params/EqStyleVoicing.h"

#include <atomic>

namespace EqModule
{
/** The processor of QOR Melisna EQ Module: the vocal EQ in place on the host's buffer,
    feeding the analyzer with the filtered mono sum. Twelve host parameters in the group
    "eq"; the style and master macros rewrite the band parameters (the master only while
    the simple page is shown). No latency. */
class AudioPluginAudioProcessor : public Modules::ModuleProcessor
{
protected:
    /** Built as a WholeProcessor<AudioPluginAudioProcessor> only. */
    explicit AudioPluginAudioProcessor (WholeKey key);

public:
    ~AudioPluginAudioProcessor() override;

    void handOver (const juce::String& parameterID, float newValue) override;
    void settingMade (const juce::String& parameterID) override;

    /** Adds the group "eq" with its twelve parameters to a layout. */
    static void addEQParameters (juce::AudioProcessorValueTreeState::ParameterLayout& layout);

    /** Copies the parameter values into the EQ without running a macro, so it never
        rewrites a parameter. */
    void connectEQParameters();

    /** analyzerFifoB receives the processed mono sum; analyzerFifoA stays empty. */
    EQ eq;

    /** Page flag: true while the simple page is shown (the master macro then applies). */
    std::atomic<bool>& eqUIState{uiState.mainPages.eq};
    /** Theme flag: true gives the pages their dark look. */
    std::atomic<bool>& isShowingLightMode{uiState.darkTheme};

private:
    Gui::ModuleReadings moduleReadings() noexcept override;
    Telemetry::EqTelemetry eqReadings{eq};
    std::unique_ptr<EqStyleVoicing> voicing;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    void prepareModule (const juce::dsp::ProcessSpec& spec) override;
    void processModule (juce::AudioBuffer<float>& block) noexcept override;
};
} // namespace EqModule
