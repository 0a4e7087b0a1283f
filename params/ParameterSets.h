#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The typed parameter sets: one table per module group with a named row per host
    parameter. A row carries the parameter's ID in every build that has it, so the main
    chain, the extra tab and the module plug-ins are configured from the same rows:

        Params::sets.compressor.threshold.id (Params::Variant::extra)   // "extraCompThresh"
        const auto ids = Params::idsOf (Params::sets.eq, variant);       // ids.lowGain ...

    Rows are listed in group order (the order the parameter layout creates them), and
    every text is a stored key of host projects and preset files: none may change. The
    constants of Params::*IDs and Params::ExtraTabParameterIds are derived from these
    rows wherever they name a host parameter. */
namespace Params
{
/** Which build of a module a page, a wiring or a test addresses. */
enum class Variant
{
    main,  // the main plug-in's chain
    extra, // the main plug-in's extra tab (second instance of one module)
    module // the module's own plug-in
};

/** The five module kinds, numbered as the chain numbers them (dynamics covers the
    compressor and the de-esser). */
enum class ModuleKind
{
    dynamics = 0,
    eq = 1,
    distortion = 2,
    time = 3,
    fx = 4
};

/** One host parameter's IDs. */
struct ParameterRow
{
    const char* mainId = "";
    const char* extraId = nullptr;  // null: the extra tab has no such parameter
    const char* moduleId = nullptr; // null: the module plug-in stores it under the main ID
    bool inModulePlugin = true;     // false: only the main plug-in has it

    constexpr bool has (Variant v) const noexcept
    {
        return v == Variant::main || (v == Variant::extra ? extraId != nullptr : inModulePlugin);
    }

    /** The ID in that build; "" where the build lacks the parameter. */
    constexpr const char* id (Variant v) const noexcept
    {
        if (! has (v))
            return "";
        if (v == Variant::extra)
            return extraId;
        if (v == Variant::module && moduleId != nullptr)
            return moduleId;
        return mainId;
    }
};

// Each group is a template over what a row holds: ParameterRow in the table, juce::String
// in the per-build ID structs. forEach visits the rows of one or more sets in group order.

template <typename Row>
struct MasterRows
{
    Row selectedTab, bypass, input, output, mix;

    template <typename Fn, typename... Sets>
    static void forEach (Fn&& fn, Sets&... s)
    {
        fn (s.selectedTab...), fn (s.bypass...), fn (s.input...), fn (s.output...), fn (s.mix...);
    }
};

template <typename Row>
struct DeEsserRows
{
    Row bypass, threshold, range, crossover;

    template <typename Fn, typename... Sets>
    static void forEach (Fn&& fn, Sets&... s)
    {
        fn (s.bypass...), fn (s.threshold...), fn (s.range...), fn (s.crossover...);
    }
};

template <typename Row>
struct CompressorRows
{
    Row style, bypass, threshold, timeConstants, range, autoMakeup, makeup, mix, tone;

    template <typename Fn, typename... Sets>
    static void forEach (Fn&& fn, Sets&... s)
    {
        fn (s.style...), fn (s.bypass...), fn (s.threshold...), fn (s.timeConstants...), fn (s.range...),
            fn (s.autoMakeup...), fn (s.makeup...), fn (s.mix...), fn (s.tone...);
    }
};

/** Band names follow the stored IDs: low peak, low-mid and mid-high peaks, high shelf. */
template <typename Row>
struct EqRows
{
    Row master, bypass, lowCut, lowPeakFreq, lowPeakGain, lowMidFreq, lowMidGain, midHighFreq, midHighGain,
        highShelfFreq, highShelfGain, style;

    template <typename Fn, typename... Sets>
    static void forEach (Fn&& fn, Sets&... s)
    {
        fn (s.master...), fn (s.bypass...), fn (s.lowCut...), fn (s.lowPeakFreq...), fn (s.lowPeakGain...),
            fn (s.lowMidFreq...), fn (s.lowMidGain...), fn (s.midHighFreq...), fn (s.midHighGain...),
            fn (s.highShelfFreq...), fn (s.highShelfGain...), fn (s.style...);
    }
};

template <typename Row>
struct DistortionRows
{
    Row model, bypass, link, drive, tone, output, mix, bias;

    template <typename Fn, typename... Sets>
    static void forEach (Fn&& fn, Sets&... s)
    {
        fn (s.model...), fn (s.bypass...), fn (s.link...), fn (s.drive...), fn (s.tone...), fn (s.output...),
            fn (s.mix...), fn (s.bias...);
    }
};

template <typename Row>
struct TimeRows
{
    Row bypass, reverbType, reverbDamping, reverbRoomSize, reverbDiffusion, reverbDecay, reverbDuck, reverbLevel,
        delayLevel, delayPingPong, delayFeedback, delayWidth, delayDuck, delaySync;

    template <typename Fn, typename... Sets>
    static void forEach (Fn&& fn, Sets&... s)
    {
        fn (s.bypass...), fn (s.reverbType...), fn (s.reverbDamping...), fn (s.reverbRoomSize...),
            fn (s.reverbDiffusion...), fn (s.reverbDecay...), fn (s.reverbDuck...), fn (s.reverbLevel...),
            fn (s.delayLevel...), fn (s.delayPingPong...), fn (s.delayFeedback...), fn (s.delayWidth...),
            fn (s.delayDuck...), fn (s.delaySync...);
    }
};

template <typename Row>
struct FxRows
{
    Row model, bypass;
    Row doublerLevel, doublerVariation, doublerWidth;
    Row phoneLevel, phoneDirt, phoneResonance, phoneCentre;
    Row chorusLevel, chorusRate, chorusDepth, chorusDelay;
    Row ampModel, ampLevel, ampDrive, ampLows, ampMids, ampHighs;
    Row harmonyLevel, dryVoiceLevel, key, scale, voice1Bypass, voice1Interval, voice2Bypass, voice2Interval, cents,
        harmonySpread;
    Row phaserLevel, phaserRate, phaserFeedback, phaserDepth;

    template <typename Fn, typename... Sets>
    static void forEach (Fn&& fn, Sets&... s)
    {
        fn (s.model...), fn (s.bypass...);
        fn (s.doublerLevel...), fn (s.doublerVariation...), fn (s.doublerWidth...);
        fn (s.phoneLevel...), fn (s.phoneDirt...), fn (s.phoneResonance...), fn (s.phoneCentre...);
        fn (s.chorusLevel...), fn (s.chorusRate...), fn (s.chorusDepth...), fn (s.chorusDelay...);
        fn (s.ampModel...), fn (s.ampLevel...), fn (s.ampDrive...), fn (s.ampLows...), fn (s.ampMids...),
            fn (s.ampHighs...);
        fn (s.harmonyLevel...), fn (s.dryVoiceLevel...), fn (s.key...), fn (s.scale...), fn (s.voice1Bypass...),
            fn (s.voice1Interval...), fn (s.voice2Bypass...), fn (s.voice2Interval...), fn (s.cents...),
            fn (s.harmonySpread...);
        fn (s.phaserLevel...), fn (s.phaserRate...), fn (s.phaserFeedback...), fn (s.phaserDepth...);
    }
};

/** Every group's rows. */
struct ParameterSets
{
    MasterRows<ParameterRow> master;
    DeEsserRows<ParameterRow> deEsser;
    CompressorRows<ParameterRow> compressor;
    EqRows<ParameterRow> eq;
    DistortionRows<ParameterRow> distortion;
    TimeRows<ParameterRow> time;
    FxRows<ParameterRow> fx;
};

namespace detail
{
constexpr ParameterRow row (const char* mainId, const char* extraId)
{
    ParameterRow r;
    r.mainId = mainId;
    r.extraId = extraId;
    return r;
}

constexpr ParameterRow mainOnly (const char* mainId)
{
    ParameterRow r;
    r.mainId = mainId;
    r.inModulePlugin = false;
    return r;
}

constexpr ParameterSets makeSets()
{
    ParameterSets s{};

    // The master section exists in the main plug-in only and has no extra-tab twin.
    s.master.selectedTab = mainOnly ("Selected Tab");
    s.master.bypass = mainOnly ("mainBypass");
    s.master.input = mainOnly ("mainInput");
    s.master.output = mainOnly ("mainOutput");
    s.master.mix = mainOnly ("mainMix");

    s.deEsser.bypass = row ("deEsserBypass", "extraDeEssBypass");
    s.deEsser.threshold = row ("deEsserThreshold", "extraDeEssThresh");
    s.deEsser.range = row ("deEsserGainReductionLimit", "extraDeEssRange");
    s.deEsser.crossover = row ("deEsserCrossOverFreq", "extraDeEssCrossFreq");

    s.compressor.style = row ("comprPresetChoices", "extraCompStyleChoices");
    s.compressor.bypass = row ("compressorBypass", "extraCompBypass");
    s.compressor.threshold = row ("compressorThreshold", "extraCompThresh");
    s.compressor.timeConstants = row ("compressorTimeConstants", "extraCompTimeConst");
    s.compressor.range = row ("compressorGainReductionLimit", "extraCompRange");
    s.compressor.autoMakeup = row ("compressorAutoMakeup", "extraCompAutoMakeup");
    s.compressor.makeup = row ("compressorMakeup", "extraCompMakeup");
    s.compressor.mix = row ("compressorMix", "extraCompMix");
    s.compressor.tone = row ("compressorTone", "extraCompTone");

    s.eq.master = row ("eqMaster", "extraEqMaster");
    s.eq.bypass = row ("eqBypass", "extraEqBypass");
    s.eq.lowCut = row ("lowCutFreq", "extraEqLowCutFreq");
    s.eq.lowPeakFreq = row ("lowPeakFreq", "extraEqLowPeakFreq");
    s.eq.lowPeakGain = row ("lowPeakGain", "extraEqLowPeakGain");
    s.eq.lowMidFreq = row ("lowMidFreq", "extraEqLowMidFreq");
    s.eq.lowMidGain = row ("lowMidGain", "extraEqLowMidGain");
    s.eq.midHighFreq = row ("midHighFreq", "extraEqMidHighFreq");
    s.eq.midHighGain = row ("midHighGain", "extraEqMidHighGain");
    s.eq.highShelfFreq = row ("highShelfFreq", "extraEqHighShelfFreq");
    s.eq.highShelfGain = row ("highShelfGain", "extraEqHighShelfGain");
    s.eq.style = row ("eqChoices", "extraEqChoices");

    s.distortion.model = row ("distModel", "ExtradistModel");
    s.distortion.bypass = row ("distBypass", "ExtradistBypass");
    s.distortion.link = row ("autoGain", "ExtraautoGain");
    s.distortion.drive = row ("distDrive", "ExtradistDrive");
    s.distortion.tone = row ("paramTone", "ExtraparamTone");
    s.distortion.output = row ("paramDistOutput", "ExtraparamDistOutput");
    s.distortion.mix = row ("distMix", "ExtradistMix");
    s.distortion.bias = row ("distBias", "ExtradistBias");

    s.time.bypass = row ("timeBypass", "extraTimeBypass");
    s.time.reverbType = row ("reverbChoices", "extraTimeReverbChoices");
    s.time.reverbDamping = row ("earlyDamping", "extraTimeEarlyDamp");
    s.time.reverbRoomSize = row ("earlyRoomSize", "extraTimeEarlyRoom");
    s.time.reverbDiffusion = row ("lateDiffusion", "extraTimeLateDiff");
    s.time.reverbDecay = row ("lateDecay", "extraTimeLateDecay");
    s.time.reverbDuck = row ("reverbDuck", "extraTimeReverbDuck");
    s.time.reverbLevel = row ("reverbMixParam", "extraTimeReverbMix");
    s.time.delayLevel = row ("delayLevelParam", "extraTimeDelayLevel");
    s.time.delayPingPong = row ("delayPingPongParam", "extraTimeDelayPingPong");
    s.time.delayFeedback = row ("delayFeedbackTimeParam", "extraTimeDelayFeedback");
    s.time.delayWidth = row ("delayStereoWidthParam", "extraTimeDelayStereoWidth");
    s.time.delayDuck = row ("delayDuckParam", "extraTimeDelayDuck");
    s.time.delaySync = row ("delaySyncChoiceParam", "extraTimeDelaySyncChoice");

    s.fx.model = row ("paramFXChoices", "extraFxChoices");
    s.fx.bypass = row ("fxBypassParam", "extraFxBypass");
    s.fx.doublerLevel = row ("paramDoubleLevel", "extraFxDoubleLevel");
    s.fx.doublerVariation = row ("Doubler Voices", "extraFxDoublerVoices");
    s.fx.doublerWidth = row ("Doubler Stereo Width", "extraFxDoublerWidth");
    s.fx.phoneLevel = row ("paramPhoneLevel", "extraFxPhoneLevel");
    s.fx.phoneDirt = row ("Phone Dirt", "extraFxPhoneDirt");
    s.fx.phoneResonance = row ("Phone Resonance", "extraFxPhoneRes");
    s.fx.phoneCentre = row ("Phone Center Frequency", "extraFxPhoneCenterFreq");
    s.fx.chorusLevel = row ("paramChorusLevel", "extraFxChorusLevel");
    s.fx.chorusRate = row ("Chorus Rate", "extraFxChorusRate");
    s.fx.chorusDepth = row ("Chorus Depth", "extraFxChorusDepth");
    s.fx.chorusDelay = row ("Chorus Delay", "extraFxChorusDelay");
    s.fx.ampModel = row ("paramAmpChoices", "extraFxAmpChoices");
    s.fx.ampLevel = row ("paramAmplevel", "extraFxAmpLevel");
    s.fx.ampDrive = row ("paramLadderFilterDrive", "extraFxAmpLadderDrive");
    s.fx.ampLows = row ("paramAmpLows", "extraFxAmpLows");
    s.fx.ampMids = row ("paramAmpMids", "extraFxAmpMids");
    s.fx.ampHighs = row ("paramAmpHighs", "extraFxAmpHighs");
    s.fx.harmonyLevel = row ("paramPitchLevel", "extraFxPitchLevel");
    s.fx.dryVoiceLevel = row ("paramDryVoiceLevel", "extraParamDryVoice");
    s.fx.key = row ("paramKey", "extraFxPitchKey");
    s.fx.scale = row ("paramScale", "extraFxPitchScale");
    s.fx.voice1Bypass = row ("paramVoice1Bypass", "extraFxPitchVoice1Bypass");
    s.fx.voice1Interval = row ("paramFirstPitchInterval", "extraFxPitchVoice1Interval");
    s.fx.voice2Bypass = row ("paramVoice2Bypass", "extraFxPitchVoice2Bypass");
    s.fx.voice2Interval = row ("paramSecondPitchInterval", "extraFxPitchVoice2Interval");
    s.fx.cents = row ("paramCents", "extraFxPitchCents");
    s.fx.harmonySpread = row ("paramStereoSpread", "extraFxPitchStereoSpread");
    s.fx.phaserLevel = row ("paramPhaserLevel", "extraFxPhaserLevel");
    s.fx.phaserRate = row ("Phaser Rate", "extraFxPhaserRate");
    s.fx.phaserFeedback = row ("Phaser Feedback", "extraFxPhaserFeedback");
    s.fx.phaserDepth = row ("Phaser Depth", "extraFxPhaserDepth");
    return s;
}
} // namespace detail

/** The table every build's parameters are configured from. */
inline constexpr ParameterSets sets = detail::makeSets();

/** One group's IDs in one build, by row name: what a page built for that build binds.
    Rows the build lacks hold an empty string. */
template <template <typename> class Group>
Group<juce::String> idsOf (const Group<ParameterRow>& rows, Variant variant)
{
    Group<juce::String> ids;
    Group<juce::String>::forEach ([variant] (juce::String& id, const ParameterRow& row) { id = row.id (variant); }, ids,
                                  rows);
    return ids;
}

/** One group's IDs in one build, in group order (rows the build lacks left out): what a
    reset list or a parameter group walks. */
template <template <typename> class Group>
juce::StringArray idListOf (const Group<ParameterRow>& rows, Variant variant)
{
    juce::StringArray ids;
    Group<ParameterRow>::forEach (
        [&ids, variant] (const ParameterRow& row)
        {
            if (row.has (variant))
                ids.add (row.id (variant));
        },
        rows);
    return ids;
}
} // namespace Params
