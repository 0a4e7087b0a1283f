/*
 * Runs one Distortion object in place on the pieces the base class cuts from the host's block. Its
 * values arrive all together at construction and after each prepare, and singly through handOver()
 * when a parameter changes. The latency is asked of the effect itself, so it follows the current
 * settings.
 */
#include "modules/distortion/PluginProcessor.h"
#include "dsp/core/NonFinite.h"

#include "params/EffectValueRows.h"

namespace DistortionModule
{
AudioPluginAudioProcessor::AudioPluginAudioProcessor (WholeKey key)
    : Modules::ModuleProcessor (key, Params::ModuleKind::distortion, "QOR Melisna Distortion Module",
                                createParameterLayout(), true)
{
    // The text is the key in the saved state; under another key, flags saved earlier would no
    // longer be found.
    addStateFlag ("distUIState", distUIState);
    addStateFlag ("isShowingLightMode", isShowingLightMode);
    // The editor's Link rule writes the output back.
    parameterSync.watch (Params::sets.distortion.output.id (Params::Variant::module));

    // Listeners hear only later changes, so the starting values are copied in before they are
    // attached.
    connectDistortionParameters();
    finishConstruction (Service::PresetProduct::distortionModule());
}

juce::AudioProcessorValueTreeState::ParameterLayout AudioPluginAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    addDistortionParameters (layout);
    return layout;
}

void AudioPluginAudioProcessor::handOver (const juce::String& parameterID, float newValue)
{
    Params::handOverTo (distortion, Params::distortionValues, parameterID, Params::Variant::module, newValue);
}

void AudioPluginAudioProcessor::prepareModule (const juce::dsp::ProcessSpec& spec)
{
    distortion.prepare (spec);
    connectDistortionParameters();
}

void AudioPluginAudioProcessor::processModule (juce::AudioBuffer<float>& block) noexcept
{
    // The block is a view of the buffer, so the replacing context writes the result back in place.
    juce::dsp::AudioBlock<float> audio (block);
    juce::dsp::ProcessContextReplacing<float> context (audio);
    NonFinite::processContained (distortion, context);
}

int AudioPluginAudioProcessor::currentLatency() const noexcept
{
    // Every model delays the audio (the oversampler, or the tape's mean delay), and only
    // while the distortion runs.
    return distortion.getLatencyInSamples();
}
Gui::ModuleReadings AudioPluginAudioProcessor::moduleReadings() noexcept
{
    return {nullptr, nullptr, nullptr, &distortionReadings, nullptr, nullptr};
}
} // namespace DistortionModule
