#include "params/ParameterDefinition.h"

#include "params/ParameterIDs.h"

namespace ParameterRows
{
const std::vector<ParameterDefinition>& deEsser()
{
    namespace M = Params::DeEsserIDs;
    namespace X = Params::ExtraTabParameterIds::DeEsserIDs;
    static const std::vector<ParameterDefinition> rows{
        ParameterDefinition::boolParam (M::paramBypass, X::paramBypass, "DeEsser Bypass", false),
        ParameterDefinition::floatParam (M::paramThreshold, X::paramThreshold, "DeEsser Threshold", -60.0f, 0.0f, 0.01f, 1.0f,
                                   0.0f),
        ParameterDefinition::floatParam (M::paramRange, X::paramRange, "DeEsser Range", -20.0f, 0.0f, 0.01f, 1.0f, -10.0f),
        ParameterDefinition::floatParam (M::paramCrossOverFreq, X::paramCrossOverFreq, "DeEsser Crossover", 2500.0f, 7000.0f,
                                   1.0f, skewForCentre (2500.0f, 7000.0f, 5000.0f), 5000.0f),
    };
    return rows;
}

const std::vector<ParameterDefinition>& compressor()
{
    namespace M = Params::CompressorIDs;
    namespace X = Params::ExtraTabParameterIds::CompressorIDs;
    static const std::vector<ParameterDefinition> rows{
        ParameterDefinition::choiceParam (M::compressorStyleChoices, X::compressorStyleChoices, "Compressor Style",
                                    {"Clean", "Analogue", "Tube", "Dynamic"}, 0),
        ParameterDefinition::boolParam (M::paramBypass, X::paramBypass, "Comp Bypass", false),
        ParameterDefinition::floatParam (M::paramThreshold, X::paramThreshold, "Comp Threshold", -60.0f, 0.0f, 0.01f, 1.0f,
                                   0.0f),
        ParameterDefinition::choiceParam (M::paramTimeConstants, X::paramTimeConstants, "Time Constants",
                                    {M::TimeConstants::fastTimeConstant, M::TimeConstants::slowTimeConstant,
                                     M::TimeConstants::autoTimeConstant},
                                    1, {}, false,
                                    {X::TimeConstants::fastTimeConstant, X::TimeConstants::slowTimeConstant,
                                     X::TimeConstants::autoTimeConstant}),
        ParameterDefinition::floatParam (M::paramRange, X::paramRange, "Comp Range", -40.0f, 0.0f, 0.01f, 1.0f, -20.0f),
        ParameterDefinition::boolParam (M::paramAutoMakeup, X::paramAutoMakeup, "Comp Auto Gain", true),
        ParameterDefinition::floatParam (M::paramMakeup, X::paramMakeup, "Comp Makeup", 0.0f, 24.0f, 0.01f, 1.0f, 0.0f),
        ParameterDefinition::floatParam (M::paramMix, X::paramMix, "Comp Mix", 0.0f, 1.0f, 0.01f, 1.0f, 1.0f),
        ParameterDefinition::floatParam (M::paramTone, X::paramTone, "Comp Tone", -2.0f, 2.0f, 0.01f, 1.0f, 0.0f),
    };
    return rows;
}

const std::vector<ParameterDefinition>& eq()
{
    namespace M = Params::EqIDs;
    namespace X = Params::ExtraTabParameterIds::EqIDs;
    static const float lowCutSkew = skewForCentre (20.0f, 600.0f, 110.0f);
    static const float bandSkew = skewForCentre (20.0f, 20000.0f, 1000.0f);
    const auto freq = [] (const juce::String& m, const juce::String& x, const char* name, float def)
    { return ParameterDefinition::floatParam (m, x, name, 20.0f, 20000.0f, 0.01f, bandSkew, def, {}, true); };
    const auto gain = [] (const juce::String& m, const juce::String& x, const char* name)
    { return ParameterDefinition::floatParam (m, x, name, -24.0f, 24.0f, 0.01f, 1.0f, 0.0f, {}, true); };

    static const std::vector<ParameterDefinition> rows{
        ParameterDefinition::floatParam (M::paramMaster, X::paramMaster, "EQ Master", 0.0f, 100.0f, 0.01f, 1.0f, 0.0f, {},
                                   true),
        ParameterDefinition::boolParam (M::paramGlobalBypass, X::paramGlobalBypass, "EQ Bypass", false),
        ParameterDefinition::floatParam (M::paramLowCutFilterFreq, X::paramLowCutFilterFreq, "EQ Low Cut", 20.0f, 600.0f,
                                   0.01f, lowCutSkew, 80.0f),
        freq (M::paramLowFreq, X::paramLowFreq, "EQ Low Frequency", 210.0f),
        gain (M::paramLowGain, X::paramLowGain, "EQ Low Gain"),
        freq (M::paramMidFreq, X::paramMidFreq, "EQ Mid Frequency", 1000.0f),
        gain (M::paramMidGain, X::paramMidGain, "EQ Mid Gain"),
        freq (M::paramHighFreq, X::paramHighFreq, "EQ High Frequency", 4000.0f),
        gain (M::paramHighGain, X::paramHighGain, "EQ High Gain"),
        freq (M::paramHighShelfFreq, X::paramHighShelfFreq, "EQ High Shelf Frequency", 11000.0f),
        gain (M::paramHighShelfGain, X::paramHighShelfGain, "EQ High Shelf Gain"),
        ParameterDefinition::choiceParam (M::simpleEQChoices, X::simpleEQChoices, "EQ Style",
                                    {"Classic", "Pop", "Modern", "Vintage"}, 0, {}, true),
    };
    return rows;
}

const std::vector<ParameterDefinition>& distortion()
{
    namespace M = Params::DistortionIDs;
    namespace X = Params::ExtraTabParameterIds::DistortionIDs;
    static const std::vector<ParameterDefinition> rows{
        ParameterDefinition::choiceParam (M::paramDistortionModel, X::paramDistortionModel, "Distortion Model",
                                    {"Tape", "Soft Clipper", "Tube", "Fuzz"}, 0),
        ParameterDefinition::boolParam (M::paramBypass, X::paramBypass, "Distortion Bypass", false),
        ParameterDefinition::boolParam (M::linkParam, X::linkParam, "Distortion In/Out Link", true),
        ParameterDefinition::floatParam (M::paramDrive, X::paramDrive, "Distortion Drive", 0.0f, 24.0f, 0.01f, 1.0f, 0.0f),
        ParameterDefinition::floatParam (M::paramTone, X::paramTone, "Distortion Tone", -2.0f, 2.0f, 0.01f, 1.0f, 0.0f),
        ParameterDefinition::floatParam (M::paramOutput, X::paramOutput, "Distortion Output", -24.0f, 24.0f, 0.01f, 1.0f,
                                   0.0f),
        ParameterDefinition::floatParam (M::paramMix, X::paramMix, "Distortion Mix", 0.0f, 1.0f, 0.01f, 1.0f, 1.0f),
        ParameterDefinition::floatParam (M::paramBias, X::paramBias, "Distortion Bias", 0.0f, 1.0f, 0.01f, 1.0f, 0.0f),
    };
    return rows;
}

const std::vector<ParameterDefinition>& time()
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

    static const std::vector<ParameterDefinition> rows{
        ParameterDefinition::boolParam (M::paramBypass, X::paramBypass, "Reverb/Delay Bypass", false),
        ParameterDefinition::choiceParam (M::reverbChoices, X::reverbChoices, "Reverb Type",
                                    {"Room", "Hall", "Chamber", "Small", "Medium", "Large", "Huge"}, 0),
        ParameterDefinition::floatParam (M::reverbDampingParam, X::reverbDampingParam, "Reverb Damping", 300.0f, 15000.0f,
                                   1.0f, skewForCentre (300.0f, 15000.0f, 1700.0f), 15000.0f, " Hz"),
        ParameterDefinition::floatParam (M::reverbRoomSizeParam, X::reverbRoomSizeParam, "Reverb Room Size", 0.0f, 100.0f,
                                   1.0f, 1.0f, 25.0f, " %"),
        ParameterDefinition::floatParam (M::reverbDiffussionParam, X::reverbDiffussionParam, "Reverb Diffusion", 0.0f, 100.0f,
                                   1.0f, 1.0f, 50.0f, " %"),
        ParameterDefinition::floatParam (M::reverbDecayParam, X::reverbDecayParam, "Reverb Decay", 0.1f, 20.0f, 0.1f,
                                   skewForCentre (0.1f, 20.0f, 5.0f), 3.0f, " s"),
        ParameterDefinition::floatParam (M::reverbDuckParam, X::reverbDuckParam, "Reverb Duck", -20.0f, 0.0f, 0.1f, 1.0f,
                                   0.0f, " dB"),
        ParameterDefinition::floatParam (M::reverbMixParam, X::reverbMixParam, "Reverb Level", 0.0f, 100.0f, 1.0f, 1.0f, 0.0f,
                                   " %"),
        ParameterDefinition::floatParam (M::delayLevelParam, X::delayLevelParam, "Delay Level", 0.0f, 100.0f, 1.0f, 1.0f,
                                   0.0f, " %"),
        ParameterDefinition::boolParam (M::delayPingPongParam, X::delayPingPongParam, "Delay Ping Pong", false),
        ParameterDefinition::floatParam (M::delayFeedbackParam, X::delayFeedbackParam, "Delay Feedback", 0.0f, 100.0f, 1.0f,
                                   1.0f, 20.0f, " %"),
        ParameterDefinition::floatParam (M::delayStereoWidthParam, X::delayStereoWidthParam, "Delay Stereo Width", -100.0f,
                                   100.0f, 0.001f, 1.0f, 0.0f, " %"),
        ParameterDefinition::floatParam (M::delayDuckParam, X::delayDuckParam, "Delay Duck", -20.0f, 0.0f, 0.1f, 1.0f, 0.0f,
                                   " dB"),
        ParameterDefinition::choiceParam (M::delaySyncChoiceParam, X::delaySyncChoiceParam, "Delay Sync Times", syncTexts, 6,
                                    " Quarter Notes"),
    };
    return rows;
}

const std::vector<ParameterDefinition>& fx()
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
    { return ParameterDefinition::floatParam (m, x, name, 0.0f, 100.0f, 1.0f, 1.0f, def, " %"); };
    const auto plain = [] (const juce::String& m, const juce::String& x, const char* name, float start, float end,
                           float def) { return ParameterDefinition::floatParam (m, x, name, start, end, 0.0f, 1.0f, def); };

    static const std::vector<ParameterDefinition> rows{
        ParameterDefinition::choiceParam (M::paramFXChoices, X::paramFXChoices, "FX Model", fxList, 0, {}, false,
                                    extraFxList),
        ParameterDefinition::boolParam (M::paramBypass, X::paramBypass, "FX Bypass", false),
        level (M::paramDoubleLevel, X::paramDoubleLevel, "Double Level"),
        level (M::DoublerParams::variation, X::DoublerParams::variation, "Doubler Variation"),
        level (M::DoublerParams::width, X::DoublerParams::width, "Doubler Stereo Width"),
        level (M::paramPhoneLevel, X::paramPhoneLevel, "Phone Level"),
        plain (M::PhoneParams::dirt, X::PhoneParams::dirt, "Phone Dirt", 0.0f, 100.0f, 0.0f),
        plain (M::PhoneParams::resonance, X::PhoneParams::resonance, "Phone Resonance", 0.0f, 12.0f, 0.0f),
        plain (M::PhoneParams::centerFreq, X::PhoneParams::centerFreq, "Phone Center Frequency", 1000.0f, 3000.0f,
               2000.0f),
        level (M::paramChorusLevel, X::paramChorusLevel, "Chorus Level"),
        ParameterDefinition::floatParam (M::ChorusParams::rate, X::ChorusParams::rate, "Chorus Rate", 0.0f, 1.5f, 0.0001f,
                                   skewForCentre (0.0f, 1.5f, 0.3f), 0.3f),
        plain (M::ChorusParams::depth, X::ChorusParams::depth, "Chorus Depth", 0.0f, 100.0f, 50.0f),
        plain (M::ChorusParams::delay, X::ChorusParams::delay, "Chorus Delay", 0.0f, 100.0f, 0.0f),
        ParameterDefinition::choiceParam (M::AmpParams::paramAmpChoices, X::AmpParams::paramAmpChoices, "Amp Model", ampList,
                                    0, {}, false, extraAmpList),
        plain (M::AmpParams::paramAmplevel, X::AmpParams::paramAmplevel, "Amp Level", 0.0f, 100.0f, 0.0f),
        plain (M::AmpParams::paramLadderFilterDrive, X::AmpParams::paramLadderFilterDrive, "Amp Drive", 1.0f, 5.0f,
               1.0f),
        plain (M::AmpParams::paramAmpLows, X::AmpParams::paramAmpLows, "Amp Lows", -12.0f, 12.0f, -4.0f),
        plain (M::AmpParams::paramAmpMids, X::AmpParams::paramAmpMids, "Amp Mids", -12.0f, 12.0f, -2.0f),
        plain (M::AmpParams::paramAmpHighs, X::AmpParams::paramAmpHighs, "Amp Highs", -12.0f, 12.0f, 3.0f),
        level (M::paramPitchLevel, X::paramPitchLevel, "Harmony Level"),
        level (M::paramDryVoiceLevel, X::paramDryVoiceLevel, "Dry Voice Level", 100.0f),
        ParameterDefinition::choiceParam (M::PitchParams::paramKey, X::PitchParams::paramKey, "Key", keyList, 0),
        ParameterDefinition::choiceParam (M::PitchParams::paramScale, X::PitchParams::paramScale, "Scale", scaleList, 0),
        ParameterDefinition::boolParam (M::PitchParams::paramVoice1Bypass, X::PitchParams::paramVoice1Bypass,
                                  "Voice 1 Bypass", false),
        ParameterDefinition::choiceParam (M::PitchParams::paramVoice1Interval, X::PitchParams::paramVoice1Interval,
                                    "Voice 1 Interval", intervalList, 2),
        ParameterDefinition::boolParam (M::PitchParams::paramVoice2Bypass, X::PitchParams::paramVoice2Bypass,
                                  "Voice 2 Bypass", false),
        ParameterDefinition::choiceParam (M::PitchParams::paramVoice2Interval, X::PitchParams::paramVoice2Interval,
                                    "Voice 2 Interval", intervalList, 3),
        plain (M::PitchParams::paramCents, X::PitchParams::paramCents, "Cents", -100.0f, 100.0f, 0.0f),
        plain (M::PitchParams::paramStereoSpread, X::PitchParams::paramStereoSpread, "Harmony Stereo Spread", 0.0f,
               100.0f, 50.0f),
        level (M::paramPhaserLevel, X::paramPhaserLevel, "Phaser Level"),
        ParameterDefinition::floatParam (M::PhaserParams::rate, X::PhaserParams::rate, "Phaser Rate", 0.0f, 2.0f, 0.0001f,
                                   0.5f, 0.5f),
        plain (M::PhaserParams::feedback, X::PhaserParams::feedback, "Phaser Feedback", 0.0f, 0.5f, 0.0f),
        plain (M::PhaserParams::depth, X::PhaserParams::depth, "Phaser Depth", 0.0f, 100.0f, 50.0f),
    };
    return rows;
}
} // namespace ParameterRows
