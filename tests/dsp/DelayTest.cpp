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

// A line kept warm by push must hold what processing the same blocks would have left in
// it: once processing takes over, the audio comes out exactly delayed, across ring wraps
// and blocks longer than prepared.
TEST (Delay, PushFillsTheRingAsProcessingWould)
{
    Delay warm, reference;
    for (auto* d : {&warm, &reference})
    {
        d->delayTime = 0.005;
        d->prepare (makeSpec (48000.0, 64));
    }
    const int delaySamples = warm.delaySamples;
    ASSERT_EQ (delaySamples, 240);

    const auto input = makeNoise (20000, 2, 11);
    auto warmOut = input, referenceOut = input;
    const int sizes[] = {64, 1, 17, 200, 63, 64, 5, 130};
    int checked = 0;
    for (int start = 0, k = 0; start < input.getNumSamples(); ++k)
    {
        const int n = std::min (sizes[k % 8], input.getNumSamples() - start);
        juce::dsp::AudioBlock<float> w (warmOut.getArrayOfWritePointers(), 2, (size_t) start, (size_t) n);
        juce::dsp::AudioBlock<float> r (referenceOut.getArrayOfWritePointers(), 2, (size_t) start, (size_t) n);
        reference.process (juce::dsp::ProcessContextReplacing<float> (r));
        if ((k / 10) % 2 == 0)
            warm.push (w);
        else
        {
            warm.process (juce::dsp::ProcessContextReplacing<float> (w));
            for (int c = 0; c < 2; ++c)
                for (int i = start; i < start + n; ++i)
                    ASSERT_EQ (warmOut.getSample (c, i), referenceOut.getSample (c, i)) << c << ", " << i;
            checked += n;
        }
        start += n;
    }
    EXPECT_GT (checked, 5000);
}
