#include "params/ParameterDefinition.h"
#include "processor/PluginProcessor.h"

#include "params/ParameterIDs.h"

void QORBasePluginAudioProcessor::wireCompressor (bool extra)
{
    auto& comp = extra ? extraCompressor.dsp : mainCompressor.dsp;
    const auto& r = Params::sets.compressor;
    const auto variant = extra ? Params::Variant::extra : Params::Variant::main;
    comp.timeConstantsParameter = choiceParameter (r.timeConstants.id (variant));
    comp.styleParameter = choiceParameter (r.style.id (variant));
    // The style goes last: it reads the time constants and the other values in place.
    wireModule (
        extra ? extraCompressorParameterList : compressorParameterList,
        {&r.bypass, &r.style, &r.threshold, &r.makeup, &r.timeConstants, &r.mix, &r.range, &r.tone, &r.autoMakeup},
        {&r.bypass, &r.threshold, &r.mix, &r.makeup, &r.autoMakeup, &r.timeConstants, &r.range, &r.tone, &r.style},
        extra, [&comp, extra] (const juce::String& id, float value) { comp.parameterChanged (id, value, extra); });
}

void QORBasePluginAudioProcessor::connectCompressorParameters()
{
    wireCompressor (false);
}
void QORBasePluginAudioProcessor::connectExtraCompressorParameters()
{
    wireCompressor (true);
}
