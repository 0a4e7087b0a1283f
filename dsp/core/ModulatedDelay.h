#pragma once

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <vector>

/** A mono ring buffer read at a fractional delay with linear interpolation: the same
    sound as juce::dsp::DelayLine<float, Linear> pushed then popped, without its
    per-sample bookkeeping. Sized in prepare; push/read never allocate. */
class InterpolatedDelay
{
public:
    void prepare (int maximumDelaySamples)
    {
        const auto size = juce::nextPowerOfTwo (juce::jmax (4, maximumDelaySamples + 2));
        buffer.assign (static_cast<size_t> (size), 0.0f);
        mask = size - 1;
        writeIndex = 0;
    }

    void reset() noexcept
    {
        std::fill (buffer.begin(), buffer.end(), 0.0f);
        writeIndex = 0;
    }

    void push (float sample) noexcept
    {
        writeIndex = (writeIndex + 1) & mask;
        buffer[static_cast<size_t> (writeIndex)] = sample;
    }

    /** The sample pushed `delaySamples` pushes ago (0 = the newest). */
    float read (float delaySamples) const noexcept
    {
        const auto whole = static_cast<int> (delaySamples);
        const auto fraction = delaySamples - static_cast<float> (whole);
        const auto a = buffer[static_cast<size_t> ((writeIndex - whole) & mask)];
        const auto b = buffer[static_cast<size_t> ((writeIndex - whole - 1) & mask)];
        return a + fraction * (b - a);
    }

    int getMaximumDelay() const noexcept { return mask - 1; }

private:
    std::vector<float> buffer;
    int mask = 0, writeIndex = 0;
};

/** Sine LFO by a rotating phasor: one multiply-add rotation per sample instead of a
    call to std::sin, renormalised once per block. Starts at phase 0 (output 0, rising)
    like juce::dsp::Oscillator with a sine function. */
class SineLfo
{
public:
    void prepare (double newSampleRate) noexcept
    {
        sampleRate = newSampleRate;
        setFrequency (frequencyHz);
        reset();
    }

    void reset() noexcept
    {
        s = 0.0;
        c = 1.0;
    }

    void setFrequency (double hz) noexcept
    {
        frequencyHz = hz;
        const auto w = juce::MathConstants<double>::twoPi * hz / sampleRate;
        sinW = std::sin (w);
        cosW = std::cos (w);
    }

    /** Returns the current value and advances one sample. */
    float next() noexcept
    {
        const auto out = s;
        const auto ns = s * cosW + c * sinW;
        c = c * cosW - s * sinW;
        s = ns;
        return static_cast<float> (out);
    }

    /** Call once per block to keep the phasor on the unit circle. */
    void renormalise() noexcept
    {
        const auto norm = 1.0 / std::sqrt (s * s + c * c);
        s *= norm;
        c *= norm;
    }

private:
    double sampleRate = 44100.0, frequencyHz = 1.0;
    double s = 0.0, c = 1.0, sinW = 0.0, cosW = 1.0;
};

/** Steps a smoother through n samples into `storage` and returns it, or returns null
    when the smoother has settled (the caller then uses the target). */
template <typename Smoother>
const float* fillRamp (Smoother& smoother, juce::HeapBlock<float>& storage, int n) noexcept
{
    if (! smoother.isSmoothing())
        return nullptr;
    for (int i = 0; i < n; ++i)
        storage[i] = smoother.getNextValue();
    return storage.get();
}
