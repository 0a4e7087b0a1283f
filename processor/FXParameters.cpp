#include "processor/ParameterSpec.h"
#include "processor/PluginProcessor.h"

#include "params/ParameterIDs.h"

namespace ParameterRows
{
const std::vector<ParameterSpec>& fx()
{
    namespace M = Params::FXIDs;
    namespace X = Params::ExtraTabParameterIds::FXIDs;

    static const juce::StringArray fxList{M::Choices::doubler,   M::Choices::phone,   M::Choices::chorus,
                                          M::Choices::amplifier, M::Choices::harmony, M::Choices::phaser};
    static const juce::StringArray extraFxList{X::Choices::doubler,   X::Choices::phone,   X::Choices::chorus,
                                               X::Choices::amplifier, X::Choices::harmony, X::Choices::phaser};
    static const juce::StringArray ampList{M::AmpChoices::amp1, M::AmpChoices::amp2, M::AmpChoices::amp3};
    static const juce::StringArray extraAmpList{X::AmpChoices::amp1, X::AmpChoices::amp2, X::AmpChoices::amp3};
    static const juce::StringArray keyList{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    static const juce::StringArray scaleList{"Major Scale", "Minor Scale", "Harmonic Minor Scale"};
    static const juce::StringArray intervalList{"-6rds", "-5ths", "-3rd", "3rd", "5ths", "6ths"};

    const auto level = [] (const juce::String& m, const juce::String& x, const char* name, float def = 0.0f)
    { return ParameterSpec::floatParam (m, x, name, 0.0f, 100.0f, 1.0f, 1.0f, def, " %"); };
    const auto plain = [] (const juce::String& m, const juce::String& x, const char* name, float start, float end,
                           float def) { return ParameterSpec::floatParam (m, x, name, start, end, 0.0f, 1.0f, def); };

    static const std::vector<ParameterSpec> rows{
        ParameterSpec::choiceParam (M::paramFXChoices, X::paramFXChoices, "FX Model", fxList, 0, {}, false,
                                    extraFxList),
        ParameterSpec::boolParam (M::paramBypass, X::paramBypass, "FX Bypass", false),
        level (M::paramDoubleLevel, X::paramDoubleLevel, "Double Level"),
        level (M::DoublerParams::variation, X::DoublerParams::variation, "Doubler Variation"),
        level (M::DoublerParams::width, X::DoublerParams::width, "Doubler Stereo Width"),
        level (M::paramPhoneLevel, X::paramPhoneLevel, "Phone Level"),
        plain (M::PhoneParams::dirt, X::PhoneParams::dirt, "Phone Dirt", 0.0f, 100.0f, 0.0f),
        plain (M::PhoneParams::resonance, X::PhoneParams::resonance, "Phone Resonance", 0.0f, 12.0f, 0.0f),
        plain (M::PhoneParams::centerFreq, X::PhoneParams::centerFreq, "Phone Center Frequency", 1000.0f, 3000.0f,
               2000.0f),
        level (M::paramChorusLevel, X::paramChorusLevel, "Chorus Level"),
        ParameterSpec::floatParam (M::ChorusParams::rate, X::ChorusParams::rate, "Chorus Rate", 0.0f, 1.5f, 0.0001f,
                                   skewForCentre (0.0f, 1.5f, 0.3f), 0.3f),
        plain (M::ChorusParams::depth, X::ChorusParams::depth, "Chorus Depth", 0.0f, 100.0f, 50.0f),
        plain (M::ChorusParams::delay, X::ChorusParams::delay, "Chorus Delay", 0.0f, 100.0f, 0.0f),
        ParameterSpec::choiceParam (M::AmpParams::paramAmpChoices, X::AmpParams::paramAmpChoices, "Amp Model", ampList,
                                    0, {}, false, extraAmpList),
        plain (M::AmpParams::paramAmplevel, X::AmpParams::paramAmplevel, "Amp Level", 0.0f, 100.0f, 0.0f),
        plain (M::AmpParams::paramLadderFilterDrive, X::AmpParams::paramLadderFilterDrive, "Amp Drive", 1.0f, 5.0f,
               1.0f),
        plain (M::AmpParams::paramAmpLows, X::AmpParams::paramAmpLows, "Amp Lows", -12.0f, 12.0f, -4.0f),
        plain (M::AmpParams::paramAmpMids, X::AmpParams::paramAmpMids, "Amp Mids", -12.0f, 12.0f, -2.0f),
        plain (M::AmpParams::paramAmpHighs, X::AmpParams::paramAmpHighs, "Amp Highs", -12.0f, 12.0f, 3.0f),
        level (M::paramPitchLevel, X::paramPitchLevel, "Harmony Level"),
        level (M::paramDryVoiceLevel, X::paramDryVoiceLevel, "Dry Voice Level", 100.0f),
        ParameterSpec::choiceParam (M::PitchParams::paramKey, X::PitchParams::paramKey, "Key", keyList, 0),
        ParameterSpec::choiceParam (M::PitchParams::paramScale, X::PitchParams::paramScale, "Scale", scaleList, 0),
        ParameterSpec::boolParam (M::PitchParams::paramVoice1Bypass, X::PitchParams::paramVoice1Bypass,
                                  "Voice 1 Bypass", false),
        ParameterSpec::choiceParam (M::PitchParams::paramVoice1Interval, X::PitchParams::paramVoice1Interval,
                                    "Voice 1 Interval", intervalList, 2),
        ParameterSpec::boolParam (M::PitchParams::paramVoice2Bypass, X::PitchParams::paramVoice2Bypass,
                                  "Voice 2 Bypass", false),
        ParameterSpec::choiceParam (M::PitchParams::paramVoice2Interval, X::PitchParams::paramVoice2Interval,
                                    "Voice 2 Interval", intervalList, 3),
        plain (M::PitchParams::paramCents, X::PitchParams::paramCents, "Cents", -100.0f, 100.0f, 0.0f),
        plain (M::PitchParams::paramStereoSpread, X::PitchParams::paramStereoSpread, "Harmony Stereo Spread", 0.0f,
               100.0f, 50.0f),
        level (M::paramPhaserLevel, X::paramPhaserLevel, "Phaser Level"),
        ParameterSpec::floatParam (M::PhaserParams::rate, X::PhaserParams::rate, "Phaser Rate", 0.0f, 2.0f, 0.0001f,
                                   0.5f, 0.5f),
        plain (M::PhaserParams::feedback, X::PhaserParams::feedback, "Phaser Feedback", 0.0f, 0.5f, 0.0f),
        plain (M::PhaserParams::depth, X::PhaserParams::depth, "Phaser Depth", 0.0f, 100.0f, 50.0f),
    };
    return rows;
}
} // namespace ParameterRows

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
