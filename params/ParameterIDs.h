#pragma once

#include <juce_core/juce_core.h>

/** Host parameter IDs and choice texts of the main plug-in.

    Every text here is the key under which host projects and preset files store a
    value, so none may ever change, however odd its spelling ("paramLadderFilterCuttoff",
    "distThreshold" for the ceiling). IDs are matched by their whole text,
    case-sensitively.

    The extra tab's second instance of a module has its own, independent set under
    Params::ExtraTabParameterIds with the same constant names one level deeper, so one
    comparison routine serves both instances by picking the namespace. */
namespace Params
{
namespace CompressorIDs
{
inline const juce::String paramThreshold{"compressorThreshold"};
inline const juce::String paramRatio{"compressorRatio"};
inline const juce::String paramAttack{"compressorAttack"};
inline const juce::String paramRelease{"compressorRelease"};
inline const juce::String paramKnee{"compressorKnee"};
inline const juce::String paramRange{"compressorGainReductionLimit"};
inline const juce::String paramMix{"compressorMix"};
inline const juce::String paramBpm{"compressorBpm"};
inline const juce::String paramReleaseHold{"compressorReleaseHold"};
inline const juce::String paramLowCutSCFreq{"compressorIntSCFreq"};
inline const juce::String paramMakeup{"compressorMakeup"};
inline const juce::String paramTone{"compressorTone"};
inline const juce::String paramBypass{"compressorBypass"};
inline const juce::String paramAutoMakeup{"compressorAutoMakeup"};
inline const juce::String paramSyncRelease{"compressorSyncRelease"};
inline const juce::String paramHoldReleaseSync{"compressorHoldReleaseSync"};
inline const juce::String paramShiftSyncHold{"compressorShiftSyncHold"};
inline const juce::String paramManualBpm{"compressorManualBpm"};
inline const juce::String paramAutoRelease{"compressorAutoRelease"};
inline const juce::String paramAutoAttack{"compressorAutoAttack"};
inline const juce::String paramTimeConstants{"compressorTimeConstants"};
inline const juce::String paramAutoKnee{"compressorAutoKnee"};
inline const juce::String paramAutoThreshold{"compressorAutoThreshold"};
inline const juce::String paramExtSidechain{"compressorSidechain"};
inline const juce::String paramLookahead{"compressorLookahead"};
inline const juce::String paramShowKnee{"compressorShowKnee"};
inline const juce::String paramOversampling{"compressorOversampling"};
inline const juce::String paramOsX4{"compressorOsX4"};
inline const juce::String paramOsX8{"compressorOsX8"};
inline const juce::String paramUseInternalSidechain{"compressorUseInternalSidechain"};
inline const juce::String paramSyncChoices{"compressorSyncChoices"};
inline const juce::String compressorStyleChoices{"comprPresetChoices"};

// Item texts of the time-constant choice, in item order.
namespace TimeConstants
{
inline const juce::String fastTimeConstant{"comprFastTimeConstant"};
inline const juce::String slowTimeConstant{"comprSlowTimeConstant"};
inline const juce::String autoTimeConstant{"comprAutoTimeConstant"};
} // namespace TimeConstants
} // namespace CompressorIDs

namespace DeEsserIDs
{
inline const juce::String paramBypass{"deEsserBypass"};
inline const juce::String paramListen{"deEsserListen"};
inline const juce::String paramThreshold{"deEsserThreshold"};
inline const juce::String paramRatio{"deEsserRatio"};
inline const juce::String paramAttack{"deEsserAttack"};
inline const juce::String paramRelease{"deEsserRelease"};
inline const juce::String paramKnee{"deEsserKnee"};
inline const juce::String paramRange{"deEsserGainReductionLimit"};
inline const juce::String paramCrossOverFreq{"deEsserCrossOverFreq"};
inline const juce::String paramMix{"deEsserMix"};
} // namespace DeEsserIDs

// The band constants say low, mid, high while their IDs say low peak, low mid, mid high.
namespace EqIDs
{
inline const juce::String paramGlobalBypass{"eqBypass"};
inline const juce::String paramMaster{"eqMaster"};
inline const juce::String paramMix{"eqMix"};
inline const juce::String paramLowCutFilterFreq{"lowCutFreq"};
inline const juce::String paramLcBypass{"lowCutBypass"};
inline const juce::String paramHighCutFilterFreq{"highCutFreq"};
inline const juce::String paramHcBypass{"highCutBypass"};
inline const juce::String paramLowFreq{"lowPeakFreq"};
inline const juce::String paramLowQuality{"lowPeakQuality"};
inline const juce::String paramLowGain{"lowPeakGain"};
inline const juce::String paramLowBypass{"lowPeakBypass"};
inline const juce::String paramMidFreq{"lowMidFreq"};
inline const juce::String paramMidQuality{"lowMidQuality"};
inline const juce::String paramMidGain{"lowMidGain"};
inline const juce::String paramMidBypass{"lowMidBypass"};
inline const juce::String paramHighFreq{"midHighFreq"};
inline const juce::String paramHighQuality{"midHighQuality"};
inline const juce::String paramHighGain{"midHighGain"};
inline const juce::String paramHighBypass{"midHighBypass"};
inline const juce::String paramLowShelfFreq{"lowShelfFreq"};
inline const juce::String paramLowShelfQuality{"lowShelfQuality"};
inline const juce::String paramLowShelfGain{"lowShelfGain"};
inline const juce::String paramLowShelfBypass{"lowShelfBypass"};
inline const juce::String paramHighShelfFreq{"highShelfFreq"};
inline const juce::String paramHighShelfQuality{"highShelfQuality"};
inline const juce::String paramHighShelfGain{"highShelfGain"};
inline const juce::String paramHighShelfBypass{"highShelfBypass"};
inline const juce::String simpleEQChoices{"eqChoices"};
} // namespace EqIDs

namespace DistortionIDs
{
inline const juce::String paramBypass{"distBypass"};
inline const juce::String linkParam{"autoGain"};
inline const juce::String paramDrive{"distDrive"};
inline const juce::String paramTone{"paramTone"};
inline const juce::String paramOutput{"paramDistOutput"};
inline const juce::String paramMix{"distMix"};
inline const juce::String paramBias{"distBias"};
inline const juce::String paramCeiling{"distThreshold"};
inline const juce::String paramOverDrive{"distOverDrive"};
inline const juce::String paramSoftClipper{"distSoftClipper"};
inline const juce::String paramHardClipper{"distHardClipper"};
inline const juce::String paramDistortionModel{"distModel"};
inline const juce::String lowFreqCutoff{"lowFreqCutoff"};
inline const juce::String highFreqCutoff{"highFreqCutoff"};
inline const juce::String paramLadder{"paramLadder"};
inline const juce::String useMultibandParam{"useMultibandParam"};

// One ID per band of the multiband mode: [0] low, [1] mid, [2] high.
inline const juce::String multibandBypassParams[3]{"lowBandBypass", "midBandBypass", "highBandBypass"};
inline const juce::String multibandLinkParams[3]{"lowBandLink", "midBandLink", "highBandLink"};
inline const juce::String multibandDriveParams[3]{"lowBandDrive", "midBandDrive", "highBandDrive"};
inline const juce::String multibandOutputParams[3]{"lowBandOutput", "midBandOutput", "highBandOutput"};
inline const juce::String multibandMixParams[3]{"lowBandMix", "midBandMix", "highBandMix"};
inline const juce::String multibandDistModel[3]{"lowBandDistModel", "midBandDistModel", "highBandDistModel"};
} // namespace DistortionIDs

namespace TimeIDs
{
inline const juce::String paramBypass{"timeBypass"};
inline const juce::String dryLevelParam{"dryLevel"};
inline const juce::String earlyLevelParam{"earlyLevel"};
inline const juce::String earlySendLevelParam{"earlySendLevel"};
inline const juce::String lateLevelParam{"lateLevel"};
inline const juce::String stereoWidthParam{"stereoWidth"};
inline const juce::String reverbDampingParam{"earlyDamping"};
inline const juce::String reverbRoomSizeParam{"earlyRoomSize"};
inline const juce::String lateDampingParam{"lateDamping"};
inline const juce::String reverbDiffussionParam{"lateDiffusion"};
inline const juce::String latePredelayParam{"latePredelay"};
inline const juce::String lateRoomSizeParam{"lateRoomSize"};
inline const juce::String reverbDecayParam{"lateDecay"};
inline const juce::String lateSpinParam{"lateSpin"};
inline const juce::String lateWanderParam{"lateWander"};
inline const juce::String reverbDuckParam{"reverbDuck"};
inline const juce::String reverbMixParam{"reverbMixParam"};
inline const juce::String reverbChoices{"reverbChoices"};
inline const juce::String delayLevelParam{"delayLevelParam"};
inline const juce::String delayPingPongParam{"delayPingPongParam"};
inline const juce::String delayFeedbackParam{"delayFeedbackTimeParam"};
inline const juce::String delaySyncChoiceParam{"delaySyncChoiceParam"};
inline const juce::String delayStereoWidthParam{"delayStereoWidthParam"};
inline const juce::String delayDuckParam{"delayDuckParam"};
inline const juce::String delayTimeParam{"delayTimeParam"};
inline const juce::String delaySyncToBpmParam{"delaySyncToBpmParam"};
} // namespace TimeIDs

namespace FXIDs
{
inline const juce::String paramFXChoices{"paramFXChoices"};
inline const juce::String paramBypass{"fxBypassParam"};
inline const juce::String paramPhoneLevel{"paramPhoneLevel"};
inline const juce::String paramDoubleLevel{"paramDoubleLevel"};
inline const juce::String paramChorusLevel{"paramChorusLevel"};
inline const juce::String paramAmplifierLevel{"paramAmplifierLevel"};
inline const juce::String paramPhaserLevel{"paramPhaserLevel"};
inline const juce::String paramFlangerLevel{"paramFlangerLevel"};
inline const juce::String paramPitchLevel{"paramPitchLevel"};
inline const juce::String paramDryVoiceLevel{"paramDryVoiceLevel"};

// Item texts of the FX model choice; the FX container picks its effect by these.
namespace Choices
{
inline const juce::String doubler{"Doubler"};
inline const juce::String phone{"Phone"};
inline const juce::String chorus{"Chorus"};
inline const juce::String amplifier{"Amplifier"};
inline const juce::String monitors{"Monitors"};
inline const juce::String vinyl{"Vinyl"};
inline const juce::String cassette{"Cassette"};
inline const juce::String harmony{"Harmony"};
inline const juce::String phaser{"Phaser"};
inline const juce::String flanger{"Flanger"};
} // namespace Choices

namespace DoublerParams
{
inline const juce::String width{"Doubler Stereo Width"};
inline const juce::String variation{"Doubler Voices"};
inline const juce::String tone{"Doubled Voices Tone"};
} // namespace DoublerParams

namespace PhoneParams
{
inline const juce::String dirt{"Phone Dirt"};
inline const juce::String resonance{"Phone Resonance"};
inline const juce::String centerFreq{"Phone Center Frequency"};
} // namespace PhoneParams

namespace PitchParams
{
inline const juce::String paramKey{"paramKey"};
inline const juce::String paramScale{"paramScale"};
inline const juce::String paramCents{"paramCents"};
inline const juce::String paramVoice1Bypass{"paramVoice1Bypass"};
inline const juce::String paramVoice2Bypass{"paramVoice2Bypass"};
inline const juce::String paramVoice1Interval{"paramFirstPitchInterval"};
inline const juce::String paramVoice2Interval{"paramSecondPitchInterval"};
inline const juce::String paramStereoSpread{"paramStereoSpread"};

namespace Scales
{
inline const juce::String majorScale{"Major Scale"};
inline const juce::String minorScale{"Minor Scale"};
} // namespace Scales
} // namespace PitchParams

namespace ChorusParams
{
inline const juce::String rate{"Chorus Rate"};
inline const juce::String voiceSpread{"Chorus Voice Spread"};
inline const juce::String delay{"Chorus Delay"};
inline const juce::String depth{"Chorus Depth"};
} // namespace ChorusParams

namespace AmpParams
{
inline const juce::String paramAmplevel{"paramAmplevel"};
inline const juce::String paramAmpChoices{"paramAmpChoices"};
inline const juce::String paramLadderFilterDrive{"paramLadderFilterDrive"};
inline const juce::String paramLadderFilterResonance{"paramLadderFilterResonance"};
inline const juce::String paramLadderFilterCutoff{"paramLadderFilterCuttoff"};
inline const juce::String paramAmpLows{"paramAmpLows"};
inline const juce::String paramAmpMids{"paramAmpMids"};
inline const juce::String paramAmpHighs{"paramAmpHighs"};
} // namespace AmpParams

// Item texts of the amplifier model choice, in item order; the amplifier picks its
// impulse response by these, so the item list must be built from them too.
namespace AmpChoices
{
inline const juce::String amp1{"Amplifier 1"};
inline const juce::String amp2{"Amplifier 2"};
inline const juce::String amp3{"Amplifier 3"};
} // namespace AmpChoices

namespace PhaserParams
{
inline const juce::String rate{"Phaser Rate"};
inline const juce::String feedback{"Phaser Feedback"};
inline const juce::String depth{"Phaser Depth"};
} // namespace PhaserParams

namespace MonitorParams
{
inline const juce::String paramMonitorChoices{"paramMonitorChoices"};
inline const juce::String paramMonitorlevel{"paramMonitorlevel"};

namespace MonitorChoices
{
inline const juce::String monitor1{"monitor1"};
inline const juce::String monitor2{"monitor2"};
inline const juce::String monitor3{"monitor3"};
} // namespace MonitorChoices
} // namespace MonitorParams

namespace CassetteParams
{
inline const juce::String paramCassetteLevel{"paramCassetteLevel"};
inline const juce::String paramCassetteHiss{"paramCassetteHiss"};
} // namespace CassetteParams

namespace VinylParams
{
inline const juce::String paramVinylLevel{"paramVinylLevel"};
inline const juce::String paramCrackLevel{"paramCrackLevel"};
} // namespace VinylParams
} // namespace FXIDs

/** The extra tab's instance: same constant names, texts of its own. Its distortion has
    no multiband mode, so it lacks useMultibandParam and the per-band arrays. */
namespace ExtraTabParameterIds
{
namespace CompressorIDs
{
inline const juce::String paramThreshold{"extraCompThresh"};
inline const juce::String paramRatio{"extraCompRatio"};
inline const juce::String paramAttack{"extraCompAttack"};
inline const juce::String paramRelease{"extraCompRelease"};
inline const juce::String paramKnee{"extraCompKnee"};
inline const juce::String paramRange{"extraCompRange"};
inline const juce::String paramMix{"extraCompMix"};
inline const juce::String paramBpm{"extraCompBpm"};
inline const juce::String paramReleaseHold{"extraCompReleaseHold"};
inline const juce::String paramLowCutSCFreq{"extraCompSCFreq"};
inline const juce::String paramMakeup{"extraCompMakeup"};
inline const juce::String paramTone{"extraCompTone"};
inline const juce::String paramBypass{"extraCompBypass"};
inline const juce::String paramAutoMakeup{"extraCompAutoMakeup"};
inline const juce::String paramSyncRelease{"extraCompSyncRelease"};
inline const juce::String paramHoldReleaseSync{"extraCompHoldSync"};
inline const juce::String paramShiftSyncHold{"extraCompShiftHold"};
inline const juce::String paramManualBpm{"extraCompManualBpm"};
inline const juce::String paramAutoRelease{"extraCompAutoRelease"};
inline const juce::String paramAutoAttack{"extraCompAutoAttack"};
inline const juce::String paramTimeConstants{"extraCompTimeConst"};
inline const juce::String paramAutoKnee{"extraCompAutoKnee"};
inline const juce::String paramAutoThreshold{"extraCompAutoThresh"};
inline const juce::String paramExtSidechain{"extraCompSidechain"};
inline const juce::String paramLookahead{"extraCompLookahead"};
inline const juce::String paramShowKnee{"extraCompShowKnee"};
inline const juce::String paramOversampling{"extraCompOversampling"};
inline const juce::String paramOsX4{"extraCompOsX4"};
inline const juce::String paramOsX8{"extraCompOsX8"};
inline const juce::String paramUseInternalSidechain{"extraCompIntSidechain"};
inline const juce::String paramSyncChoices{"extraCompSyncChoices"};
inline const juce::String compressorStyleChoices{"extraCompStyleChoices"};

namespace TimeConstants
{
inline const juce::String fastTimeConstant{"extracomprFastTimeC"};
inline const juce::String slowTimeConstant{"extracomprSlowTimeC"};
inline const juce::String autoTimeConstant{"extracomprAutoTimeC"};
} // namespace TimeConstants
} // namespace CompressorIDs

namespace DeEsserIDs
{
inline const juce::String paramBypass{"extraDeEssBypass"};
inline const juce::String paramListen{"extraDeEssListen"};
inline const juce::String paramThreshold{"extraDeEssThresh"};
inline const juce::String paramRatio{"extraDeEssRatio"};
inline const juce::String paramAttack{"extraDeEssAttack"};
inline const juce::String paramRelease{"extraDeEssRelease"};
inline const juce::String paramKnee{"extraDeEssKnee"};
inline const juce::String paramRange{"extraDeEssRange"};
inline const juce::String paramCrossOverFreq{"extraDeEssCrossFreq"};
inline const juce::String paramMix{"extraDeEssMix"};
} // namespace DeEsserIDs

namespace EqIDs
{
inline const juce::String paramGlobalBypass{"extraEqBypass"};
inline const juce::String paramMaster{"extraEqMaster"};
inline const juce::String paramMix{"extraEqMix"};
inline const juce::String paramLowCutFilterFreq{"extraEqLowCutFreq"};
inline const juce::String paramLcBypass{"extraEqLowCutBypass"};
inline const juce::String paramHighCutFilterFreq{"extraEqHighCutFreq"};
inline const juce::String paramHcBypass{"extraEqHighCutBypass"};
inline const juce::String paramLowFreq{"extraEqLowPeakFreq"};
inline const juce::String paramLowQuality{"extraEqLowPeakQ"};
inline const juce::String paramLowGain{"extraEqLowPeakGain"};
inline const juce::String paramLowBypass{"extraEqLowPeakBypass"};
inline const juce::String paramMidFreq{"extraEqLowMidFreq"};
inline const juce::String paramMidQuality{"extraEqLowMidQ"};
inline const juce::String paramMidGain{"extraEqLowMidGain"};
inline const juce::String paramMidBypass{"extraEqLowMidBypass"};
inline const juce::String paramHighFreq{"extraEqMidHighFreq"};
inline const juce::String paramHighQuality{"extraEqMidHighQ"};
inline const juce::String paramHighGain{"extraEqMidHighGain"};
inline const juce::String paramHighBypass{"extraEqMidHighBypass"};
inline const juce::String paramLowShelfFreq{"extraEqLowShelfFreq"};
inline const juce::String paramLowShelfQuality{"extraEqLowShelfQ"};
inline const juce::String paramLowShelfGain{"extraEqLowShelfGain"};
inline const juce::String paramLowShelfBypass{"extraEqLowShelfBypass"};
inline const juce::String paramHighShelfFreq{"extraEqHighShelfFreq"};
inline const juce::String paramHighShelfQuality{"extraEqHighShelfQ"};
inline const juce::String paramHighShelfGain{"extraEqHighShelfGain"};
inline const juce::String paramHighShelfBypass{"extraEqHighShelfBypass"};
inline const juce::String simpleEQChoices{"extraEqChoices"};
} // namespace EqIDs

namespace DistortionIDs
{
inline const juce::String paramBypass{"ExtradistBypass"};
inline const juce::String linkParam{"ExtraautoGain"};
inline const juce::String paramDrive{"ExtradistDrive"};
inline const juce::String paramTone{"ExtraparamTone"};
inline const juce::String paramOutput{"ExtraparamDistOutput"};
inline const juce::String paramMix{"ExtradistMix"};
inline const juce::String paramBias{"ExtradistBias"};
inline const juce::String paramCeiling{"ExtradistThreshold"};
inline const juce::String paramOverDrive{"ExtradistOverDrive"};
inline const juce::String paramSoftClipper{"ExtradistSoftClipper"};
inline const juce::String paramHardClipper{"ExtradistHardClipper"};
inline const juce::String paramDistortionModel{"ExtradistModel"};
inline const juce::String lowFreqCutoff{"ExtralowFreqCutoff"};
inline const juce::String highFreqCutoff{"ExtrahighFreqCutoff"};
inline const juce::String paramLadder{"ExtraparamLadder"};
} // namespace DistortionIDs

namespace TimeIDs
{
inline const juce::String paramBypass{"extraTimeBypass"};
inline const juce::String dryLevelParam{"extraTimeDryLevel"};
inline const juce::String earlyLevelParam{"extraTimeEarlyLevel"};
inline const juce::String earlySendLevelParam{"extraTimeEarlySend"};
inline const juce::String lateLevelParam{"extraTimeLateLevel"};
inline const juce::String stereoWidthParam{"extraTimeStereoWidth"};
inline const juce::String reverbDampingParam{"extraTimeEarlyDamp"};
inline const juce::String reverbRoomSizeParam{"extraTimeEarlyRoom"};
inline const juce::String lateDampingParam{"extraTimeLateDamp"};
inline const juce::String reverbDiffussionParam{"extraTimeLateDiff"};
inline const juce::String latePredelayParam{"extraTimeLatePredelay"};
inline const juce::String lateRoomSizeParam{"extraTimeLateRoom"};
inline const juce::String reverbDecayParam{"extraTimeLateDecay"};
inline const juce::String lateSpinParam{"extraTimeLateSpin"};
inline const juce::String lateWanderParam{"extraTimeLateWander"};
inline const juce::String reverbDuckParam{"extraTimeReverbDuck"};
inline const juce::String reverbMixParam{"extraTimeReverbMix"};
inline const juce::String reverbChoices{"extraTimeReverbChoices"};
inline const juce::String delayLevelParam{"extraTimeDelayLevel"};
inline const juce::String delayPingPongParam{"extraTimeDelayPingPong"};
inline const juce::String delayFeedbackParam{"extraTimeDelayFeedback"};
inline const juce::String delaySyncChoiceParam{"extraTimeDelaySyncChoice"};
inline const juce::String delayStereoWidthParam{"extraTimeDelayStereoWidth"};
inline const juce::String delayDuckParam{"extraTimeDelayDuck"};
inline const juce::String delayTimeParam{"extraTimeDelayTime"};
inline const juce::String delaySyncToBpmParam{"extraTimeDelaySyncBpm"};
} // namespace TimeIDs

namespace FXIDs
{
inline const juce::String paramFXChoices{"extraFxChoices"};
inline const juce::String paramBypass{"extraFxBypass"};
inline const juce::String paramPhoneLevel{"extraFxPhoneLevel"};
inline const juce::String paramDoubleLevel{"extraFxDoubleLevel"};
inline const juce::String paramChorusLevel{"extraFxChorusLevel"};
// Deliberately the same text as AmpParams::paramAmplevel: both name the one amplifier
// level parameter of the extra tab.
inline const juce::String paramAmplifierLevel{"extraFxAmpLevel"};
inline const juce::String paramPhaserLevel{"extraFxPhaserLevel"};
inline const juce::String paramFlangerLevel{"extraFxFlangerLevel"};
inline const juce::String paramPitchLevel{"extraFxPitchLevel"};
inline const juce::String paramDryVoiceLevel{"extraParamDryVoice"};

namespace Choices
{
inline const juce::String doubler{"Doubler"};
inline const juce::String phone{"Phone"};
inline const juce::String chorus{"Chorus"};
inline const juce::String amplifier{"Amplifier"};
inline const juce::String monitors{"Monitors"};
inline const juce::String vinyl{"Vinyl"};
inline const juce::String cassette{"Cassette"};
inline const juce::String harmony{"Harmony"};
inline const juce::String phaser{"Phaser"};
inline const juce::String flanger{"Flanger"};
} // namespace Choices

namespace DoublerParams
{
inline const juce::String width{"extraFxDoublerWidth"};
inline const juce::String variation{"extraFxDoublerVoices"};
inline const juce::String tone{"extraFxDoublerTone"};
} // namespace DoublerParams

namespace PhoneParams
{
inline const juce::String dirt{"extraFxPhoneDirt"};
inline const juce::String resonance{"extraFxPhoneRes"};
inline const juce::String centerFreq{"extraFxPhoneCenterFreq"};
} // namespace PhoneParams

namespace PitchParams
{
inline const juce::String paramKey{"extraFxPitchKey"};
inline const juce::String paramScale{"extraFxPitchScale"};
inline const juce::String paramCents{"extraFxPitchCents"};
inline const juce::String paramVoice1Bypass{"extraFxPitchVoice1Bypass"};
inline const juce::String paramVoice2Bypass{"extraFxPitchVoice2Bypass"};
inline const juce::String paramVoice1Interval{"extraFxPitchVoice1Interval"};
inline const juce::String paramVoice2Interval{"extraFxPitchVoice2Interval"};
inline const juce::String paramStereoSpread{"extraFxPitchStereoSpread"};

namespace Scales
{
inline const juce::String majorScale{"extraFxPitchMajorScale"};
inline const juce::String minorScale{"extraFxPitchMinorScale"};
} // namespace Scales
} // namespace PitchParams

namespace ChorusParams
{
inline const juce::String rate{"extraFxChorusRate"};
inline const juce::String voiceSpread{"extraFxChorusVoiceSpread"};
inline const juce::String delay{"extraFxChorusDelay"};
inline const juce::String depth{"extraFxChorusDepth"};
} // namespace ChorusParams

namespace AmpParams
{
inline const juce::String paramAmplevel{"extraFxAmpLevel"};
inline const juce::String paramAmpChoices{"extraFxAmpChoices"};
inline const juce::String paramLadderFilterDrive{"extraFxAmpLadderDrive"};
inline const juce::String paramLadderFilterResonance{"extraFxAmpLadderRes"};
inline const juce::String paramLadderFilterCutoff{"extraFxAmpLadderCutoff"};
inline const juce::String paramAmpLows{"extraFxAmpLows"};
inline const juce::String paramAmpMids{"extraFxAmpMids"};
inline const juce::String paramAmpHighs{"extraFxAmpHighs"};
} // namespace AmpParams

namespace AmpChoices
{
inline const juce::String amp1{"Amplifier 1"};
inline const juce::String amp2{"Amplifier 2"};
inline const juce::String amp3{"Amplifier 3"};
} // namespace AmpChoices

namespace PhaserParams
{
inline const juce::String rate{"extraFxPhaserRate"};
inline const juce::String feedback{"extraFxPhaserFeedback"};
inline const juce::String depth{"extraFxPhaserDepth"};
} // namespace PhaserParams

namespace MonitorParams
{
inline const juce::String paramMonitorChoices{"extraFxMonitorChoices"};
inline const juce::String paramMonitorlevel{"extraFxMonitorLevel"};

namespace MonitorChoices
{
inline const juce::String monitor1{"monitor1"};
inline const juce::String monitor2{"monitor2"};
inline const juce::String monitor3{"monitor3"};
} // namespace MonitorChoices
} // namespace MonitorParams

namespace CassetteParams
{
inline const juce::String paramCassetteLevel{"extraFxCassetteLevel"};
inline const juce::String paramCassetteHiss{"extraFxCassetteHiss"};
} // namespace CassetteParams

namespace VinylParams
{
inline const juce::String paramVinylLevel{"extraFxVinylLevel"};
inline const juce::String paramCrackLevel{"extraFxVinylCrackLevel"};
} // namespace VinylParams
} // namespace FXIDs
} // namespace ExtraTabParameterIds
} // namespace Params
