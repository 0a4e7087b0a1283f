#include "processor/ParameterSpec.h"
#include "processor/PluginProcessor.h"

#include "params/ParameterIDs.h"

namespace ParameterRows
{
const std::vector<ParameterSpec>& compressor()
{
    namespace M = Params::CompressorIDs;
    namespace X = Params::ExtraTabParameterIds::CompressorIDs;
    static const std::vector<ParameterSpec> rows{
        ParameterSpec::choiceParam (M::compressorStyleChoices, X::compressorStyleChoices, "Compressor Style",
                                    {"Clean", "Analogue", "Tube", "Dynamic"}, 0),
        ParameterSpec::boolParam (M::paramBypass, X::paramBypass, "Comp Bypass", false),
        ParameterSpec::floatParam (M::paramThreshold, X::paramThreshold, "Comp Threshold", -60.0f, 0.0f, 0.01f, 1.0f,
                                   0.0f),
        ParameterSpec::choiceParam (M::paramTimeConstants, X::paramTimeConstants, "Time Constants",
                                    {M::TimeConstants::fastTimeConstant, M::TimeConstants::slowTimeConstant,
                                     M::TimeConstants::autoTimeConstant},
                                    1, {}, false,
                                    {X::TimeConstants::fastTimeConstant, X::TimeConstants::slowTimeConstant,
                                     X::TimeConstants::autoTimeConstant}),
        ParameterSpec::floatParam (M::paramRange, X::paramRange, "Comp Range", -40.0f, 0.0f, 0.01f, 1.0f, -20.0f),
        ParameterSpec::boolParam (M::paramAutoMakeup, X::paramAutoMakeup, "Comp Auto Gain", true),
        ParameterSpec::floatParam (M::paramMakeup, X::paramMakeup, "Comp Makeup", 0.0f, 24.0f, 0.01f, 1.0f, 0.0f),
        ParameterSpec::floatParam (M::paramMix, X::paramMix, "Comp Mix", 0.0f, 1.0f, 0.01f, 1.0f, 1.0f),
        ParameterSpec::floatParam (M::paramTone, X::paramTone, "Comp Tone", -2.0f, 2.0f, 0.01f, 1.0f, 0.0f),
    };
    return rows;
}
} // namespace ParameterRows

// Rows: 0 style, 1 bypass, 2 threshold, 3 time constants, 4 range, 5 auto makeup, 6 makeup, 7 mix, 8 tone.
void QORBasePluginAudioProcessor::wireCompressor (bool extra)
{
    auto& comp = extra ? extraCompressor.dsp : mainCompressor.dsp;
    const auto& rows = ParameterRows::compressor();
    comp.timeConstantsParameter = choiceParameter (rows[3].id (extra));
    comp.styleParameter = choiceParameter (rows[0].id (extra));
    wireModule (extra ? extraCompressorParameterList : compressorParameterList, rows, {1, 0, 2, 6, 3, 7, 4, 8, 5},
                {1, 2, 7, 6, 5, 3, 4, 8, 0}, extra,
                [&comp, extra] (const juce::String& id, float value) { comp.parameterChanged (id, value, extra); });
}

void QORBasePluginAudioProcessor::connectCompressorParameters()
{
    wireCompressor (false);
}
void QORBasePluginAudioProcessor::connectExtraCompressorParameters()
{
    wireCompressor (true);
}
