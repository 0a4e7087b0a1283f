#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    a length is just the distance the reader looks back.

    A ring allocated with a guard mirrors its first `guard` samples past the end as runs
    are pushed, so that every run of at most `guard` samples lies in one piece and a tap's
    run is found by its offset alone (runOffsets). Such a ring is pushed by runs only. */
class Ring
{
public:
    void allocate (int minimumCapacity, int guardSamples = 0)
    {
        const auto capacity = nextPowerOfTwo (std::max (4, minimumCapacity));
        guard = std::clamp (guardSamples, 0, capacity);
        if (static_cast<int> (data.size()) != capacity + guard)
            data.assign (static_cast<size_t> (capacity + guard), 0.0f);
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

    /** Pushes a run of samples (at most the capacity), keeping the guard's mirror. */
    void push (const float* x, int count) noexcept
    {
        float* d = data.data();
        const auto first = std::min (count, capacity() - writePos);
        std::copy (x, x + first, d + writePos);
        std::copy (x + first, x + count, d);
        if (first < count)
            std::copy (d, d + std::min (count - first, guard), d + capacity());
        else if (writePos < guard)
            std::copy (d + writePos, d + std::min (writePos + count, guard), d + capacity() + writePos);
        writePos = (writePos + count) & mask;
    }

    /** The samples, for the offsets runOffsets gives. */
    const float* samples() const noexcept { return data.data(); }

    /** On a ring with a guard: offsets from samples() of the runs of the last `count`
        pushed samples (count <= guard), each delayed by a further delays[t]. Both arrays
        hold a multiple of four entries (at least numTaps) and are 16-byte aligned. */
    void runOffsets (int count, const int* delays, int numTaps, int* offsets) const noexcept
    {
        const auto end = writePos - count;
        int t = 0;
#if defined(__SSE2__)
        const auto endLanes = _mm_set1_epi32 (end), maskLanes = _mm_set1_epi32 (mask);
        for (; t < numTaps; t += 4)
            _mm_store_si128 (
                reinterpret_cast<__m128i*> (offsets + t),
                _mm_and_si128 (_mm_sub_epi32 (endLanes, _mm_load_si128 (reinterpret_cast<const __m128i*> (delays + t))),
                               maskLanes));
#endif
        for (; t < numTaps; ++t)
            offsets[t] = (end - delays[t]) & mask;
    }

    /** The last `count` pushed samples, each delayed by a further `delay` samples, as
        one contiguous run: in place, or copied to `scratch` (room for `count` samples)
        when the run wraps round the ring. */
    const float* run (int count, int delay, float* scratch) const noexcept
    {
        const auto start = (writePos - count - delay) & mask;
        const auto first = std::min (count, capacity() - start);
        const float* d = data.data();
        if (first == count)
            return d + start;
        std::copy (d + start, d + start + first, scratch);
        std::copy (d, d + (count - first), scratch + first);
        return scratch;
    }

private:
    std::vector<float> data;
    int mask = 0;
    int writePos = 0;
    int guard = 0;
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

    /** Back to the start: 0, rising. */
    void restart() noexcept
    {
        re = 1.0;
        im = 0.0;
        count = 0;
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

//==============================================================================
/** Runs given as offsets from one base pointer (see Ring::runOffsets). */
struct OffsetRuns
{
    const float* base;
    const int* offsets;
    const float* operator[] (int t) const noexcept { return base + offsets[t]; }
};

//==============================================================================
/** Tap gains as sumTapRuns reads them: each gain repeated in four lanes. */
template <std::size_t maxTaps>
struct TapGains
{
    alignas (16) float lanes[maxTaps][4]{};

    void set (std::size_t tap, float gain) noexcept
    {
        std::fill (std::begin (lanes[tap]), std::end (lanes[tap]), gain);
    }
    float operator[] (std::size_t tap) const noexcept { return lanes[tap][0]; }
};

/** out[i] = the sum over taps t of gains[t] * runs[t][i], for i < count (runs: an array of
    pointers, or OffsetRuns): the output of
    a tapped delay line over a run of samples. Each sample is summed in tap order from
    zero, so the result is the same whether the lanes run four at a time or one. */
template <std::size_t maxTaps, typename Runs>
inline void sumTapRuns (float* __restrict out, int count, const Runs& runs, const TapGains<maxTaps>& gains,
                        int numTaps) noexcept
{
    numTaps = std::min (numTaps, static_cast<int> (maxTaps));
    int i = 0;
#if defined(__SSE2__)
    // Four accumulators over sixteen samples keep each run's loads in flight.
    for (; i + 16 <= count; i += 16)
    {
        __m128 a = _mm_setzero_ps(), b = a, c = a, d = a;
        for (int t = 0; t < numTaps; ++t)
        {
            const __m128 g = _mm_load_ps (gains.lanes[t]);
            const float* r = runs[t] + i;
            a = _mm_add_ps (a, _mm_mul_ps (g, _mm_loadu_ps (r)));
            b = _mm_add_ps (b, _mm_mul_ps (g, _mm_loadu_ps (r + 4)));
            c = _mm_add_ps (c, _mm_mul_ps (g, _mm_loadu_ps (r + 8)));
            d = _mm_add_ps (d, _mm_mul_ps (g, _mm_loadu_ps (r + 12)));
        }
        _mm_storeu_ps (out + i, a);
        _mm_storeu_ps (out + i + 4, b);
        _mm_storeu_ps (out + i + 8, c);
        _mm_storeu_ps (out + i + 12, d);
    }
    for (; i + 4 <= count; i += 4)
    {
        __m128 a = _mm_setzero_ps();
        for (int t = 0; t < numTaps; ++t)
            a = _mm_add_ps (a, _mm_mul_ps (_mm_load_ps (gains.lanes[t]), _mm_loadu_ps (runs[t] + i)));
        _mm_storeu_ps (out + i, a);
    }
#endif
    for (; i < count; ++i)
    {
        float s = 0.0f;
        for (int t = 0; t < numTaps; ++t)
            s += gains[static_cast<std::size_t> (t)] * runs[t][i];
        out[i] = s;
    }
}

} // namespace ReverbBlocks
