#include "dsp/core/Delay.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace
{
struct DelayCase
{
    double sampleRate;
    double delaySeconds;
    int maxBlock;
    int expectedSamples;
};

class DelayTimes : public ::testing::TestWithParam<DelayCase>
{
};

// Runs noise through a delay and checks that every sample comes out exactly
// `expected` samples later, with silence before.
void expectExactDelay (Delay& delay, const BlockPattern& pattern, int expected)
{
    const auto input = makeNoise (20000, 2, 7);
    const auto output = renderDsp (delay, input, pattern);

    for (int ch = 0; ch < 2; ++ch)
    {
        const auto* in = input.getReadPointer (ch);
        const auto* out = output.getReadPointer (ch);
        int mismatches = 0;
        for (int i = 0; i < input.getNumSamples(); ++i)
        {
            const auto expectedSample = i >= expected ? in[i - expected] : 0.0f;
            mismatches += out[i] != expectedSample ? 1 : 0;
        }
        EXPECT_EQ (mismatches, 0) << "channel " << ch;
    }
}
} // namespace

TEST_P (DelayTimes, DelaysByExactlyTheWholeNumberOfSamples)
{
    const auto& c = GetParam();
    Delay delay;
    delay.delayTime = c.delaySeconds;
    delay.prepare (makeSpec (c.sampleRate, c.maxBlock));
    EXPECT_EQ (delay.delaySamples, c.expectedSamples);

    expectExactDelay (delay, varyingBlocks(), c.expectedSamples);
}

INSTANTIATE_TEST_SUITE_P (Delay, DelayTimes,
                          ::testing::Values (DelayCase{48000.0, 0.005, 4096, 240}, DelayCase{44100.0, 0.005, 4096, 220},
                                             DelayCase{192000.0, 0.005, 4096, 960}, DelayCase{48000.0, 0.0, 4096, 0},
                                             // shorter than most blocks, so reads overlap the fresh write
                                             DelayCase{48000.0, 3.0 / 48000.0, 4096, 3},
                                             // a ring shorter than many blocks of the pattern: blocks
                                             // above the prepared size are taken in pieces
                                             DelayCase{48000.0, 0.001, 64, 48}));

TEST (Delay, EverySingleSampleBlockAndRingWrapKeepsTheSequence)
{
    Delay delay;
    delay.delayTime = 0.0003; // 14 samples at 48 kHz
    delay.prepare (makeSpec (48000.0, 5));
    expectExactDelay (delay, {1, 5, 2, 3, 5, 4}, 14);
}

TEST (Delay, BypassLeavesTheBlockUnchanged)
{
    Delay delay;
    delay.delayTime = 0.005;
    delay.prepare (makeSpec (48000.0, 512));
    delay.bypassed = true;

    const auto input = makeNoise (4000, 2, 3);
    const auto output = renderDsp (delay, input, varyingBlocks());
    EXPECT_EQ (maxAbsDifference (input, output), 0.0f);
}

TEST (Delay, OnlyPreparedChannelsAreDelayed)
{
    Delay delay;
    delay.delayTime = 0.001;
    delay.prepare (makeSpec (48000.0, 512, 1));

    const auto input = makeImpulse (1000, 10, 2);
    const auto output = renderDsp (delay, input);
    EXPECT_EQ (measureLatency (output, 0, 10), 48);
    EXPECT_EQ (argMaxAbs (output, 1), 10); // second channel untouched
}
