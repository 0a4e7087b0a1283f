/*
 * Hooks the main or the extra compressor to its parameters; both connect methods share one routine
 * and differ in the flag they pass.
 */
#include "params/ParameterDefinition.h"
#include "processor/PluginProcessor.h"

#include "params/EffectValueRows.h"

// Both row lists hold the same nine rows; the second moves the style from second place to the end.
void QORBasePluginAudioProcessor::wireCompressor (bool extra)
{
    // The value handler below captures this reference, so it has to be bound to the lasting DSP
    // object, not a local copy.
    auto& comp = extra ? extraCompressor.dsp : mainCompressor.dsp;
    const auto& r = Params::sets.compressor;
    const auto variant = extra ? Params::Variant::extra : Params::Variant::main;
    comp.setTimeConstantsEveryBlock (true);
    // The style goes last: it reads the time constants and the other values in place.
    wireModule (
        extra ? extraCompressorParameterList : compressorParameterList,
        {&r.bypass, &r.style, &r.threshold, &r.makeup, &r.timeConstants, &r.mix, &r.range, &r.tone, &r.autoMakeup},
        {&r.bypass, &r.threshold, &r.mix, &r.makeup, &r.autoMakeup, &r.timeConstants, &r.range, &r.tone, &r.style},
        extra,
        [&comp, variant] (const juce::String& id, float value)
        { Params::handOverTo (comp, Params::compressorValues, id, variant, value); });
}

void QORBasePluginAudioProcessor::connectCompressorParameters()
{
    wireCompressor (false);
}
void QORBasePluginAudioProcessor::connectExtraCompressorParameters()
{
    wireCompressor (true);
}
