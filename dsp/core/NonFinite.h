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

/** Runs one effect of a chain on a block and keeps a fault inside it from outlasting the
    block: the non-finite samples it leaves are silenced, so no filter, line or meter after
    it takes one in, and an effect that left any is reset, so its own state gone bad (a
    filter that ran away) is cleared before its next block. Returns whether it had to.
    The effect's reset must be audio-thread safe, as every effect's is; clean output
    costs one scan of the block. */
template <typename Effect>
bool processContained (Effect& effect, const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    effect.process (context);
    if (! silence (context.getOutputBlock()))
        return false;
    effect.reset();
    return true;
}
} // namespace NonFinite
