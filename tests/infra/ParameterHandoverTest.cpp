/*
 * Checks the hand-over of float values from writer threads to one that drains them. set stores a
 * value and marks its slot, drain passes the marked slots with their newest values to a callback
 * and clears the marks, and setSilently stores without marking until markAllChanged marks the lot.
 */
#include "dsp/core/ParameterHandover.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST (ParameterHandover, DrainsOnlyChangedSlotsInSlotOrder)
{
    ParameterHandover<8> handover;
    handover.set (5, 2.5f);
    handover.set (1, -1.0f);
    handover.set (5, 3.0f); // the newest value wins

    std::vector<std::pair<size_t, float>> applied;
    EXPECT_TRUE (handover.drain ([&] (size_t slot, float v) { applied.emplace_back (slot, v); }));
    ASSERT_EQ (applied.size(), 2u);
    EXPECT_EQ (applied[0], std::make_pair (size_t{1}, -1.0f));
    EXPECT_EQ (applied[1], std::make_pair (size_t{5}, 3.0f));
    EXPECT_FALSE (handover.drain ([&] (size_t, float) { FAIL() << "nothing should be pending"; }));
}

TEST (ParameterHandover, MarkAllChangedReappliesEverySlotAndDrainIsRealtimeSafe)
{
    ParameterHandover<64> handover;
    for (size_t i = 0; i < 64; ++i)
        handover.setSilently (i, static_cast<float> (i));
    EXPECT_FALSE (handover.hasPending());
    handover.markAllChanged();

    float sum = 0.0f;
    EXPECT_REALTIME_SAFE (handover.drain ([&] (size_t, float v) { sum += v; }));
    // The values 0 to 63 add up to 2016, which a float holds exactly, so no allowance for rounding
    // is needed.
    EXPECT_FLOAT_EQ (sum, 63.0f * 64.0f / 2.0f);
}

TEST (ParameterHandover, ConcurrentWritersNeverLoseTheFinalValue)
{
    ParameterHandover<4> handover;
    std::atomic<bool> done{false};
    // Not atomic: only the reader writes it until the join, and only this thread after.
    float lastSeen[4] = {};

    std::thread reader (
        [&]
        {
            while (! done.load())
                handover.drain ([&] (size_t slot, float v) { lastSeen[slot] = v; });
        });

    std::thread writerA (
        [&]
        {
            for (int i = 1; i <= 20000; ++i)
                handover.set (0, static_cast<float> (i));
        });
    std::thread writerB (
        [&]
        {
            for (int i = 1; i <= 20000; ++i)
                handover.set (3, static_cast<float> (-i));
        });
    writerA.join();
    writerB.join();
    done = true;
    reader.join();
    // The reader may leave its loop between a last set and the next drain, so the remaining values
    // are fetched here.
    handover.drain ([&] (size_t slot, float v) { lastSeen[slot] = v; });

    EXPECT_EQ (lastSeen[0], 20000.0f);
    EXPECT_EQ (lastSeen[3], -20000.0f);
    EXPECT_EQ (lastSeen[1], 0.0f);
}
