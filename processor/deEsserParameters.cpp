#include "params/ParameterDefinition.h"
#include "processor/PluginProcessor.h"

#include "params/ParameterIDs.h"

// The pages list the crossover before the range.
void QORBasePluginAudioProcessor::wireDeEsser (bool extra)
{
    auto& deEsser = extra ? extraDeEsser : mainDeEsser;
    const auto& r = Params::sets.deEsser;
    wireModule (
        extra ? extraCompressorParameterList : compressorParameterList,
        {&r.bypass, &r.threshold, &r.crossover, &r.range}, {&r.bypass, &r.threshold, &r.crossover, &r.range}, extra,
        [&deEsser, extra] (const juce::String& id, float value) { deEsser.parameterChanged (id, value, extra); });
}

void QORBasePluginAudioProcessor::connectDeEsserParameters()
{
    wireDeEsser (false);
}
void QORBasePluginAudioProcessor::connectExtraDeEsserParameters()
{
    wireDeEsser (true);
}
