#include "dsp/time/ReverbBlocks.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <cstring>
#include <vector>

namespace
{
bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}
} // namespace

// Every run a ring with a guard hands out, including those that start near the end of the
// ring and go on past it, reads the samples pushed that long ago: checked against a plain
// history of everything pushed, over pushes of every length up to the guard.
TEST (ReverbRing, RunsReadThePushedHistoryAcrossTheWrap)
{
    constexpr int guard = 24;
    ReverbBlocks::Ring ring;
    ring.allocate (60, guard); // 64 samples: the write position wraps often
    const int capacity = ring.capacity();
    ASSERT_EQ (capacity, 64);

    std::vector<float> history;
    juce::Random random (11);
    alignas (16) int delays[8] = {0, 1, 7, 13, 17, 23, 31, 64 - guard};
    alignas (16) int offsets[8];

    for (int push = 0; push < 400; ++push)
    {
        const int count = 1 + random.nextInt (guard);
        std::vector<float> run (static_cast<size_t> (count));
        for (auto& x : run)
            x = random.nextFloat() - 0.5f;
        ring.push (run.data(), count);
        history.insert (history.end(), run.begin(), run.end());

        ring.runOffsets (count, delays, 8, offsets);
        for (int t = 0; t < 8; ++t)
        {
            if (delays[t] + count > capacity)
                continue;
            const float* r = ring.samples() + offsets[t];
            const auto end = static_cast<long> (history.size()) - delays[t];
            for (int i = 0; i < count; ++i)
            {
                const auto index = end - count + i;
                const float expected = index >= 0 ? history[static_cast<size_t> (index)] : 0.0f;
                ASSERT_TRUE (sameBits (r[i], expected)) << "push " << push << ", delay " << delays[t] << ", i " << i;
            }
        }
    }

    ring.clear();
    ring.runOffsets (guard, delays, 8, offsets);
    for (int t = 0; t < 8; ++t)
        for (int i = 0; i < guard; ++i)
            ASSERT_EQ (ring.samples()[offsets[t] + i], 0.0f);
}

// The summed taps equal the scalar sum in tap order, to the bit, for run lengths that use
// every path (sixteen, four and one lanes at a time), from pointer runs and offset runs alike.
TEST (TapSums, MatchTheScalarSumInTapOrderForEveryRunLength)
{
    constexpr std::size_t maxTaps = 18;
    juce::Random random (5);
    std::vector<float> line (4096);
    for (auto& x : line)
        x = (random.nextFloat() - 0.5f) * 3.0f;
    line[100] = -0.0f;

    ReverbBlocks::TapGains<maxTaps> gains;
    alignas (16) int offsets[20]{};
    const float* runs[maxTaps];
    for (std::size_t t = 0; t < maxTaps; ++t)
    {
        gains.set (t, random.nextFloat() * 2.0f - 1.0f);
        offsets[t] = random.nextInt (3000);
        runs[t] = line.data() + offsets[t];
    }

    for (const int numTaps : {1, 5, 18})
        for (int count = 0; count <= 70; ++count)
        {
            std::vector<float> fromPointers (static_cast<size_t> (count) + 1, 7.0f),
                fromOffsets (static_cast<size_t> (count) + 1, 7.0f);
            ReverbBlocks::sumTapRuns (fromPointers.data(), count, runs, gains, numTaps);
            ReverbBlocks::sumTapRuns (fromOffsets.data(), count, ReverbBlocks::OffsetRuns{line.data(), offsets}, gains,
                                      numTaps);
            for (int i = 0; i < count; ++i)
            {
                float expected = 0.0f;
                for (int t = 0; t < numTaps; ++t)
                    expected += gains[static_cast<std::size_t> (t)] * runs[t][i];
                ASSERT_TRUE (sameBits (fromPointers[static_cast<size_t> (i)], expected))
                    << numTaps << " taps, " << count;
                ASSERT_TRUE (sameBits (fromOffsets[static_cast<size_t> (i)], expected))
                    << numTaps << " taps, " << count;
            }
            // Nothing past the run is written.
            EXPECT_EQ (fromPointers.back(), 7.0f);
            EXPECT_EQ (fromOffsets.back(), 7.0f);
        }
}

// A tap whose run wraps round a plain ring reads it through the scratch copy, in order.
TEST (ReverbRing, RunCopiesAWrappingRunInOrder)
{
    ReverbBlocks::Ring ring;
    ring.allocate (16);
    for (int i = 0; i < 16 + 12; ++i)
        ring.push (static_cast<float> (i));
    std::vector<float> scratch (8, -1.0f);
    // The last eight pushed: 20 ... 27, stored at positions 4 ... 11 (in one piece).
    const float* inPlace = ring.run (8, 0, scratch.data());
    EXPECT_NE (inPlace, scratch.data());
    // Eight samples 6 further back: 14 ... 21, stored at 14 ... 15 and 0 ... 5 (wrapping).
    const float* wrapped = ring.run (8, 6, scratch.data());
    ASSERT_EQ (wrapped, scratch.data());
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (inPlace[i], static_cast<float> (20 + i));
        EXPECT_EQ (wrapped[i], static_cast<float> (14 + i));
    }
}
