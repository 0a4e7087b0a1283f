/*
 * Checks the ready count at the ring's limit, and that values leave in the order they entered
 * while its positions wrap over many fill-and-drain rounds.
 */
#include "dsp/core/CircRingBuffer.h"

#include <gtest/gtest.h>

#include <vector>

TEST (CircRingBuffer, HoldsAtMostOneLessThanItsCapacity)
{
    CircRingBuffer ring;
    ring.initialise (8, 0);
    for (int i = 0; i < 7; ++i)
        ring.push (0, static_cast<float> (i));
    EXPECT_EQ (ring.getNumReady(), 7);

    ring.push (0, 7.0f); // write catches up with read: reads as empty
    EXPECT_EQ (ring.getNumReady(), 0);
}

TEST (CircRingBuffer, KeepsOrderAcrossTheWrapWithSingleAndBlockOperations)
{
    CircRingBuffer ring;
    ring.initialise (10, 0);
    float next = 0.0f, expected = 0.0f;

    for (int round = 0; round < 20; ++round)
    {
        // Sizes cycle through 1 to 7, below the limit of 9, and the 77 values in total go round
        // the 10-slot ring several times.
        std::vector<float> block (static_cast<size_t> (round % 7 + 1));
        for (auto& v : block)
            v = next++;
        if (round % 2 == 0)
            ring.pushBlock (0, block.data(), static_cast<int> (block.size()));
        else
            for (auto v : block)
                ring.push (0, v);

        ASSERT_EQ (ring.getNumReady(), static_cast<int> (block.size()));
        EXPECT_EQ (ring.peek (0, 0), expected);

        if (round % 3 == 0)
        {
            // In round 0 this removes the only value, so the block pop below is asked for zero
            // samples.
            ring.discard (1);
            expected += 1.0f;
        }
        std::vector<float> out (static_cast<size_t> (ring.getNumReady()));
        if (round % 2 == 0)
            ring.popBlock (0, out.data(), static_cast<int> (out.size()));
        else
            for (auto& v : out)
                v = ring.pop (0);
        for (auto v : out)
            EXPECT_EQ (v, expected++);
        EXPECT_EQ (ring.getNumReady(), 0);
    }
}
