#pragma once

/** One second-order section, normalised so that a0 = 1:
    y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] - a1 y[n-1] - a2 y[n-2]. */
struct BiquadCoefficients
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;

    /** True when numerator and denominator are the same, so the section passes its input
        unchanged and a zero state stays exactly zero (a peak or shelf at 0 dB). */
    bool isIdentity() const noexcept { return b0 == 1.0 && b1 == a1 && b2 == a2; }

    bool operator== (const BiquadCoefficients& o) const noexcept
    {
        return b0 == o.b0 && b1 == o.b1 && b2 == o.b2 && a1 == o.a1 && a2 == o.a2;
    }
    bool operator!= (const BiquadCoefficients& o) const noexcept { return ! (*this == o); }
};

/** The filter designs the EQ, the tone control and the response curves share: JUCE's
    RBJ and Butterworth designs, computed in double precision into plain values (no
    allocation), with the frequency kept inside (2 Hz, Nyquist) and the gain factor
    kept at or above 1e-15, so that a gain of -100 dB or less (gain 0) still yields a
    finite, stable filter instead of NaN. */
namespace BiquadDesign
{
/** Linear gain of a level in dB; -100 dB or below counts as silence (0). */
double gainFactorFromDb (double gainDb) noexcept;

BiquadCoefficients peak (double sampleRate, double frequencyHz, double quality, double gainFactor) noexcept;
BiquadCoefficients lowShelf (double sampleRate, double frequencyHz, double quality, double gainFactor) noexcept;
BiquadCoefficients highShelf (double sampleRate, double frequencyHz, double quality, double gainFactor) noexcept;
BiquadCoefficients highPass (double sampleRate, double frequencyHz, double quality) noexcept;
BiquadCoefficients lowPass (double sampleRate, double frequencyHz, double quality) noexcept;

/** Q of section `index` (0-based) of an even-order Butterworth filter made of
    order / 2 second-order sections. */
double butterworthQuality (int order, int index) noexcept;

/** |H| of a section at a frequency. */
double magnitude (const BiquadCoefficients& c, double frequencyHz, double sampleRate) noexcept;
} // namespace BiquadDesign
