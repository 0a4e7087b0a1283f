#pragma once

#include "dsp/distortion/Distortion.h"
#include "modules/common/ModuleProcessor.h"

#include <atomic>

namespace DistortionModule
{
/** The processor of QOR Melisna Distortion Module: the distortion in place on the host's
    buffer. Eight host parameters in the group "dist". The oversampled models delay the
    audio by the oversampler's latency and the tape by its mean flutter and clipper delay;
    the host is told at prepareToPlay and, when the model or bypass changes while playing,
    from the message thread. */
class AudioPluginAudioProcessor : public Modules::ModuleProcessor
{
protected:
    /** Built as a WholeProcessor<AudioPluginAudioProcessor> only. */
    explicit AudioPluginAudioProcessor (WholeKey key);

public:
    void handOver (const juce::String& parameterID, float newValue) override;

    /** Adds the group "dist" with its eight parameters to a layout. */
    static void addDistortionParameters (juce::AudioProcessorValueTreeState::ParameterLayout& layout);

    /** Hands the model parameter to the distortion and copies every current value in. */
    void connectDistortionParameters();

    Distortion distortion;

    /** Page flag: simple (true) or advanced page. */
    std::atomic<bool>& distUIState{uiState.mainPages.distortion};
    /** Theme flag: true gives the pages their dark look. */
    std::atomic<bool>& isShowingLightMode{uiState.darkTheme};

private:
    Gui::ModuleReadings moduleReadings() noexcept override;
    Telemetry::DistortionTelemetry distortionReadings{distortion};

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    void prepareModule (const juce::dsp::ProcessSpec& spec) override;
    void processModule (juce::AudioBuffer<float>& block) noexcept override;
    int currentLatency() const noexcept override;
};
} // namespace DistortionModule
