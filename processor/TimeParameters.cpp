/*
 * Wires the time module's reverb and delay parameters to its DSP object, for the main chain or the
 * extra tab. One routine serves both: its flag picks the DSP object, parameter list and ID variant
 * together, so these must stay matched.
 */
#include "params/ParameterDefinition.h"
#include "processor/PluginProcessor.h"

#include "params/EffectValueRows.h"

void QORBasePluginAudioProcessor::wireTime (bool extra)
{
    auto& time = extra ? extraTime.dsp : mainTime.dsp;
    const auto& r = Params::sets.time;
    const auto variant = extra ? Params::Variant::extra : Params::Variant::main;
    // The type's voicing is not loaded here: the reverb applies the chosen type's voicing
    // when it is prepared.
    time.reverb.setChosenType (static_cast<int> (rawValue (r.reverbType.id (variant))));
    // The first row list has 14 entries, the second 13: reverbType joins the parameter list but is
    // not applied again, since setChosenType has already received its value. Reverb level is
    // applied before duck, the reverse of their list order.
    wireModule (extra ? extraTimeParameterList : timeParameterList,
                {&r.bypass, &r.reverbType, &r.reverbDamping, &r.reverbRoomSize, &r.reverbDiffusion, &r.reverbDecay,
                 &r.reverbDuck, &r.reverbLevel, &r.delayLevel, &r.delayPingPong, &r.delayFeedback, &r.delayWidth,
                 &r.delayDuck, &r.delaySync},
                {&r.bypass, &r.reverbDamping, &r.reverbRoomSize, &r.reverbDiffusion, &r.reverbDecay, &r.reverbLevel,
                 &r.reverbDuck, &r.delayLevel, &r.delayPingPong, &r.delayFeedback, &r.delayWidth, &r.delayDuck,
                 &r.delaySync},
                extra,
                [&time, variant] (const juce::String& id, float value)
                { Params::handOverTo (time, Params::timeValues, id, variant, value); });
}

void QORBasePluginAudioProcessor::connectTimeParameters()
{
    wireTime (false);
}
void QORBasePluginAudioProcessor::connectExtraTimeParameters()
{
    wireTime (true);
}
