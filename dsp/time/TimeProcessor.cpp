#include "dsp/time/TimeProcessor.h"

#include "params/ParameterIDs.h"

#include <cmath>

namespace
{
/** The IDs this module reacts to, in the order they are compared. */
struct TimeIdSet
{
    const juce::String& bypass;
    const juce::String& reverbType;
    const juce::String& damping;
    const juce::String& roomSize;
    const juce::String& diffusion;
    const juce::String& decay;
    const juce::String& reverbMix;
    const juce::String& reverbDuck;
    const juce::String& delayLevel;
    const juce::String& delayTime;
    const juce::String& pingPong;
    const juce::String& feedback;
    const juce::String& stereoWidth;
    const juce::String& delayDuck;
    const juce::String& syncToBpm;
};

} // namespace

TimeProcessor::TimeProcessor (const TimeConfig& config)
    : reverb (config)
    , delay (config)
{
}

void TimeProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    reverb.prepare (spec);
    delay.prepare (spec);
}

void TimeProcessor::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (bypassed.load())
        return;
    reverb.process (context);
    delay.process (context);
}

void TimeProcessor::reset()
{
    reverb.reset();
    delay.reset();
}

void TimeProcessor::parameterChanged (const juce::String& parameterID, float newValue, bool isExtraTab,
                                      ParameterChangeOrigin origin) noexcept
{
    namespace MainIds = Params::TimeIDs;
    namespace ExtraIds = Params::ExtraTabParameterIds::TimeIDs;
    static const TimeIdSet mainSet{
        MainIds::paramBypass,           MainIds::reverbChoices,         MainIds::reverbDampingParam,
        MainIds::reverbRoomSizeParam,   MainIds::reverbDiffussionParam, MainIds::reverbDecayParam,
        MainIds::reverbMixParam,        MainIds::reverbDuckParam,       MainIds::delayLevelParam,
        MainIds::delayTimeParam,        MainIds::delayPingPongParam,    MainIds::delayFeedbackParam,
        MainIds::delayStereoWidthParam, MainIds::delayDuckParam,        MainIds::delaySyncToBpmParam};
    static const TimeIdSet extraSet{
        ExtraIds::paramBypass,           ExtraIds::reverbChoices,         ExtraIds::reverbDampingParam,
        ExtraIds::reverbRoomSizeParam,   ExtraIds::reverbDiffussionParam, ExtraIds::reverbDecayParam,
        ExtraIds::reverbMixParam,        ExtraIds::reverbDuckParam,       ExtraIds::delayLevelParam,
        ExtraIds::delayTimeParam,        ExtraIds::delayPingPongParam,    ExtraIds::delayFeedbackParam,
        ExtraIds::delayStereoWidthParam, ExtraIds::delayDuckParam,        ExtraIds::delaySyncToBpmParam};
    const auto& ids = isExtraTab ? extraSet : mainSet;
    const auto on = newValue != 0.0f; // a switch is on for anything but 0, NaN included

    if (parameterID == ids.bypass)
        bypassed.store (on);
    else if (parameterID == ids.pingPong)
        delay.setPingPong (on);
    else if (parameterID == ids.syncToBpm)
        delay.setSyncToBpm (on);
    // A value that is not a number would poison filters and lines; such a change is dropped.
    else if (! std::isfinite (newValue))
        return;
    else if (parameterID == ids.reverbType)
        reverb.setReverbType (static_cast<int> (std::clamp (newValue, -1.0f, 100.0f)),
                              origin == ParameterChangeOrigin::wholeState);
    else if (parameterID == ids.damping)
        reverb.setDamping (newValue, origin == ParameterChangeOrigin::wholeState);
    else if (parameterID == ids.roomSize)
        reverb.setRoomSize (newValue, origin == ParameterChangeOrigin::wholeState);
    else if (parameterID == ids.diffusion)
        reverb.setDiffusion (newValue, origin == ParameterChangeOrigin::wholeState);
    else if (parameterID == ids.decay)
        reverb.setDecay (newValue, origin == ParameterChangeOrigin::wholeState);
    else if (parameterID == ids.reverbMix)
        reverb.setMix (newValue / 100.0f);
    else if (parameterID == ids.reverbDuck)
        reverb.setDuck (newValue);
    else if (parameterID == ids.delayLevel)
        delay.setLevel (newValue / 100.0f);
    else if (parameterID == ids.delayTime)
        delay.setDelayTimeMs (newValue);
    else if (parameterID == ids.feedback)
        delay.setFeedback (newValue / 100.0f);
    else if (parameterID == ids.stereoWidth)
        delay.setWidth ((newValue + 100.0f) / 200.0f);
    else if (parameterID == ids.delayDuck)
        delay.setDuck (newValue);
}
