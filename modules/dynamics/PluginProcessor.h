#pragma once

#include "dsp/dynamics/DeEsser.h"
#include "dsp/dynamics/QORCompressor.h"
#include "modules/common/ModuleProcessor.h"
#include "params/ParameterDefinition.h"

#include <atomic>
#include <functional>
#include <vector>

namespace DynamicsModule
{
/** The processor of QOR Melisna Dynamics Module: a de-esser, then the compressor with the
    module plug-ins' style and timing constants, both in place on the host's buffer. It
    adds no latency. Thirteen host parameters in the groups "deEsser" and "compressor". */
class AudioPluginAudioProcessor : public Modules::ModuleProcessor
{
protected:
    /** Built as a WholeProcessor<AudioPluginAudioProcessor> only. */
    explicit AudioPluginAudioProcessor (WholeKey key);

public:
    void handOver (const juce::String& parameterID, float newValue) override;

    /** Adds the compressor group (style, bypass, threshold, time constants, range, auto
        gain, makeup, mix, tone) to a layout. */
    static void addCompressorParameters (juce::AudioProcessorValueTreeState::ParameterLayout& layout);
    /** Adds the de-esser group (bypass, threshold, range, crossover) to a layout. */
    static void addDeEsserParameters (juce::AudioProcessorValueTreeState::ParameterLayout& layout);

    /** Bring the effects in line with the parameter tree and list the parameters a page
        Reset restores (each once, however often this runs). */
    void connectDeEsserParameters();
    void connectCompressorParameters();

    /** The thirteen parameters: de-esser bypass, threshold, crossover, range, then
        compressor bypass, style, threshold, makeup, time constants, mix, range, tone,
        auto gain. The parameters belong to apvts. */
    juce::Array<juce::RangedAudioParameter*> connectedParameters;

    QORCompressor compressor{CompressorConstants::modulePlugins()};
    DeEsser deEsser;

    /** Page flags: simple (true) or advanced compressor page; the advanced page's view. */
    std::atomic<bool>& compUIState{uiState.mainPages.dynamics};
    std::atomic<bool>& compHistoVisible{uiState.compressorHistory};
    /** Carried through the host state only; on after construction in this product. */
    std::atomic<bool>& showToolTips{uiState.showToolTips};
    /** Theme flag: true gives the pages their dark look. */
    std::atomic<bool>& isShowingLightMode{uiState.darkTheme};

private:
    Gui::ModuleReadings moduleReadings() noexcept override;
    Telemetry::CompressorTelemetry compressorReadings{compressor};
    Telemetry::DeEsserTelemetry deEsserReadings{deEsser};

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    void prepareModule (const juce::dsp::ProcessSpec& spec) override;
    void processModule (juce::AudioBuffer<float>& block) noexcept override;

    /** Lists the rows' parameters for a page Reset and hands each value to `apply`, in
        the order given. */
    void connect (std::initializer_list<const Params::ParameterRow*> rows,
                  const std::function<void (const juce::String&, float)>& apply);
};
} // namespace DynamicsModule
