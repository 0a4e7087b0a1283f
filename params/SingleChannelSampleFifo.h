#pragma once

#include "params/Fifo.h"

/** Collects the samples of one audio channel, one at a time on the audio thread, into
    blocks of a fixed length and hands each completed block to the message thread
    (the spectrum analyzer) through a Fifo.

    A completed block is handed over when the first sample of the following block
    arrives. When 29 blocks already wait, a completed block is dropped and collection
    simply goes on, so the reader sees a gap rather than stale data. */
template <typename BlockType>
class SingleChannelSampleFifo
{
public:
    explicit SingleChannelSampleFifo (int channelIndexToCollect)
        : channelIndex (channelIndexToCollect)
    {
    }

    SingleChannelSampleFifo (const SingleChannelSampleFifo&) = delete;
    SingleChannelSampleFifo& operator= (const SingleChannelSampleFifo&) = delete;

    /** Construction only: gives every slot storage for blocks of up to maxBlockLength
        samples once and for all, so that prepare() never touches what the reader reads:
        from here on the reader may run while the owner is prepared, on any thread. */
    void reserve (int maxBlockLength)
    {
        reservedLength = juce::jmax (1, maxBlockLength);
        blockFifo.prepare (1, 0, reservedLength);
    }

    /** Shapes the fill block to 1 x blockLength (at most the reserved length, where
        reserve() was called) and restarts filling. Without a reservation every slot takes
        that shape too, and blocks still waiting read back as silent blocks of the new
        length; that is not for use while the reader is active. Never while audio runs. */
    void prepare (int blockLength)
    {
        blockLength = juce::jmax (0, blockLength);
        if (reservedLength > 0)
        {
            blockLength = juce::jmin (blockLength, reservedLength);
            if (fillBlock.getNumChannels() != 1 || fillBlock.getNumSamples() != blockLength)
                fillBlock.setSize (1, blockLength, false, true, true);
            fillPosition = 0;
            return;
        }

        if (fillBlock.getNumChannels() != 1 || fillBlock.getNumSamples() != blockLength)
            fillBlock.setSize (1, blockLength, false, true, true);

        // Every block pushed has exactly this length, so no headroom is needed.
        blockFifo.prepare (1, blockLength, blockLength);
        fillPosition = 0;
    }

    /** Appends one sample; audio thread only. Ignored until prepare() has given the
        fill block a length. */
    void pushNextSampleIntoFifo (float sample) noexcept
    {
        const auto blockLength = fillBlock.getNumSamples();

        if (blockLength == 0)
            return;

        if (fillPosition == blockLength)
        {
            blockFifo.push (fillBlock);
            fillPosition = 0;
        }

        fillBlock.setSample (0, fillPosition, sample);
        ++fillPosition;
    }

    /** Appends sampleAt (0) ... sampleAt (numSamples - 1), as that many calls of
        pushNextSampleIntoFifo would, a run at a time; audio thread only. */
    template <typename SampleAt>
    void pushNextSamples (int numSamples, SampleAt&& sampleAt) noexcept
    {
        const auto blockLength = fillBlock.getNumSamples();
        if (blockLength == 0)
            return;

        for (int done = 0; done < numSamples;)
        {
            if (fillPosition == blockLength)
            {
                blockFifo.push (fillBlock);
                fillPosition = 0;
            }
            const auto run = juce::jmin (numSamples - done, blockLength - fillPosition);
            auto* destination = fillBlock.getWritePointer (0, fillPosition);
            for (int i = 0; i < run; ++i)
                destination[i] = sampleAt (done + i);
            fillPosition += run;
            done += run;
        }
    }

    /** Number of completed blocks waiting for the reader (0 to 29). */
    int numCompleteBlocks() const noexcept { return blockFifo.getNumAvailableForReading(); }

    /** Copies the oldest completed block into target; false when none waits. */
    bool pullBlock (BlockType& target) { return blockFifo.pull (target); }

    /** The channel of the owner's audio this object collects. */
    int getChannelIndex() const noexcept { return channelIndex; }

private:
    const int channelIndex;
    int reservedLength = 0;
    int fillPosition = 0;
    Fifo<BlockType, 30> blockFifo;
    BlockType fillBlock;
};
