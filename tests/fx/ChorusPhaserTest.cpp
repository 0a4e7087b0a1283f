#include "dsp/fx/QORChorus.h"
#include "dsp/fx/QORPhaser.h"
#include "tests/fx/FxTestHelpers.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace
{
constexpr double fs = 48000.0;

void setChorus (QORChorus& chorus, float level, float rate, float delay, float depth)
{
    chorus.setParameter (QORChorus::levelPercent, level);
    chorus.setParameter (QORChorus::rateHz, rate);
    chorus.setParameter (QORChorus::delayPercent, delay);
    chorus.setParameter (QORChorus::depthPercent, depth);
}

void setPhaser (QORPhaser& phaser, float level, float rate, float feedback, float depth)
{
    phaser.setParameter (QORPhaser::levelPercent, level);
    phaser.setParameter (QORPhaser::rateHz, rate);
    phaser.setParameter (QORPhaser::feedback, feedback);
    phaser.setParameter (QORPhaser::depthPercent, depth);
}
} // namespace

TEST (QORChorus, LevelZeroReturnsTheInput)
{
    QORChorus chorus;
    chorus.prepare (makeSpec (fs));
    setChorus (chorus, 0.0f, 0.3f, 50.0f, 50.0f);
    const auto in = makeNoise (24000, 2, 5, 0.5f);
    const auto out = renderDsp (chorus, in, varyingBlocks());
    Buffer tailIn (2, 12000), tailOut (2, 12000);
    for (int c = 0; c < 2; ++c)
    {
        tailIn.copyFrom (c, 0, in, c, 12000, 12000);
        tailOut.copyFrom (c, 0, out, c, 12000, 12000);
    }
    EXPECT_LT (maxAbsDifference (tailIn, tailOut), 1.0e-6f);
}

TEST (QORChorus, SidesSweepTheDelayInOppositeDirections)
{
    // Depth 100 gives +-0.75: the delay swings 15 +- 7.5 ms, left up while right goes
    // down; their sum stays at twice the centre delay.
    QORChorus chorus;
    chorus.prepare (makeSpec (fs));
    setChorus (chorus, 100.0f, 1.0f, 0.0f, 100.0f);
    const int spacing = 2400, total = static_cast<int> (fs * 1.1);
    const auto out = renderDsp (chorus, fxtest::impulseTrain (total, spacing, 2, {0, 1}), blocksOf (256));

    const auto left = fxtest::echoDelays (out, 0, spacing, 0, 240, 1200);
    const auto right = fxtest::echoDelays (out, 1, spacing, 0, 240, 1200);
    ASSERT_EQ (left.size(), right.size());

    const auto [leftMin, leftMax] = std::minmax_element (left.begin(), left.end());
    EXPECT_NEAR (*leftMax / 48.0, 22.5, 0.3);
    EXPECT_NEAR (*leftMin / 48.0, 7.5, 0.3);
    // Each echo arrives when the swept delay has caught up with it: t = t0 + d(t).
    auto arrival = [] (double t0, double sign)
    {
        double t = t0 + 0.015;
        for (int k = 0; k < 20; ++k)
            t = t0 + 0.001 * (15.0 + sign * 7.5 * std::sin (juce::MathConstants<double>::twoPi * t));
        return (t - t0) * fs;
    };
    for (size_t i = 2; i < left.size(); ++i) // after the depth has settled
    {
        const double t0 = static_cast<double> (i) * spacing / fs;
        EXPECT_NEAR (left[i], arrival (t0, 1.0), 2.0) << "impulse " << i;
        EXPECT_NEAR (right[i], arrival (t0, -1.0), 2.0) << "impulse " << i;
    }
    // A quarter period in (0.25 s at 1 Hz) the left delay is long, the right short.
    EXPECT_GT (left[5], 1000);
    EXPECT_LT (right[5], 440);
}

TEST (QORChorus, DelayParameterSetsTheCentreDelay)
{
    for (auto [delay, expectedMs] : {std::pair{0.0f, 15.0f}, std::pair{100.0f, 40.0f}})
    {
        QORChorus chorus;
        chorus.prepare (makeSpec (fs));
        setChorus (chorus, 100.0f, 0.0f, delay, 50.0f); // rate 0: the LFO stays at its zero crossing
        const auto out = renderDsp (chorus, fxtest::impulseTrain (6000, 6000, 2, {0}));
        EXPECT_NEAR (argMaxAbs (out, 0, 100) / 48.0, expectedMs, 0.05) << delay;
        EXPECT_NEAR (chorus.leftChorus.getCentreDelay(), expectedMs, 1.0e-4f);
    }
}

TEST (QORChorus, FullLevelIsAllWetWithTwoDecibelsOfMakeup)
{
    QORChorus chorus;
    chorus.prepare (makeSpec (fs));
    setChorus (chorus, 100.0f, 0.0f, 0.0f, 0.0f);
    const auto out = renderDsp (chorus, fxtest::impulseTrain (4800, 4800, 2, {0}));
    // Wet = JUCE-style chorus at its own mix of 0.5: half the dry impulse at once, half delayed.
    const auto makeup = dbToGain (2.0);
    EXPECT_NEAR (out.getSample (0, 0), 0.5f * makeup, 1.0e-4f);
    EXPECT_NEAR (out.getSample (0, 720), 0.5f * makeup, 1.0e-3f);
}

TEST (QORChorus, MonoBlockAveragesTheTwoSides)
{
    QORChorus stereo, mono;
    for (auto* c : {&stereo, &mono})
    {
        c->prepare (makeSpec (fs));
        setChorus (*c, 100.0f, 1.0f, 30.0f, 80.0f);
    }
    Buffer in1 = makeNoise (9600, 1, 9, 0.5f);
    Buffer in2 (2, 9600);
    in2.copyFrom (0, 0, in1, 0, 0, 9600);
    in2.copyFrom (1, 0, in1, 0, 0, 9600);
    const auto outMono = renderDsp (mono, in1, varyingBlocks());
    const auto outStereo = renderDsp (stereo, in2, blocksOf (333));
    float worst = 0.0f;
    for (int i = 0; i < 9600; ++i)
        worst = std::max (worst, std::abs (outMono.getSample (0, i) -
                                           0.5f * (outStereo.getSample (0, i) + outStereo.getSample (1, i))));
    EXPECT_LT (worst, 1.0e-5f);
}

TEST (QORPhaser, NotchesSweepInOppositeDirectionsAroundTwoKilohertz)
{
    // Level 100 mixes the all-pass chain half and half with the dry signal, which
    // cancels fully where the six stages turn the phase by 540 degrees: at the stages'
    // corner frequency. Track that notch frame by frame on noise, for both sides.
    QORPhaser phaser;
    phaser.prepare (makeSpec (fs));
    setPhaser (phaser, 100.0f, 0.2f, 0.0f, 50.0f);
    const int total = static_cast<int> (fs * 5.2);
    const auto in = makeNoise (total, 2, 11, 0.5f);
    const auto out = renderDsp (phaser, in, blocksOf (256));

    // Depth 50 gives +-0.5, an LFO amplitude of 0.25 on the 20 Hz ... 20 kHz log scale
    // (ten octaves): the notch swings 2.5 octaves either side of 2 kHz, the left side
    // up while the right side goes down.
    const double octaves = 0.25 * std::log2 (1000.0);
    const int order = 12, hop = 2048;
    double left = 2000.0, right = 2000.0, highestLeft = 0.0, lowestLeft = 1.0e9;
    for (int start = 0; start + (1 << order) < total; start += hop)
    {
        left = fxtest::deepestNotchHz (fxtest::transferDb (in, out, 0, start, order), fs, left / 1.6, left * 1.6);
        right = fxtest::deepestNotchHz (fxtest::transferDb (in, out, 1, start, order), fs, right / 1.6, right * 1.6);
        const double t = (start + (1 << (order - 1))) / fs;
        const double expected = octaves * std::sin (juce::MathConstants<double>::twoPi * 0.2 * t);
        EXPECT_NEAR (std::log2 (left / 2000.0), expected, 0.3) << "t = " << t;
        EXPECT_NEAR (std::log2 (right / 2000.0), -expected, 0.3) << "t = " << t;
        highestLeft = std::max (highestLeft, left);
        lowestLeft = std::min (lowestLeft, left);
    }
    EXPECT_NEAR (std::log2 (highestLeft / 2000.0), octaves, 0.2);
    EXPECT_NEAR (std::log2 (lowestLeft / 2000.0), -octaves, 0.2);
}

TEST (QORPhaser, LevelSetsAMixOfAtMostOneHalf)
{
    QORPhaser phaser;
    phaser.prepare (makeSpec (fs));
    setPhaser (phaser, 100.0f, 0.5f, 0.0f, 0.0f);
    const auto unused = renderDsp (phaser, makeSilence (64));
    EXPECT_FLOAT_EQ (phaser.leftPhaser.getMix(), 0.5f);
    EXPECT_FLOAT_EQ (phaser.leftPhaser.getDepth(), 0.2f);
    EXPECT_FLOAT_EQ (phaser.rightPhaser.getDepth(), -0.2f);
}

TEST (QORPhaser, MonoBlockAveragesTheTwoSides)
{
    QORPhaser stereo, mono;
    for (auto* p : {&stereo, &mono})
    {
        p->prepare (makeSpec (fs));
        setPhaser (*p, 100.0f, 1.0f, 0.4f, 80.0f);
    }
    Buffer in1 = makeNoise (9600, 1, 9, 0.5f);
    Buffer in2 (2, 9600);
    in2.copyFrom (0, 0, in1, 0, 0, 9600);
    in2.copyFrom (1, 0, in1, 0, 0, 9600);
    const auto outMono = renderDsp (mono, in1, varyingBlocks());
    const auto outStereo = renderDsp (stereo, in2, blocksOf (333));
    float worst = 0.0f;
    for (int i = 0; i < 9600; ++i)
        worst = std::max (worst, std::abs (outMono.getSample (0, i) -
                                           0.5f * (outStereo.getSample (0, i) + outStereo.getSample (1, i))));
    EXPECT_LT (worst, 1.0e-5f);
}

TEST (ChorusAndPhaser, RunAtEveryRateAndBlockPattern)
{
    for (double rate : {44100.0, 96000.0, 192000.0})
    {
        QORChorus chorus;
        QORPhaser phaser;
        chorus.prepare (makeSpec (rate));
        phaser.prepare (makeSpec (rate));
        setChorus (chorus, 100.0f, 1.5f, 100.0f, 100.0f);
        setPhaser (phaser, 100.0f, 2.0f, 0.5f, 100.0f);
        const auto in = makeNoise (static_cast<int> (rate * 0.2), 2, 4, 0.5f);
        EXPECT_TRUE (allFinite (renderDsp (chorus, in, varyingBlocks()))) << rate;
        EXPECT_TRUE (allFinite (renderDsp (phaser, in, varyingBlocks()))) << rate;
    }
}
