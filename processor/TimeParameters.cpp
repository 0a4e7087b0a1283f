#include "params/ParameterDefinition.h"
#include "processor/PluginProcessor.h"

#include "params/ParameterIDs.h"

// Rows: 0 bypass, 1 reverb type, 2 damping, 3 room size, 4 diffusion, 5 decay, 6 reverb duck,
// 7 reverb level, 8 delay level, 9 ping-pong, 10 feedback, 11 width, 12 delay duck, 13 sync.
void QORBasePluginAudioProcessor::wireTime (bool extra)
{
    auto& time = extra ? extraTime.dsp : mainTime.dsp;
    const auto& rows = ParameterRows::time();
    time.reverb.reverbTypeChoice = choiceParameter (rows[1].id (extra));
    time.delay.syncChoice = choiceParameter (rows[13].id (extra));
    // The type is not applied here (the time module reads it when prepared) and the
    // delay reads its sync choice itself every block.
    wireModule (extra ? extraTimeParameterList : timeParameterList, rows,
                {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {0, 2, 3, 4, 5, 7, 6, 8, 9, 10, 11, 12}, extra,
                [&time, extra] (const juce::String& id, float value) { time.parameterChanged (id, value, extra); });
    // Values handed over by the wiring are no one's choice that a type must respect.
    time.reverb.endChangeGroup();
}

void QORBasePluginAudioProcessor::connectTimeParameters()
{
    wireTime (false);
}
void QORBasePluginAudioProcessor::connectExtraTimeParameters()
{
    wireTime (true);
}
