#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

/** Small building blocks of the room reverb: rings, one-pole and biquad filters, the
    DC blocker, the modulation oscillator, the pink-noise source and the rules that
    turn base lengths into sample counts. Everything here is allocation-free after
    allocate(); the stages own the instances and size them for the worst case. */
namespace ReverbBlocks
{
constexpr double pi = 3.14159265358979323846;

/** Lengths in the late stage are defined at this rate and scaled from it. */
constexpr float baseRate = 34125.0f;

/** Treats 1 as prime so that a one-sample line stays one sample long. */
inline bool isPrimeOrOne (int n) noexcept
{
    if (n < 1)
        return false;
    if (n <= 3)
        return true;
    if (n % 2 == 0)
        return false;
    for (int d = 3; d * d <= n; d += 2)
        if (n % d == 0)
            return false;
    return true;
}

/** Output-tap rule: truncate, at least 1. */
inline int scaleTap (float base, float factor) noexcept
{
    return std::max (1, static_cast<int> (base * factor));
}

/** Line-length rule: truncate, at least 1, then up to the next prime. Primes keep the
    many lines of a tank from sharing common factors, which is what rings. */
inline int scaleLength (float base, float factor) noexcept
{
    int n = scaleTap (base, factor);
    while (! isPrimeOrOne (n))
        ++n;
    return n;
}

inline int nextPowerOfTwo (int n) noexcept
{
    int p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

//==============================================================================
/** A power-of-two ring of floats. Lines change length without moving their content:
    a length is just the distance the reader looks back. */
class Ring
{
public:
    void allocate (int minimumCapacity)
    {
        const auto capacity = nextPowerOfTwo (std::max (4, minimumCapacity));
        if (static_cast<int> (data.size()) != capacity)
            data.assign (static_cast<size_t> (capacity), 0.0f);
        mask = capacity - 1;
        clear();
    }

    void clear() noexcept
    {
        std::fill (data.begin(), data.end(), 0.0f);
        writePos = 0;
    }

    int capacity() const noexcept { return mask + 1; }

    /** Value pushed `delay` samples ago (call before push; delay >= 1). */
    float delayed (int delay) const noexcept { return data[static_cast<size_t> ((writePos - delay) & mask)]; }

    /** Value pushed `age` samples before the newest one (call after push; age >= 0). */
    float age (int a) const noexcept { return data[static_cast<size_t> ((writePos - 1 - a) & mask)]; }

    /** Linear interpolation at a fractional delay (call before push). */
    float delayedLinear (float delay) const noexcept
    {
        const auto whole = static_cast<int> (delay);
        const auto frac = delay - static_cast<float> (whole);
        const auto a = delayed (whole);
        const auto b = delayed (whole + 1);
        return a + frac * (b - a);
    }

    void push (float x) noexcept
    {
        data[static_cast<size_t> (writePos)] = x;
        writePos = (writePos + 1) & mask;
    }

    /** Pushes a run of samples (at most the capacity). */
    void push (const float* x, int count) noexcept
    {
        const auto first = std::min (count, capacity() - writePos);
        std::copy (x, x + first, data.begin() + writePos);
        std::copy (x + first, x + count, data.begin());
        writePos = (writePos + count) & mask;
    }

    /** Adds gain x the last `count` pushed samples, each delayed by a further `delay`
        samples, to out[0 .. count): a tap of a tapped delay line over a whole run, in at
        most two contiguous pieces so it vectorises. */
    /** The run addDelayedRun would read, when it lies in one piece; nullptr when it wraps. */
    const float* contiguousRun (int count, int delay) const noexcept
    {
        const auto start = (writePos - count - delay) & mask;
        return count <= capacity() - start ? data.data() + start : nullptr;
    }

    void addDelayedRun (float* __restrict out, int count, int delay, float gain) const noexcept
    {
        const auto start = (writePos - count - delay) & mask;
        const auto first = std::min (count, capacity() - start);
        const float* __restrict d = data.data();
        for (int i = 0; i < first; ++i)
            out[i] += gain * d[start + i];
        for (int i = first; i < count; ++i)
            out[i] += gain * d[i - first];
    }

private:
    std::vector<float> data;
    int mask = 0;
    int writePos = 0;
};

//==============================================================================
/** First-order low-pass or high-pass by the bilinear transform. */
class OnePole
{
public:
    void setLowPass (double frequency, double rate) noexcept
    {
        const auto k = warp (frequency, rate);
        b0 = static_cast<float> (k / (1.0 + k));
        b1 = b0;
        a1 = static_cast<float> ((1.0 - k) / (1.0 + k));
    }

    void setHighPass (double frequency, double rate) noexcept
    {
        const auto k = warp (frequency, rate);
        b0 = static_cast<float> (1.0 / (1.0 + k));
        b1 = -b0;
        a1 = static_cast<float> ((1.0 - k) / (1.0 + k));
    }

    float process (float x) noexcept
    {
        const auto y = b0 * x + b1 * x1 + a1 * y1;
        x1 = x;
        y1 = y;
        return y;
    }

    void clear() noexcept { x1 = y1 = 0.0f; }

private:
    // At Nyquist the pole would sit on the unit circle; stay just below it.
    static double warp (double frequency, double rate) noexcept
    {
        return std::tan (pi * std::clamp (frequency, 0.0, rate * 0.49) / rate);
    }

    float b0 = 1.0f, b1 = 0.0f, a1 = 0.0f;
    float x1 = 0.0f, y1 = 0.0f;
};

//==============================================================================
/** Biquad with RBJ designs whose bandwidth is given in octaves. */
class Biquad
{
public:
    void setAllPass (double frequency, double rate, double bandwidthOctaves) noexcept
    {
        const auto [w, alpha] = design (frequency, rate, bandwidthOctaves);
        const auto a0 = 1.0 + alpha;
        b0 = static_cast<float> ((1.0 - alpha) / a0);
        b1 = static_cast<float> (-2.0 * std::cos (w) / a0);
        b2 = 1.0f;
        a1 = b1;
        a2 = b0;
    }

    void setLowPass (double frequency, double rate, double bandwidthOctaves) noexcept
    {
        const auto [w, alpha] = design (frequency, rate, bandwidthOctaves);
        const auto a0 = 1.0 + alpha;
        const auto c = std::cos (w);
        b0 = static_cast<float> ((1.0 - c) / 2.0 / a0);
        b1 = static_cast<float> ((1.0 - c) / a0);
        b2 = b0;
        a1 = static_cast<float> (-2.0 * c / a0);
        a2 = static_cast<float> ((1.0 - alpha) / a0);
    }

    float process (float x) noexcept
    {
        const auto y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

    void clear() noexcept { x1 = x2 = y1 = y2 = 0.0f; }

private:
    struct Design
    {
        double w, alpha;
    };

    static Design design (double frequency, double rate, double bandwidthOctaves) noexcept
    {
        // A frequency at or beyond Nyquist would give sin(w) = 0; keep the design finite.
        const auto f = std::clamp (frequency, 1.0, rate * 0.4999);
        const auto w = 2.0 * pi * f / rate;
        const auto s = std::sin (w);
        return {w, s * std::sinh (std::log (2.0) / 2.0 * bandwidthOctaves * w / s)};
    }

    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
};

//==============================================================================
/** y = x - x[n-1] + g y[n-1]. */
class DcBlocker
{
public:
    void setCutoff (double frequency, double rate) noexcept
    {
        const auto u = 2.0 * frequency / rate;
        const auto s = std::sin (pi * u);
        const auto root3 = std::sqrt (3.0);
        g = static_cast<float> ((root3 - 2.0 * s) / (s + root3 * std::cos (pi * u)));
    }

    float process (float x) noexcept
    {
        const auto y = x - x1 + g * y1;
        x1 = x;
        y1 = y;
        return y;
    }

    void clear() noexcept { x1 = y1 = 0.0f; }

private:
    float g = 0.999f, x1 = 0.0f, y1 = 0.0f;
};

//==============================================================================
/** Sine oscillator made by rotating a unit phasor: cheap per sample, and renormalised
    regularly so rounding never lets its amplitude drift. Starts at 0 and rises. */
class SineOscillator
{
public:
    void setFrequency (double frequency, double rate) noexcept
    {
        const auto w = 2.0 * pi * frequency / rate;
        stepCos = std::cos (w);
        stepSin = std::sin (w);
    }

    float next() noexcept
    {
        const auto c = re * stepCos - im * stepSin;
        const auto s = re * stepSin + im * stepCos;
        re = c;
        im = s;
        if (++count >= renormaliseInterval)
        {
            count = 0;
            const auto norm = std::sqrt (re * re + im * im);
            if (norm > 0.0)
            {
                re /= norm;
                im /= norm;
            }
            else
            {
                re = 1.0;
                im = 0.0;
            }
        }
        return static_cast<float> (std::clamp (im, -1.0, 1.0));
    }

private:
    static constexpr int renormaliseInterval = 10002;
    double re = 1.0, im = 0.0, stepCos = 1.0, stepSin = 0.0;
    int count = 0;
};

//==============================================================================
/** Pink-ish noise from blocks built by midpoint displacement (Hurst exponent 0.5).
    A fixed-seed generator keeps renders repeatable. */
class PinkNoise
{
public:
    static constexpr int blockSize = 32768;

    void allocate()
    {
        block.assign (blockSize, 0.0f);
        restart();
    }

    void restart() noexcept
    {
        seed = 0x9E3779B9u;
        position = blockSize;
    }

    float next() noexcept
    {
        if (position >= blockSize)
            generate();
        return block[static_cast<size_t> (position++)];
    }

private:
    float uniform (float spread) noexcept
    {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        const auto unit = static_cast<float> (seed >> 8) * (1.0f / 16777216.0f); // 0..1
        return (2.0f * unit - 1.0f) * spread;
    }

    void generate() noexcept
    {
        constexpr float hurst = 0.5f;
        auto spread = 2.0f * hurst * hurst + 0.3f;
        block[0] = 0.0f;
        for (int step = blockSize / 2; step >= 1; step /= 2)
        {
            for (int i = step; i < blockSize; i += 2 * step)
            {
                const auto a = block[static_cast<size_t> (i - step)];
                const auto b = block[static_cast<size_t> ((i + step) & (blockSize - 1))];
                block[static_cast<size_t> (i)] = std::clamp (0.5f * (a + b) + uniform (spread), -1.0f, 1.0f);
            }
            spread *= 0.70710678f;
        }
        position = 0;
    }

    std::vector<float> block;
    std::uint32_t seed = 0x9E3779B9u;
    int position = blockSize;
};
} // namespace ReverbBlocks
