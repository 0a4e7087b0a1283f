/*
 * Finds NaN and infinite samples by their bit pattern and replaces them with zero, four lanes at a
 * time under SSE2 with a scalar loop for the rest. The in-place functions scan first and write
 * only when the scan found something, while the copying one cleans as it goes. The block and
 * buffer overloads hand their channels one by one to the pointer version of silence. No state is
 * kept between calls.
 */
#include "dsp/core/NonFinite.h"
#include "dsp/core/MeterLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace NonFinite
{
#if defined(__SSE2__)
namespace
{
// All ones in each lane whose exponent is all ones (NaN or infinity).
inline __m128 nonFiniteLanes (__m128 x) noexcept
{
    // Infinity is 0x7f800000 and a quiet NaN 0x7fc00000, and both keep the full mask; the largest
    // finite float, 0x7f7fffff, masks to 0x7f000000 and does not match.
    const __m128i exponent = _mm_set1_epi32 (0x7f800000);
    return _mm_castsi128_ps (_mm_cmpeq_epi32 (_mm_and_si128 (_mm_castps_si128 (x), exponent), exponent));
}
} // namespace
#endif

bool any (const float* samples, int numSamples) noexcept
{
    // An all-ones exponent marks NaN and infinity. Testing the bits rather than calling
    // std::isfinite lets the loop run four lanes at a time, so clean audio (nearly always)
    // costs little, and a short block pays no set-up.
    int i = 0;
    std::uint32_t bad = 0;
#if defined(__SSE2__)
    __m128 a = _mm_setzero_ps(), b = a;
    for (; i + 8 <= numSamples; i += 8)
    {
        a = _mm_or_ps (a, nonFiniteLanes (_mm_loadu_ps (samples + i)));
        b = _mm_or_ps (b, nonFiniteLanes (_mm_loadu_ps (samples + i + 4)));
    }
    bad = static_cast<std::uint32_t> (_mm_movemask_ps (_mm_or_ps (a, b)));
#endif
    for (; i < numSamples; ++i)
    {
        std::uint32_t bits;
        // memcpy reads the bits without breaking the aliasing rules, as a pointer cast would.
        std::memcpy (&bits, samples + i, sizeof (bits));
        bad |= static_cast<std::uint32_t> ((bits & 0x7f800000u) == 0x7f800000u);
    }
    return bad != 0;
}

// The peak is taken with bad samples counted as 0, so it already matches the buffer that silence
// leaves: 0.5, NaN, -2 gives 2.
float silenceAndPeak (float* samples, int numSamples) noexcept
{
    int i = 0;
    float peak = 0.0f;
    bool bad = false;
#if defined(__SSE2__)
    if (numSamples >= 4)
    {
        __m128 a = _mm_setzero_ps(), flags = a;
        for (; i + 4 <= numSamples; i += 4)
        {
            const __m128 x = _mm_loadu_ps (samples + i);
            const __m128 nonFinite = nonFiniteLanes (x);
            flags = _mm_or_ps (flags, nonFinite);
            a = _mm_max_ps (MeterLevel::magnitudeOf (_mm_andnot_ps (nonFinite, x)), a);
        }
        peak = MeterLevel::largestLane (a);
        bad = _mm_movemask_ps (flags) != 0;
    }
#endif
    for (; i < numSamples; ++i)
    {
        const bool finite = std::isfinite (samples[i]);
        bad = bad || ! finite;
        peak = std::max (peak, finite ? std::abs (samples[i]) : 0.0f);
    }
    // Nearly always clean: only then is anything written.
    if (bad)
        silence (samples, numSamples);
    return peak;
}

// Each group is loaded before it is stored, so a destination may be the source itself, but must
// not overlap it shifted forward.
float copyFinite (const float* source, float* first, float* second, int numSamples) noexcept
{
    int i = 0;
    float peak = 0.0f;
#if defined(__SSE2__)
    if (numSamples >= 4)
    {
        __m128 a = _mm_setzero_ps();
        for (; i + 4 <= numSamples; i += 4)
        {
            const __m128 x = _mm_loadu_ps (source + i);
            const __m128 y = _mm_andnot_ps (nonFiniteLanes (x), x);
            _mm_storeu_ps (first + i, y);
            _mm_storeu_ps (second + i, y);
            a = _mm_max_ps (MeterLevel::magnitudeOf (y), a);
        }
        peak = MeterLevel::largestLane (a);
    }
#endif
    for (; i < numSamples; ++i)
    {
        const float y = std::isfinite (source[i]) ? source[i] : 0.0f;
        first[i] = y;
        second[i] = y;
        peak = std::max (peak, std::abs (y));
    }
    return peak;
}

bool silence (float* samples, int numSamples) noexcept
{
    if (! any (samples, numSamples))
        return false;
    for (int i = 0; i < numSamples; ++i)
        if (! std::isfinite (samples[i]))
            samples[i] = 0.0f;
    return true;
}

bool silence (const juce::dsp::AudioBlock<float>& block) noexcept
{
    bool replaced = false;
    // The call stands left of ||, so a channel is still cleaned after an earlier one was found
    // bad.
    for (size_t c = 0; c < block.getNumChannels(); ++c)
        replaced = silence (block.getChannelPointer (c), static_cast<int> (block.getNumSamples())) || replaced;
    return replaced;
}

bool silence (juce::AudioBuffer<float>& buffer, int startSample, int numSamples, int numChannels) noexcept
{
    bool replaced = false;
    // The channel count is clamped to the buffer; the sample range is not, so the caller keeps it
    // inside.
    for (int c = 0; c < juce::jmin (numChannels, buffer.getNumChannels()); ++c)
        replaced = silence (buffer.getWritePointer (c, startSample), numSamples) || replaced;
    return replaced;
}
} // namespace NonFinite
