/*
 * Checks a ring buffer that hands audio blocks and vectors from one thread to another. The
 * single-threaded tests pin its capacity, its order, what an empty pull leaves behind and what
 * prepare does to queued items, and they require that pushing a block does not allocate. The
 * stress tests then run a producer against a consumer and look for torn, reordered or lost items.
 * Blocks carry a value derived from their channel or sequence number, so the receiver can check
 * them without the original.
 */
#include "params/Fifo.h"
#include "tests/support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
using Block = juce::AudioBuffer<float>;

// Each channel gets its own value: makeBlock (2, 64, 1.0f) holds 1 in channel 0 and 2 in channel
// 1, so swapped or doubled channels are noticed. The fill is needed because a new AudioBuffer
// leaves its samples uninitialised.
Block makeBlock (int numChannels, int numSamples, float value)
{
    Block b (numChannels, numSamples);
    for (int ch = 0; ch < numChannels; ++ch)
        juce::FloatVectorOperations::fill (b.getWritePointer (ch), value + (float) ch, numSamples);
    return b;
}

// True when every sample of channel ch equals value + ch.
bool holds (const Block& b, float value)
{
    // Compares exactly, with no tolerance, because samples should be copied and not computed. A
    // block without samples passes, so callers check the length separately.
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = 0; i < b.getNumSamples(); ++i)
            if (b.getSample (ch, i) != value + (float) ch)
                return false;
    return true;
}
} // namespace

TEST (Fifo, MeterFifoHoldsOneBlockAndDropsTheNextUntilPulled)
{
    // A ring of N slots holds N - 1 items, so 2 slots hold one block and 30 hold 29.
    Fifo<Block, 2> fifo;
    fifo.prepare (2, 64);

    EXPECT_TRUE (fifo.push (makeBlock (2, 64, 1.0f)));
    // A push into a full ring is refused and the waiting block stays as it was, which is why the
    // pull below still finds 1 and not 2.
    EXPECT_FALSE (fifo.push (makeBlock (2, 64, 2.0f)));
    EXPECT_EQ (fifo.getNumAvailableForReading(), 1);

    Block out;
    ASSERT_TRUE (fifo.pull (out));
    EXPECT_TRUE (holds (out, 1.0f));
    EXPECT_FALSE (fifo.pull (out));

    // Pushing again after a pull shows that the slot is free once more and that the positions wrap
    // round.
    EXPECT_TRUE (fifo.push (makeBlock (2, 64, 3.0f)));
    ASSERT_TRUE (fifo.pull (out));
    EXPECT_TRUE (holds (out, 3.0f));
}

TEST (Fifo, OrderFifoHoldsTwentyNineAndKeepsTheirOrder)
{
    // Used without prepare: vector slots can start empty and take the size of what is pushed.
    Fifo<std::vector<int>, 30> fifo;

    for (int i = 0; i < 29; ++i)
        EXPECT_TRUE (fifo.push ({i, i + 1})) << i;
    EXPECT_FALSE (fifo.push ({99}));
    EXPECT_EQ (fifo.getNumAvailableForReading(), 29);

    std::vector<int> out;
    for (int i = 0; i < 29; ++i)
    {
        ASSERT_TRUE (fifo.pull (out));
        EXPECT_EQ (out, (std::vector<int>{i, i + 1}));
    }
    EXPECT_FALSE (fifo.pull (out));
}

TEST (Fifo, PullOnEmptyLeavesTheTargetUnchanged)
{
    Fifo<Block, 2> blocks;
    blocks.prepare (2, 16);
    // The target's shape of 1 by 5 differs from the 2 by 16 slots, so a swap or a resize on the
    // failed pull would show.
    auto target = makeBlock (1, 5, 7.0f);
    EXPECT_FALSE (blocks.pull (target));
    EXPECT_EQ (target.getNumChannels(), 1);
    EXPECT_EQ (target.getNumSamples(), 5);
    EXPECT_TRUE (holds (target, 7.0f));
    // Clearing the buffer would set this flag, so it tells an untouched target from a silenced
    // one.
    EXPECT_FALSE (target.hasBeenCleared());

    Fifo<std::vector<int>, 30> orders;
    std::vector<int> order{4, 3, 2};
    EXPECT_FALSE (orders.pull (order));
    EXPECT_EQ (order, (std::vector<int>{4, 3, 2}));
}

TEST (Fifo, PrepareReshapesQueuedBlocksToSilenceAndReusesStorage)
{
    Fifo<Block, 2> fifo;
    fifo.prepare (1, 64);
    fifo.push (makeBlock (1, 64, 0.5f));

    // The waiting block is not removed: it can still be pulled, but in the new shape and without
    // its old samples.
    fifo.prepare (2, 512);

    Block out;
    ASSERT_TRUE (fifo.pull (out));
    EXPECT_EQ (out.getNumChannels(), 2);
    EXPECT_EQ (out.getNumSamples(), 512);
    EXPECT_TRUE (out.hasBeenCleared());
    EXPECT_EQ (out.getMagnitude (0, 512), 0.0f);

    // A second prepare with the same shape only clears.
    fifo.push (makeBlock (2, 512, 0.25f));
    // Changing the shape may allocate, but repeating it must not.
    EXPECT_REALTIME_SAFE (fifo.prepare (2, 512));
    ASSERT_TRUE (fifo.pull (out));
    EXPECT_TRUE (out.hasBeenCleared());
    EXPECT_EQ (out.getNumSamples(), 512);
}

// Hosts may deliver blocks of any length up to the largest they announced, and some
// deliver more. The audio thread's push must reuse the slot's storage either way and
// hand over the block's own length.
TEST (Fifo, PushingBlocksOfAnyLengthNeverAllocates)
{
    struct Case
    {
        int channels, samples, expectedChannels, expectedSamples;
    };
    // With 512 samples prepared, blocks of up to 8192 pass whole and 9000 is cut to 8192. A third
    // channel is dropped, one channel stays one, and an empty block still counts as an item.
    const Case cases[] = {{2, 1, 2, 1},       {2, 64, 2, 64},     {2, 511, 2, 511},   {2, 512, 2, 512},
                          {2, 513, 2, 513},   {2, 4096, 2, 4096}, {2, 8192, 2, 8192}, {1, 300, 1, 300},
                          {2, 9000, 2, 8192}, {3, 256, 2, 256},   {2, 0, 2, 0}};

    Fifo<Block, 2> fifo;
    fifo.prepare (2, 512);
    Block out;

    for (const auto& c : cases)
    {
        const auto block = makeBlock (c.channels, c.samples, 0.125f);
        bool pushed = false;
        // The block is built beforehand because makeBlock allocates; the assignment inside the
        // macro carries the result out to the check below.
        EXPECT_REALTIME_SAFE (pushed = fifo.push (block));
        ASSERT_TRUE (pushed) << c.samples;

        ASSERT_TRUE (fifo.pull (out));
        EXPECT_EQ (out.getNumChannels(), c.expectedChannels) << c.samples;
        EXPECT_EQ (out.getNumSamples(), c.expectedSamples) << c.samples;
        EXPECT_TRUE (holds (out, 0.125f)) << c.samples;
    }

    // A silent block travels as one.
    Block silent (2, 100);
    // clear also marks the buffer as silent, and that mark has to survive the hand-over along with
    // the length.
    silent.clear();
    EXPECT_REALTIME_SAFE (fifo.push (silent));
    ASSERT_TRUE (fifo.pull (out));
    EXPECT_TRUE (out.hasBeenCleared());
    EXPECT_EQ (out.getNumSamples(), 100);
}

TEST (Fifo, VectorSlotsArePreparedAsZeros)
{
    Fifo<std::vector<float>, 30> fifo;
    fifo.push ({1.0f, 2.0f, 3.0f});
    // For vectors prepare takes a length. The waiting three values become four zeros, and the item
    // stays in the queue.
    fifo.prepare (4u);

    std::vector<float> out;
    ASSERT_TRUE (fifo.pull (out));
    EXPECT_EQ (out, std::vector<float> (4, 0.0f));
}

//==============================================================================
// One producer and one consumer hammering a small ring, so that both the full and
// the empty case are hit constantly. Every block carries its sequence number in every
// sample and in its length: a torn or reordered hand-over shows up at once. Also run
// under ThreadSanitizer.
TEST (FifoStress, ProducerAndConsumerThreadsHandOverWholeBlocksInOrder)
{
    constexpr int numBlocks = 20000;
    constexpr int maxLength = 700;
    // Runs from 1 to 700 and starts again: 0 gives 1, 699 gives 700 and 700 gives 1. It is at
    // least 1, so the consumer can read sample 0.
    auto lengthOf = [] (int seq) { return seq % maxLength + 1; };

    Fifo<Block, 4> fifo;
    fifo.prepare (2, maxLength);

    std::atomic<bool> producerDone{false};
    // Plain integers are enough because the producer alone writes them and the test reads them
    // after join.
    int pushed = 0, dropped = 0, producerAllocations = 0;

    std::thread producer (
        [&]
        {
            // Blocks are made up front: only the push runs under the guard.
            std::vector<Block> blocks;
            // One block for each length, so sequence number seq can reuse block seq % maxLength
            // without resizing it.
            for (int seq = 0; seq < maxLength; ++seq)
                blocks.push_back (makeBlock (2, lengthOf (seq), 0.0f));

            testsupport::RealtimeGuard guard;
            for (int seq = 0; seq < numBlocks; ++seq)
            {
                auto& block = blocks[(size_t) (seq % maxLength)];
                // Channel 0 gets seq and channel 1 gets seq + 1, the pattern that holds expects. A
                // float represents whole numbers up to 20000 exactly.
                juce::FloatVectorOperations::fill (block.getWritePointer (0), (float) seq, block.getNumSamples());
                juce::FloatVectorOperations::fill (block.getWritePointer (1), (float) seq + 1.0f,
                                                   block.getNumSamples());

                if (fifo.push (block))
                    ++pushed;
                else
                    ++dropped;

                if ((seq & 63) == 0)
                    std::this_thread::yield();
            }
            // Disarmed before the lambda ends, so that freeing the prepared blocks is not counted
            // against the push.
            guard.disarm();
            producerAllocations = guard.allocations() + guard.locks();
            producerDone = true;
        });

    int received = 0, lastSeq = -1, badBlocks = 0;
    Block out;
    out.setSize (2, maxLength);

    for (;;)
    {
        // Read before the pull on purpose. If the producer was already done and the ring is then
        // empty, nothing more can come; reading the flag after a failed pull could miss a block
        // pushed in between.
        const bool done = producerDone.load();
        if (fifo.pull (out))
        {
            ++received;
            const auto seq = (int) out.getSample (0, 0);
            // Dropped blocks leave gaps, so the numbers need to rise but not to be consecutive.
            if (seq <= lastSeq || out.getNumSamples() != lengthOf (seq) || ! holds (out, (float) seq))
                ++badBlocks;
            lastSeq = seq;
        }
        else if (done)
        {
            break;
        }
    }

    producer.join();

    EXPECT_EQ (badBlocks, 0);
    // Every accepted block has to arrive, while dropped ones are allowed and counted by the
    // producer.
    EXPECT_EQ (received, pushed);
    EXPECT_EQ (pushed + dropped, numBlocks);
    // Without this the test could pass with nothing handed over.
    EXPECT_GT (received, 0);
    EXPECT_EQ (producerAllocations, 0) << "the audio-side push allocated or locked";
}

TEST (FifoStress, ChainOrdersCrossThreadsIntact)
{
    constexpr int numOrders = 20000;
    Fifo<std::vector<int>, 30> fifo;
    std::atomic<bool> producerDone{false};
    int pushed = 0;

    std::thread producer (
        [&]
        {
            for (int seq = 0; seq < numOrders; ++seq)
            {
                std::vector<int> order (5);
                // Order 3 holds 15 to 19, so the first entry divided by 5 gives the sequence
                // number and the others can be checked against it.
                for (int i = 0; i < 5; ++i)
                    order[(size_t) i] = seq * 5 + i;
                if (fifo.push (order))
                    ++pushed;
            }
            producerDone = true;
        });

    int received = 0, lastSeq = -1, bad = 0;
    std::vector<int> out;
    for (;;)
    {
        const bool done = producerDone.load();
        if (fifo.pull (out))
        {
            ++received;
            // A wrong size gives -1, which skips the loop over the entries but is still counted as
            // bad below, because lastSeq is at least -1.
            const auto seq = out.size() == 5 ? out[0] / 5 : -1;
            for (int i = 0; i < 5 && seq >= 0; ++i)
                bad += out[(size_t) i] != seq * 5 + i ? 1 : 0;
            bad += seq <= lastSeq ? 1 : 0;
            lastSeq = seq;
        }
        else if (done)
        {
            break;
        }
    }
    producer.join();

    EXPECT_EQ (bad, 0);
    // Refused pushes are not in the count, so this fails when an accepted order is lost or
    // delivered twice.
    EXPECT_EQ (received, pushed);
}
