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
