#pragma once

#include <array>

/* The host-facing values of each effect, one per parameter of its group, as plain
   names. An effect's owner translates a parameter change into one of these
   (params/EffectValueRows.h) and hands the plain value to the effect's set(); the effect
   never sees a parameter ID. The EQ's are EqValue (params/EqSettings.h). */

enum class DeEsserValue : int
{
    bypass,
    threshold,
    range,
    crossover
};

enum class DistortionValue : int
{
    model,
    bypass,
    link,
    drive,
    tone,
    output,
    mix,
    bias
};

/** The time module's values; the delay time and sync switch have no host parameter of
    their own (the sync note sets the time) but owners may set them directly. The reverb
    type and the sync note are their choices' item indices. */
enum class TimeValue : int
{
    bypass,
    reverbType,
    reverbDamping,
    reverbRoomSize,
    reverbDiffusion,
    reverbDecay,
    reverbDuck,
    reverbLevel,
    delayLevel,
    delayPingPong,
    delayFeedback,
    delayWidth,
    delayDuck,
    delayTime,
    delaySyncToBpm,
    delaySyncNote
};

/** Length of each "Delay Sync Times" item in quarter notes, in item order. Items come in
    threes: straight, dotted (x 1.5) and triplet (x 2/3) of the same note. */
inline constexpr std::array<double, 12> delaySyncQuarterNotes{2.0, 2.0, 2.0, 1.0,  1.0,  1.0,
                                                              0.5, 0.5, 0.5, 0.25, 0.25, 0.25};

/** The items of the "FX Model" choice, in item order (every build lists them alike).
    `none` (the same as `count`) stands for no item of the list: a choice text or index
    outside it. */
enum class FXModel : int
{
    doubler,
    phone,
    chorus,
    amplifier,
    harmony,
    phaser,
    count,
    none = count
};

/** The FX module's values. The model, amplifier model, key, scale and interval are their
    choices' item indices. */
enum class FXValue : int
{
    model,
    bypass,
    doublerLevel,
    doublerVariation,
    doublerWidth,
    phoneLevel,
    phoneDirt,
    phoneResonance,
    phoneCentre,
    chorusLevel,
    chorusRate,
    chorusDepth,
    chorusDelay,
    ampModel,
    ampLevel,
    ampDrive,
    ampLows,
    ampMids,
    ampHighs,
    harmonyLevel,
    dryVoiceLevel,
    key,
    scale,
    voice1Bypass,
    voice1Interval,
    voice2Bypass,
    voice2Interval,
    cents,
    harmonySpread,
    phaserLevel,
    phaserRate,
    phaserFeedback,
    phaserDepth
};

enum class CompressorValue : int
{
    style,
    bypass,
    threshold,
    timeConstants,
    range,
    autoMakeup,
    makeup,
    mix,
    tone
};

/** The compressor's static curve: where the bend starts, how wide it is and how strongly
    the level above it is turned down (1 / ratio of the excess remains). */
struct CompressorCurve
{
    float thresholdDb = 0.0f;
    float kneeDb = 0.0f;
    float ratio = 1.0f;
};

/** The values a reverb type loads into the four reverb knobs, on the knobs' own scales. */
struct ReverbTypeKnobs
{
    float dampingHz, roomSize, diffusion, decaySeconds;
};
