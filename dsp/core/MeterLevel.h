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
    if (!(peak > 0.0f) || !std::isfinite (peak))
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

/** Replaces non-finite samples by 0 so one bad sample can never poison a recirculating
    line for good. Returns true if any sample was replaced. */
inline bool sanitise (float* samples, int numSamples) noexcept
{
    float probe = 0.0f;
    for (int i = 0; i < numSamples; ++i)
        probe += samples[i] * 0.0f;
    if (probe == 0.0f)
        return false;
    for (int i = 0; i < numSamples; ++i)
        if (!std::isfinite (samples[i]))
            samples[i] = 0.0f;
    return true;
}
} // namespace MeterLevel
