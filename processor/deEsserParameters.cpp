/*
 * Connects the four de-esser parameters of the main and the extra build to the matching effect,
 * both through one function that picks the build.
 */
#include "params/ParameterDefinition.h"
#include "processor/PluginProcessor.h"

#include "params/EffectValueRows.h"

// The pages list the crossover before the range.
void QORBasePluginAudioProcessor::wireDeEsser (bool extra)
{
    auto& deEsser = extra ? extraDeEsser : mainDeEsser;
    const auto& r = Params::sets.deEsser;
    const auto variant = extra ? Params::Variant::extra : Params::Variant::main;
    // deEsser refers to a member and may be captured by reference; variant is a local of this call
    // and has to be copied.
    wireModule (extra ? extraCompressorParameterList : compressorParameterList,
                {&r.bypass, &r.threshold, &r.crossover, &r.range}, {&r.bypass, &r.threshold, &r.crossover, &r.range},
                extra,
                [&deEsser, variant] (const juce::String& id, float value)
                { Params::handOverTo (deEsser, Params::deEsserValues, id, variant, value); });
}

void QORBasePluginAudioProcessor::connectDeEsserParameters()
{
    wireDeEsser (false);
}
void QORBasePluginAudioProcessor::connectExtraDeEsserParameters()
{
    wireDeEsser (true);
}
