#pragma once

#include "dsp/core/PartitionedConvolver.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

/** Impulse responses embedded as audio files, made ready for convolution off the audio
    thread. */
namespace EmbeddedImpulseResponse
{
/** Decodes an in-memory audio file and readies it for a processing rate: at most two
    channels, silence below -80 dB trimmed from both ends, resampled from the file's
    rate, and scaled so that the channel with the most energy has energy 1/64. Data no
    format can read give a single unit tap. */
juce::AudioBuffer<float> decode (const void* data, size_t size, double sampleRate);

/** The decoded response partitioned for a convolver, shared by every user in the
    process while any of them holds it. Not on the audio thread. */
std::shared_ptr<const ConvolutionResponse> shared (const void* data, size_t size, double sampleRate, int partitionSize);
} // namespace EmbeddedImpulseResponse
