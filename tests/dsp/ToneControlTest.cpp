/*
 * Checks a tilt equaliser that raises the highs and lowers the lows by the same number of
 * decibels, or the reverse for a negative tone. The tone is a plain field written after prepare()
 * and picked up by the next block. Gain tests measure sines against their input level, while the
 * state tests compare whole renders sample by sample. The remaining cases push the tone past its
 * range and feed in non-finite samples.
 */
#include "dsp/eq/ToneControl.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace testsupport;

namespace
{
// Both callbacks share one ToneControl by reference: the first prepares it and sets the tone, the
// second filters the measured blocks. The tone is written after prepare(), so the result also
// depends on process() picking it up.
double toneGainDb (double sampleRate, float toneDb, double frequency)
{
    ToneControl tone;
    return measureGainAtDb (
        [&]
        {
            tone.prepare (makeSpec (sampleRate));
            tone.tone = toneDb;
        },
        [&] (juce::dsp::AudioBlock<float>& block) { tone.process (juce::dsp::ProcessContextReplacing<float> (block)); },
        sampleRate, frequency, 0.25f, 0.5);
}
} // namespace

TEST (ToneControl, ZeroTonePassesTheSignalUnchanged)
{
    ToneControl tone;
    tone.prepare (makeSpec (48000.0));
    const auto input = makeNoise (6000, 2, 5);
    const auto output = renderDsp (tone, input, varyingBlocks());
    // No tolerance is allowed: at 0 dB the filters may not even change the rounding of a sample.
    EXPECT_EQ (maxAbsDifference (input, output), 0.0f);
}

TEST (ToneControl, ExtremesTiltHighsAndLowsInOppositeDirections)
{
    // The plateaus lie a decade away from the shelf frequencies (200 Hz and 2 kHz);
    // the two shelves meet halfway, where the tilt passes through 0 dB.
    for (const double rate : {44100.0, 48000.0, 96000.0, 192000.0})
    {
        for (const float toneDb : {-2.0f, 2.0f})
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, tone " << toneDb);
            // A tone of +2 should give -2 dB at 20 Hz and +2 dB at 20 kHz, and a tone of -2 the
            // mirror image.
            EXPECT_NEAR (toneGainDb (rate, toneDb, 20.0), -toneDb, 0.1);
            EXPECT_NEAR (toneGainDb (rate, toneDb, 20000.0), toneDb, 0.1);
            // 632 Hz is the geometric middle of the two shelves, sqrt (200 x 2000), where the cut
            // of one cancels the boost of the other.
            EXPECT_NEAR (toneGainDb (rate, toneDb, 632.0), 0.0, 0.1);
            // each shelf gives half its gain at its own frequency
            EXPECT_NEAR (toneGainDb (rate, toneDb, 2000.0), toneDb / 2, 0.15);
            EXPECT_NEAR (toneGainDb (rate, toneDb, 200.0), -toneDb / 2, 0.15);
        }
    }
}

TEST (ToneControl, ToneChangeTakesEffectAtTheNextBlockWithoutReset)
{
    ToneControl tone;
    tone.prepare (makeSpec (48000.0));
    // 10 kHz lies well above the 2 kHz shelf, so nearly the whole tone value shows up as gain.
    const auto input = makeSine (48000.0, 10000.0, 48000, 0.25f);
    tone.tone = 2.0f;
    auto first = renderDsp (tone, input);
    EXPECT_NEAR (toneLevelDb (first, 0, 48000.0, 10000.0, 24000) - toneLevelDb (input, 0, 48000.0, 10000.0, 24000), 2.0,
                 0.1);
    // The tone swings by 4 dB between two renders with no prepare() or reset in between. The
    // second check reads the right channel, so both sides are covered.
    tone.tone = -2.0f;
    auto second = renderDsp (tone, input);
    EXPECT_NEAR (toneLevelDb (second, 1, 48000.0, 10000.0, 24000) - toneLevelDb (input, 1, 48000.0, 10000.0, 24000),
                 -2.0, 0.1);
}

TEST (ToneControl, MonoBlockLeavesTheSecondChannelStateAlone)
{
    const auto a = makeNoise (3000, 2, 11);
    const auto b = makeNoise (3000, 2, 12);
    const auto monoPart = makeNoise (700, 1, 13);

    ToneControl reference;
    reference.prepare (makeSpec (48000.0));
    reference.tone = 2.0f;
    // The reference hears the same two stereo parts without the mono one. Equal seeds make the
    // inputs identical, so a difference can only come from filter state.
    renderDsp (reference, a);
    const auto expected = renderDsp (reference, b);

    ToneControl tone;
    tone.prepare (makeSpec (48000.0));
    tone.tone = 2.0f;
    renderDsp (tone, a);
    // This block has no second channel, so the right filter must still hold the state it had at
    // the end of the first part.
    renderDsp (tone, monoPart);
    const auto actual = renderDsp (tone, b);

    // Only the right channel is compared, because the mono part rightly moves the left filter's
    // state on.
    juce::AudioBuffer<float> expectedRight (1, b.getNumSamples()), actualRight (1, b.getNumSamples());
    expectedRight.copyFrom (0, 0, expected, 1, 0, b.getNumSamples());
    actualRight.copyFrom (0, 0, actual, 1, 0, b.getNumSamples());
    EXPECT_EQ (maxAbsDifference (expectedRight, actualRight), 0.0f);
}

TEST (ToneControl, StaysFiniteAtAndBeyondRangeLimits)
{
    // 500 dB is a linear gain of 10^(500/20) = 10^25, whose square no longer fits a float, so
    // these values probe overflow in the filter arithmetic.
    for (const float toneDb : {-2.0f, 2.0f, -100.0f, 100.0f, -500.0f, 500.0f})
    {
        ToneControl tone;
        tone.prepare (makeSpec (44100.0));
        tone.tone = toneDb;
        EXPECT_TRUE (allFinite (renderDsp (tone, makeNoise (8000, 2, 2), varyingBlocks()))) << toneDb;
        // Silence on the same instance shows whether the state left by the noise is finite too.
        EXPECT_TRUE (allFinite (renderDsp (tone, makeSilence (2000)))) << toneDb;
    }
}

TEST (ToneControl, RecoversFromNonFiniteInputWithinOneBlock)
{
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        ToneControl tone;
        tone.prepare (makeSpec (48000.0));
        tone.tone = 1.5f;

        auto poisoned = makeNoise (512, 2, 4);
        poisoned.setSample (0, 100, bad);
        poisoned.setSample (1, 200, bad);
        // This output is not checked, as the bad samples may pass through it. What counts is the
        // state they leave: a recursive filter feeds its output back, so one NaN would otherwise
        // last forever.
        renderDsp (tone, poisoned);

        const auto after = renderDsp (tone, makeNoise (2048, 2, 5), blocksOf (256));
        EXPECT_TRUE (allFinite (after));
    }
}
