#include "processor/ParameterSpec.h"
#include "processor/PluginProcessor.h"

#include "params/ParameterIDs.h"

namespace ParameterRows
{
const std::vector<ParameterSpec>& distortion()
{
    namespace M = Params::DistortionIDs;
    namespace X = Params::ExtraTabParameterIds::DistortionIDs;
    static const std::vector<ParameterSpec> rows{
        ParameterSpec::choiceParam (M::paramDistortionModel, X::paramDistortionModel, "Distortion Model",
                                    {"Tape", "Soft Clipper", "Tube", "Fuzz"}, 0),
        ParameterSpec::boolParam (M::paramBypass, X::paramBypass, "Distortion Bypass", false),
        ParameterSpec::boolParam (M::linkParam, X::linkParam, "Distortion In/Out Link", true),
        ParameterSpec::floatParam (M::paramDrive, X::paramDrive, "Distortion Drive", 0.0f, 24.0f, 0.01f, 1.0f, 0.0f),
        ParameterSpec::floatParam (M::paramTone, X::paramTone, "Distortion Tone", -2.0f, 2.0f, 0.01f, 1.0f, 0.0f),
        ParameterSpec::floatParam (M::paramOutput, X::paramOutput, "Distortion Output", -24.0f, 24.0f, 0.01f, 1.0f,
                                   0.0f),
        ParameterSpec::floatParam (M::paramMix, X::paramMix, "Distortion Mix", 0.0f, 1.0f, 0.01f, 1.0f, 1.0f),
        ParameterSpec::floatParam (M::paramBias, X::paramBias, "Distortion Bias", 0.0f, 1.0f, 0.01f, 1.0f, 0.0f),
    };
    return rows;
}
} // namespace ParameterRows

// Rows: 0 model, 1 bypass, 2 link, 3 drive, 4 tone, 5 output, 6 mix, 7 bias.
void QORBasePluginAudioProcessor::wireDistortion (bool extra)
{
    auto& dist = extra ? extraDistortion.dsp : mainDistortion.dsp;
    const auto& rows = ParameterRows::distortion();
    dist.modelChoiceParameter = choiceParameter (rows[0].id (extra));
    wireModule (extra ? extraDistortionParameterList : distortionParameterList, rows, {0, 1, 2, 3, 4, 5, 6, 7},
                {0, 1, 2, 3, 4, 5, 6, 7}, extra,
                [&dist, extra] (const juce::String& id, float value) { dist.parameterChanged (id, value, extra); });
}

void QORBasePluginAudioProcessor::connectDistortionParameters()
{
    wireDistortion (false);
}
void QORBasePluginAudioProcessor::connectExtraDistortionParameters()
{
    wireDistortion (true);
}
