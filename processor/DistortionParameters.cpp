/*
 * Connects the main or the extra distortion to its parameters, with one flag choosing the DSP
 * object, the parameter list and the id variant together.
 */
#include "params/ParameterDefinition.h"
#include "processor/PluginProcessor.h"

#include "params/EffectValueRows.h"

void QORBasePluginAudioProcessor::wireDistortion (bool extra)
{
    auto& dist = extra ? extraDistortion.dsp : mainDistortion.dsp;
    const auto& r = Params::sets.distortion;
    const auto variant = extra ? Params::Variant::extra : Params::Variant::main;
    // One list fills both row arguments, so the model leads in each, whereas the compressor's
    // second list ends with its style.
    const Rows all{&r.model, &r.bypass, &r.link, &r.drive, &r.tone, &r.output, &r.mix, &r.bias};
    wireModule (extra ? extraDistortionParameterList : distortionParameterList, all, all, extra,
                [&dist, variant] (const juce::String& id, float value)
                { Params::handOverTo (dist, Params::distortionValues, id, variant, value); });
}

void QORBasePluginAudioProcessor::connectDistortionParameters()
{
    wireDistortion (false);
}
void QORBasePluginAudioProcessor::connectExtraDistortionParameters()
{
    wireDistortion (true);
}
