/*
 * Runs the FX processor in place on each piece of the host's block and works out its latency from
 * the bypass and the chosen model. All values are copied in at construction and after each
 * prepare; single changes come through handOver().
 */
#include "modules/fx/PluginProcessor.h"
#include "dsp/core/NonFinite.h"

#include "params/EffectValueRows.h"
#include "presets/PresetProduct.h"

namespace FXModule
{
AudioPluginAudioProcessor::AudioPluginAudioProcessor (WholeKey key)
    : Modules::ModuleProcessor (key, Params::ModuleKind::fx, "QOR Melisna FX Module", createParameterLayout(), true)
{
    // The module has always kept its page flag under the distortion module's key.
    addStateFlag ("distUIState", distUIState);
    addStateFlag ("isShowingLightMode", isShowingLightMode);
    // The amplifier reads its model while it prepares.
    connectFXParameters();
    // Comes last, so that the flags and starting values are in place before the listeners are
    // attached.
    finishConstruction (Service::PresetProduct::fxModule());
}

void AudioPluginAudioProcessor::handOver (const juce::String& parameterID, float newValue)
{
    Params::handOverTo (fxProcessor, Params::fxValues, parameterID, Params::Variant::module, newValue);
}

bool AudioPluginAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // True also accepts a mono input into a stereo output, which the base class refuses.
    return isMonoOrStereo (layouts, true);
}

void AudioPluginAudioProcessor::prepareModule (const juce::dsp::ProcessSpec& spec)
{
    fxProcessor.prepare (spec);
    connectFXParameters();
}

int AudioPluginAudioProcessor::currentLatency() const noexcept
{
    // A bypassed effect counts as no delay, whichever model is chosen.
    if (fxProcessor.bypassed.load())
        return 0;
    // Only the amplifier's delay counts: with latencySamples at 64 the result is 64 for the
    // amplifier and 0 for another model.
    return fxProcessor.getChosenModel() == FXModel::amplifier ? fxProcessor.latencySamples : 0;
}

void AudioPluginAudioProcessor::processModule (juce::AudioBuffer<float>& block) noexcept
{
    juce::dsp::AudioBlock<float> audio (block);
    juce::dsp::ProcessContextReplacing<float> context (audio);
    NonFinite::processContained (fxProcessor, context);
}
Gui::ModuleReadings AudioPluginAudioProcessor::moduleReadings() noexcept
{
    return {nullptr, nullptr, nullptr, nullptr, nullptr, &fxReadings};
}
} // namespace FXModule
