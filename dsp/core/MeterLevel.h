#pragma once

#include <juce_dsp/juce_dsp.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>

/** Peak level in dB of the stage meters: 20 log10 of the largest magnitude, never below
    -100 dB (silence, and non-finite samples, read -100). */
namespace MeterLevel
{
#if defined(__SSE2__)
/** Clears the sign bit of each lane: the magnitude of four samples at once. */
inline __m128 magnitudeOf (__m128 x) noexcept
{
    return _mm_and_ps (x, _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff)));
}

/** The largest of four lanes, none of them NaN. */
inline float largestLane (__m128 a) noexcept
{
    a = _mm_max_ps (a, _mm_movehl_ps (a, a));
    a = _mm_max_ss (a, _mm_shuffle_ps (a, a, 1));
    return _mm_cvtss_f32 (a);
}
#endif

/** Largest magnitude of a run of samples (0 for none); NaN samples are passed over. */
inline float peak (const float* samples, int numSamples) noexcept
{
    int i = 0;
    float p = 0.0f;
#if defined(__SSE2__)
    // Four lanes at a time; max (|x|, p) keeps p where x is NaN, as std::max (p, |x|) does.
    if (numSamples >= 8)
    {
        __m128 a = _mm_setzero_ps(), b = _mm_setzero_ps();
        for (; i + 8 <= numSamples; i += 8)
        {
            a = _mm_max_ps (magnitudeOf (_mm_loadu_ps (samples + i)), a);
            b = _mm_max_ps (magnitudeOf (_mm_loadu_ps (samples + i + 4)), b);
        }
        // The lanes hold no NaN (each started at 0 and kept it over a NaN sample).
        p = largestLane (_mm_max_ps (a, b));
    }
#endif
    for (; i < numSamples; ++i)
        p = std::max (p, std::abs (samples[i]));
    return p;
}

/** Multiplies x[i] by gains[i] in place and returns the largest magnitude of the
    products (as peak would after the multiplication), in one pass. */
inline float multiplyAndPeak (float* x, const float* gains, int numSamples) noexcept
{
    int i = 0;
    float p = 0.0f;
#if defined(__SSE2__)
    if (numSamples >= 4)
    {
        __m128 a = _mm_setzero_ps();
        for (; i + 4 <= numSamples; i += 4)
        {
            const __m128 y = _mm_mul_ps (_mm_loadu_ps (x + i), _mm_loadu_ps (gains + i));
            _mm_storeu_ps (x + i, y);
            a = _mm_max_ps (magnitudeOf (y), a);
        }
        p = largestLane (a);
    }
#endif
    for (; i < numSamples; ++i)
    {
        x[i] *= gains[i];
        p = std::max (p, std::abs (x[i]));
    }
    return p;
}

/** A peak magnitude in dB, with the meters' floor. */
inline float toDb (float peakMagnitude) noexcept
{
    if (! (peakMagnitude > 0.0f) || ! std::isfinite (peakMagnitude))
        return -100.0f;
    return std::max (-100.0f, 20.0f * std::log10 (peakMagnitude));
}

inline float peakDb (const float* samples, int numSamples) noexcept
{
    return toDb (peak (samples, numSamples));
}

/** Left and right peak magnitudes of a one- or two-channel block: a mono block sets both
    to the loudest channel's peak. */
inline void stereoPeak (const juce::dsp::AudioBlock<const float>& block, float& left, float& right) noexcept
{
    const auto n = static_cast<int> (block.getNumSamples());
    const auto channels = block.getNumChannels();
    if (channels == 0)
    {
        left = right = 0.0f;
        return;
    }
    left = peak (block.getChannelPointer (0), n);
    right = channels > 1 ? peak (block.getChannelPointer (1), n) : left;
}

/** As stereoPeak, in dB. */
inline void stereoPeakDb (const juce::dsp::AudioBlock<const float>& block, float& left, float& right) noexcept
{
    stereoPeak (block, left, right);
    left = toDb (left);
    right = toDb (right);
}

} // namespace MeterLevel

/** One meter's reading, shared between the audio thread and any reader. The audio thread
    stores a block's peak magnitude; the reader gets dB, so the logarithm is paid when the
    meter is read rather than for every block. A level stored in dB (a starting value)
    reads back exactly. Lock-free. */
class MeterReading
{
public:
    explicit MeterReading (float initialDb = -100.0f) noexcept
        : bits (pack (initialDb, false))
    {
    }

    /** Stores a peak magnitude (linear); it reads back as MeterLevel::toDb of it. */
    void storePeak (float peakMagnitude) noexcept
    {
        bits.store (pack (peakMagnitude, true), std::memory_order_relaxed);
    }
    /** Stores a level in dB, read back as it is. */
    void store (float db) noexcept { bits.store (pack (db, false), std::memory_order_relaxed); }
    MeterReading& operator= (float db) noexcept
    {
        store (db);
        return *this;
    }

    /** The level in dB. */
    float load() const noexcept
    {
        const auto b = bits.load (std::memory_order_relaxed);
        float value;
        const auto low = static_cast<std::uint32_t> (b);
        std::memcpy (&value, &low, sizeof (value));
        return (b >> 32) != 0 ? MeterLevel::toDb (value) : value;
    }

private:
    static std::uint64_t pack (float value, bool isPeak) noexcept
    {
        std::uint32_t low;
        std::memcpy (&low, &value, sizeof (low));
        return (static_cast<std::uint64_t> (isPeak ? 1u : 0u) << 32) | low;
    }

    std::atomic<std::uint64_t> bits;
    static_assert (std::atomic<std::uint64_t>::is_always_lock_free);
};
