#include "params/ParameterDefinition.h"
#include "processor/PluginProcessor.h"

#include "params/ParameterIDs.h"

// Rows as in the group: 0 model, 1 bypass, 2 double level, 3 variation, 4 width, 5 phone
// level, 6 dirt, 7 resonance, 8 centre, 9 chorus level, 10 rate, 11 depth, 12 delay, 13 amp
// model, 14 amp level, 15 drive, 16 lows, 17 mids, 18 highs, 19 harmony level, 20 dry
// level, 21 key, 22 scale, 23 voice 1 bypass, 24 voice 1 interval, 25 voice 2 bypass,
// 26 voice 2 interval, 27 cents, 28 spread, 29 phaser level, 30 rate, 31 feedback, 32 depth.
void QORBasePluginAudioProcessor::wireFX (bool extra)
{
    auto& fx = extra ? extraFX.dsp : mainFX.dsp;
    const auto& rows = ParameterRows::fx();
    fx.fxChoiceParameter = choiceParameter (rows[0].id (extra));
    fx.amplifier.ampChoiceParameter = choiceParameter (rows[13].id (extra));
    fx.pitchClass.voice1IntervalParameter = choiceParameter (rows[24].id (extra));
    fx.pitchClass.voice2IntervalParameter = choiceParameter (rows[26].id (extra));

    std::initializer_list<int> allRows{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                       17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
    wireModule (
        extra ? extraFxParameterList : fxParameterList, rows, allRows,
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 27, 28, 23, 25, 29, 30, 32, 31},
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
