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

    /** Shapes the fill block and every slot to 1 x blockLength and restarts filling.
        Blocks still waiting read back as silent blocks of the new length. Not for use
        while audio runs or the reader is active. */
    void prepare (int blockLength)
    {
        blockLength = juce::jmax (0, blockLength);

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
    int fillPosition = 0;
    Fifo<BlockType, 30> blockFifo;
    BlockType fillBlock;
};
