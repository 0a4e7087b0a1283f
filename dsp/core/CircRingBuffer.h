#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** Mono sample ring of the pitch shifter, with a linear scratch buffer beside it for
    handing blocks to and from the stretcher. Holds at most capacity - 1 samples:
    read == write means empty. Nothing here allocates after initialise(). */
class CircRingBuffer
{
public:
    /** Sizes the ring to one channel of `capacity` samples and the scratch buffer to
        `scratchCapacity` (0 for a ring that needs none), and empties the ring. */
    void initialise (int capacity, int scratchCapacity);

    int getCapacity() const noexcept { return buffer.getNumSamples(); }

    void push (int channel, float sample) noexcept
    {
        auto& write = writePositions[static_cast<size_t> (channel)];
        buffer.setSample (channel, write, sample);
        if (++write == getCapacity())
            write = 0;
    }

    float pop (int channel) noexcept
    {
        auto& read = readPositions[static_cast<size_t> (channel)];
        const auto sample = buffer.getSample (channel, read);
        if (++read == getCapacity())
            read = 0;
        return sample;
    }

    /** The sample `offset` places after the read position, without removing it. */
    float peek (int channel, int offset) const noexcept
    {
        auto index = readPositions[static_cast<size_t> (channel)] + offset;
        if (index >= getCapacity())
            index -= getCapacity();
        return buffer.getSample (channel, index);
    }

    /** Samples held, counted on channel 0. */
    int getNumReady() const noexcept
    {
        if (writePositions.empty())
            return 0;
        const auto write = writePositions[0], read = readPositions[0];
        return write >= read ? write - read : write + getCapacity() - read;
    }

    /** Advances the read position of every channel by `count`. */
    void discard (int count) noexcept
    {
        for (auto& read : readPositions)
            read = (read + count) % getCapacity();
    }

    /** Block versions of push and pop (same result as repeated single calls). */
    void pushBlock (int channel, const float* samples, int count) noexcept;
    void popBlock (int channel, float* destination, int count) noexcept;

    /** Linear buffer for the owner's transfers to and from the stretcher. */
    juce::AudioBuffer<float> scratchBuffer;

private:
    juce::AudioBuffer<float> buffer;
    std::vector<int> readPositions;
    std::vector<int> writePositions;
};
