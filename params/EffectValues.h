#pragma once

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
    their own (the sync choice sets the time) but owners may set them directly. */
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
    delaySyncToBpm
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
