/*
 * Defines the strings by which the rest of the program names parameters and recognises choice
 * items, grouped by module in namespaces. A constant gets its text either from a row of sets or
 * from a literal written here; the main half reads mainId and the extra tab half reads extraId.
 * The constants are inline, so the sources that include this header share one object per name,
 * built during static initialisation and constant afterwards. A source that includes this header
 * before defining its own statics can use the constants in their initialisers. There is no logic
 * here: callers pick a namespace, then compare or look up by text.
 */
#pragma once

#include "params/ParameterSets.h"

#include <juce_core/juce_core.h>

/** Host parameter IDs and choice texts of the main plug-in.

    The IDs of host parameters are taken from the typed sets (params/ParameterSets.h),
    the one table of main, extra-tab and module IDs; the rest are declared names that
    name no host parameter. Every text here is the key under which host projects and
    preset files store a value, so none may ever change, however odd its spelling
    ("paramLadderFilterCuttoff", "distThreshold" for the ceiling). IDs are matched by
    their whole text, case-sensitively.

    The extra tab's second instance of a module has its own, independent set under
    Params::ExtraTabParameterIds with the same constant names one level deeper, so one
    comparison routine serves both instances by picking the namespace. */
namespace Params
{
namespace CompressorIDs
{
// Two kinds of initialiser are mixed in these lists. One that reads sets follows the table, and a
// misspelt row name stops the build. A literal is tied to nothing: a typing error in it compiles
// and shows up only as a comparison that never matches.
inline const juce::String paramThreshold{sets.compressor.threshold.mainId};
// Ratio, attack, release and knee are literals here and in the extra tab's list. Throughout the
// header the two halves agree on which constants read the table, so a constant that moves from a
// literal to a row has to move in both.
inline const juce::String paramRatio{"compressorRatio"};
inline const juce::String paramAttack{"compressorAttack"};
inline const juce::String paramRelease{"compressorRelease"};
inline const juce::String paramKnee{"compressorKnee"};
inline const juce::String paramRange{sets.compressor.range.mainId};
inline const juce::String paramMix{sets.compressor.mix.mainId};
inline const juce::String paramBpm{"compressorBpm"};
inline const juce::String paramReleaseHold{"compressorReleaseHold"};
// The constant says low cut while the text says IntSC. Search for the text as well as the constant
// name when tracing where this ID is used.
inline const juce::String paramLowCutSCFreq{"compressorIntSCFreq"};
inline const juce::String paramMakeup{sets.compressor.makeup.mainId};
inline const juce::String paramTone{sets.compressor.tone.mainId};
inline const juce::String paramBypass{sets.compressor.bypass.mainId};
inline const juce::String paramAutoMakeup{sets.compressor.autoMakeup.mainId};
inline const juce::String paramSyncRelease{"compressorSyncRelease"};
inline const juce::String paramHoldReleaseSync{"compressorHoldReleaseSync"};
inline const juce::String paramShiftSyncHold{"compressorShiftSyncHold"};
inline const juce::String paramManualBpm{"compressorManualBpm"};
inline const juce::String paramAutoRelease{"compressorAutoRelease"};
inline const juce::String paramAutoAttack{"compressorAutoAttack"};
inline const juce::String paramTimeConstants{sets.compressor.timeConstants.mainId};
inline const juce::String paramAutoKnee{"compressorAutoKnee"};
inline const juce::String paramAutoThreshold{"compressorAutoThreshold"};
// The external side is just "compressorSidechain" in the text, while the internal switch further
// down spells out "UseInternalSidechain". They are two separate IDs, so a search for "Sidechain"
// finds both and a match must take the whole text.
inline const juce::String paramExtSidechain{"compressorSidechain"};
inline const juce::String paramLookahead{"compressorLookahead"};
inline const juce::String paramShowKnee{"compressorShowKnee"};
inline const juce::String paramOversampling{"compressorOversampling"};
inline const juce::String paramOsX4{"compressorOsX4"};
inline const juce::String paramOsX8{"compressorOsX8"};
inline const juce::String paramUseInternalSidechain{"compressorUseInternalSidechain"};
inline const juce::String paramSyncChoices{"compressorSyncChoices"};
// Despite the plural this is one ID, that of the style row, and not a list of item texts. The same
// holds for simpleEQChoices, reverbChoices and paramFXChoices.
inline const juce::String compressorStyleChoices{sets.compressor.style.mainId};

// Item texts of the time-constant choice, in item order.
namespace TimeConstants
{
// These are compared with the text of the selected item, never with a parameter ID; the ID of the
// choice itself is paramTimeConstants. The extra tab has other texts for the same three items, so
// the text and the namespace must come from the same instance: "comprFastTimeConstant" does not
// equal "extracomprFastTimeC".
inline const juce::String fastTimeConstant{"comprFastTimeConstant"};
inline const juce::String slowTimeConstant{"comprSlowTimeConstant"};
inline const juce::String autoTimeConstant{"comprAutoTimeConstant"};
} // namespace TimeConstants
} // namespace CompressorIDs

namespace DeEsserIDs
{
// Bypass, threshold, range and crossover come from the table and the other six are literals. Names
// such as paramThreshold and paramMix recur in the compressor and other modules, so they need
// their namespace in front; importing two of these namespaces at once makes such a name ambiguous
// and the build fails.
inline const juce::String paramBypass{sets.deEsser.bypass.mainId};
inline const juce::String paramListen{"deEsserListen"};
inline const juce::String paramThreshold{sets.deEsser.threshold.mainId};
inline const juce::String paramRatio{"deEsserRatio"};
inline const juce::String paramAttack{"deEsserAttack"};
inline const juce::String paramRelease{"deEsserRelease"};
inline const juce::String paramKnee{"deEsserKnee"};
inline const juce::String paramRange{sets.deEsser.range.mainId};
inline const juce::String paramCrossOverFreq{sets.deEsser.crossover.mainId};
inline const juce::String paramMix{"deEsserMix"};
} // namespace DeEsserIDs

// The band constants say low, mid, high while their IDs say low peak, low mid, mid high.
namespace EqIDs
{
// This is the bypass of the whole equaliser. The bypass constants further down, such as
// paramLcBypass and paramLowBypass, belong to single filters and have their own IDs, so code that
// handles a bypass must tell the two levels apart.
inline const juce::String paramGlobalBypass{sets.eq.bypass.mainId};
inline const juce::String paramMaster{sets.eq.master.mainId};
inline const juce::String paramMix{"eqMix"};
// The low cut frequency reads a row while its high cut counterpart is a literal, so the two
// filters cannot be treated as a symmetrical pair when working from the table.
inline const juce::String paramLowCutFilterFreq{sets.eq.lowCut.mainId};
inline const juce::String paramLcBypass{"lowCutBypass"};
inline const juce::String paramHighCutFilterFreq{"highCutFreq"};
inline const juce::String paramHcBypass{"highCutBypass"};
// Low, Mid and High without the word Shelf are the three peak bands; the shelves are separate. For
// example paramHighGain reads the midHighGain row, whereas the highShelfGain row is reached
// through paramHighShelfGain. Swapping the two compiles and moves the wrong band.
inline const juce::String paramLowFreq{sets.eq.lowPeakFreq.mainId};
inline const juce::String paramLowQuality{"lowPeakQuality"};
inline const juce::String paramLowGain{sets.eq.lowPeakGain.mainId};
inline const juce::String paramLowBypass{"lowPeakBypass"};
inline const juce::String paramMidFreq{sets.eq.lowMidFreq.mainId};
inline const juce::String paramMidQuality{"lowMidQuality"};
inline const juce::String paramMidGain{sets.eq.lowMidGain.mainId};
inline const juce::String paramMidBypass{"lowMidBypass"};
inline const juce::String paramHighFreq{sets.eq.midHighFreq.mainId};
inline const juce::String paramHighQuality{"midHighQuality"};
inline const juce::String paramHighGain{sets.eq.midHighGain.mainId};
inline const juce::String paramHighBypass{"midHighBypass"};
// All four low shelf IDs are literals, while the high shelf takes its frequency and gain from the
// table. The quality and bypass IDs of the single bands are literals throughout.
inline const juce::String paramLowShelfFreq{"lowShelfFreq"};
inline const juce::String paramLowShelfQuality{"lowShelfQuality"};
inline const juce::String paramLowShelfGain{"lowShelfGain"};
inline const juce::String paramLowShelfBypass{"lowShelfBypass"};
inline const juce::String paramHighShelfFreq{sets.eq.highShelfFreq.mainId};
inline const juce::String paramHighShelfQuality{"highShelfQuality"};
inline const juce::String paramHighShelfGain{sets.eq.highShelfGain.mainId};
inline const juce::String paramHighShelfBypass{"highShelfBypass"};
inline const juce::String simpleEQChoices{sets.eq.style.mainId};
} // namespace EqIDs

namespace DistortionIDs
{
// Drive, tone, output, mix, bias, link, model and bypass come from the table. They describe the
// distortion as a whole; the per-band arrays at the end of this namespace carry separate IDs for
// the multiband mode, so "lowBandDrive" is not another spelling of paramDrive.
inline const juce::String paramBypass{sets.distortion.bypass.mainId};
inline const juce::String linkParam{sets.distortion.link.mainId};
inline const juce::String paramDrive{sets.distortion.drive.mainId};
inline const juce::String paramTone{sets.distortion.tone.mainId};
inline const juce::String paramOutput{sets.distortion.output.mainId};
inline const juce::String paramMix{sets.distortion.mix.mainId};
inline const juce::String paramBias{sets.distortion.bias.mainId};
inline const juce::String paramCeiling{"distThreshold"};
inline const juce::String paramOverDrive{"distOverDrive"};
inline const juce::String paramSoftClipper{"distSoftClipper"};
inline const juce::String paramHardClipper{"distHardClipper"};
inline const juce::String paramDistortionModel{sets.distortion.model.mainId};
// These texts have no module prefix, and neither do many of the equaliser and time IDs. IDs are
// compared as bare text with no namespace attached, so a new one has to differ from those of every
// module, not just from its neighbours here.
inline const juce::String lowFreqCutoff{"lowFreqCutoff"};
inline const juce::String highFreqCutoff{"highFreqCutoff"};
inline const juce::String paramLadder{"paramLadder"};
// The text repeats the constant's own name, suffix included. Renaming the constant is harmless,
// but a search and replace that also reaches into the quotes changes the key.
inline const juce::String useMultibandParam{"useMultibandParam"};

// One ID per band of the multiband mode: [0] low, [1] mid, [2] high.
inline const juce::String multibandBypassParams[3]{"lowBandBypass", "midBandBypass", "highBandBypass"};
// The arrays run in parallel: one index picks the same band in all of them, so index 1 gives
// "midBandLink" here and "midBandDrive" in the next array. They are plain C arrays without a range
// check, so an index must stay within 0 to 2. Reordering one array alone would pair one band's
// drive with another band's link.
inline const juce::String multibandLinkParams[3]{"lowBandLink", "midBandLink", "highBandLink"};
inline const juce::String multibandDriveParams[3]{"lowBandDrive", "midBandDrive", "highBandDrive"};
inline const juce::String multibandOutputParams[3]{"lowBandOutput", "midBandOutput", "highBandOutput"};
inline const juce::String multibandMixParams[3]{"lowBandMix", "midBandMix", "highBandMix"};
// The name drops the Params ending of its siblings, but the elements are IDs in the same band
// order and not item texts.
inline const juce::String multibandDistModel[3]{"lowBandDistModel", "midBandDistModel", "highBandDistModel"};
} // namespace DistortionIDs

namespace TimeIDs
{
// Reverb and delay share this one namespace and one bypass, so the constants carry reverb or delay
// in their names to keep apart pairs such as reverbDuckParam and delayDuckParam.
inline const juce::String paramBypass{sets.time.bypass.mainId};
inline const juce::String dryLevelParam{"dryLevel"};
inline const juce::String earlyLevelParam{"earlyLevel"};
inline const juce::String earlySendLevelParam{"earlySendLevel"};
inline const juce::String lateLevelParam{"lateLevel"};
inline const juce::String stereoWidthParam{"stereoWidth"};
inline const juce::String reverbDampingParam{sets.time.reverbDamping.mainId};
inline const juce::String reverbRoomSizeParam{sets.time.reverbRoomSize.mainId};
// Damping and room size each exist twice: the reverb constants read the table, while the late ones
// are literals with texts of their own. A handler for "lateDamping" therefore does not react to
// reverbDampingParam.
inline const juce::String lateDampingParam{"lateDamping"};
// The constant is spelt with a double s and the row it reads is not. The extra tab repeats the
// spelling of the constant, so a rename has to cover both namespaces or code written against the
// two stops compiling for one of them.
inline const juce::String reverbDiffussionParam{sets.time.reverbDiffusion.mainId};
inline const juce::String latePredelayParam{"latePredelay"};
inline const juce::String lateRoomSizeParam{"lateRoomSize"};
inline const juce::String reverbDecayParam{sets.time.reverbDecay.mainId};
inline const juce::String lateSpinParam{"lateSpin"};
inline const juce::String lateWanderParam{"lateWander"};
inline const juce::String reverbDuckParam{sets.time.reverbDuck.mainId};
// Called mix here, but it reads the reverbLevel row. The delay counterpart, delayLevelParam, keeps
// the row's wording.
inline const juce::String reverbMixParam{sets.time.reverbLevel.mainId};
inline const juce::String reverbChoices{sets.time.reverbType.mainId};
inline const juce::String delayLevelParam{sets.time.delayLevel.mainId};
inline const juce::String delayPingPongParam{sets.time.delayPingPong.mainId};
inline const juce::String delayFeedbackParam{sets.time.delayFeedback.mainId};
inline const juce::String delaySyncChoiceParam{sets.time.delaySync.mainId};
inline const juce::String delayStereoWidthParam{sets.time.delayWidth.mainId};
inline const juce::String delayDuckParam{sets.time.delayDuck.mainId};
// This and the next text end in Param like their constants. The extra tab's texts for the same two
// are "extraTimeDelayTime" and "extraTimeDelaySyncBpm", which shows why an extra ID must be looked
// up and cannot be made by adding a prefix to the main one.
inline const juce::String delayTimeParam{"delayTimeParam"};
inline const juce::String delaySyncToBpmParam{"delaySyncToBpmParam"};
} // namespace TimeIDs

namespace FXIDs
{
// Holds the ID of the effect choice. The texts of its items are in the nested Choices namespace,
// and a comparison of one kind with the other never matches.
inline const juce::String paramFXChoices{sets.fx.model.mainId};
inline const juce::String paramBypass{sets.fx.bypass.mainId};
inline const juce::String paramPhoneLevel{sets.fx.phoneLevel.mainId};
inline const juce::String paramDoubleLevel{sets.fx.doublerLevel.mainId};
inline const juce::String paramChorusLevel{sets.fx.chorusLevel.mainId};
// A literal, whereas AmpParams::paramAmplevel takes its text from the ampLevel row. Use the latter
// to reach the amplifier level that the table knows about.
inline const juce::String paramAmplifierLevel{"paramAmplifierLevel"};
inline const juce::String paramPhaserLevel{sets.fx.phaserLevel.mainId};
inline const juce::String paramFlangerLevel{"paramFlangerLevel"};
// Pitch in the constants stands against harmony in the table and in the item text: this one reads
// harmonyLevel, and paramStereoSpread in PitchParams reads harmonySpread.
inline const juce::String paramPitchLevel{sets.fx.harmonyLevel.mainId};
inline const juce::String paramDryVoiceLevel{sets.fx.dryVoiceLevel.mainId};

// Item texts of the FX model choice; the FX container picks its effect by these.
namespace Choices
{
// The extra tab's Choices hold the same ten texts, so a comparison gives the same result with
// either namespace. This is not so for the scale and time-constant items, whose texts differ
// between the tabs.
inline const juce::String doubler{"Doubler"};
inline const juce::String phone{"Phone"};
inline const juce::String chorus{"Chorus"};
// Compare by equality and not by a prefix test: "Amplifier 1" from AmpChoices also begins with
// "Amplifier", though it is an item of a different choice.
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
inline const juce::String width{sets.fx.doublerWidth.mainId};
inline const juce::String variation{sets.fx.doublerVariation.mainId};
// The spaces and capitals belong to the ID. It reads like a display name, but it is matched as a
// key, so it must not be tidied to look like the others.
inline const juce::String tone{"Doubled Voices Tone"};
} // namespace DoublerParams

namespace PhoneParams
{
inline const juce::String dirt{sets.fx.phoneDirt.mainId};
inline const juce::String resonance{sets.fx.phoneResonance.mainId};
inline const juce::String centerFreq{sets.fx.phoneCentre.mainId};
} // namespace PhoneParams

namespace PitchParams
{
// The two voices have separate rows for bypass and interval, while key, scale, cents and spread
// have one row for both.
inline const juce::String paramKey{sets.fx.key.mainId};
inline const juce::String paramScale{sets.fx.scale.mainId};
inline const juce::String paramCents{sets.fx.cents.mainId};
inline const juce::String paramVoice1Bypass{sets.fx.voice1Bypass.mainId};
inline const juce::String paramVoice2Bypass{sets.fx.voice2Bypass.mainId};
inline const juce::String paramVoice1Interval{sets.fx.voice1Interval.mainId};
inline const juce::String paramVoice2Interval{sets.fx.voice2Interval.mainId};
inline const juce::String paramStereoSpread{sets.fx.harmonySpread.mainId};

namespace Scales
{
// Item texts for the scale choice whose ID is paramScale. The extra tab stores
// "extraFxPitchMajorScale" for the same item, so testing its selection against this constant is
// false even when major is selected.
inline const juce::String majorScale{"Major Scale"};
inline const juce::String minorScale{"Minor Scale"};
} // namespace Scales
} // namespace PitchParams

namespace ChorusParams
{
// Short names such as rate and depth are used again in PhaserParams with other IDs. Keep the
// namespace in front of them: with both namespaces imported, a bare rate is ambiguous.
inline const juce::String rate{sets.fx.chorusRate.mainId};
inline const juce::String voiceSpread{"Chorus Voice Spread"};
inline const juce::String delay{sets.fx.chorusDelay.mainId};
inline const juce::String depth{sets.fx.chorusDepth.mainId};
} // namespace ChorusParams

namespace AmpParams
{
// The lower-case l in paramAmplevel recurs in paramMonitorlevel, and the extra tab copies both, so
// code that switches namespaces relies on this exact spelling.
inline const juce::String paramAmplevel{sets.fx.ampLevel.mainId};
inline const juce::String paramAmpChoices{sets.fx.ampModel.mainId};
inline const juce::String paramLadderFilterDrive{sets.fx.ampDrive.mainId};
inline const juce::String paramLadderFilterResonance{"paramLadderFilterResonance"};
// The double t is in the main text only; the constant and the extra tab's text,
// "extraFxAmpLadderCutoff", have a single one.
inline const juce::String paramLadderFilterCutoff{"paramLadderFilterCuttoff"};
inline const juce::String paramAmpLows{sets.fx.ampLows.mainId};
inline const juce::String paramAmpMids{sets.fx.ampMids.mainId};
inline const juce::String paramAmpHighs{sets.fx.ampHighs.mainId};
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
inline const juce::String rate{sets.fx.phaserRate.mainId};
inline const juce::String feedback{sets.fx.phaserFeedback.mainId};
inline const juce::String depth{sets.fx.phaserDepth.mainId};
} // namespace PhaserParams

namespace MonitorParams
{
// The ID of the monitor choice, and a text equal to its constant name. "Monitors" in Choices
// selects the effect itself, while the three items below name the models within it.
inline const juce::String paramMonitorChoices{"paramMonitorChoices"};
inline const juce::String paramMonitorlevel{"paramMonitorlevel"};

namespace MonitorChoices
{
// Lower case and without a space, unlike "Amplifier 1". The comparison respects case, so
// "Monitor1" would not be recognised.
inline const juce::String monitor1{"monitor1"};
inline const juce::String monitor2{"monitor2"};
inline const juce::String monitor3{"monitor3"};
} // namespace MonitorChoices
} // namespace MonitorParams

namespace CassetteParams
{
// Cassette, vinyl and monitor IDs are literals in both tabs and read no row of the table.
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
// From here on the rows are read through extraId. Writing mainId by mistake would still compile,
// and the extra tab would then answer to the main chain's parameter. Inside this namespace an
// unqualified CompressorIDs means the nested one, which hides the outer; a constant not declared
// in it is a compile error and does not fall back to the main text.
inline const juce::String paramThreshold{sets.compressor.threshold.extraId};
inline const juce::String paramRatio{"extraCompRatio"};
inline const juce::String paramAttack{"extraCompAttack"};
inline const juce::String paramRelease{"extraCompRelease"};
inline const juce::String paramKnee{"extraCompKnee"};
inline const juce::String paramRange{sets.compressor.range.extraId};
inline const juce::String paramMix{sets.compressor.mix.extraId};
inline const juce::String paramBpm{"extraCompBpm"};
inline const juce::String paramReleaseHold{"extraCompReleaseHold"};
inline const juce::String paramLowCutSCFreq{"extraCompSCFreq"};
inline const juce::String paramMakeup{sets.compressor.makeup.extraId};
inline const juce::String paramTone{sets.compressor.tone.extraId};
inline const juce::String paramBypass{sets.compressor.bypass.extraId};
inline const juce::String paramAutoMakeup{sets.compressor.autoMakeup.extraId};
inline const juce::String paramSyncRelease{"extraCompSyncRelease"};
// The texts are shortened unevenly: "compressorHoldReleaseSync" becomes "extraCompHoldSync" and
// "compressorAutoThreshold" becomes "extraCompAutoThresh". No rule turns one into the other, so
// the pairing rests on the constant names being the same in both halves.
inline const juce::String paramHoldReleaseSync{"extraCompHoldSync"};
inline const juce::String paramShiftSyncHold{"extraCompShiftHold"};
inline const juce::String paramManualBpm{"extraCompManualBpm"};
inline const juce::String paramAutoRelease{"extraCompAutoRelease"};
inline const juce::String paramAutoAttack{"extraCompAutoAttack"};
inline const juce::String paramTimeConstants{sets.compressor.timeConstants.extraId};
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
inline const juce::String compressorStyleChoices{sets.compressor.style.extraId};

namespace TimeConstants
{
// Item texts again, and in this tab both the prefix and the ending differ from the main ones. The
// prefix is "extracompr" in lower case and not the "extraComp" of the IDs above.
inline const juce::String fastTimeConstant{"extracomprFastTimeC"};
inline const juce::String slowTimeConstant{"extracomprSlowTimeC"};
inline const juce::String autoTimeConstant{"extracomprAutoTimeC"};
} // namespace TimeConstants
} // namespace CompressorIDs

namespace DeEsserIDs
{
// The nested namespace has the same ten constants as the main de-esser, so code written against
// one compiles against the other.
inline const juce::String paramBypass{sets.deEsser.bypass.extraId};
inline const juce::String paramListen{"extraDeEssListen"};
inline const juce::String paramThreshold{sets.deEsser.threshold.extraId};
inline const juce::String paramRatio{"extraDeEssRatio"};
inline const juce::String paramAttack{"extraDeEssAttack"};
inline const juce::String paramRelease{"extraDeEssRelease"};
inline const juce::String paramKnee{"extraDeEssKnee"};
inline const juce::String paramRange{sets.deEsser.range.extraId};
inline const juce::String paramCrossOverFreq{sets.deEsser.crossover.extraId};
inline const juce::String paramMix{"extraDeEssMix"};
} // namespace DeEsserIDs

namespace EqIDs
{
inline const juce::String paramGlobalBypass{sets.eq.bypass.extraId};
inline const juce::String paramMaster{sets.eq.master.extraId};
inline const juce::String paramMix{"extraEqMix"};
inline const juce::String paramLowCutFilterFreq{sets.eq.lowCut.extraId};
inline const juce::String paramLcBypass{"extraEqLowCutBypass"};
inline const juce::String paramHighCutFilterFreq{"extraEqHighCutFreq"};
inline const juce::String paramHcBypass{"extraEqHighCutBypass"};
inline const juce::String paramLowFreq{sets.eq.lowPeakFreq.extraId};
// Quality is cut to Q in the texts of this tab, for the shelves as well as the peaks, while the
// constants keep the full word.
inline const juce::String paramLowQuality{"extraEqLowPeakQ"};
inline const juce::String paramLowGain{sets.eq.lowPeakGain.extraId};
inline const juce::String paramLowBypass{"extraEqLowPeakBypass"};
inline const juce::String paramMidFreq{sets.eq.lowMidFreq.extraId};
inline const juce::String paramMidQuality{"extraEqLowMidQ"};
inline const juce::String paramMidGain{sets.eq.lowMidGain.extraId};
inline const juce::String paramMidBypass{"extraEqLowMidBypass"};
inline const juce::String paramHighFreq{sets.eq.midHighFreq.extraId};
inline const juce::String paramHighQuality{"extraEqMidHighQ"};
inline const juce::String paramHighGain{sets.eq.midHighGain.extraId};
inline const juce::String paramHighBypass{"extraEqMidHighBypass"};
inline const juce::String paramLowShelfFreq{"extraEqLowShelfFreq"};
inline const juce::String paramLowShelfQuality{"extraEqLowShelfQ"};
inline const juce::String paramLowShelfGain{"extraEqLowShelfGain"};
inline const juce::String paramLowShelfBypass{"extraEqLowShelfBypass"};
inline const juce::String paramHighShelfFreq{sets.eq.highShelfFreq.extraId};
inline const juce::String paramHighShelfQuality{"extraEqHighShelfQ"};
inline const juce::String paramHighShelfGain{sets.eq.highShelfGain.extraId};
inline const juce::String paramHighShelfBypass{"extraEqHighShelfBypass"};
inline const juce::String simpleEQChoices{sets.eq.style.extraId};
} // namespace EqIDs

namespace DistortionIDs
{
inline const juce::String paramBypass{sets.distortion.bypass.extraId};
inline const juce::String linkParam{sets.distortion.link.extraId};
inline const juce::String paramDrive{sets.distortion.drive.extraId};
inline const juce::String paramTone{sets.distortion.tone.extraId};
inline const juce::String paramOutput{sets.distortion.output.extraId};
inline const juce::String paramMix{sets.distortion.mix.extraId};
inline const juce::String paramBias{sets.distortion.bias.extraId};
// The literals in this group begin with a capital E, unlike "extraComp" or "extraEq" elsewhere. A
// case-sensitive test for the prefix "extra" would not recognise them, so the prefix is no way to
// tell which tab an ID belongs to.
inline const juce::String paramCeiling{"ExtradistThreshold"};
inline const juce::String paramOverDrive{"ExtradistOverDrive"};
inline const juce::String paramSoftClipper{"ExtradistSoftClipper"};
inline const juce::String paramHardClipper{"ExtradistHardClipper"};
inline const juce::String paramDistortionModel{sets.distortion.model.extraId};
inline const juce::String lowFreqCutoff{"ExtralowFreqCutoff"};
inline const juce::String highFreqCutoff{"ExtrahighFreqCutoff"};
inline const juce::String paramLadder{"ExtraparamLadder"};
} // namespace DistortionIDs

namespace TimeIDs
{
inline const juce::String paramBypass{sets.time.bypass.extraId};
inline const juce::String dryLevelParam{"extraTimeDryLevel"};
inline const juce::String earlyLevelParam{"extraTimeEarlyLevel"};
// The text ends at Send and drops the Level of the main ID, "earlySendLevel".
inline const juce::String earlySendLevelParam{"extraTimeEarlySend"};
inline const juce::String lateLevelParam{"extraTimeLateLevel"};
inline const juce::String stereoWidthParam{"extraTimeStereoWidth"};
inline const juce::String reverbDampingParam{sets.time.reverbDamping.extraId};
inline const juce::String reverbRoomSizeParam{sets.time.reverbRoomSize.extraId};
inline const juce::String lateDampingParam{"extraTimeLateDamp"};
inline const juce::String reverbDiffussionParam{sets.time.reverbDiffusion.extraId};
inline const juce::String latePredelayParam{"extraTimeLatePredelay"};
inline const juce::String lateRoomSizeParam{"extraTimeLateRoom"};
inline const juce::String reverbDecayParam{sets.time.reverbDecay.extraId};
inline const juce::String lateSpinParam{"extraTimeLateSpin"};
inline const juce::String lateWanderParam{"extraTimeLateWander"};
inline const juce::String reverbDuckParam{sets.time.reverbDuck.extraId};
inline const juce::String reverbMixParam{sets.time.reverbLevel.extraId};
inline const juce::String reverbChoices{sets.time.reverbType.extraId};
inline const juce::String delayLevelParam{sets.time.delayLevel.extraId};
inline const juce::String delayPingPongParam{sets.time.delayPingPong.extraId};
inline const juce::String delayFeedbackParam{sets.time.delayFeedback.extraId};
inline const juce::String delaySyncChoiceParam{sets.time.delaySync.extraId};
inline const juce::String delayStereoWidthParam{sets.time.delayWidth.extraId};
inline const juce::String delayDuckParam{sets.time.delayDuck.extraId};
inline const juce::String delayTimeParam{"extraTimeDelayTime"};
inline const juce::String delaySyncToBpmParam{"extraTimeDelaySyncBpm"};
} // namespace TimeIDs

namespace FXIDs
{
inline const juce::String paramFXChoices{sets.fx.model.extraId};
inline const juce::String paramBypass{sets.fx.bypass.extraId};
inline const juce::String paramPhoneLevel{sets.fx.phoneLevel.extraId};
inline const juce::String paramDoubleLevel{sets.fx.doublerLevel.extraId};
inline const juce::String paramChorusLevel{sets.fx.chorusLevel.extraId};
// Deliberately the same text as AmpParams::paramAmplevel: both name the one amplifier
// level parameter of the extra tab.
inline const juce::String paramAmplifierLevel{"extraFxAmpLevel"};
inline const juce::String paramPhaserLevel{sets.fx.phaserLevel.extraId};
inline const juce::String paramFlangerLevel{"extraFxFlangerLevel"};
inline const juce::String paramPitchLevel{sets.fx.harmonyLevel.extraId};
inline const juce::String paramDryVoiceLevel{sets.fx.dryVoiceLevel.extraId};

namespace Choices
{
// Separate objects with the same texts as the main list. If an item is reworded, both lists must
// change together or one tab stops recognising its effect.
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
inline const juce::String width{sets.fx.doublerWidth.extraId};
inline const juce::String variation{sets.fx.doublerVariation.extraId};
inline const juce::String tone{"extraFxDoublerTone"};
} // namespace DoublerParams

namespace PhoneParams
{
inline const juce::String dirt{sets.fx.phoneDirt.extraId};
inline const juce::String resonance{sets.fx.phoneResonance.extraId};
inline const juce::String centerFreq{sets.fx.phoneCentre.extraId};
} // namespace PhoneParams

namespace PitchParams
{
inline const juce::String paramKey{sets.fx.key.extraId};
inline const juce::String paramScale{sets.fx.scale.extraId};
inline const juce::String paramCents{sets.fx.cents.extraId};
inline const juce::String paramVoice1Bypass{sets.fx.voice1Bypass.extraId};
inline const juce::String paramVoice2Bypass{sets.fx.voice2Bypass.extraId};
inline const juce::String paramVoice1Interval{sets.fx.voice1Interval.extraId};
inline const juce::String paramVoice2Interval{sets.fx.voice2Interval.extraId};
inline const juce::String paramStereoSpread{sets.fx.harmonySpread.extraId};

namespace Scales
{
// These look like IDs but are the texts of the scale items in this tab. The item list and the code
// that reads the selection both have to use them.
inline const juce::String majorScale{"extraFxPitchMajorScale"};
inline const juce::String minorScale{"extraFxPitchMinorScale"};
} // namespace Scales
} // namespace PitchParams

namespace ChorusParams
{
inline const juce::String rate{sets.fx.chorusRate.extraId};
inline const juce::String voiceSpread{"extraFxChorusVoiceSpread"};
inline const juce::String delay{sets.fx.chorusDelay.extraId};
inline const juce::String depth{sets.fx.chorusDepth.extraId};
} // namespace ChorusParams

namespace AmpParams
{
// Read from the row, while FXIDs::paramAmplifierLevel repeats the text as a literal. The two agree
// only as long as the extraId of the ampLevel row is "extraFxAmpLevel". In an if-else chain that
// tests both constants, the second branch is then never reached.
inline const juce::String paramAmplevel{sets.fx.ampLevel.extraId};
inline const juce::String paramAmpChoices{sets.fx.ampModel.extraId};
inline const juce::String paramLadderFilterDrive{sets.fx.ampDrive.extraId};
inline const juce::String paramLadderFilterResonance{"extraFxAmpLadderRes"};
inline const juce::String paramLadderFilterCutoff{"extraFxAmpLadderCutoff"};
inline const juce::String paramAmpLows{sets.fx.ampLows.extraId};
inline const juce::String paramAmpMids{sets.fx.ampMids.extraId};
inline const juce::String paramAmpHighs{sets.fx.ampHighs.extraId};
} // namespace AmpParams

namespace AmpChoices
{
inline const juce::String amp1{"Amplifier 1"};
inline const juce::String amp2{"Amplifier 2"};
inline const juce::String amp3{"Amplifier 3"};
} // namespace AmpChoices

namespace PhaserParams
{
inline const juce::String rate{sets.fx.phaserRate.extraId};
inline const juce::String feedback{sets.fx.phaserFeedback.extraId};
inline const juce::String depth{sets.fx.phaserDepth.extraId};
} // namespace PhaserParams

namespace MonitorParams
{
inline const juce::String paramMonitorChoices{"extraFxMonitorChoices"};
inline const juce::String paramMonitorlevel{"extraFxMonitorLevel"};

namespace MonitorChoices
{
// The items equal those of the main tab, although the ID of the choice that holds them,
// "extraFxMonitorChoices", is this tab's own.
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
// The text adds Vinyl, which the main "paramCrackLevel" leaves out, so the two IDs share only
// their ending.
inline const juce::String paramCrackLevel{"extraFxVinylCrackLevel"};
} // namespace VinylParams
} // namespace FXIDs
} // namespace ExtraTabParameterIds
} // namespace Params
