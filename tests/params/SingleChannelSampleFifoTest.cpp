/*
 * Feeds known samples one by one or in runs into a fifo that groups them into blocks of the
 * prepared length, then pulls the blocks and compares their contents. The samples are mostly
 * consecutive integers, so a lost, repeated or misplaced one shows up as a wrong number. Pushing
 * plays the audio thread's part and runs inside a realtime check, while pulling plays the
 * reader's. A full block becomes available only when the sample after it arrives, which explains
 * the one extra sample in many of the pushes.
 */
#include "params/SingleChannelSampleFifo.h"
#include "tests/support/RealtimeGuard.h"

#include <gtest/gtest.h>

namespace
{
using Block = juce::AudioBuffer<float>;
using SampleFifo = SingleChannelSampleFifo<Block>;

// Pushes first, first + 1, ... last under the realtime guard, as the audio thread does.
void pushRange (SampleFifo& fifo, int first, int last)
{
    testsupport::ScopedRealtimeCheck check ("pushNextSampleIntoFifo");
    for (int s = first; s <= last; ++s)
        fifo.pushNextSampleIntoFifo ((float) s);
}

// Copies channel 0 into a vector, so that a whole block can be compared with a literal list in one
// expectation.
std::vector<float> samplesOf (const Block& b)
{
    std::vector<float> v;
    for (int i = 0; i < b.getNumSamples(); ++i)
        v.push_back (b.getSample (0, i));
    return v;
}
} // namespace

TEST (SingleChannelSampleFifo, HandsABlockOverWhenTheNextOneStarts)
{
    SampleFifo fifo (1);
    EXPECT_EQ (fifo.getChannelIndex(), 1);
    fifo.prepare (4);

    // With a length of 4, sample 4 fills the block but sample 5 hands it over. Likewise 5 to 8
    // become available with sample 9.
    pushRange (fifo, 1, 4);
    EXPECT_EQ (fifo.numCompleteBlocks(), 0) << "a full block waits for the next sample";
    pushRange (fifo, 5, 5);
    EXPECT_EQ (fifo.numCompleteBlocks(), 1);
    pushRange (fifo, 6, 9);
    EXPECT_EQ (fifo.numCompleteBlocks(), 2);

    Block out;
    ASSERT_TRUE (fifo.pullBlock (out));
    EXPECT_EQ (out.getNumChannels(), 1);
    EXPECT_EQ (samplesOf (out), (std::vector<float>{1, 2, 3, 4}));
    ASSERT_TRUE (fifo.pullBlock (out));
    EXPECT_EQ (samplesOf (out), (std::vector<float>{5, 6, 7, 8}));

    // Sample 9 already started the third block.
    pushRange (fifo, 10, 13);
    // Sample 13 hands over 9 to 12 and is itself held in an unfinished block, so the second pull
    // below finds nothing.
    ASSERT_TRUE (fifo.pullBlock (out));
    EXPECT_EQ (samplesOf (out), (std::vector<float>{9, 10, 11, 12}));
    EXPECT_FALSE (fifo.pullBlock (out));
}

TEST (SingleChannelSampleFifo, DropsTheThirtiethWaitingBlockAndCarriesOn)
{
    SampleFifo fifo (0);
    fifo.prepare (2);

    // 30 blocks complete, the 30th handed over by sample 61.
    pushRange (fifo, 1, 61);
    // Handovers happen at samples 3, 5, ... 61, which makes (61 - 1) / 2 = 30, and the queue takes
    // 29 of them.
    EXPECT_EQ (fifo.numCompleteBlocks(), 29);

    Block out;
    for (int b = 0; b < 29; ++b)
    {
        ASSERT_TRUE (fifo.pullBlock (out));
        // Block b holds 2b + 1 and 2b + 2, so the last one kept (b = 28) is 57, 58 and the dropped
        // one is 59, 60.
        EXPECT_EQ (samplesOf (out), (std::vector<float>{(float) (2 * b + 1), (float) (2 * b + 2)})) << b;
    }
    EXPECT_FALSE (fifo.pullBlock (out)) << "the dropped block must not reappear";

    // Collection went on: the block that started with sample 61 is the next one.
    pushRange (fifo, 62, 63);
    ASSERT_TRUE (fifo.pullBlock (out));
    EXPECT_EQ (samplesOf (out), (std::vector<float>{61, 62}));
}

TEST (SingleChannelSampleFifo, RepreparingTurnsWaitingBlocksSilentAndTakesTheNewLength)
{
    SampleFifo fifo (0);
    fifo.prepare (4);
    pushRange (fifo, 1, 9);
    ASSERT_EQ (fifo.numCompleteBlocks(), 2);

    // The two waiting blocks stay in the queue, but their contents are replaced by silence of the
    // new length.
    fifo.prepare (3);

    Block out;
    for (int b = 0; b < 2; ++b)
    {
        ASSERT_TRUE (fifo.pullBlock (out));
        EXPECT_EQ (out.getNumSamples(), 3);
        EXPECT_TRUE (out.hasBeenCleared());
    }

    // Sample 9 was still being collected when prepare ran. The next block starts at 20, so prepare
    // also discards a partly filled block.
    pushRange (fifo, 20, 23);
    ASSERT_TRUE (fifo.pullBlock (out));
    EXPECT_EQ (samplesOf (out), (std::vector<float>{20, 21, 22}));
}

TEST (SingleChannelSampleFifo, PullWithNothingWaitingLeavesTheTargetUnchanged)
{
    SampleFifo fifo (0);
    fifo.prepare (8);
    pushRange (fifo, 1, 8);

    // Eight samples only fill the block, so nothing is waiting. The target's shape and its one
    // nonzero sample differ from what a pull would deliver, which makes any write to it visible.
    Block target (2, 3);
    target.clear();
    target.setSample (1, 2, 0.75f);
    EXPECT_FALSE (fifo.pullBlock (target));
    EXPECT_EQ (target.getNumChannels(), 2);
    EXPECT_EQ (target.getNumSamples(), 3);
    EXPECT_EQ (target.getSample (1, 2), 0.75f);
}

TEST (SingleChannelSampleFifo, SamplesBeforePrepareAreIgnored)
{
    SampleFifo fifo (0);
    pushRange (fifo, 1, 100);
    EXPECT_EQ (fifo.numCompleteBlocks(), 0);

    fifo.prepare (2);
    pushRange (fifo, 1, 3);
    Block out;
    ASSERT_TRUE (fifo.pullBlock (out));
    EXPECT_EQ (samplesOf (out), (std::vector<float>{1, 2}));
}

// Runs of any length, across block boundaries and past a full queue, hand over exactly
// the blocks that one sample at a time would.
TEST (SingleChannelSampleFifo, RunsHandOverTheSameBlocksAsSingleSamples)
{
    SampleFifo single (0), runs (0);
    single.prepare (5);
    runs.prepare (5);

    // One round is 174 samples, so the queue of 5-sample blocks overflows during the first run of
    // 100. The zero length checks that an empty run hands nothing over.
    const int runLengths[] = {1, 3, 5, 7, 0, 12, 2, 40, 4, 100};
    int next = 0;
    for (int round = 0; round < 3; ++round)
        for (const int length : runLengths)
        {
            pushRange (single, next, next + length - 1);
            {
                testsupport::ScopedRealtimeCheck check ("pushNextSamples");
                // The callback receives an index within the run, so the run's start is captured by
                // value to turn it into the sample number.
                const int first = next;
                runs.pushNextSamples (length, [first] (int i) { return (float) (first + i); });
            }
            next += length;
            ASSERT_EQ (runs.numCompleteBlocks(), single.numCompleteBlocks()) << "after sample " << next;
        }

    Block fromSingle, fromRuns;
    while (single.pullBlock (fromSingle))
    {
        ASSERT_TRUE (runs.pullBlock (fromRuns));
        EXPECT_EQ (samplesOf (fromRuns), samplesOf (fromSingle));
    }
    // The loop ends when the single-sample fifo is empty, so this catches surplus blocks in the
    // other one.
    EXPECT_FALSE (runs.pullBlock (fromRuns));
}
