/*
 * Holds the expected parameter table of the main plug-in and derives from it what a host should
 * see. mainGroups owns the rows, hostOrder flattens them into one list with the extra-tab copies
 * appended, and normalisedDefault turns a row's plain default into the 0 to 1 value. Entries point
 * back into the static table, so nothing is copied per parameter and the table must stay unchanged
 * while tests run.
 */
#pragma once

#include <cmath>
#include <vector>

/** The main plug-in's host parameters as the product defines them, written out
    independently of the layout code: every test that checks the layout compares
    against this table. Groups appear in host order; extra-tab groups repeat the main
    group's rows with their own IDs. */
namespace fixture
{
// Decides how normalisedDefault reads a row: Bool is used as it stands, Choice and Int are scaled
// linearly, and Float may also be skewed.
enum class Kind
{
    Float,
    Bool,
    Choice,
    Int
};

// One table row, filled by position, so the member order is part of the table's format: inserting
// or moving a member silently shifts the values in the rows below. The strings are literals, so
// copying a Param is cheap and its pointers stay valid.
struct Param
{
    const char* id;
    const char* extraId; // null for the master group
    const char* name;
    Kind kind;
    // Plain units. For a choice the range covers the indices, so max is numChoices - 1: four
    // compressor styles give 0 to 3. max must be above min, because normalisedDefault divides by
    // their difference.
    float min, max;
    float defaultValue; // plain value; choice index; 0/1
    // When it is not 0 it must lie strictly between min and max, or the logarithm in
    // normalisedDefault has no usable result. A range such as -24 to 24 needs no centre, since
    // linear travel already puts 0 in the middle.
    float centre;       // value at mid travel for skewed ranges, 0 = linear
    // 0 for rows that are not choices.
    int numChoices;
};

// A group and the identity of its extra-tab copy. A null extraId means the group has no copy, and
// hostOrder then lists it once.
struct Group
{
    const char* id;
    const char* name;
    const char* extraId;
    const char* extraName;
    // Rows in host order. Both the main group and its copy are built from this one vector, so the
    // two share range, default and name and differ in parameter ID.
    std::vector<Param> params;
};

// The table is built on the first call and shared by every file that includes this header, because
// a static local of an inline function is a single object. Returning a reference matters:
// hostOrder hands out pointers to these rows, which would dangle if they came from a temporary
// copy.
inline const std::vector<Group>& mainGroups()
{
    // Row order is host order, so moving a row changes what hostOrder expects. The master group
    // has 5 rows; the others have 4, 9, 12, 8, 14 and 33, which is 80. With the copies that makes
    // 5 + 2 * 80 = 165 parameters.
    static const std::vector<Group> groups{
        {"mainParameters",
         "Main Parameters",
         nullptr,
         nullptr,
         {{"Selected Tab", nullptr, "Selected Tab", Kind::Int, 0, 5, 0, 0, 0},
          {"mainBypass", nullptr, "Master Bypass", Kind::Bool, 0, 1, 0, 0, 0},
          {"mainInput", nullptr, "Master Input", Kind::Float, -24, 24, 0, 0, 0},
          {"mainOutput", nullptr, "Master Output", Kind::Float, -24, 24, 0, 0, 0},
          {"mainMix", nullptr, "Master Mix", Kind::Float, 0, 100, 100, 0, 0}}},
        {"deEsser",
         "DeEsser",
         "ExtraTabdeEsser",
         "Extra Tab DeEsser",
         {{"deEsserBypass", "extraDeEssBypass", "DeEsser Bypass", Kind::Bool, 0, 1, 0, 0, 0},
          {"deEsserThreshold", "extraDeEssThresh", "DeEsser Threshold", Kind::Float, -60, 0, 0, 0, 0},
          {"deEsserGainReductionLimit", "extraDeEssRange", "DeEsser Range", Kind::Float, -20, 0, -10, 0, 0},
          {"deEsserCrossOverFreq", "extraDeEssCrossFreq", "DeEsser Crossover", Kind::Float, 2500, 7000, 5000, 5000,
           0}}},
        {"compressor",
         "Compressor",
         "extraTabCompressor",
         "Extra Tab Compressor",
         {{"comprPresetChoices", "extraCompStyleChoices", "Compressor Style", Kind::Choice, 0, 3, 0, 0, 4},
          {"compressorBypass", "extraCompBypass", "Comp Bypass", Kind::Bool, 0, 1, 0, 0, 0},
          {"compressorThreshold", "extraCompThresh", "Comp Threshold", Kind::Float, -60, 0, 0, 0, 0},
          {"compressorTimeConstants", "extraCompTimeConst", "Time Constants", Kind::Choice, 0, 2, 1, 0, 3},
          {"compressorGainReductionLimit", "extraCompRange", "Comp Range", Kind::Float, -40, 0, -20, 0, 0},
          {"compressorAutoMakeup", "extraCompAutoMakeup", "Comp Auto Gain", Kind::Bool, 0, 1, 1, 0, 0},
          {"compressorMakeup", "extraCompMakeup", "Comp Makeup", Kind::Float, 0, 24, 0, 0, 0},
          {"compressorMix", "extraCompMix", "Comp Mix", Kind::Float, 0, 1, 1, 0, 0},
          {"compressorTone", "extraCompTone", "Comp Tone", Kind::Float, -2, 2, 0, 0, 0}}},
        {"eq",
         "EQ",
         "extraTabEq",
         "Extra Tab EQ",
         {{"eqMaster", "extraEqMaster", "EQ Master", Kind::Float, 0, 100, 0, 0, 0},
          {"eqBypass", "extraEqBypass", "EQ Bypass", Kind::Bool, 0, 1, 0, 0, 0},
          {"lowCutFreq", "extraEqLowCutFreq", "EQ Low Cut", Kind::Float, 20, 600, 80, 110, 0},
          {"lowPeakFreq", "extraEqLowPeakFreq", "EQ Low Frequency", Kind::Float, 20, 20000, 210, 1000, 0},
          {"lowPeakGain", "extraEqLowPeakGain", "EQ Low Gain", Kind::Float, -24, 24, 0, 0, 0},
          {"lowMidFreq", "extraEqLowMidFreq", "EQ Mid Frequency", Kind::Float, 20, 20000, 1000, 1000, 0},
          {"lowMidGain", "extraEqLowMidGain", "EQ Mid Gain", Kind::Float, -24, 24, 0, 0, 0},
          {"midHighFreq", "extraEqMidHighFreq", "EQ High Frequency", Kind::Float, 20, 20000, 4000, 1000, 0},
          {"midHighGain", "extraEqMidHighGain", "EQ High Gain", Kind::Float, -24, 24, 0, 0, 0},
          {"highShelfFreq", "extraEqHighShelfFreq", "EQ High Shelf Frequency", Kind::Float, 20, 20000, 11000, 1000, 0},
          {"highShelfGain", "extraEqHighShelfGain", "EQ High Shelf Gain", Kind::Float, -24, 24, 0, 0, 0},
          {"eqChoices", "extraEqChoices", "EQ Style", Kind::Choice, 0, 3, 0, 0, 4}}},
        {"dist",
         "Distortion",
         "extraTabDist",
         "Extra Tab Distortion",
         {{"distModel", "ExtradistModel", "Distortion Model", Kind::Choice, 0, 3, 0, 0, 4},
          {"distBypass", "ExtradistBypass", "Distortion Bypass", Kind::Bool, 0, 1, 0, 0, 0},
          {"autoGain", "ExtraautoGain", "Distortion In/Out Link", Kind::Bool, 0, 1, 1, 0, 0},
          {"distDrive", "ExtradistDrive", "Distortion Drive", Kind::Float, 0, 24, 0, 0, 0},
          {"paramTone", "ExtraparamTone", "Distortion Tone", Kind::Float, -2, 2, 0, 0, 0},
          {"paramDistOutput", "ExtraparamDistOutput", "Distortion Output", Kind::Float, -24, 24, 0, 0, 0},
          {"distMix", "ExtradistMix", "Distortion Mix", Kind::Float, 0, 1, 1, 0, 0},
          {"distBias", "ExtradistBias", "Distortion Bias", Kind::Float, 0, 1, 0, 0, 0}}},
        {"timeParameters",
         "Time Parameters",
         "extraTabtimeParameters",
         "Extra Tab Time Parameters",
         {{"timeBypass", "extraTimeBypass", "Reverb/Delay Bypass", Kind::Bool, 0, 1, 0, 0, 0},
          {"reverbChoices", "extraTimeReverbChoices", "Reverb Type", Kind::Choice, 0, 6, 0, 0, 7},
          {"earlyDamping", "extraTimeEarlyDamp", "Reverb Damping", Kind::Float, 300, 15000, 15000, 1700, 0},
          {"earlyRoomSize", "extraTimeEarlyRoom", "Reverb Room Size", Kind::Float, 0, 100, 25, 0, 0},
          {"lateDiffusion", "extraTimeLateDiff", "Reverb Diffusion", Kind::Float, 0, 100, 50, 0, 0},
          {"lateDecay", "extraTimeLateDecay", "Reverb Decay", Kind::Float, 0.1f, 20, 3, 5, 0},
          {"reverbDuck", "extraTimeReverbDuck", "Reverb Duck", Kind::Float, -20, 0, 0, 0, 0},
          {"reverbMixParam", "extraTimeReverbMix", "Reverb Level", Kind::Float, 0, 100, 0, 0, 0},
          {"delayLevelParam", "extraTimeDelayLevel", "Delay Level", Kind::Float, 0, 100, 0, 0, 0},
          {"delayPingPongParam", "extraTimeDelayPingPong", "Delay Ping Pong", Kind::Bool, 0, 1, 0, 0, 0},
          {"delayFeedbackTimeParam", "extraTimeDelayFeedback", "Delay Feedback", Kind::Float, 0, 100, 20, 0, 0},
          {"delayStereoWidthParam", "extraTimeDelayStereoWidth", "Delay Stereo Width", Kind::Float, -100, 100, 0, 0, 0},
          {"delayDuckParam", "extraTimeDelayDuck", "Delay Duck", Kind::Float, -20, 0, 0, 0, 0},
          {"delaySyncChoiceParam", "extraTimeDelaySyncChoice", "Delay Sync Times", Kind::Choice, 0, 11, 6, 0, 12}}},
        {"fxParams",
         "FX",
         "extraFxParams",
         "Extra FX",
         {{"paramFXChoices", "extraFxChoices", "FX Model", Kind::Choice, 0, 5, 0, 0, 6},
          {"fxBypassParam", "extraFxBypass", "FX Bypass", Kind::Bool, 0, 1, 0, 0, 0},
          {"paramDoubleLevel", "extraFxDoubleLevel", "Double Level", Kind::Float, 0, 100, 0, 0, 0},
          {"Doubler Voices", "extraFxDoublerVoices", "Doubler Variation", Kind::Float, 0, 100, 0, 0, 0},
          {"Doubler Stereo Width", "extraFxDoublerWidth", "Doubler Stereo Width", Kind::Float, 0, 100, 0, 0, 0},
          {"paramPhoneLevel", "extraFxPhoneLevel", "Phone Level", Kind::Float, 0, 100, 0, 0, 0},
          {"Phone Dirt", "extraFxPhoneDirt", "Phone Dirt", Kind::Float, 0, 100, 0, 0, 0},
          {"Phone Resonance", "extraFxPhoneRes", "Phone Resonance", Kind::Float, 0, 12, 0, 0, 0},
          {"Phone Center Frequency", "extraFxPhoneCenterFreq", "Phone Center Frequency", Kind::Float, 1000, 3000, 2000,
           0, 0},
          {"paramChorusLevel", "extraFxChorusLevel", "Chorus Level", Kind::Float, 0, 100, 0, 0, 0},
          {"Chorus Rate", "extraFxChorusRate", "Chorus Rate", Kind::Float, 0, 1.5f, 0.3f, 0.3f, 0},
          {"Chorus Depth", "extraFxChorusDepth", "Chorus Depth", Kind::Float, 0, 100, 50, 0, 0},
          {"Chorus Delay", "extraFxChorusDelay", "Chorus Delay", Kind::Float, 0, 100, 0, 0, 0},
          {"paramAmpChoices", "extraFxAmpChoices", "Amp Model", Kind::Choice, 0, 2, 0, 0, 3},
          {"paramAmplevel", "extraFxAmpLevel", "Amp Level", Kind::Float, 0, 100, 0, 0, 0},
          {"paramLadderFilterDrive", "extraFxAmpLadderDrive", "Amp Drive", Kind::Float, 1, 5, 1, 0, 0},
          {"paramAmpLows", "extraFxAmpLows", "Amp Lows", Kind::Float, -12, 12, -4, 0, 0},
          {"paramAmpMids", "extraFxAmpMids", "Amp Mids", Kind::Float, -12, 12, -2, 0, 0},
          {"paramAmpHighs", "extraFxAmpHighs", "Amp Highs", Kind::Float, -12, 12, 3, 0, 0},
          {"paramPitchLevel", "extraFxPitchLevel", "Harmony Level", Kind::Float, 0, 100, 0, 0, 0},
          {"paramDryVoiceLevel", "extraParamDryVoice", "Dry Voice Level", Kind::Float, 0, 100, 100, 0, 0},
          {"paramKey", "extraFxPitchKey", "Key", Kind::Choice, 0, 11, 0, 0, 12},
          {"paramScale", "extraFxPitchScale", "Scale", Kind::Choice, 0, 2, 0, 0, 3},
          {"paramVoice1Bypass", "extraFxPitchVoice1Bypass", "Voice 1 Bypass", Kind::Bool, 0, 1, 0, 0, 0},
          {"paramFirstPitchInterval", "extraFxPitchVoice1Interval", "Voice 1 Interval", Kind::Choice, 0, 5, 2, 0, 6},
          {"paramVoice2Bypass", "extraFxPitchVoice2Bypass", "Voice 2 Bypass", Kind::Bool, 0, 1, 0, 0, 0},
          {"paramSecondPitchInterval", "extraFxPitchVoice2Interval", "Voice 2 Interval", Kind::Choice, 0, 5, 3, 0, 6},
          {"paramCents", "extraFxPitchCents", "Cents", Kind::Float, -100, 100, 0, 0, 0},
          {"paramStereoSpread", "extraFxPitchStereoSpread", "Harmony Stereo Spread", Kind::Float, 0, 100, 50, 0, 0},
          {"paramPhaserLevel", "extraFxPhaserLevel", "Phaser Level", Kind::Float, 0, 100, 0, 0, 0},
          {"Phaser Rate", "extraFxPhaserRate", "Phaser Rate", Kind::Float, 0, 2, 0.5f, 0.5f, 0},
          {"Phaser Feedback", "extraFxPhaserFeedback", "Phaser Feedback", Kind::Float, 0, 0.5f, 0, 0, 0},
          {"Phaser Depth", "extraFxPhaserDepth", "Phaser Depth", Kind::Float, 0, 100, 50, 0, 0}}},
    };
    return groups;
}

/** One parameter in host order, with its group. */
struct Entry
{
    // Points into the static table and is shared by a main entry and its extra-tab twin. For the
    // twin, param->id is still the main ID, so compare against `id` below.
    const Param* param;
    // The ID for this position: Param::id in the first pass of hostOrder, Param::extraId in the
    // second.
    const char* id;
    const char* groupId;
    const char* groupName;
};

/** All 165 parameters in the order a host lists them: the master group, the six main
    groups, then the six extra-tab groups. */
inline std::vector<Entry> hostOrder()
{
    // Two passes, since the extra groups follow after all the main ones instead of sitting beside
    // their originals. Main rows take positions 5 to 84 and their copies 85 to 164, so twins are
    // 80 apart: deEsserBypass is at 5 and extraDeEssBypass at 85.
    std::vector<Entry> entries;
    const auto& groups = mainGroups();
    // The rows must be taken by reference here and below, because the address of `p` is stored; a
    // by-value loop variable would leave dangling pointers.
    for (const auto& g : groups)
        for (const auto& p : g.params)
            entries.push_back ({&p, p.id, g.id, g.name});
    // Skipping groups without an extraId keeps the master group from appearing twice and keeps
    // null IDs out of the list.
    for (const auto& g : groups)
        if (g.extraId != nullptr)
            for (const auto& p : g.params)
                entries.push_back ({&p, p.extraId, g.extraId, g.extraName});
    return entries;
}

/** The normalised default a host sees. */
inline float normalisedDefault (const Param& p)
{
    // Plain values become the 0 to 1 scale on which plug-in hosts exchange parameters.
    switch (p.kind)
    {
    // Already 0 or 1, so no scaling is needed.
    case Kind::Bool:
        return p.defaultValue;
    case Kind::Choice:
    case Kind::Int:
        // The index's share of the range: delaySyncChoiceParam has default 6 in 0 to 11, giving 6
        // / 11, about 0.545. `centre` is ignored for these kinds.
        return (p.defaultValue - p.min) / (p.max - p.min);
    case Kind::Float:
    default:
    {
        // Linear position of the default: paramAmpLows, -4 in -12 to 12, gives 8 / 24, about
        // 0.333.
        const float proportion = (p.defaultValue - p.min) / (p.max - p.min);
        // An exact comparison is fine because linear rows hold a literal 0, not a computed value.
        if (p.centre == 0.0f)
            return proportion;
        // Solves share^skew = 0.5 for the centre's linear share, the same rule as JUCE's
        // setSkewForCentre. For lowCutFreq, 20 to 600 with centre 110, the share is 90 / 580 =
        // 0.155 and the skew about 0.372.
        const float skew = std::log (0.5f) / std::log ((p.centre - p.min) / (p.max - p.min));
        // For lowCutFreq's default of 80 the share is 60 / 580 = 0.103, and 0.103^0.372 is about
        // 0.43. A default equal to the centre gives 0.5, and defaults at the ends stay 0 or 1
        // whatever the skew, as with earlyDamping at 15000.
        return std::pow (proportion, skew);
    }
    }
}
} // namespace fixture
