/*
 * Builds the per-module parameter tables: for each parameter a display name, range or choice list,
 * and default. Every function binds its group of Params::sets to S, fills a function-local static
 * vector on the first call and hands back a const reference to that vector. Whole ParameterRow
 * objects go into the factories, so one definition can serve the main chain, the extra tab and the
 * module plug-in. The entries follow the order of the matching forEach in ParameterSets.h, which
 * is also the layout order, so a new parameter belongs at the same position in both places.
 */
#include "params/ParameterDefinition.h"

#include "params/EffectValues.h"
#include "params/ParameterIDs.h"
#include "params/ParameterSets.h"

namespace ParameterRows
{
// The returned reference stays valid until program exit, because the vector is static. C++
// guarantees that concurrent first calls build it just once.
const std::vector<ParameterDefinition>& deEsser()
{
    // Params::sets is constexpr and so ready before any dynamic initialisation. This lookup works
    // even if a static object elsewhere calls the function during start-up.
    const auto& S = Params::sets.deEsser;
    // Float arguments run start, end, step, skew, default. The threshold starts at 0, the top of
    // its range, and the range row starts halfway, at -10 between -20 and 0. The crossover uses
    // 5000 both as skew centre and as default, so change the two together if they are to stay
    // aligned.
    static const std::vector<ParameterDefinition> rows{
        ParameterDefinition::boolParam (S.bypass, "DeEsser Bypass", false),
        ParameterDefinition::floatParam (S.threshold, "DeEsser Threshold", -60.0f, 0.0f, 0.01f, 1.0f, 0.0f),
        ParameterDefinition::floatParam (S.range, "DeEsser Range", -20.0f, 0.0f, 0.01f, 1.0f, -10.0f),
        ParameterDefinition::floatParam (S.crossover, "DeEsser Crossover", 2500.0f, 7000.0f, 1.0f,
                                         skewForCentre (2500.0f, 7000.0f, 5000.0f), 5000.0f),
    };
    return rows;
}

// Time constants are the one choice here with a second text list, taken from X for the extra tab.
// Both lists must keep the order fast, slow, auto, since a choice is identified by its index.
const std::vector<ParameterDefinition>& compressor()
{
    namespace M = Params::CompressorIDs;
    const auto& S = Params::sets.compressor;
    namespace X = Params::ExtraTabParameterIds::CompressorIDs;
    // Choice defaults are zero-based indexes: style 0 is "Clean" and time constant 1 is the slow
    // one. Mix runs from 0 to 1 rather than in percent, so full wet is 1.0.
    static const std::vector<ParameterDefinition> rows{
        ParameterDefinition::choiceParam (S.style, "Compressor Style", {"Clean", "Analogue", "Tube", "Dynamic"}, 0),
        ParameterDefinition::boolParam (S.bypass, "Comp Bypass", false),
        ParameterDefinition::floatParam (S.threshold, "Comp Threshold", -60.0f, 0.0f, 0.01f, 1.0f, 0.0f),
        ParameterDefinition::choiceParam (S.timeConstants, "Time Constants",
                                          {M::TimeConstants::fastTimeConstant, M::TimeConstants::slowTimeConstant,
                                           M::TimeConstants::autoTimeConstant},
                                          1, {}, false,
                                          {X::TimeConstants::fastTimeConstant, X::TimeConstants::slowTimeConstant,
                                           X::TimeConstants::autoTimeConstant}),
        ParameterDefinition::floatParam (S.range, "Comp Range", -40.0f, 0.0f, 0.01f, 1.0f, -20.0f),
        ParameterDefinition::boolParam (S.autoMakeup, "Comp Auto Gain", true),
        ParameterDefinition::floatParam (S.makeup, "Comp Makeup", 0.0f, 24.0f, 0.01f, 1.0f, 0.0f),
        ParameterDefinition::floatParam (S.mix, "Comp Mix", 0.0f, 1.0f, 0.01f, 1.0f, 1.0f),
        ParameterDefinition::floatParam (S.tone, "Comp Tone", -2.0f, 2.0f, 0.01f, 1.0f, 0.0f),
    };
    return rows;
}

// The skews are declared ahead of the rows because statics initialise in the order control reaches
// them, and the freq helper reads bandSkew while the rows are being built.
const std::vector<ParameterDefinition>& eq()
{
    const auto& S = Params::sets.eq;
    // The low cut covers only 20 to 600, so it needs its own skew, centred on 110, instead of the
    // full-band one.
    static const float lowCutSkew = skewForCentre (20.0f, 600.0f, 110.0f);
    static const float bandSkew = skewForCentre (20.0f, 20000.0f, 1000.0f);
    // bandSkew can be used without a capture only because it is static; as an ordinary local it
    // would have to be captured.
    const auto freq = [] (const Params::ParameterRow& row, const char* name, float def)
    { return ParameterDefinition::floatParam (row, name, 20.0f, 20000.0f, 0.01f, bandSkew, def, {}, true); };
    // Band gains are linear and symmetric around 0, so each band starts flat.
    const auto gain = [] (const Params::ParameterRow& row, const char* name)
    { return ParameterDefinition::floatParam (row, name, -24.0f, 24.0f, 0.01f, 1.0f, 0.0f, {}, true); };

    // Display names and row names differ for the middle bands: "EQ Mid" is the lowMid pair and "EQ
    // High" is the midHigh pair. Bypass and low cut are the two rows that leave out the trailing
    // true flag.
    static const std::vector<ParameterDefinition> rows{
        ParameterDefinition::floatParam (S.master, "EQ Master", 0.0f, 100.0f, 0.01f, 1.0f, 0.0f, {}, true),
        ParameterDefinition::boolParam (S.bypass, "EQ Bypass", false),
        ParameterDefinition::floatParam (S.lowCut, "EQ Low Cut", 20.0f, 600.0f, 0.01f, lowCutSkew, 80.0f),
        freq (S.lowPeakFreq, "EQ Low Frequency", 210.0f),
        gain (S.lowPeakGain, "EQ Low Gain"),
        freq (S.lowMidFreq, "EQ Mid Frequency", 1000.0f),
        gain (S.lowMidGain, "EQ Mid Gain"),
        freq (S.midHighFreq, "EQ High Frequency", 4000.0f),
        gain (S.midHighGain, "EQ High Gain"),
        freq (S.highShelfFreq, "EQ High Shelf Frequency", 11000.0f),
        gain (S.highShelfGain, "EQ High Shelf Gain"),
        ParameterDefinition::choiceParam (S.style, "EQ Style", {"Classic", "Pop", "Modern", "Vintage"}, 0, {}, true),
    };
    return rows;
}

const std::vector<ParameterDefinition>& distortion()
{
    const auto& S = Params::sets.distortion;
    // Drive and output default to 0 and mix to 1.0, so the module starts fully wet with no added
    // level. The link starts on.
    static const std::vector<ParameterDefinition> rows{
        ParameterDefinition::choiceParam (S.model, "Distortion Model", {"Tape", "Soft Clipper", "Tube", "Fuzz"}, 0),
        ParameterDefinition::boolParam (S.bypass, "Distortion Bypass", false),
        ParameterDefinition::boolParam (S.link, "Distortion In/Out Link", true),
        ParameterDefinition::floatParam (S.drive, "Distortion Drive", 0.0f, 24.0f, 0.01f, 1.0f, 0.0f),
        ParameterDefinition::floatParam (S.tone, "Distortion Tone", -2.0f, 2.0f, 0.01f, 1.0f, 0.0f),
        ParameterDefinition::floatParam (S.output, "Distortion Output", -24.0f, 24.0f, 0.01f, 1.0f, 0.0f),
        ParameterDefinition::floatParam (S.mix, "Distortion Mix", 0.0f, 1.0f, 0.01f, 1.0f, 1.0f),
        ParameterDefinition::floatParam (S.bias, "Distortion Bias", 0.0f, 1.0f, 0.01f, 1.0f, 0.0f),
    };
    return rows;
}

const std::vector<ParameterDefinition>& time()
{
    const auto& S = Params::sets.time;

    // The sync texts are the quarter-note counts in JUCE's shortest number form.
    static const juce::StringArray syncTexts = []
    {
        juce::StringArray texts;
        // Entries are neither sorted nor skipped, so choice index i always stands for element i of
        // delaySyncQuarterNotes.
        for (double quarters : delaySyncQuarterNotes)
            texts.add (juce::String (quarters));
        return texts;
    }();

    // Unit texts carry their own leading space. Reverb and delay levels both start at 0 while
    // bypass is off. The sync default 6 picks the seventh entry, so delaySyncQuarterNotes must
    // hold at least seven values, and inserting one before that moves the default.
    static const std::vector<ParameterDefinition> rows{
        ParameterDefinition::boolParam (S.bypass, "Reverb/Delay Bypass", false),
        ParameterDefinition::choiceParam (S.reverbType, "Reverb Type",
                                          {"Room", "Hall", "Chamber", "Small", "Medium", "Large", "Huge"}, 0),
        ParameterDefinition::floatParam (S.reverbDamping, "Reverb Damping", 300.0f, 15000.0f, 1.0f,
                                         skewForCentre (300.0f, 15000.0f, 1700.0f), 15000.0f, " Hz"),
        ParameterDefinition::floatParam (S.reverbRoomSize, "Reverb Room Size", 0.0f, 100.0f, 1.0f, 1.0f, 25.0f, " %"),
        ParameterDefinition::floatParam (S.reverbDiffusion, "Reverb Diffusion", 0.0f, 100.0f, 1.0f, 1.0f, 50.0f, " %"),
        ParameterDefinition::floatParam (S.reverbDecay, "Reverb Decay", 0.1f, 20.0f, 0.1f,
                                         skewForCentre (0.1f, 20.0f, 5.0f), 3.0f, " s"),
        ParameterDefinition::floatParam (S.reverbDuck, "Reverb Duck", -20.0f, 0.0f, 0.1f, 1.0f, 0.0f, " dB"),
        ParameterDefinition::floatParam (S.reverbLevel, "Reverb Level", 0.0f, 100.0f, 1.0f, 1.0f, 0.0f, " %"),
        ParameterDefinition::floatParam (S.delayLevel, "Delay Level", 0.0f, 100.0f, 1.0f, 1.0f, 0.0f, " %"),
        ParameterDefinition::boolParam (S.delayPingPong, "Delay Ping Pong", false),
        ParameterDefinition::floatParam (S.delayFeedback, "Delay Feedback", 0.0f, 100.0f, 1.0f, 1.0f, 20.0f, " %"),
        ParameterDefinition::floatParam (S.delayWidth, "Delay Stereo Width", -100.0f, 100.0f, 0.001f, 1.0f, 0.0f, " %"),
        ParameterDefinition::floatParam (S.delayDuck, "Delay Duck", -20.0f, 0.0f, 0.1f, 1.0f, 0.0f, " dB"),
        ParameterDefinition::choiceParam (S.delaySync, "Delay Sync Times", syncTexts, 6, " Quarter Notes"),
    };
    return rows;
}

const std::vector<ParameterDefinition>& fx()
{
    namespace M = Params::FXIDs;
    const auto& S = Params::sets.fx;
    namespace X = Params::ExtraTabParameterIds::FXIDs;

    // In FXModel order: the FX container takes the item index as its model.
    static const juce::StringArray fxList{M::Choices::doubler,   M::Choices::phone,   M::Choices::chorus,
                                          M::Choices::amplifier, M::Choices::harmony, M::Choices::phaser};
    // Must match fxList item by item: both lists share one default index, and the index selects
    // the model.
    static const juce::StringArray extraFxList{X::Choices::doubler,   X::Choices::phone,   X::Choices::chorus,
                                               X::Choices::amplifier, X::Choices::harmony, X::Choices::phaser};
    static const juce::StringArray ampList{M::AmpChoices::amp1, M::AmpChoices::amp2, M::AmpChoices::amp3};
    // Parallel to ampList, under the same index rule.
    static const juce::StringArray extraAmpList{X::AmpChoices::amp1, X::AmpChoices::amp2, X::AmpChoices::amp3};
    // The index equals the semitones above C, for example F# is 6 and B is 11.
    static const juce::StringArray keyList{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    static const juce::StringArray scaleList{"Major Scale", "Minor Scale", "Harmonic Minor Scale"};
    // Ordered from lowest to highest with no unison. Voice 1 defaults to index 2, "-3rd", and
    // voice 2 to index 3, "3rd", so inserting an interval near the front would shift both
    // defaults.
    static const juce::StringArray intervalList{"-6rds", "-5ths", "-3rd", "3rd", "5ths", "6ths"};

    // Percent rows in whole steps. They start at 0 unless a default is given, as the dry voice
    // does with 100 so that the unprocessed voice is present from the start.
    const auto level = [] (const Params::ParameterRow& row, const char* name, float def = 0.0f)
    { return ParameterDefinition::floatParam (row, name, 0.0f, 100.0f, 1.0f, 1.0f, def, " %"); };
    // Linear rows with step 0 and no unit text. Amp level therefore has the same 0 to 100 range as
    // the level rows but no " %".
    const auto plain = [] (const Params::ParameterRow& row, const char* name, float start, float end, float def)
    { return ParameterDefinition::floatParam (row, name, start, end, 0.0f, 1.0f, def); };

    // The two rate rows bypass the helpers because they need a fine step of 0.0001 and a skew. The
    // phaser gives its skew directly: by JUCE's skew rule, 0.5 over 0 to 2 puts mid-travel at 2 *
    // 0.25 = 0.5, which is also its default. The amp tone defaults of -4, -2 and 3 are
    // deliberately not flat, so resetting them to defaults does not give zeros.
    static const std::vector<ParameterDefinition> rows{
        ParameterDefinition::choiceParam (S.model, "FX Model", fxList, 0, {}, false, extraFxList),
        ParameterDefinition::boolParam (S.bypass, "FX Bypass", false),
        level (S.doublerLevel, "Double Level"),
        level (S.doublerVariation, "Doubler Variation"),
        level (S.doublerWidth, "Doubler Stereo Width"),
        level (S.phoneLevel, "Phone Level"),
        plain (S.phoneDirt, "Phone Dirt", 0.0f, 100.0f, 0.0f),
        plain (S.phoneResonance, "Phone Resonance", 0.0f, 12.0f, 0.0f),
        plain (S.phoneCentre, "Phone Center Frequency", 1000.0f, 3000.0f, 2000.0f),
        level (S.chorusLevel, "Chorus Level"),
        ParameterDefinition::floatParam (S.chorusRate, "Chorus Rate", 0.0f, 1.5f, 0.0001f,
                                         skewForCentre (0.0f, 1.5f, 0.3f), 0.3f),
        plain (S.chorusDepth, "Chorus Depth", 0.0f, 100.0f, 50.0f),
        plain (S.chorusDelay, "Chorus Delay", 0.0f, 100.0f, 0.0f),
        ParameterDefinition::choiceParam (S.ampModel, "Amp Model", ampList, 0, {}, false, extraAmpList),
        plain (S.ampLevel, "Amp Level", 0.0f, 100.0f, 0.0f),
        plain (S.ampDrive, "Amp Drive", 1.0f, 5.0f, 1.0f),
        plain (S.ampLows, "Amp Lows", -12.0f, 12.0f, -4.0f),
        plain (S.ampMids, "Amp Mids", -12.0f, 12.0f, -2.0f),
        plain (S.ampHighs, "Amp Highs", -12.0f, 12.0f, 3.0f),
        level (S.harmonyLevel, "Harmony Level"),
        level (S.dryVoiceLevel, "Dry Voice Level", 100.0f),
        ParameterDefinition::choiceParam (S.key, "Key", keyList, 0),
        ParameterDefinition::choiceParam (S.scale, "Scale", scaleList, 0),
        ParameterDefinition::boolParam (S.voice1Bypass, "Voice 1 Bypass", false),
        ParameterDefinition::choiceParam (S.voice1Interval, "Voice 1 Interval", intervalList, 2),
        ParameterDefinition::boolParam (S.voice2Bypass, "Voice 2 Bypass", false),
        ParameterDefinition::choiceParam (S.voice2Interval, "Voice 2 Interval", intervalList, 3),
        plain (S.cents, "Cents", -100.0f, 100.0f, 0.0f),
        plain (S.harmonySpread, "Harmony Stereo Spread", 0.0f, 100.0f, 50.0f),
        level (S.phaserLevel, "Phaser Level"),
        ParameterDefinition::floatParam (S.phaserRate, "Phaser Rate", 0.0f, 2.0f, 0.0001f, 0.5f, 0.5f),
        plain (S.phaserFeedback, "Phaser Feedback", 0.0f, 0.5f, 0.0f),
        plain (S.phaserDepth, "Phaser Depth", 0.0f, 100.0f, 50.0f),
    };
    return rows;
}
} // namespace ParameterRows
