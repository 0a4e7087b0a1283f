#include "processor/ParameterSpec.h"
#include "processor/PluginProcessor.h"

#include "params/ParameterIDs.h"

namespace ParameterRows
{
const std::vector<ParameterSpec>& time()
{
    namespace M = Params::TimeIDs;
    namespace X = Params::ExtraTabParameterIds::TimeIDs;

    // The sync texts are the quarter-note counts in JUCE's shortest number form; the
    // delay reads them back as numbers.
    static const juce::StringArray syncTexts = []
    {
        juce::StringArray texts;
        for (double quarters : {2.0, 2.0, 2.0, 1.0, 1.0, 1.0, 0.5, 0.5, 0.5, 0.25, 0.25, 0.25})
            texts.add (juce::String (quarters));
        return texts;
    }();

    static const std::vector<ParameterSpec> rows{
        ParameterSpec::boolParam (M::paramBypass, X::paramBypass, "Reverb/Delay Bypass", false),
        ParameterSpec::choiceParam (M::reverbChoices, X::reverbChoices, "Reverb Type",
                                    {"Room", "Hall", "Chamber", "Small", "Medium", "Large", "Huge"}, 0),
        ParameterSpec::floatParam (M::reverbDampingParam, X::reverbDampingParam, "Reverb Damping", 300.0f, 15000.0f,
                                   1.0f, skewForCentre (300.0f, 15000.0f, 1700.0f), 15000.0f, " Hz"),
        ParameterSpec::floatParam (M::reverbRoomSizeParam, X::reverbRoomSizeParam, "Reverb Room Size", 0.0f, 100.0f,
                                   1.0f, 1.0f, 25.0f, " %"),
        ParameterSpec::floatParam (M::reverbDiffussionParam, X::reverbDiffussionParam, "Reverb Diffusion", 0.0f, 100.0f,
                                   1.0f, 1.0f, 50.0f, " %"),
        ParameterSpec::floatParam (M::reverbDecayParam, X::reverbDecayParam, "Reverb Decay", 0.1f, 20.0f, 0.1f,
                                   skewForCentre (0.1f, 20.0f, 5.0f), 3.0f, " s"),
        ParameterSpec::floatParam (M::reverbDuckParam, X::reverbDuckParam, "Reverb Duck", -20.0f, 0.0f, 0.1f, 1.0f,
                                   0.0f, " dB"),
        ParameterSpec::floatParam (M::reverbMixParam, X::reverbMixParam, "Reverb Level", 0.0f, 100.0f, 1.0f, 1.0f, 0.0f,
                                   " %"),
        ParameterSpec::floatParam (M::delayLevelParam, X::delayLevelParam, "Delay Level", 0.0f, 100.0f, 1.0f, 1.0f,
                                   0.0f, " %"),
        ParameterSpec::boolParam (M::delayPingPongParam, X::delayPingPongParam, "Delay Ping Pong", false),
        ParameterSpec::floatParam (M::delayFeedbackParam, X::delayFeedbackParam, "Delay Feedback", 0.0f, 100.0f, 1.0f,
                                   1.0f, 20.0f, " %"),
        ParameterSpec::floatParam (M::delayStereoWidthParam, X::delayStereoWidthParam, "Delay Stereo Width", -100.0f,
                                   100.0f, 0.001f, 1.0f, 0.0f, " %"),
        ParameterSpec::floatParam (M::delayDuckParam, X::delayDuckParam, "Delay Duck", -20.0f, 0.0f, 0.1f, 1.0f, 0.0f,
                                   " dB"),
        ParameterSpec::choiceParam (M::delaySyncChoiceParam, X::delaySyncChoiceParam, "Delay Sync Times", syncTexts, 6,
                                    " Quarter Notes"),
    };
    return rows;
}
} // namespace ParameterRows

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
}

void QORBasePluginAudioProcessor::connectTimeParameters()
{
    wireTime (false);
}
void QORBasePluginAudioProcessor::connectExtraTimeParameters()
{
    wireTime (true);
}
