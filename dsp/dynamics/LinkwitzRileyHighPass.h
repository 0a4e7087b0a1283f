#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <cmath>

/** A fourth-order Linkwitz-Riley high-pass (two state-variable sections in series): the
    same arithmetic, step for step, as juce::dsp::LinkwitzRileyFilter set to high-pass,
    without its per-sample type tests, and with a run of samples filtered with the state
    held in registers. Up to `maxChannels` channels. prepare and setCutoffFrequency on the
    audio thread are fine (no allocation). */
class LinkwitzRileyHighPass
{
public:
    static constexpr int maxChannels = 8;

    void prepare (double newSampleRate) noexcept
    {
        sampleRate = newSampleRate;
        update();
        reset();
    }

    void reset() noexcept
    {
        for (auto* s : {&s1, &s2, &s3, &s4})
            s->fill (0.0f);
    }

    /** Below half the prepared rate. */
    void setCutoffFrequency (float hz) noexcept
    {
        cutoffFrequency = hz;
        update();
    }

    float processSample (int channel, float x) noexcept
    {
        const auto c = static_cast<size_t> (channel);
        return step (x, s1[c], s2[c], s3[c], s4[c]);
    }

    /** Filters `n` samples of `channel` from `in` into `out` (they may be the same). */
    void process (int channel, const float* in, float* out, int n) noexcept
    {
        const auto c = static_cast<size_t> (channel);
        float a = s1[c], b = s2[c], d = s3[c], e = s4[c];
        for (int i = 0; i < n; ++i)
            out[i] = step (in[i], a, b, d, e);
        s1[c] = a;
        s2[c] = b;
        s3[c] = d;
        s4[c] = e;
    }

private:
    float step (float x, float& a, float& b, float& d, float& e) const noexcept
    {
        const auto yH = (x - (R2 + g) * a - b) * h;
        const auto yB = g * yH + a;
        a = g * yH + yB;
        const auto yL = g * yB + b;
        b = g * yB + yL;

        const auto yH2 = (yH - (R2 + g) * d - e) * h;
        const auto yB2 = g * yH2 + d;
        d = g * yH2 + yB2;
        const auto yL2 = g * yB2 + e;
        e = g * yB2 + yL2;
        return yH2;
    }

    void update() noexcept
    {
        g = static_cast<float> (std::tan (juce::MathConstants<double>::pi * cutoffFrequency / sampleRate));
        R2 = static_cast<float> (std::sqrt (2.0));
        h = static_cast<float> (1.0 / (1.0 + R2 * g + g * g));
    }

    double sampleRate = 44100.0;
    float cutoffFrequency = 2000.0f;
    float g = 0.0f, R2 = 0.0f, h = 0.0f;
    std::array<float, maxChannels> s1{}, s2{}, s3{}, s4{};
};
