#pragma once

#include <array>
#include <cstddef>

/* The EQ's settings as plain values. The EQ filters with them; response curves evaluate
   the settings the EQ makes of the parameters' values (EqReadings::settingsFor), so they
   follow the controls whether or not audio runs and never touch live filter state. */

/** The EQ styles, in the order of the style parameter's choices. */
enum class EQChoice : int
{
    Classic = 0,
    Pop = 1,
    Modern = 2,
    Vintage = 3
};

/** Steepness of a cut filter: number of second-order stages minus one (12 to 48 dB per octave). */
enum class Slope : int
{
    Slope12 = 0,
    Slope24 = 1,
    Slope36 = 2,
    Slope48 = 3
};

/** One band of the EQ. */
struct EQBandSettings
{
    float frequency = 1000.0f; // Hz
    float gainDb = 0.0f;
    float quality = 0.71f;

    bool operator== (const EQBandSettings& o) const noexcept
    {
        return frequency == o.frequency && gainDb == o.gainDb && quality == o.quality;
    }
    bool operator!= (const EQBandSettings& o) const noexcept { return ! (*this == o); }
};

/** Everything the EQ's filter coefficients depend on. */
struct EqFilterSettings
{
    double sampleRate = 48000.0;
    Slope lowCutSlope = Slope::Slope12;
    float lowCutFrequency = 20.0f, highCutFrequency = 20000.0f;
    EQBandSettings lowShelf, lowPeak, lowStylePeak, lowMidPeak, midHighPeak, highStylePeak, highShelf;
    bool lowCutBypassed = false, highCutBypassed = true, lowShelfBypassed = true, lowPeakBypassed = false,
         lowMidBypassed = false, midHighBypassed = false, highShelfBypassed = false;

    bool operator== (const EqFilterSettings& o) const noexcept
    {
        return sampleRate == o.sampleRate && lowCutSlope == o.lowCutSlope && lowCutFrequency == o.lowCutFrequency &&
               highCutFrequency == o.highCutFrequency && lowShelf == o.lowShelf && lowPeak == o.lowPeak &&
               lowStylePeak == o.lowStylePeak && lowMidPeak == o.lowMidPeak && midHighPeak == o.midHighPeak &&
               highStylePeak == o.highStylePeak && highShelf == o.highShelf && lowCutBypassed == o.lowCutBypassed &&
               highCutBypassed == o.highCutBypassed && lowShelfBypassed == o.lowShelfBypassed &&
               lowPeakBypassed == o.lowPeakBypassed && lowMidBypassed == o.lowMidBypassed &&
               midHighBypassed == o.midHighBypassed && highShelfBypassed == o.highShelfBypassed;
    }
    bool operator!= (const EqFilterSettings& o) const noexcept { return ! (*this == o); }
};

/** The EQ's host-facing values, one per parameter of its group. The owner of an EQ
    translates parameter changes into these; the EQ never sees a parameter ID. */
enum class EqValue : int
{
    bypass,
    lowCut,
    lowPeakFreq,
    lowPeakGain,
    lowMidFreq,
    lowMidGain,
    midHighFreq,
    midHighGain,
    highShelfFreq,
    highShelfGain,
    style,
    master
};

inline constexpr std::size_t numEqValues = static_cast<std::size_t> (EqValue::master) + 1;

/** One plain value per EqValue, indexed by it: what an EQ's parameters hold. */
using EqValues = std::array<float, numEqValues>;
