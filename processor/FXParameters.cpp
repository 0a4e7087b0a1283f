#include "params/ParameterDefinition.h"
#include "processor/PluginProcessor.h"

#include "params/ParameterIDs.h"

void QORBasePluginAudioProcessor::wireFX (bool extra)
{
    auto& fx = extra ? extraFX.dsp : mainFX.dsp;
    const auto& r = Params::sets.fx;
    const auto variant = extra ? Params::Variant::extra : Params::Variant::main;
    fx.fxChoiceParameter = choiceParameter (r.model.id (variant));
    fx.amplifier.ampChoiceParameter = choiceParameter (r.ampModel.id (variant));
    fx.pitchClass.voice1IntervalParameter = choiceParameter (r.voice1Interval.id (variant));
    fx.pitchClass.voice2IntervalParameter = choiceParameter (r.voice2Interval.id (variant));

    // The choices above are read where they are used; the rest is handed over.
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
                {&r.bypass,      &r.doublerLevel,   &r.doublerVariation, &r.doublerWidth,  &r.phoneLevel,
                 &r.phoneDirt,   &r.phoneResonance, &r.phoneCentre,      &r.chorusLevel,   &r.chorusRate,
                 &r.chorusDepth, &r.chorusDelay,    &r.ampLevel,         &r.ampDrive,      &r.ampLows,
                 &r.ampMids,     &r.ampHighs,       &r.harmonyLevel,     &r.dryVoiceLevel, &r.key,
                 &r.scale,       &r.cents,          &r.harmonySpread,    &r.voice1Bypass,  &r.voice2Bypass,
                 &r.phaserLevel, &r.phaserRate,     &r.phaserDepth,      &r.phaserFeedback},
                extra, [&fx, extra] (const juce::String& id, float value) { fx.parameterChanged (id, value, extra); });
}

void QORBasePluginAudioProcessor::connectFXParameters()
{
    wireFX (false);
}
void QORBasePluginAudioProcessor::connectExtraFXParameters()
{
    wireFX (true);
}
