/*
 * Builds the de-esser's parameter group and connects its four parameters to the effect.
 */
#include "modules/dynamics/PluginProcessor.h"

#include "params/EffectValueRows.h"
#include "params/ParameterDefinition.h"

namespace DynamicsModule
{
void AudioPluginAudioProcessor::addDeEsserParameters (juce::AudioProcessorValueTreeState::ParameterLayout& layout)
{
    layout.add (makeParameterGroup ("deEsser", "DeEsser", ParameterRows::deEsser(), false));
}

// The pages list the crossover before the range.
void AudioPluginAudioProcessor::connectDeEsserParameters()
{
    const auto& r = Params::sets.deEsser;
    // connect() calls the lambda before it returns, once for each parameter found, and lists the
    // parameters in this order for a page Reset.
    connect ({&r.bypass, &r.threshold, &r.crossover, &r.range}, [this] (const juce::String& id, float value)
             { Params::handOverTo (deEsser, Params::deEsserValues, id, Params::Variant::module, value); });
}
} // namespace DynamicsModule
