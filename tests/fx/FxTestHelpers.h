#pragma once

#include "tests/support/TestSupport.h"

#include <juce_dsp/juce_dsp.h>

#include <vector>

/** Measurements shared by the FX tests. */
namespace fxtest
{
using testsupport::Buffer;

/** Input with one unit impulse every `spacing` samples on the given channels. */
inline Buffer impulseTrain (int numSamples, int spacing, int numChannels, std::vector<int> activeChannels,
                            int firstAt = 0)
{
    Buffer b (numChannels, numSamples);
    b.clear();
    for (int pos = firstAt; pos < numSamples; pos += spacing)
        for (auto c : activeChannels)
            b.setSample (c, pos, 1.0f);
    return b;
}

/** For every impulse of a train, the position (relative to the impulse) of the largest
    output magnitude inside [minDelay, maxDelay] samples after it. */
inline std::vector<int> echoDelays (const Buffer& out, int channel, int spacing, int firstAt, int minDelay,
                                    int maxDelay)
{
    std::vector<int> delays;
    for (int pos = firstAt; pos + maxDelay < out.getNumSamples(); pos += spacing)
        delays.push_back (testsupport::argMaxAbs (out, channel, pos + minDelay, maxDelay - minDelay) - pos);
    return delays;
}

/** Magnitude of out/in (dB) over the frequency bins of one Hann-windowed frame. */
inline std::vector<double> transferDb (const Buffer& in, const Buffer& out, int channel, int start, int order)
{
    const int size = 1 << order;
    juce::dsp::FFT fft (order);
    juce::dsp::WindowingFunction<float> window (static_cast<size_t> (size), juce::dsp::WindowingFunction<float>::hann,
                                                false);
    std::vector<float> a (static_cast<size_t> (2 * size)), b (static_cast<size_t> (2 * size));
    std::copy_n (in.getReadPointer (channel, start), size, a.begin());
    std::copy_n (out.getReadPointer (channel, start), size, b.begin());
    window.multiplyWithWindowingTable (a.data(), static_cast<size_t> (size));
    window.multiplyWithWindowingTable (b.data(), static_cast<size_t> (size));
    fft.performFrequencyOnlyForwardTransform (a.data());
    fft.performFrequencyOnlyForwardTransform (b.data());
    std::vector<double> result (static_cast<size_t> (size / 2));
    for (size_t i = 0; i < result.size(); ++i)
        result[i] = 20.0 * std::log10 ((b[i] + 1.0e-12) / (a[i] + 1.0e-12));
    return result;
}

/** Frequency (Hz) of the deepest point of a transfer magnitude within [lowHz, highHz]. */
inline double deepestNotchHz (const std::vector<double>& magnitudeDb, double sampleRate, double lowHz, double highHz)
{
    const double binHz = sampleRate / (2.0 * static_cast<double> (magnitudeDb.size()));
    const auto lo = static_cast<size_t> (std::max (1.0, lowHz / binHz));
    const auto hi = std::min (magnitudeDb.size() - 1, static_cast<size_t> (highHz / binHz));
    size_t best = lo;
    for (size_t i = lo; i <= hi; ++i)
        if (magnitudeDb[i] < magnitudeDb[best])
            best = i;
    return static_cast<double> (best) * binHz;
}

/** Sum of the samples of a channel within a range. */
inline double sum (const Buffer& b, int channel, int start, int length)
{
    double total = 0.0;
    for (int i = start; i < std::min (b.getNumSamples(), start + length); ++i)
        total += b.getSample (channel, i);
    return total;
}

/** Largest sample-to-sample step of a channel within a range. */
inline float largestStep (const Buffer& b, int channel, int start, int length)
{
    float largest = 0.0f;
    const auto* x = b.getReadPointer (channel);
    for (int i = start + 1; i < start + length; ++i)
        largest = std::max (largest, std::abs (x[i] - x[i - 1]));
    return largest;
}
} // namespace fxtest
