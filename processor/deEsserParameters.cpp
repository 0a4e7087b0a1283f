#include "params/ParameterDefinition.h"
#include "processor/PluginProcessor.h"

#include "params/ParameterIDs.h"

// Rows: 0 bypass, 1 threshold, 2 range, 3 crossover; the pages list crossover before range.
void QORBasePluginAudioProcessor::wireDeEsser (bool extra)
{
    auto& deEsser = extra ? extraDeEsser : mainDeEsser;
    wireModule (extra ? extraCompressorParameterList : compressorParameterList, ParameterRows::deEsser(), {0, 1, 3, 2},
                {0, 1, 3, 2}, extra,
                [&deEsser, extra] (const juce::String& id, float value)
                { deEsser.parameterChanged (id, value, extra); });
}

void QORBasePluginAudioProcessor::connectDeEsserParameters()
{
    wireDeEsser (false);
}
void QORBasePluginAudioProcessor::connectExtraDeEsserParameters()
{
    wireDeEsser (true);
}
