#include "dsp/core/NonFinite.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace NonFinite
{
bool any (const float* samples, int numSamples) noexcept
{
    // An all-ones exponent marks NaN and infinity. Testing the bits rather than calling
    // std::isfinite lets the loop run four lanes at a time, so clean audio (nearly always)
    // costs little, and a short block pays no set-up.
    int i = 0;
    std::uint32_t bad = 0;
#if defined(__SSE2__)
    const __m128i exponent = _mm_set1_epi32 (0x7f800000);
    __m128i a = _mm_setzero_si128(), b = a;
    for (; i + 8 <= numSamples; i += 8)
    {
        const auto x = _mm_castps_si128 (_mm_loadu_ps (samples + i));
        const auto y = _mm_castps_si128 (_mm_loadu_ps (samples + i + 4));
        a = _mm_or_si128 (a, _mm_cmpeq_epi32 (_mm_and_si128 (x, exponent), exponent));
        b = _mm_or_si128 (b, _mm_cmpeq_epi32 (_mm_and_si128 (y, exponent), exponent));
    }
    bad = static_cast<std::uint32_t> (_mm_movemask_epi8 (_mm_or_si128 (a, b)));
#endif
    for (; i < numSamples; ++i)
    {
        std::uint32_t bits;
        std::memcpy (&bits, samples + i, sizeof (bits));
        bad |= static_cast<std::uint32_t> ((bits & 0x7f800000u) == 0x7f800000u);
    }
    return bad != 0;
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
    for (size_t c = 0; c < block.getNumChannels(); ++c)
        replaced = silence (block.getChannelPointer (c), static_cast<int> (block.getNumSamples())) || replaced;
    return replaced;
}

bool silence (juce::AudioBuffer<float>& buffer, int startSample, int numSamples, int numChannels) noexcept
{
    bool replaced = false;
    for (int c = 0; c < juce::jmin (numChannels, buffer.getNumChannels()); ++c)
        replaced = silence (buffer.getWritePointer (c, startSample), numSamples) || replaced;
    return replaced;
}
} // namespace NonFinite
