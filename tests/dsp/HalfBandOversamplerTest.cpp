#include "dsp/core/HalfBandOversampler.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

using namespace testsupport;

namespace
{
constexpr int maxBlock = 8192;

using Shape = std::function<void (juce::dsp::AudioBlock<float>&)>;

/** Up, an optional change to the oversampled audio, down: block by block, in place. */
Buffer roundTrip (HalfBandOversampler& os, const Buffer& input, const BlockPattern& pattern, const Shape& shape = {})
{
    return renderInBlocks (input, pattern,
                           [&] (juce::dsp::AudioBlock<float>& block)
                           {
                               auto up = os.processSamplesUp (block);
                               if (shape)
                                   shape (up);
                               os.processSamplesDown (block);
                           });
}

std::unique_ptr<HalfBandOversampler> makeOversampler (int channels = 2, bool vectors = true)
{
    auto os = std::make_unique<HalfBandOversampler>();
    os->setUseVectorKernels (vectors);
    os->prepare (channels, maxBlock);
    return os;
}

void saturate (juce::dsp::AudioBlock<float>& up)
{
    for (size_t c = 0; c < up.getNumChannels(); ++c)
        for (size_t i = 0; i < up.getNumSamples(); ++i)
            up.getChannelPointer (c)[i] = std::tanh (4.0f * up.getChannelPointer (c)[i]);
}

/** The oversampled signal of channel 0 (the round trip runs in blocks of `block`). */
Buffer upsampledFirstChannel (HalfBandOversampler& os, const Buffer& input, int block)
{
    Buffer up (1, HalfBandOversampler::factor * input.getNumSamples());
    int written = 0;
    roundTrip (os, input, blocksOf (block),
               [&] (juce::dsp::AudioBlock<float>& b)
               {
                   up.copyFrom (0, written, b.getChannelPointer (0), static_cast<int> (b.getNumSamples()));
                   written += static_cast<int> (b.getNumSamples());
               });
    return up;
}

/** Whether both hold the same bits, the sign of every zero included. */
bool identicalBits (const Buffer& a, const Buffer& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    for (int c = 0; c < a.getNumChannels(); ++c)
        if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c),
                         sizeof (float) * static_cast<size_t> (a.getNumSamples())) != 0)
            return false;
    return true;
}

double centreOfGravity (const Buffer& response, int channel, int from, int to)
{
    double moment = 0.0, area = 0.0;
    for (int i = from; i < to; ++i)
    {
        moment += i * static_cast<double> (response.getSample (channel, i));
        area += response.getSample (channel, i);
    }
    return moment / area;
}
} // namespace

//==============================================================================
TEST (HalfBandOversampler, MatchesJuceMaximumQualityHalfBandOversampling)
{
    // Same filters as JUCE's two-stage polyphase oversampler at maximum quality with
    // integer latency: the same latency and, through a saturating curve, the same samples.
    juce::dsp::Oversampling<float> reference (2, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true,
                                              true);
    reference.initProcessing (maxBlock);
    // Negative zeros first (an odd curve keeps them), then noise, then a tail long enough
    // for the filters' states to die away.
    auto negativeZeros = makeSilence (4800);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (negativeZeros.getWritePointer (c), -0.0f, 4800);
    const auto input = concat ({negativeZeros, makeNoise (48000, 2, 5, 0.5f), negativeZeros});
    const auto expected = renderInBlocks (input, varyingBlocks(),
                                          [&] (juce::dsp::AudioBlock<float>& block)
                                          {
                                              auto up = reference.processSamplesUp (block);
                                              saturate (up);
                                              reference.processSamplesDown (block);
                                          });

    for (const bool vectors : {true, false})
    {
        auto os = makeOversampler (2, vectors);
        EXPECT_EQ (os->getLatencyInSamples(), static_cast<int> (reference.getLatencyInSamples()));
        EXPECT_NEAR (os->getLatencyInSamples(), reference.getLatencyInSamples(), 1.0e-4);
        const auto out = roundTrip (*os, input, varyingBlocks(), saturate);
        EXPECT_TRUE (identicalBits (expected, out)) << (vectors ? "vector" : "scalar") << " kernels";
    }

    // Both kernels do the same arithmetic: bit for bit.
    auto vector = makeOversampler (2, true), scalar = makeOversampler (2, false);
    EXPECT_TRUE (identicalBits (roundTrip (*vector, input, blocksOf (512), saturate),
                                roundTrip (*scalar, input, blocksOf (512), saturate)));
}

TEST (HalfBandOversampler, PassbandIsFlatAndTheRoundTripIsAWholeSampleDelay)
{
    constexpr double rate = 48000.0;
    auto os = makeOversampler();
    const int latency = os->getLatencyInSamples();
    EXPECT_GT (latency, 0);
    EXPECT_LE (latency, 8);

    // Level within 0.01 dB from 20 Hz to 20 kHz, both through the oversampled signal and back.
    for (const double hz : {20.0, 100.0, 1000.0, 5000.0, 10000.0, 15000.0, 18000.0, 20000.0})
    {
        const auto input = makeSine (rate, hz, 24000, 0.5f);
        auto fresh = makeOversampler();
        const auto out = roundTrip (*fresh, input, blocksOf (4096));
        EXPECT_NEAR (toneLevelDb (out, 0, rate, hz, 8000) - toneLevelDb (input, 0, rate, hz, 8000), 0.0, 0.01)
            << hz << " Hz";
        auto upOnly = makeOversampler();
        const auto up = upsampledFirstChannel (*upOnly, input, 4096);
        EXPECT_NEAR (toneLevelDb (up, 0, 4.0 * rate, hz, 32000) - toneLevelDb (input, 0, rate, hz, 8000), 0.0, 0.01)
            << hz << " Hz oversampled";
    }

    // An impulse comes out with its peak and its centre of gravity on the latency.
    const int at = 1000;
    const auto response = roundTrip (*os, makeImpulse (4096, at, 2, 0.1f), varyingBlocks());
    EXPECT_EQ (argMaxAbs (response, 0), at + latency);
    EXPECT_NEAR (centreOfGravity (response, 0, at - 64, at + 1024) - at, latency, 0.01);
    EXPECT_NEAR (centreOfGravity (response, 1, at - 64, at + 1024) - at, latency, 0.01);
}

TEST (HalfBandOversampler, ImagesAndAliasesAreRejected)
{
    constexpr double rate = 48000.0, fourTimes = 4.0 * rate;

    // Upsampling a tone leaves its images (around each multiple of the base rate) 80 dB down.
    for (const double hz : {1000.0, 7000.0, 15000.0, 20000.0})
    {
        auto os = makeOversampler();
        const auto upsampled = upsampledFirstChannel (*os, makeSine (rate, hz, 16384, 1.0f), 4096);
        const double tone = toneLevelDb (upsampled, 0, fourTimes, hz, 8192);
        EXPECT_NEAR (tone, 0.0, 0.05);
        for (const double image : {rate - hz, rate + hz, 2.0 * rate - hz})
        {
            if (image >= fourTimes / 2.0)
                continue;
            EXPECT_LT (toneLevelDb (upsampled, 0, fourTimes, image, 8192), -80.0) << hz << " Hz, image " << image;
        }
    }

    // Whatever the curve adds above the base rate's audio band stays out of it: a full-scale
    // tone placed in the oversampled signal anywhere from 28 to 95 kHz leaves 65 dB down at most.
    for (const double hz : {28000.0, 36000.0, 47000.0, 50000.0, 60000.0, 72000.0, 90000.0, 95000.0})
    {
        auto os = makeOversampler();
        long long n = 0;
        const auto out = roundTrip (*os, makeSilence (24000), blocksOf (512),
                                    [&] (juce::dsp::AudioBlock<float>& up)
                                    {
                                        for (size_t i = 0; i < up.getNumSamples(); ++i, ++n)
                                        {
                                            const auto v =
                                                static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * hz *
                                                                              static_cast<double> (n) / fourTimes));
                                            for (size_t c = 0; c < up.getNumChannels(); ++c)
                                                up.getChannelPointer (c)[i] = v;
                                        }
                                    });
        EXPECT_LT (rmsDb (out, 0, 4800) + 3.0, -65.0) << hz << " Hz in the oversampled signal";
    }
}

TEST (HalfBandOversampler, OutputDoesNotDependOnTheBlockSplitNorOnTheOtherChannels)
{
    const auto input = makeNoise (30000, 3, 9, 0.7f);
    auto reference = makeOversampler (3);
    const auto expected = roundTrip (*reference, input, blocksOf (512), saturate);
    for (const auto& pattern : {blocksOf (1), blocksOf (7), varyingBlocks(), blocksOf (maxBlock)})
    {
        auto os = makeOversampler (3);
        EXPECT_EQ (maxAbsDifference (expected, roundTrip (*os, input, pattern, saturate)), 0.0f)
            << "pattern of " << pattern.size();
    }

    // The third channel runs in a pair with itself: as it would alone.
    Buffer third (1, input.getNumSamples());
    third.copyFrom (0, 0, input, 2, 0, input.getNumSamples());
    auto mono = makeOversampler (1);
    const auto alone = roundTrip (*mono, third, varyingBlocks(), saturate);
    float worst = 0.0f;
    for (int i = 0; i < input.getNumSamples(); ++i)
        worst = std::max (worst, std::abs (alone.getSample (0, i) - expected.getSample (2, i)));
    EXPECT_EQ (worst, 0.0f);
}

TEST (HalfBandOversampler, NonFiniteAudioIsForgottenAfterItsBlock)
{
    auto os = makeOversampler();
    auto burst = makeNoise (512, 2, 3, 0.5f);
    for (int c = 0; c < 2; ++c)
    {
        burst.setSample (c, 100, std::numeric_limits<float>::quiet_NaN());
        burst.setSample (c, 300, std::numeric_limits<float>::infinity());
    }
    const auto after = makeSine (48000.0, 440.0, 4096, 0.5f);
    const auto out = roundTrip (*os, concat ({burst, after}), blocksOf (512));

    // From the next block on, the audio is what a fresh oversampler makes of it.
    auto fresh = makeOversampler();
    const auto clean = roundTrip (*fresh, after, blocksOf (512));
    float worst = 0.0f;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < after.getNumSamples(); ++i)
            worst = std::max (worst, std::abs (out.getSample (c, 512 + i) - clean.getSample (c, i)));
    EXPECT_EQ (worst, 0.0f);

    // A NaN made in the oversampled signal is forgotten the same way.
    int block = 0;
    const auto shaped = roundTrip (*os, concat ({after, after}), blocksOf (512),
                                   [&] (juce::dsp::AudioBlock<float>& up)
                                   {
                                       if (block++ == 2)
                                           up.getChannelPointer (1)[5] = std::numeric_limits<float>::quiet_NaN();
                                   });
    Buffer tail (2, 2 * after.getNumSamples() - 3 * 512);
    for (int c = 0; c < 2; ++c)
        tail.copyFrom (c, 0, shaped, c, 3 * 512, tail.getNumSamples());
    EXPECT_TRUE (allFinite (tail));
}
