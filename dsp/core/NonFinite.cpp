#include "dsp/core/NonFinite.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace NonFinite
{
bool any (const float* samples, int numSamples) noexcept
{
    // An all-ones exponent marks NaN and infinity. Testing the bits rather than calling
    // std::isfinite lets the loop vectorise, so clean audio (nearly always) costs little.
    std::uint32_t bad = 0;
    for (int i = 0; i < numSamples; ++i)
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
