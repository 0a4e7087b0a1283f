#include "dsp/core/DryWetBlend.h"
#include "dsp/core/MeterLevel.h"
#include "dsp/core/SteadyGain.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace testsupport;

namespace
{
constexpr double fs = 48000.0;

void expectSameSamples (const Buffer& a, const Buffer& b)
{
    ASSERT_EQ (a.getNumSamples(), b.getNumSamples());
    for (int c = 0; c < a.getNumChannels(); ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            ASSERT_EQ (a.getSample (c, i), b.getSample (c, i)) << "channel " << c << ", sample " << i;
}

// The wet proportion a block starts with: steady, ramping, fully wet for a while, fully dry.
float proportionAt (int block)
{
    const float steps[] = {1.0f, 1.0f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f, 0.0f, 0.25f, 1.0f};
    return steps[(block / 40) % 11];
}
} // namespace

// The blend stands in for JUCE's mixer, also where the dry signal needs no delay of its own:
// fully wet, ramping or mixed, every sample must come out as the mixer gives it.
TEST (DryWetBlend, MatchesJuceLinearMixerSampleForSample)
{
    juce::dsp::DryWetMixer<float> reference (0);
    reference.setMixingRule (juce::dsp::DryWetMixingRule::linear);
    reference.prepare (makeSpec (fs, 512));
    DryWetBlend blend;
    blend.prepare (fs, 2, 512, 0);

    const auto input = makeNoise (3 * 48000, 2, 4, 0.5f);
    const auto wetProcess = [] (juce::dsp::AudioBlock<float>& block)
    {
        for (size_t c = 0; c < block.getNumChannels(); ++c)
            for (size_t i = 0; i < block.getNumSamples(); ++i)
                block.getChannelPointer (c)[i] = std::tanh (3.0f * block.getChannelPointer (c)[i]);
    };

    // Both mixers in prepared-size pieces, a new proportion at the start of each block.
    const auto render = [&] (auto&& setProportion, auto&& beforeWet, auto&& afterWet)
    {
        int block = 0;
        return renderInBlocks (input, varyingBlocks(),
                               [&] (juce::dsp::AudioBlock<float>& whole)
                               {
                                   setProportion (proportionAt (block++));
                                   for (size_t start = 0; start < whole.getNumSamples(); start += 512)
                                   {
                                       auto piece = whole.getSubBlock (
                                           start, std::min<size_t> (512, whole.getNumSamples() - start));
                                       beforeWet (piece);
                                       wetProcess (piece);
                                       afterWet (piece);
                                   }
                               });
    };
    using Block = juce::dsp::AudioBlock<float>;
    const auto expected =
        render ([&] (float p) { reference.setWetMixProportion (p); }, [&] (Block& b) { reference.pushDrySamples (b); },
                [&] (Block& b) { reference.mixWetSamples (b); });
    const auto blended =
        render ([&] (float p) { blend.setWetMixProportion (p); }, [&] (Block& b) { blend.pushDrySamples (b); },
                [&] (Block& b) { blend.mixWetSamples (b); });
    expectSameSamples (blended, expected);
}

// Ramping, resting at unity, resting elsewhere and bypassed: the gain's output is JUCE's.
TEST (SteadyGain, MatchesJuceGainWhetherRampingOrSteady)
{
    juce::dsp::Gain<float> reference;
    SteadyGain steady;
    for (auto* g : {static_cast<juce::dsp::Gain<float>*> (&reference), static_cast<juce::dsp::Gain<float>*> (&steady)})
    {
        g->setRampDurationSeconds (0.01);
        g->setGainDecibels (0.0f);
        g->prepare (makeSpec (fs, 512));
    }
    const float targetsDb[] = {0.0f, 0.0f, -6.0f, -6.0f, -6.0f, 0.0f, 0.0f, 12.0f, 12.0f, 0.0f};
    const auto input = makeNoise (2 * 48000, 2, 6, 0.5f);
    const auto render = [&] (auto& gain)
    {
        int block = 0;
        return renderInBlocks (input, varyingBlocks(),
                               [&] (juce::dsp::AudioBlock<float>& b)
                               {
                                   gain.setGainDecibels (targetsDb[(block / 30) % 10]);
                                   juce::dsp::ProcessContextReplacing<float> context (b);
                                   context.isBypassed = block % 97 == 5;
                                   ++block;
                                   gain.process (context);
                               });
    };
    const auto expected = render (reference);
    const auto actual = render (steady);
    expectSameSamples (actual, expected);
}

TEST (MeterReading, PeaksReadAsDecibelsAndLevelsGivenInDecibelsReadBackExactly)
{
    MeterReading reading (-60.0f);
    EXPECT_EQ (reading.load(), -60.0f);

    struct Case
    {
        float peak, expectedDb;
    };
    const Case cases[] = {{1.0f, 0.0f},
                          {0.5f, 20.0f * std::log10 (0.5f)},
                          {2.0f, 20.0f * std::log10 (2.0f)},
                          {1.0e-7f, -100.0f},
                          {0.0f, -100.0f},
                          {std::numeric_limits<float>::infinity(), -100.0f},
                          {std::numeric_limits<float>::quiet_NaN(), -100.0f}};
    for (const auto& c : cases)
    {
        reading.storePeak (c.peak);
        EXPECT_EQ (reading.load(), c.expectedDb) << c.peak;
        EXPECT_EQ (reading.load(), MeterLevel::toDb (c.peak)) << c.peak;
    }

    reading = -7.25f;
    EXPECT_EQ (reading.load(), -7.25f);
    reading = 3.0f; // above full scale stays what it was given
    EXPECT_EQ (reading.load(), 3.0f);
}

// The meters' peak is the largest magnitude whatever the length and alignment of the run,
// and a NaN never hides the peak around it.
TEST (MeterLevel, PeakIsTheLargestMagnitudeOfAnyRun)
{
    std::vector<float> samples (70);
    juce::Random random (3);
    for (auto& s : samples)
        s = random.nextFloat() - 0.5f;
    samples[41] = -0.93f;
    samples[5] = std::numeric_limits<float>::quiet_NaN();
    for (int start = 0; start < 4; ++start)
        for (int length = 0; length + start <= 70; ++length)
        {
            float expected = 0.0f;
            for (int i = start; i < start + length; ++i)
                if (! std::isnan (samples[(size_t) i]))
                    expected = std::max (expected, std::abs (samples[(size_t) i]));
            ASSERT_EQ (MeterLevel::peak (samples.data() + start, length), expected) << start << ", " << length;
        }
}

// Multiplying and metering in one pass gives the plain products and their peak, for every
// length and with a NaN gain passed over as peak() passes over a NaN sample.
TEST (MeterLevel, MultiplyAndPeakEqualsMultiplyThenPeak)
{
    juce::Random random (6);
    for (int length = 0; length <= 37; ++length)
    {
        std::vector<float> x (static_cast<size_t> (length)), gains (static_cast<size_t> (length));
        for (int i = 0; i < length; ++i)
        {
            x[(size_t) i] = 2.0f * random.nextFloat() - 1.0f;
            gains[(size_t) i] = random.nextFloat();
        }
        if (length > 6)
            gains[6] = std::numeric_limits<float>::quiet_NaN();

        auto expected = x;
        for (int i = 0; i < length; ++i)
            expected[(size_t) i] *= gains[(size_t) i];
        const auto peak = MeterLevel::peak (expected.data(), length);

        EXPECT_EQ (MeterLevel::multiplyAndPeak (x.data(), gains.data(), length), peak) << length;
        for (int i = 0; i < length; ++i)
            if (i == 6 && length > 6)
                EXPECT_TRUE (std::isnan (x[(size_t) i]));
            else
                EXPECT_EQ (x[(size_t) i], expected[(size_t) i]) << length << ", " << i;
    }
}
