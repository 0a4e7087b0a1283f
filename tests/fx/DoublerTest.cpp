/*
 * Measures the doubler's two delayed voices by sending in impulses and reading the position and
 * sum of the echoes: voice A lies 12 ms and voice B 31 ms behind the input, plus a slowly swept
 * delay. Noise renders cover the unchanged signal at level 0 and finite output at several sample
 * rates. The tests share a fixture whose prepare() sets a known starting point, so a test calls it
 * first and then changes the parameter it is about.
 */
#include "dsp/fx/Doubler.h"
#include "tests/fx/FxTestHelpers.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace
{
struct DoublerFixture : ::testing::Test
{
    static constexpr double fs = 48000.0;
    Doubler doubler;

    // Restores full level, full width and zero variation each time, so calling it inside a loop
    // also undoes what the previous pass had set.
    void prepare (double rate = fs, int maxBlock = 4096)
    {
        doubler.prepare (makeSpec (rate, maxBlock));
        doubler.setParameter (Doubler::levelPercent, 100.0f);
        doubler.setParameter (Doubler::widthPercent, 100.0f);
        doubler.setParameter (Doubler::variationPercent, 0.0f);
    }
};
} // namespace

TEST_F (DoublerFixture, LevelZeroLeavesTheVoiceUntouched)
{
    prepare();
    doubler.setParameter (Doubler::levelPercent, 0.0f);
    for (int channels : {1, 2})
    {
        const auto in = makeNoise (20000, channels, 3, 0.5f);
        const auto out = renderDsp (doubler, in, varyingBlocks());
        EXPECT_EQ (maxAbsDifference (in, out), 0.0f) << channels << " channel(s)";
    }
}

TEST_F (DoublerFixture, FullWidthKeepsVoiceALeftAndVoiceBRight)
{
    prepare();
    const int spacing = 4800;
    // Voice A: 12 ms plus the chorus's 1 ms centre delay (its sweep starts at zero).
    auto left = renderDsp (doubler, fxtest::impulseTrain (spacing, spacing, 2, {0}, 0));
    // At 48 kHz, 12 ms is 576 samples and 1 ms is 48.
    EXPECT_NEAR (argMaxAbs (left, 0, 10), 576 + 48 + 3, 4);
    EXPECT_LT (peak (left, 1), 1.0e-6f);
    EXPECT_NEAR (fxtest::sum (left, 0, 10, 1000), 1.0 / 1.2, 0.02);

    // The same instance renders twice, so the second impulse must not meet remains of the first.
    doubler.reset();
    auto right = renderDsp (doubler, fxtest::impulseTrain (spacing, spacing, 2, {1}, 0));
    EXPECT_NEAR (argMaxAbs (right, 1, 10), 1488 + 48 + 6, 5);
    EXPECT_LT (peak (right, 0), 1.0e-6f);
}

TEST_F (DoublerFixture, ZeroWidthSendsHalfOfEachVoiceToBothSides)
{
    prepare();
    doubler.setParameter (Doubler::widthPercent, 0.0f);
    auto out = renderDsp (doubler, fxtest::impulseTrain (4800, 4800, 2, {0}, 0));
    EXPECT_NEAR (fxtest::sum (out, 0, 10, 1000), 0.5, 0.01);
    EXPECT_NEAR (fxtest::sum (out, 1, 10, 1000), 0.5, 0.01);
    EXPECT_NEAR (fxtest::sum (out, 0, 1000, 1000), 0.0, 1.0e-6) << "voice B carries nothing: no input on the right";
}

TEST_F (DoublerFixture, MonoInputAddsOnlyThe31msVoice)
{
    prepare();
    auto out = renderDsp (doubler, fxtest::impulseTrain (4800, 4800, 1, {0}, 0), varyingBlocks());
    EXPECT_NEAR (argMaxAbs (out, 0, 10), 1488 + 48 + 6, 5);
    EXPECT_NEAR (fxtest::sum (out, 0, 10, 4000), 1.0, 0.02);
    // Voice A would arrive near sample 627, inside this window, while voice B's echo near 1542
    // lies beyond it.
    EXPECT_LT (peak (out, 0, 10, 1400), 1.0e-6f) << "voice A must not be heard in mono";
}

TEST_F (DoublerFixture, VariationSetsTheWobbleDepthAtAFixedSlowRate)
{
    // Impulses every 50 ms over one LFO period (5 s at 0.2 Hz); the echo of voice B moves
    // between 1 ms and 1 + 10 x depth ms beyond its fixed 31 ms.
    struct Case
    {
        float variation, expectedMaxMs;
    };
    // By the formula above, 4 ms stands for a depth of 0.3 and 11 ms for a depth of 1, so the echo
    // still moves at variation 0.
    for (auto c : {Case{0.0f, 4.0f}, Case{100.0f, 11.0f}})
    {
        prepare();
        doubler.setParameter (Doubler::variationPercent, c.variation);
        const int spacing = 2400, total = static_cast<int> (fs * 5.2);
        auto out = renderDsp (doubler, fxtest::impulseTrain (total, spacing, 2, {1}, 0), blocksOf (480));
        // The search ends 2188 samples after an impulse, before the next one at 2400, yet leaves
        // room for the longest sweep of 528 samples past 1488.
        const auto delays = fxtest::echoDelays (out, 1, spacing, 0, 1488 + 24, 1488 + 700);

        const auto maxIt = std::max_element (delays.begin(), delays.end());
        const double maxMs = (*maxIt - 1488) / 48.0;
        EXPECT_NEAR (maxMs, c.expectedMaxMs, 0.1) << "variation " << c.variation;
        // The sweep peaks a quarter period (1.25 s) after the start: rate 0.2 Hz. The
        // impulse that meets the peak left the input 32 ms earlier.
        double weighted = 0.0, count = 0.0;
        // The sweep is flat near its top, so several impulses come within 2 samples of the
        // maximum. Averaging their indices finds the middle of that plateau, and index x 2400 /
        // 48000 turns it into seconds: about 24.4 for 1.218 s.
        for (size_t i = 0; i < delays.size(); ++i)
            if (delays[i] >= *maxIt - 2 && i < delays.size() / 2)
            {
                weighted += static_cast<double> (i);
                count += 1.0;
            }
        EXPECT_NEAR (weighted / count * spacing / fs, 1.25 - 0.032, 0.03) << "variation " << c.variation;
        EXPECT_FLOAT_EQ (doubler.voiceAChorus.getRate(), 0.2f);
    }
}

TEST_F (DoublerFixture, RunsAtEveryRateAndBlockPattern)
{
    for (double rate : {44100.0, 48000.0, 88200.0, 96000.0, 192000.0})
    {
        prepare (rate, 4096);
        const auto out = renderDsp (doubler, makeNoise (static_cast<int> (rate * 0.2), 2, 4, 0.5f), varyingBlocks());
        EXPECT_TRUE (allFinite (out)) << rate;
        // The delay is kept as a fraction, not rounded: 44100 Hz gives 1367.1 samples.
        EXPECT_FLOAT_EQ (doubler.voiceBDelaySamples, static_cast<float> (rate) * 0.031f);
    }
}

TEST_F (DoublerFixture, SampleRateBelowOneHertzKeepsTheDelayTimes)
{
    prepare (44100.0);
    // The rate of 0.5 Hz must leave the earlier delay of 529.2 samples in place; computed from the
    // new rate it would be 0.006.
    doubler.prepare (makeSpec (0.5));
    EXPECT_FLOAT_EQ (doubler.voiceADelaySamples, 44100.0f * 0.012f);
}
