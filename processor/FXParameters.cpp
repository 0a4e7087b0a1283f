/*
 * Connects the main or the extra FX module to its parameters. One flag selects the DSP object, the
 * parameter list and the id variant, and the value handler passes each id and value on to that
 * same object.
 */
#include "params/ParameterDefinition.h"
#include "processor/PluginProcessor.h"

#include "params/EffectValueRows.h"

void QORBasePluginAudioProcessor::wireFX (bool extra)
{
    auto& fx = extra ? extraFX.dsp : mainFX.dsp;
    const auto& r = Params::sets.fx;
    const auto variant = extra ? Params::Variant::extra : Params::Variant::main;
    // Both lists hold the same 33 rows, so a row added to one needs a place in the other. The
    // second moves model, ampModel and the two voice intervals to the end, which puts the
    // intervals after key, scale, cents and the voice bypasses.
    wireModule (extra ? extraFxParameterList : fxParameterList,
                {&r.model,          &r.bypass,       &r.doublerLevel,   &r.doublerVariation,
                 &r.doublerWidth,   &r.phoneLevel,   &r.phoneDirt,      &r.phoneResonance,
                 &r.phoneCentre,    &r.chorusLevel,  &r.chorusRate,     &r.chorusDepth,
                 &r.chorusDelay,    &r.ampModel,     &r.ampLevel,       &r.ampDrive,
                 &r.ampLows,        &r.ampMids,      &r.ampHighs,       &r.harmonyLevel,
                 &r.dryVoiceLevel,  &r.key,          &r.scale,          &r.voice1Bypass,
                 &r.voice1Interval, &r.voice2Bypass, &r.voice2Interval, &r.cents,
                 &r.harmonySpread,  &r.phaserLevel,  &r.phaserRate,     &r.phaserFeedback,
                 &r.phaserDepth},
                {&r.bypass,      &r.doublerLevel,   &r.doublerVariation, &r.doublerWidth,   &r.phoneLevel,
                 &r.phoneDirt,   &r.phoneResonance, &r.phoneCentre,      &r.chorusLevel,    &r.chorusRate,
                 &r.chorusDepth, &r.chorusDelay,    &r.ampLevel,         &r.ampDrive,       &r.ampLows,
                 &r.ampMids,     &r.ampHighs,       &r.harmonyLevel,     &r.dryVoiceLevel,  &r.key,
                 &r.scale,       &r.cents,          &r.harmonySpread,    &r.voice1Bypass,   &r.voice2Bypass,
                 &r.phaserLevel, &r.phaserRate,     &r.phaserDepth,      &r.phaserFeedback, &r.model,
                 &r.ampModel,    &r.voice1Interval, &r.voice2Interval},
                extra,
                [&fx, variant] (const juce::String& id, float value)
                { Params::handOverTo (fx, Params::fxValues, id, variant, value); });
}

void QORBasePluginAudioProcessor::connectFXParameters()
{
    wireFX (false);
}
// Works on the extra slot's own DSP object and parameter list, apart from those of the main FX
// module.
void QORBasePluginAudioProcessor::connectExtraFXParameters()
{
    wireFX (true);
}
