#pragma once

#include "dsp/core/NonFinite.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** The frame every plug-in's processBlock runs its own processing in: the block size the
    host announced (held to 1 ... 8192), the host's buffer cut down to the plug-in's bus
    with non-finite input silenced, and blocks longer than announced run as prepared-size
    pieces, so no effect ever sees more samples than it was prepared for.

    prepare() is called from prepareToPlay, the rest on the audio thread; nothing here
    allocates. */
class HostBlockFrame
{
public:
    static constexpr int largestBlock = 8192;

    /** Takes the host's announced block size; returns the size effects are prepared for. */
    int prepare (int samplesPerBlock) noexcept
    {
        maxBlock = juce::jlimit (1, largestBlock, samplesPerBlock);
        prepared = true;
        return maxBlock;
    }

    /** False until the first prepare: a host that never prepared gets its audio back. */
    bool isPrepared() const noexcept { return prepared; }
    int maximumBlockSize() const noexcept { return maxBlock; }

    /** The first `numChannels` channels of the host's buffer, with NaN and infinite
        samples silenced, as a view onto the host's memory. */
    static juce::AudioBuffer<float> cleanBus (juce::AudioBuffer<float>& buffer, int numChannels) noexcept
    {
        juce::AudioBuffer<float> bus (buffer.getArrayOfWritePointers(), numChannels, buffer.getNumSamples());
        NonFinite::silence (bus, 0, bus.getNumSamples(), numChannels);
        return bus;
    }

    /** Calls process (start, numSamples) for consecutive pieces of at most the prepared
        size covering numSamples. */
    template <typename Process>
    void forEachPiece (int numSamples, Process&& process) const noexcept
    {
        if (maxBlock <= 0)
            return;
        for (int start = 0; start < numSamples; start += maxBlock)
            process (start, juce::jmin (maxBlock, numSamples - start));
    }

private:
    int maxBlock = 0;
    bool prepared = false;
};
