#include "dsp/pitch/PitchShifter.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace testsupport;

namespace
{
Buffer renderShifter (PitchShifter& shifter, const Buffer& input, const BlockPattern& pattern, float ratio)
{
    return renderInBlocks (input, pattern,
                           [&] (juce::dsp::AudioBlock<float>& block)
                           {
                               shifter.setPitchRatio (ratio);
                               juce::dsp::ProcessContextReplacing<float> context (block);
                               shifter.process (context);
                           });
}
} // namespace

struct ShiftCase
{
    double semitones;
    double sampleRate;
    int block;
};

class PitchShifterFrequency : public ::testing::TestWithParam<ShiftCase>
{
};

TEST_P (PitchShifterFrequency, ToneComesOutAtTheShiftedFrequency)
{
    const auto [semitones, sampleRate, blockSize] = GetParam();
    PitchShifter shifter;
    shifter.prepare (makeSpec (sampleRate, 4096, 1));

    const auto n = static_cast<int> (sampleRate * 1.5);
    const auto input = makeSine (sampleRate, 220.0, n, 0.5f, 1);
    const auto ratio = static_cast<float> (std::pow (2.0, semitones / 12.0));
    const auto output = renderShifter (shifter, input, blocksOf (blockSize), ratio);

    const int order = sampleRate > 100000.0 ? 17 : 15;
    const auto measured = peakFrequency (output, 0, sampleRate, n - (1 << order), order, 50.0, 2000.0);
    const auto expected = 220.0 * std::pow (2.0, semitones / 12.0);
    EXPECT_NEAR (cents (measured, expected), 0.0, 5.0) << "measured " << measured << " Hz";
    EXPECT_EQ (shifter.getUnderrunSamples(), 0);
    EXPECT_TRUE (allFinite (output));
}

INSTANTIATE_TEST_SUITE_P (Shifts, PitchShifterFrequency,
                          ::testing::Values (ShiftCase{3, 48000, 512}, ShiftCase{4, 48000, 512},
                                             ShiftCase{7, 48000, 512}, ShiftCase{-12, 48000, 512},
                                             ShiftCase{4, 44100, 1}, ShiftCase{7, 96000, 4096},
                                             ShiftCase{-12, 192000, 333}, ShiftCase{3, 44100, 64}));

TEST (PitchShifter, MeasuredLatencyEqualsReportedLatency)
{
    // Below about 24 kHz the stretcher runs at 2 or 4 times the rate, above 96 kHz at a
    // half, a quarter or an eighth of it, between resamplers whose delay is counted in the
    // latency.
    for (const double sampleRate : {8000.0, 11025.0, 16000.0, 22050.0, 24000.0, 44100.0, 48000.0, 96000.0, 176400.0,
                                    192000.0, 384000.0, 768000.0})
    {
        for (const auto& pattern : {blocksOf (1), blocksOf (512), blocksOf (4096), varyingBlocks()})
        {
            PitchShifter shifter;
            shifter.prepare (makeSpec (sampleRate, 4096, 1));
            const auto latency = shifter.getLatencySamples();
            ASSERT_GT (latency, 0);

            // A click after the wet fade-in: its peak marks the voice's delay.
            const int clickAt = static_cast<int> (sampleRate * 0.3);
            const auto input = makeImpulse (clickAt + 2 * latency + 8192, clickAt, 1, 0.8f);
            const auto output = renderShifter (shifter, input, pattern, 1.0f);

            EXPECT_NEAR (measureLatency (output, 0, clickAt), latency, 2)
                << "at " << sampleRate << " Hz, first block " << pattern.front();
        }
    }
}

TEST (PitchShifter, ShiftedBurstLagsByTheReportedLatency)
{
    // The energy centre of a smooth tone burst marks its timing independently of how
    // the stretcher smears it over its window. Unshifted it lands on the reported
    // latency exactly; shifted, the stretcher's window maps content a little earlier
    // (stretching) or later (compressing): about -8 ms at +10 and +13 ms at -12
    // semitones, whatever the sample rate.
    const double sampleRate = 48000.0;
    const int centre = 36000;
    const double sigma = 0.02 * sampleRate;
    Buffer input (1, 72000);
    for (int i = 0; i < input.getNumSamples(); ++i)
    {
        const auto envelope = std::exp (-0.5 * std::pow ((i - centre) / sigma, 2.0));
        input.setSample (
            0, i,
            static_cast<float> (0.5 * envelope *
                                std::sin (2.0 * juce::MathConstants<double>::pi * 220.0 * i / sampleRate)));
    }

    for (const double semitones : {-12.0, -9.0, -8.0, -5.0, 0.0, 3.0, 4.0, 7.0, 9.0, 10.0})
    {
        PitchShifter shifter;
        shifter.prepare (makeSpec (sampleRate, 512, 1));
        const auto ratio = static_cast<float> (std::pow (2.0, semitones / 12.0));
        const auto output = renderShifter (shifter, input, blocksOf (512), ratio);

        double weighted = 0.0, energy = 0.0;
        for (int i = centre - 12000; i < input.getNumSamples(); ++i)
        {
            const auto e = static_cast<double> (output.getSample (0, i)) * output.getSample (0, i);
            weighted += e * i;
            energy += e;
        }
        ASSERT_GT (energy, 0.0);
        const auto lagMs = (weighted / energy - centre - shifter.getLatencySamples()) * 1000.0 / sampleRate;
        EXPECT_NEAR (lagMs, 0.0, semitones == 0.0 ? 0.1 : 15.0) << semitones << " semitones";
    }
}

TEST (PitchShifter, ChangingPitchKeepsTheLatencyAndNeverAllocates)
{
    // A new shift every few blocks across the whole harmony range (-9 to +10 semitones,
    // gliding like the voices do) makes the stretcher's output count drift; the
    // steering must keep the reader fed, and nothing may allocate on the way.
    for (const double sampleRate : {44100.0, 192000.0})
    {
        PitchShifter shifter;
        shifter.prepare (makeSpec (sampleRate, 4096, 1));
        const auto input = makeSine (sampleRate, 180.0, static_cast<int> (sampleRate * 8), 0.5f, 1);

        int blockIndex = 0;
        float semitones = 0.0f;
        const auto output = renderInBlocks (input, varyingBlocks(),
                                            [&] (juce::dsp::AudioBlock<float>& block)
                                            {
                                                const auto target =
                                                    static_cast<float> ((blockIndex++ / 5 * 7) % 20 - 9);
                                                semitones += 0.5f * (target - semitones);
                                                shifter.setPitchRatio (std::pow (2.0f, semitones / 12.0f));
                                                juce::dsp::ProcessContextReplacing<float> context (block);
                                                shifter.process (context);
                                            });
        EXPECT_EQ (shifter.getUnderrunSamples(), 0) << sampleRate;
        EXPECT_TRUE (allFinite (output));

        // After all that, an unshifted click still comes out at the reported latency
        // (within the steering band of 2 ms).
        const auto clickAt = static_cast<int> (sampleRate / 2);
        const auto click = makeImpulse (clickAt + static_cast<int> (sampleRate / 2), clickAt, 1, 0.8f);
        const auto clickOut = renderShifter (shifter, click, blocksOf (256), 1.0f);
        EXPECT_NEAR (measureLatency (clickOut, 0, clickAt), shifter.getLatencySamples(), 0.002 * sampleRate)
            << sampleRate;
    }
}

TEST (PitchShifter, NeverAllocatesAtTheExtremeTimeRatiosAtAnyRateAndBlockSize)
{
    // prepare() takes the stretcher through the extremes so that process() never grows
    // it: an octave up with the steering running the stretcher 10 % fast (time ratio
    // 2.2, its largest output per chunk), an octave down 10 % slow (0.45), the
    // harmony's 11 semitones either way and free steering in between, one after the
    // other, in single samples, the largest blocks and a varying mix. renderInBlocks
    // fails the test on any allocation or lock inside process(). At the host's rate
    // below about 24 kHz Rubber Band would change its FFT size with the time ratio (at
    // about 0.75, and at 8 and 11.025 kHz also at 1) and allocate its onset detector
    // anew each time; there the shifter runs it at 2 or 4 times the rate.
    struct Step
    {
        float ratio;
        float steering; // 0: the shifter's own
    };
    const auto eleven = std::pow (2.0f, 11.0f / 12.0f);
    const Step steps[]{{2.0f, 1.1f}, {0.5f, 0.9f}, {2.0f, 0.0f}, {eleven, 1.1f}, {1.0f / eleven, 0.9f},
                       {0.5f, 0.0f}, {2.0f, 0.9f}, {0.5f, 1.1f}, {1.0f, 0.0f}};
    struct Pattern
    {
        BlockPattern blocks;
        double stepSeconds;
    };
    const Pattern patterns[]{{blocksOf (1), 0.05}, {blocksOf (8192), 0.25}, {varyingBlocks(), 0.15}};
    for (const double sampleRate :
         {8000.0, 11025.0, 16000.0, 22050.0, 24000.0, 32000.0, 44100.0, 48000.0, 96000.0, 192000.0, 384000.0})
    {
        for (const auto& [blocks, stepSeconds] : patterns)
        {
            SCOPED_TRACE (juce::String (sampleRate) + " Hz, first block " + juce::String (blocks.front()));
            PitchShifter shifter;
            shifter.prepare (makeSpec (sampleRate, 8192, 1));
            const auto stepLength = static_cast<int> (sampleRate * stepSeconds);
            const auto length = stepLength * static_cast<int> (std::size (steps));
            const auto input = makeSine (sampleRate, 180.0, length, 0.5f, 1);
            int position = 0;
            const auto output = renderInBlocks (
                input, blocks,
                [&] (juce::dsp::AudioBlock<float>& block)
                {
                    const auto& step =
                        steps[static_cast<size_t> (std::min (position / stepLength, length / stepLength - 1))];
                    shifter.setPitchRatio (step.ratio);
                    shifter.holdSteeringForTesting (step.steering);
                    position += static_cast<int> (block.getNumSamples());
                    juce::dsp::ProcessContextReplacing<float> context (block);
                    shifter.process (context);
                });
            EXPECT_TRUE (allFinite (output));
        }
    }
}

struct StretcherRateCase
{
    double semitones;
    double sampleRate;
    int block;
    double stretcherRatio; // the stretcher's rate over the host's
};

class PitchShifterStretcherRate : public ::testing::TestWithParam<StretcherRateCase>
{
};

/** At rates where the stretcher runs faster or slower than the host, a voiced tone (200 Hz
    and its harmonics up to 3 kHz, falling 6 dB an octave, under a slow swell) still comes
    out as a clean harmony: its fundamental at the shifted pitch, the voice sounding and
    finite, never late. */
TEST_P (PitchShifterStretcherRate, VoicedToneComesOutAtTheShiftedPitch)
{
    const auto [semitones, sampleRate, blockSize, stretcherRatio] = GetParam();
    PitchShifter shifter;
    shifter.prepare (makeSpec (sampleRate, 8192, 1));
    EXPECT_EQ (shifter.getStretcherRateRatio(), stretcherRatio);

    const int order = sampleRate > 100000.0 ? 17 : 15;
    const auto n = static_cast<int> (sampleRate * 1.5) + (1 << order);
    const double f0 = 200.0;
    Buffer input (1, n);
    for (int i = 0; i < n; ++i)
    {
        const auto t = i / sampleRate;
        double v = 0.0;
        for (int k = 1; k * f0 < 3000.0; ++k)
            v += std::sin (2.0 * juce::MathConstants<double>::pi * k * f0 * t) / k;
        const auto swell = 0.8 + 0.2 * std::sin (2.0 * juce::MathConstants<double>::pi * 1.5 * t);
        input.setSample (0, i, static_cast<float> (0.25 * swell * v));
    }

    const auto ratio = static_cast<float> (std::pow (2.0, semitones / 12.0));
    const auto output = renderShifter (shifter, input, blocksOf (blockSize), ratio);

    const auto expected = f0 * ratio;
    const auto measured =
        peakFrequency (output, 0, sampleRate, n - (1 << order), order, expected / 1.2, expected * 1.2);
    EXPECT_NEAR (cents (measured, expected), 0.0, 10.0) << "measured " << measured << " Hz";
    EXPECT_TRUE (allFinite (output));
    const auto level = rms (output, 0, n - (1 << order), 1 << order);
    const auto inputLevel = rms (input, 0, n - (1 << order), 1 << order);
    // Single partials of a steady tone may come out several dB weaker or stronger (the
    // stretcher's independent phases beat with their neighbours), at any rate.
    EXPECT_GT (level, 0.3 * inputLevel);
    EXPECT_EQ (shifter.getUnderrunSamples(), 0);
}

INSTANTIATE_TEST_SUITE_P (
    Rates, PitchShifterStretcherRate,
    ::testing::Values (StretcherRateCase{4, 8000, 256, 4.0}, StretcherRateCase{-8, 8000, 256, 4.0},
                       StretcherRateCase{4, 16000, 256, 2.0}, StretcherRateCase{-8, 16000, 256, 2.0},
                       StretcherRateCase{-8, 11025, 1, 4.0}, StretcherRateCase{4, 22050, 4096, 2.0},
                       StretcherRateCase{-5, 24000, 333, 2.0}, StretcherRateCase{4, 176400, 4096, 0.5},
                       StretcherRateCase{-8, 176400, 1, 0.5}, StretcherRateCase{7, 384000, 333, 0.25},
                       StretcherRateCase{-8, 384000, 8192, 0.25}));

/** The blend that fades the wet voice in runs at the host's rate: where the stretcher runs
    at a fraction of it, the dry side is still the input itself, delayed by the reported
    latency to the sample, neither band-limited nor smeared by the rate changes. */
TEST (PitchShifter, DrySideIsTheInputDelayedByTheLatencyExactly)
{
    for (const double sampleRate : {48000.0, 192000.0, 384000.0})
    {
        SCOPED_TRACE (sampleRate);
        PitchShifter shifter;
        shifter.prepare (makeSpec (sampleRate, 8192, 1));
        shifter.holdWetMixForTesting (0.0f);
        const auto latency = shifter.getLatencySamples();

        // Noise reaches up to the host's Nyquist frequency, far above what the stretcher's
        // rate could carry; a click marks the timing.
        const auto n = static_cast<int> (sampleRate * 0.5) + latency;
        Buffer input (1, n);
        juce::Random random (1234);
        for (int i = 0; i < n; ++i)
            input.setSample (0, i, 0.5f * (2.0f * random.nextFloat() - 1.0f));
        input.setSample (0, n / 2, 0.95f);
        const auto output = renderShifter (shifter, input, varyingBlocks(), 1.5f);

        // The blend's own gains settle within 50 ms of the start.
        for (int i = latency + static_cast<int> (sampleRate * 0.06); i < n; ++i)
            ASSERT_EQ (output.getSample (0, i), input.getSample (0, i - latency)) << i;
    }
}

TEST (PitchShifter, NonFiniteInputDoesNotPoisonTheVoice)
{
    const double sampleRate = 48000.0;
    PitchShifter shifter;
    shifter.prepare (makeSpec (sampleRate, 512, 1));
    auto input = makeSine (sampleRate, 220.0, 48000, 0.5f, 1);
    input.setSample (0, 1000, std::numeric_limits<float>::quiet_NaN());
    input.setSample (0, 1001, std::numeric_limits<float>::infinity());
    const auto output = renderShifter (shifter, input, blocksOf (512), 1.3f);
    EXPECT_TRUE (allFinite (output));
    EXPECT_GT (rms (output, 0, 36000), 0.1);
}

/** A shifter prepared for a rate it cannot run at stays unprepared (set up for 0 Hz,
    Rubber Band never finishes) and leaves its blocks as they are; prepared again it
    shifts as usual. */
TEST (PitchShifter, AnUnusableRateLeavesItUnpreparedAndItsBlocksAsTheyAre)
{
    for (const double rate : {0.0, -44100.0, std::numeric_limits<double>::quiet_NaN(), 1.0e9})
    {
        SCOPED_TRACE (rate);
        PitchShifter shifter;
        shifter.prepare (makeSpec (rate, 512, 1));
        const auto input = makeSine (48000.0, 220.0, 2048, 0.5f, 1);
        const auto output = renderShifter (shifter, input, blocksOf (512), 1.5f);
        EXPECT_TRUE (allFinite (output));
        for (int i = 0; i < input.getNumSamples(); i += 61)
            ASSERT_EQ (output.getSample (0, i), input.getSample (0, i)) << i;

        shifter.prepare (makeSpec (48000.0, 512, 1));
        const auto shifted = renderShifter (shifter, makeSine (48000.0, 220.0, 48000, 0.5f, 1), blocksOf (512), 1.5f);
        EXPECT_GT (shifted.getMagnitude (0, 24000, 24000), 0.05f);
    }
}
