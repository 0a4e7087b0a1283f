#include "params/ParameterDefinition.h"
#include "processor/PluginProcessor.h"

#include "params/ParameterIDs.h"

void QORBasePluginAudioProcessor::wireDistortion (bool extra)
{
    auto& dist = extra ? extraDistortion.dsp : mainDistortion.dsp;
    const auto& r = Params::sets.distortion;
    dist.modelChoiceParameter = choiceParameter (r.model.id (extra ? Params::Variant::extra : Params::Variant::main));
    const Rows all{&r.model, &r.bypass, &r.link, &r.drive, &r.tone, &r.output, &r.mix, &r.bias};
    wireModule (extra ? extraDistortionParameterList : distortionParameterList, all, all, extra,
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
