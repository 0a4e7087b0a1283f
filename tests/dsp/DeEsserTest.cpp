#include "dsp/dynamics/DeEsser.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace testsupport;

namespace
{
constexpr double fs = 48000.0;
constexpr int total = 48000;
constexpr int burstStart = 16000, burstEnd = 32000;
constexpr double lowToneHz = 150.0;

void highPassInPlace (Buffer& b, double cutoff)
{
    auto coefficients =
        juce::dsp::FilterDesign<float>::designIIRHighpassHighOrderButterworthMethod ((float) cutoff, fs, 8);
    for (int c = 0; c < b.getNumChannels(); ++c)
        for (auto& section : coefficients)
        {
            juce::dsp::IIR::Filter<float> filter (section);
            for (int i = 0; i < b.getNumSamples(); ++i)
                b.setSample (c, i, filter.processSample (b.getSample (c, i)));
        }
}

// White noise above 9 kHz (eighth-order Butterworth high-pass): a stand-in for "s".
Buffer highNoise (int numSamples, unsigned seed, float amplitude)
{
    auto noise = makeNoise (numSamples, 2, seed, amplitude);
    highPassInPlace (noise, 9000.0);
    return noise;
}

Buffer gated (const Buffer& b, int from, int to)
{
    Buffer out (b);
    for (int c = 0; c < out.getNumChannels(); ++c)
    {
        out.clear (c, 0, from);
        out.clear (c, to, out.getNumSamples() - to);
    }
    return out;
}

Buffer sum (const Buffer& a, const Buffer& b)
{
    Buffer out (a);
    for (int c = 0; c < out.getNumChannels(); ++c)
        out.addFrom (c, 0, b, c, 0, b.getNumSamples());
    return out;
}

// Level of the sibilant band (above 8 kHz), by default over the burst after its first 50 ms.
double sibilantDb (const Buffer& b, int channel = 0, int start = burstStart + 2400,
                   int length = burstEnd - burstStart - 2400)
{
    Buffer copy (b);
    highPassInPlace (copy, 8000.0);
    return rmsDb (copy, channel, start, length);
}

struct Fixture
{
    DeEsser deEsser;

    Fixture (float thresholdDb, float rangeDb, float crossoverHz, int maxBlock = 4096)
    {
        deEsser.set (DeEsserValue::threshold, thresholdDb);
        deEsser.set (DeEsserValue::range, rangeDb);
        deEsser.set (DeEsserValue::crossover, crossoverHz);
        deEsser.prepare (makeSpec (fs, maxBlock));
    }

    // Runs the de-esser block by block; with a key, each block listens to the same
    // stretch of it.
    Buffer render (const Buffer& input, const Buffer* key = nullptr, const BlockPattern& pattern = blocksOf (512))
    {
        int position = 0;
        return renderInBlocks (
            input, pattern,
            [&] (juce::dsp::AudioBlock<float>& block)
            {
                const int n = (int) block.getNumSamples();
                float* audioChannels[] = {block.getChannelPointer (0), block.getChannelPointer (1)};
                juce::AudioBuffer<float> audio (audioChannels, 2, n);
                if (key == nullptr)
                    deEsser.process (audio, audio);
                else
                {
                    const float* keyChannels[] = {key->getReadPointer (0, position), key->getReadPointer (1, position)};
                    const juce::AudioBuffer<float> keyView (const_cast<float* const*> (keyChannels), 2, n);
                    deEsser.process (audio, keyView);
                }
                position += n;
            });
    }
};
} // namespace

TEST (DeEsser, TurnsASibilantBurstDownByTheRangeAndLeavesTheLowTone)
{
    const auto tone = makeSine (fs, lowToneHz, total, 0.3f);
    const auto input = sum (tone, gated (highNoise (total, 4, 0.8f), burstStart, burstEnd));

    for (const float range : {-6.0f, -12.0f, -20.0f})
    {
        Fixture f (-60.0f, range, 2500.0f);
        const auto output = f.render (input);

        EXPECT_NEAR (sibilantDb (output) - sibilantDb (input), range, 0.5) << "range " << range;
        EXPECT_NEAR (sibilantDb (output, 1) - sibilantDb (input, 1), range, 0.5) << "range " << range;
        EXPECT_NEAR (toneLevelDb (output, 0, fs, lowToneHz, burstStart + 2400, 9600) -
                         toneLevelDb (input, 0, fs, lowToneHz, burstStart + 2400, 9600),
                     0.0, 0.5)
            << "range " << range;
    }

    // The meters show the high band's peak before and after reduction.
    Fixture f0 (-60.0f, -12.0f, 2500.0f);
    Buffer untilBurstEnds (2, burstEnd);
    for (int c = 0; c < 2; ++c)
        untilBurstEnds.copyFrom (c, 0, input, c, 0, burstEnd);
    f0.render (untilBurstEnds);
    EXPECT_NEAR (f0.deEsser.outputLevelDb.load() - f0.deEsser.inputLevelDb.load(), -12.0, 1.0);

    // Without sibilance nothing is reduced, and the split sums back to the input itself
    // (not to a phase-shifted copy): a parallel dry path or a bypassed chain stays aligned.
    Fixture f (-60.0f, -12.0f, 2500.0f);
    const auto output = f.render (tone);
    EXPECT_NEAR (f.deEsser.getGainReductionComputer().maxGainReduction.load(), 0.0f, 1.0e-3f);
    float settled = 0.0f; // after the onset's click has been released
    for (int c = 0; c < 2; ++c)
        for (int i = total / 2; i < total; ++i)
            settled = std::max (settled, std::abs (output.getSample (c, i) - tone.getSample (c, i)));
    EXPECT_LT (settled, 1.0e-6f);
}

TEST (DeEsser, ReductionIsAHighShelfWithoutDipsAndReturnsToTheInputAfterwards)
{
    // Held at full reduction by a loud key, steady sines show the shelf: no frequency is cut
    // deeper than the range, the lows stay, and well above the split the cut is the range.
    const auto key = highNoise (total, 21, 0.8f);
    for (const double hz : {300.0, 1200.0, 2000.0, 2500.0, 3000.0, 4000.0, 6000.0, 12000.0})
    {
        Fixture f (-60.0f, -12.0f, 2500.0f);
        const auto sine = makeSine (fs, hz, total, 0.1f);
        const auto output = f.render (sine, &key);
        const double change =
            toneLevelDb (output, 0, fs, hz, 24000, 19200) - toneLevelDb (sine, 0, fs, hz, 24000, 19200);
        EXPECT_GT (change, -12.0 - 0.2) << hz << " Hz";
        if (hz <= 1200.0)
        {
            EXPECT_GT (change, -0.5) << hz << " Hz";
        }
        if (hz >= 6000.0)
        {
            EXPECT_NEAR (change, -12.0, 1.0) << hz << " Hz";
        }
    }

    // Once the sibilance has gone and the release has run out, the input comes back exactly.
    const auto tone = makeSine (fs, lowToneHz, total, 0.3f);
    const auto input = sum (tone, gated (highNoise (total, 4, 0.8f), 2000, 6000));
    Fixture f (-60.0f, -12.0f, 2500.0f);
    const auto output = f.render (input);
    EXPECT_LT (sibilantDb (output, 0, 2400, 3600) - sibilantDb (input, 0, 2400, 3600), -6.0);
    float late = 0.0f;
    for (int c = 0; c < 2; ++c)
        for (int i = total - 4800; i < total; ++i)
            late = std::max (late, std::abs (output.getSample (c, i) - input.getSample (c, i)));
    EXPECT_LT (late, 1.0e-6f);
}

TEST (DeEsser, ListensToAnExternalKeyWhenGiven)
{
    // The audio carries sibilance throughout; only the key decides when it is reduced.
    const auto input = sum (makeSine (fs, lowToneHz, total, 0.3f), highNoise (total, 4, 0.8f));
    const auto silentKey = makeSilence (total);
    const auto sibilantKey = gated (highNoise (total, 8, 0.8f), burstStart, burstEnd);

    {
        Fixture f (-60.0f, -12.0f, 2500.0f);
        const auto output = f.render (input, &silentKey);
        EXPECT_NEAR (sibilantDb (output) - sibilantDb (input), 0.0, 0.1);
    }
    {
        Fixture f (-60.0f, -12.0f, 2500.0f);
        const auto output = f.render (input, &sibilantKey);
        EXPECT_NEAR (sibilantDb (output) - sibilantDb (input), -12.0, 0.5);
        // After the key falls silent the sibilance comes back.
        EXPECT_NEAR (rmsDb (output, 0, burstEnd + 9600) - rmsDb (input, 0, burstEnd + 9600), 0.0, 0.2);
    }
}

TEST (DeEsser, ProcessingIsIndependentOfTheBlockSize)
{
    const auto input = sum (makeSine (fs, 220.0, 20000, 0.3f), gated (highNoise (20000, 2, 0.8f), 5000, 12000));
    const auto key = gated (highNoise (20000, 3, 0.8f), 8000, 15000);

    for (const bool keyed : {false, true})
    {
        Fixture reference (-40.0f, -15.0f, 4000.0f, 20000);
        const auto expected = reference.render (input, keyed ? &key : nullptr, blocksOf (20000));
        for (const auto& pattern : {blocksOf (1), blocksOf (17), blocksOf (512), blocksOf (4096), varyingBlocks()})
        {
            Fixture f (-40.0f, -15.0f, 4000.0f, 4096);
            const auto output = f.render (input, keyed ? &key : nullptr, pattern);
            EXPECT_LT (maxAbsDifference (expected, output), 1.0e-6f)
                << (keyed ? "keyed" : "self") << ", blocks of " << pattern.front();
        }
    }
}

TEST (DeEsser, CrossoverDecidesWhatCountsAsSibilance)
{
    // A 4 kHz whistle is sibilance above a 2.5 kHz split and voice below a 7 kHz one.
    const auto whistle = makeSine (fs, 4000.0, total, 0.5f);
    Fixture f (-50.0f, -12.0f, 2500.0f);
    const auto low = f.render (whistle);
    EXPECT_LT (toneLevelDb (low, 0, fs, 4000.0, 20000, 4800) - gainToDb (0.5), -8.0);

    f.deEsser.set (DeEsserValue::crossover, 7000.0f);
    const auto high = f.render (whistle);
    EXPECT_GT (toneLevelDb (high, 0, fs, 4000.0, 20000, 4800) - gainToDb (0.5), -1.5);
}

TEST (DeEsser, BypassLeavesTheAudioAlone)
{
    const auto input = sum (makeSine (fs, lowToneHz, 9600, 0.3f), highNoise (9600, 5, 0.8f));

    Fixture f (-60.0f, -12.0f, 2500.0f);
    f.deEsser.set (DeEsserValue::bypass, 1.0f);
    const auto bypassed = f.render (input, nullptr, varyingBlocks());
    EXPECT_EQ (maxAbsDifference (input, bypassed), 0.0f);
    EXPECT_EQ (f.deEsser.inputLevelDb.load(), -60.0f);
    EXPECT_EQ (f.deEsser.outputLevelDb.load(), -60.0f);

    f.deEsser.set (DeEsserValue::bypass, 0.0f);
    EXPECT_GT (maxAbsDifference (input, f.render (input)), 0.01f);
}

TEST (DeEsser, BadSamplesDoNotStickInTheFilters)
{
    const auto clean = sum (makeSine (fs, lowToneHz, 9600, 0.3f), highNoise (9600, 6, 0.8f));
    auto input = clean;
    for (int i = 100; i < 110; ++i)
    {
        input.setSample (0, i, std::numeric_limits<float>::quiet_NaN());
        input.setSample (1, i, -std::numeric_limits<float>::infinity());
    }
    Fixture f (-60.0f, -12.0f, 2500.0f, 256);
    // Blocks longer than prepared are worked through in pieces.
    const auto output = f.render (input, nullptr, {1000, 17, 4096});
    EXPECT_TRUE (allFinite (output));
    EXPECT_LT (sibilantDb (output, 0, 4800, 4800) - sibilantDb (clean, 0, 4800, 4800), -6.0);

    // An unprepared de-esser passes audio through.
    DeEsser unprepared;
    auto audio = makeNoise (512, 2, 1);
    const auto original = audio;
    EXPECT_REALTIME_SAFE (unprepared.process (audio, audio));
    EXPECT_EQ (maxAbsDifference (original, audio), 0.0f);
}
