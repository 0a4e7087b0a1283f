#include "processor/ParameterSpec.h"
#include "processor/PluginProcessor.h"

#include "params/ParameterIDs.h"

namespace ParameterRows
{
const std::vector<ParameterSpec>& deEsser()
{
    namespace M = Params::DeEsserIDs;
    namespace X = Params::ExtraTabParameterIds::DeEsserIDs;
    static const std::vector<ParameterSpec> rows{
        ParameterSpec::boolParam (M::paramBypass, X::paramBypass, "DeEsser Bypass", false),
        ParameterSpec::floatParam (M::paramThreshold, X::paramThreshold, "DeEsser Threshold", -60.0f, 0.0f, 0.01f, 1.0f,
                                   0.0f),
        ParameterSpec::floatParam (M::paramRange, X::paramRange, "DeEsser Range", -20.0f, 0.0f, 0.01f, 1.0f, -10.0f),
        ParameterSpec::floatParam (M::paramCrossOverFreq, X::paramCrossOverFreq, "DeEsser Crossover", 2500.0f, 7000.0f,
                                   1.0f, skewForCentre (2500.0f, 7000.0f, 5000.0f), 5000.0f),
    };
    return rows;
}

} // namespace ParameterRows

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
