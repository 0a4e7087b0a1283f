/*
 * Turns filter settings into normalised biquad coefficients and evaluates a section's response at
 * one frequency. Each design function replaces an unusable sample rate first, because the
 * frequency limit depends on it, then bounds the other settings, hands them to JUCE and divides
 * the result by a0. Peaks and shelves take one more step that makes unity gain an exact identity.
 * Nothing is kept between calls, so they can come in any order.
 */
#include "dsp/core/BiquadDesign.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <complex>

namespace BiquadDesign
{
namespace
{
using Designs = juce::dsp::IIR::ArrayCoefficients<double>;

constexpr double minimumGainFactor = 1.0e-15;
constexpr double minimumQuality = 1.0e-3;

double safeRate (double sampleRate) noexcept
{
    // The comparison is also false for NaN, so NaN, zero and negative rates all become 48000.
    return sampleRate > 0.0 ? sampleRate : 48000.0;
}

// Above Nyquist the designs turn unstable (negative bandwidth terms) or blow up
// (tan at pi/2), so settings made for a higher rate are held just below it.
double safeFrequency (double frequencyHz, double sampleRate) noexcept
{
    // Has to come before the clamp, which would let NaN through.
    if (! std::isfinite (frequencyHz))
        frequencyHz = 1000.0;
    // At 48000 Hz the ceiling is 23520 Hz. std::clamp needs its lower bound not above the upper
    // one, which holds for rates from about 4.1 Hz.
    return std::clamp (frequencyHz, 2.0, 0.49 * sampleRate);
}

double safeQuality (double quality) noexcept
{
    // Zero and negative values rise to the minimum, while an infinite one takes the default.
    return std::isfinite (quality) ? std::max (quality, minimumQuality) : 0.71;
}

double safeGain (double gainFactor) noexcept
{
    return std::isfinite (gainFactor) ? std::max (gainFactor, minimumGainFactor) : 1.0;
}

BiquadCoefficients normalise (const std::array<double, 6>& raw) noexcept
{
    // JUCE returns the six values as b0, b1, b2, a0, a1, a2, so a0 sits at index 3.
    const auto a0 = raw[3];
    return {raw[0] / a0, raw[1] / a0, raw[2] / a0, raw[4] / a0, raw[5] / a0};
}

// A peak or shelf at unity gain is flat in theory; rounding can leave its numerator a
// hair off the denominator. Making it exact lets the cascade recognise it as the
// identity and skip it, which changes the sound by nothing.
BiquadCoefficients flatIfUnity (BiquadCoefficients c, double gainFactor) noexcept
{
    // An exact comparison is enough for 0 dB, as gainFactorFromDb (0) gives exactly 1.
    if (gainFactor == 1.0)
    {
        c.b0 = 1.0;
        c.b1 = c.a1;
        c.b2 = c.a2;
    }
    return c;
}
} // namespace

double gainFactorFromDb (double gainDb) noexcept
{
    // Multiplying by 0.05 divides by 20, the amplitude rule: 20 dB gives 10.
    return gainDb > -100.0 ? std::pow (10.0, gainDb * 0.05) : 0.0;
}

BiquadCoefficients peak (double sampleRate, double frequencyHz, double quality, double gainFactor) noexcept
{
    const auto rate = safeRate (sampleRate);
    return flatIfUnity (normalise (Designs::makePeakFilter (rate, safeFrequency (frequencyHz, rate),
                                                            safeQuality (quality), safeGain (gainFactor))),
                        gainFactor);
}

BiquadCoefficients lowShelf (double sampleRate, double frequencyHz, double quality, double gainFactor) noexcept
{
    const auto rate = safeRate (sampleRate);
    return flatIfUnity (normalise (Designs::makeLowShelf (rate, safeFrequency (frequencyHz, rate),
                                                          safeQuality (quality), safeGain (gainFactor))),
                        gainFactor);
}

BiquadCoefficients highShelf (double sampleRate, double frequencyHz, double quality, double gainFactor) noexcept
{
    const auto rate = safeRate (sampleRate);
    return flatIfUnity (normalise (Designs::makeHighShelf (rate, safeFrequency (frequencyHz, rate),
                                                           safeQuality (quality), safeGain (gainFactor))),
                        gainFactor);
}

BiquadCoefficients highPass (double sampleRate, double frequencyHz, double quality) noexcept
{
    const auto rate = safeRate (sampleRate);
    return normalise (Designs::makeHighPass (rate, safeFrequency (frequencyHz, rate), safeQuality (quality)));
}

BiquadCoefficients lowPass (double sampleRate, double frequencyHz, double quality) noexcept
{
    const auto rate = safeRate (sampleRate);
    return normalise (Designs::makeLowPass (rate, safeFrequency (frequencyHz, rate), safeQuality (quality)));
}

double butterworthQuality (int order, int index) noexcept
{
    const auto i = static_cast<double> (index + 1);
    // For order 4 the angles are pi/8 and 3 pi/8, giving about 0.54 for index 0 and 1.31 for index
    // 1. The index must stay below order / 2, or the angle passes pi/2 and the cosine turns
    // negative.
    return 1.0 / (2.0 * std::cos ((2.0 * i - 1.0) * juce::MathConstants<double>::pi / (2.0 * order)));
}

double magnitude (const BiquadCoefficients& c, double frequencyHz, double sampleRate) noexcept
{
    const auto w = 2.0 * juce::MathConstants<double>::pi * frequencyHz / safeRate (sampleRate);
    // z1 is z^-1 on the unit circle, a delay of one sample. At 0 Hz it is 1, so the result is the
    // sum of the b terms over 1 + a1 + a2.
    const auto z1 = std::polar (1.0, -w);
    const auto z2 = z1 * z1;
    const auto numerator = c.b0 + c.b1 * z1 + c.b2 * z2;
    const auto denominator = 1.0 + c.a1 * z1 + c.a2 * z2;
    return std::abs (numerator / denominator);
}
} // namespace BiquadDesign
