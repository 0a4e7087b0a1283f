#pragma once

#include "tests/support/TestSupport.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

/** Measurements of rendered reverb tails shared by the reverb tests. */
namespace reverbmeasure
{
using testsupport::Buffer;

/** Energy decay (Schroeder backward integration, dB re. the total) of both channels. */
inline std::vector<double> energyDecayDb (const Buffer& b, int start = 0)
{
    const auto n = b.getNumSamples();
    std::vector<double> curve (static_cast<size_t> (std::max (0, n - start)) + 1, 0.0);
    for (int i = n - 1; i >= start; --i)
    {
        double e = 0.0;
        for (int c = 0; c < b.getNumChannels(); ++c)
            e += static_cast<double> (b.getSample (c, i)) * b.getSample (c, i);
        curve[static_cast<size_t> (i - start)] = curve[static_cast<size_t> (i - start + 1)] + e;
    }
    const auto total = std::max (curve.front(), 1.0e-30);
    for (auto& v : curve)
        v = 10.0 * std::log10 (std::max (v / total, 1.0e-30));
    return curve;
}

/** RT60 from the slope of the energy decay between -5 and -25 dB (T20). Returns -1
    when the curve never falls that far. */
inline double t20 (const std::vector<double>& curve, double sampleRate)
{
    auto firstBelow = [&curve] (double db)
    {
        for (size_t i = 0; i < curve.size(); ++i)
            if (curve[i] < db)
                return static_cast<long> (i);
        return -1L;
    };
    const auto a = firstBelow (-5.0), b = firstBelow (-25.0);
    if (a < 0 || b < 0)
        return -1.0;
    return 3.0 * static_cast<double> (b - a) / sampleRate;
}

/** RT60 from a least-squares line through the energy decay between -5 and -25 dB
    (Schroeder T20, extrapolated to 60 dB). Returns -1 when the curve never falls
    that far. */
inline double t20Fit (const std::vector<double>& curve, double sampleRate)
{
    double n = 0.0, sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    bool reachedEnd = false;
    for (size_t i = 0; i < curve.size(); ++i)
    {
        const auto db = curve[i];
        if (db < -25.0)
        {
            reachedEnd = true;
            break;
        }
        if (db > -5.0)
            continue;
        const auto x = static_cast<double> (i) / sampleRate;
        n += 1.0;
        sx += x;
        sy += db;
        sxx += x * x;
        sxy += x * db;
    }
    const auto denominator = n * sxx - sx * sx;
    if (! reachedEnd || n < 2.0 || denominator <= 0.0)
        return -1.0;
    const auto slope = (n * sxy - sx * sy) / denominator; // dB per second
    return slope < 0.0 ? -60.0 / slope : -1.0;
}

/** The response filtered to one octave around centreHz (two cascaded one-octave
    band-passes), so band decay times can be read from it. */
inline Buffer octaveBand (const Buffer& b, double sampleRate, double centreHz)
{
    Buffer out (b);
    const auto q = 1.0 / (2.0 * std::sinh (std::log (2.0) / 2.0));
    auto coefficients = juce::dsp::IIR::Coefficients<float>::makeBandPass (sampleRate, centreHz, q);
    for (int c = 0; c < out.getNumChannels(); ++c)
    {
        juce::dsp::IIR::Filter<float> first (coefficients), second (coefficients);
        auto* d = out.getWritePointer (c);
        for (int i = 0; i < out.getNumSamples(); ++i)
            d[i] = second.processSample (first.processSample (d[i]));
    }
    return out;
}

/** Mid-band (700 Hz octave) RT60 of a reverb, the band decay times are quoted in:
    excites it with a 10 ms noise burst and measures T20 of the band-passed response. */
inline double bandRT60 (const std::function<Buffer (const Buffer&)>& render, double sampleRate, double expectedRT60)
{
    const auto burst = static_cast<int> (0.01 * sampleRate);
    const auto total = static_cast<int> ((1.5 * expectedRT60 + 1.0) * sampleRate);
    auto input =
        testsupport::concat ({testsupport::makeNoise (burst, 2, 21, 0.5f), testsupport::makeSilence (total - burst)});
    auto out = render (input);

    auto coefficients = juce::dsp::IIR::Coefficients<float>::makeBandPass (sampleRate, 700.0, 1.0);
    for (int c = 0; c < out.getNumChannels(); ++c)
    {
        juce::dsp::IIR::Filter<float> first (coefficients), second (coefficients);
        auto* d = out.getWritePointer (c);
        for (int i = 0; i < out.getNumSamples(); ++i)
            d[i] = second.processSample (first.processSample (d[i]));
    }
    return t20 (energyDecayDb (out), sampleRate);
}

/** Kurtosis of the samples in a window, a measure of echo density: a
    dense, noise-like tail reads near 3; sparse, separate echoes read far higher. */
inline double kurtosis (const Buffer& b, int channel, int start, int length)
{
    double mean = 0.0;
    for (int i = 0; i < length; ++i)
        mean += b.getSample (channel, start + i);
    mean /= length;
    double m2 = 0.0, m4 = 0.0;
    for (int i = 0; i < length; ++i)
    {
        const auto d = b.getSample (channel, start + i) - mean;
        m2 += d * d;
        m4 += d * d * d * d;
    }
    m2 /= length;
    m4 /= length;
    return m2 > 0.0 ? m4 / (m2 * m2) : 0.0;
}

/** Largest rise (dB) of a Welch-averaged tail spectrum above its own running median over
    a third of an octave, between minHz and maxHz: a resonance that rings stands out,
    a smooth tail does not. */
inline double spectralPeakExcessDb (const Buffer& b, int channel, double sampleRate, int start, int length,
                                    double minHz = 200.0, double maxHz = 8000.0)
{
    constexpr int order = 12;
    constexpr int size = 1 << order;
    std::vector<double> power (size / 2, 0.0);
    int frames = 0;
    for (int s = start; s + size <= start + length; s += size / 2, ++frames)
    {
        const auto db = testsupport::spectrumDb (b, channel, s, order);
        for (size_t k = 0; k < power.size() && k < db.size(); ++k)
            power[k] += std::pow (10.0, db[k] / 10.0);
    }
    if (frames == 0)
        return 0.0;

    const auto binHz = sampleRate / size;
    double worst = 0.0;
    for (size_t k = 1; k < power.size(); ++k)
    {
        const auto f = static_cast<double> (k) * binHz;
        if (f < minHz || f > maxHz)
            continue;
        const auto lo = static_cast<size_t> (std::max (1.0, f / std::pow (2.0, 1.0 / 6.0) / binHz));
        const auto hi = std::min (power.size() - 1, static_cast<size_t> (f * std::pow (2.0, 1.0 / 6.0) / binHz));
        std::vector<double> neighbourhood (power.begin() + static_cast<long> (lo),
                                           power.begin() + static_cast<long> (hi) + 1);
        std::nth_element (neighbourhood.begin(), neighbourhood.begin() + static_cast<long> (neighbourhood.size() / 2),
                          neighbourhood.end());
        const auto median = neighbourhood[neighbourhood.size() / 2];
        if (median > 0.0)
            worst = std::max (worst, 10.0 * std::log10 (power[k] / median));
    }
    return worst;
}
} // namespace reverbmeasure
