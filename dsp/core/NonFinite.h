#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

/** The one place audio is cleaned of NaN and infinite samples. A single bad sample from a
    host or an unstable stage would otherwise stay in every recirculating line, filter and
    envelope downstream for good; zero is the value that disturbs them least. Finite
    samples (denormals and signed zeros included) pass bit for bit. Audio thread safe. */
namespace NonFinite
{
/** Whether any of the samples is NaN or infinite. */
bool any (const float* samples, int numSamples) noexcept;

/** Replaces NaN and infinite samples by 0; returns whether any was replaced. */
bool silence (float* samples, int numSamples) noexcept;

/** silence, returning the largest magnitude of the cleaned samples (0 for none): the
    clean-up and a meter reading in one pass. */
float silenceAndPeak (float* samples, int numSamples) noexcept;

/** Copies samples to two places at once, NaN and infinite ones as 0, and returns the
    largest magnitude copied (0 for none): one pass where a copy, a clean-up, a second
    copy and a meter reading would take four. */
float copyFinite (const float* source, float* first, float* second, int numSamples) noexcept;

/** The same for every channel of a block. */
bool silence (const juce::dsp::AudioBlock<float>& block) noexcept;

/** The same for the first `numChannels` channels of a buffer, from `startSample` on. */
bool silence (juce::AudioBuffer<float>& buffer, int startSample, int numSamples, int numChannels) noexcept;
} // namespace NonFinite
