#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

/** Peak level in dB of the stage meters: 20 log10 of the largest magnitude, never below
    -100 dB (silence, and non-finite samples, read -100). */
namespace MeterLevel
{
inline float peakDb (const float* samples, int numSamples) noexcept
{
    float peak = 0.0f;
    for (int i = 0; i < numSamples; ++i)
        peak = std::max (peak, std::abs (samples[i]));
    if (! (peak > 0.0f) || ! std::isfinite (peak))
        return -100.0f;
    return std::max (-100.0f, 20.0f * std::log10 (peak));
}

/** Left and right levels of a one- or two-channel block: a mono block sets both to the
    loudest channel's level. */
inline void stereoPeakDb (const juce::dsp::AudioBlock<const float>& block, float& left, float& right) noexcept
{
    const auto n = static_cast<int> (block.getNumSamples());
    const auto channels = block.getNumChannels();
    if (channels == 0)
    {
        left = right = -100.0f;
        return;
    }
    left = peakDb (block.getChannelPointer (0), n);
    right = channels > 1 ? peakDb (block.getChannelPointer (1), n) : left;
}

} // namespace MeterLevel
