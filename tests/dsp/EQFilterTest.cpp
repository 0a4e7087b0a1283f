/*
 * Checks the EQ's audio path from outside: tones, noise and silence are rendered through real EQ
 * objects, and levels, differences or published settings are compared with filter theory. The gain
 * checks share one route, in which a table row or lambda configures an EQ that was first made
 * flat, and a sine then measures it at one frequency. Settings are plain fields written between
 * blocks; they take effect when the next block is processed, so tests render before they read
 * results. Later tests cover block sizes, extreme settings, non-finite input, bypass, the analyzer
 * FIFO, and snapshots read from a second thread.
 */
#include "dsp/eq/EQ.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <thread>

using namespace testsupport;

namespace
{
// Every band flat or switched off, so one section at a time can be measured.
void makeNeutral (EQ& eq)
{
    // Low cut, high cut and low shelf have switches that take them out completely; the remaining
    // bands are made flat by a gain of 0 dB. Frequencies and qualities keep their defaults, which
    // have no effect at that gain.
    eq.lowCutBypassed = true;
    eq.highCutBypassed = true;
    eq.lowShelfBypassed = true;
    eq.lowPeak.gainDb = eq.lowStylePeak.gainDb = eq.lowMidPeak.gainDb = 0.0f;
    eq.midHighPeak.gainDb = eq.highStylePeak.gainDb = eq.highShelf.gainDb = eq.lowShelf.gainDb = 0.0f;
}

// Measures the gain of one configuration at one frequency with a new EQ, so no filter memory
// carries over from another measurement. The callback receives an EQ that is already neutral and
// has to switch on what it wants to measure.
double eqGainDb (const std::function<void (EQ&)>& configure, double sampleRate, double frequency)
{
    EQ eq (EQ::AnalyzerFeed::off);
    // Low corners need a longer steady state before the measured half.
    const auto seconds = frequency < 100.0 ? 1.5 : 0.5;
    // The first callable sets the EQ up and the second processes a block in place; both capture
    // the local EQ by reference.
    return measureGainAtDb (
        [&]
        {
            eq.prepare (makeSpec (sampleRate));
            // Neutral settings come before the callback. In the opposite order they would bypass
            // the cut or shelf that the callback has just enabled.
            makeNeutral (eq);
            configure (eq);
        },
        [&] (juce::dsp::AudioBlock<float>& block) { eq.process (juce::dsp::ProcessContextReplacing<float> (block)); },
        sampleRate, frequency, 0.25f, seconds);
}

// One row of the gain table: how to set up a section, the frequency at which to probe it and the
// gain that theory predicts there.
struct SectionCase
{
    const char* name;
    // Runs after makeNeutral, so it names just the fields that differ from a flat EQ.
    std::function<void (EQ&)> configure;
    double frequency;
    double expectedDb;
};

// Builds the table anew on each call. The probe frequency is the section's own centre or corner,
// where the expected gain is known without computing a whole response.
std::vector<SectionCase> sectionCases()
{
    // A peaking filter reaches its full gain at its centre whatever its quality, so f and gain
    // serve both as the setting and as the expected result. The pointer to member selects the
    // band.
    const auto peakCase = [] (const char* name, EQBandSettings EQ::*band, float f, float gain, float q) {
        // Captured by value, because the stored function is called long after peakCase has
        // returned and its arguments are gone.
        return SectionCase{name, [=] (EQ& eq) { eq.*band = {f, gain, q}; }, f, gain};
    };

    return {
        peakCase ("low peak boost", &EQ::lowPeak, 210.0f, 9.0f, 0.3f),
        peakCase ("low peak cut", &EQ::lowPeak, 150.0f, -24.0f, 0.71f),
        peakCase ("lower style peak", &EQ::lowStylePeak, 120.0f, -18.0f, 6.0f),
        peakCase ("low-mid peak", &EQ::lowMidPeak, 1000.0f, -4.0f, 0.56f),
        peakCase ("mid-high peak", &EQ::midHighPeak, 4300.0f, 24.0f, 0.3f),
        peakCase ("mid-high peak near the top", &EQ::midHighPeak, 14000.0f, 6.0f, 0.45f),
        peakCase ("upper style peak", &EQ::highStylePeak, 7400.0f, -10.0f, 6.0f),
        // a shelf reaches half its gain (in dB) at its corner
        {"high shelf",
         [] (EQ& eq) {
             // With 10 dB of shelf gain the corner sits at 5 dB.
             eq.highShelf = {11000.0f, 10.0f, 0.71f};
         },
         11000.0, 5.0},
        {"high shelf cut",
         [] (EQ& eq) {
             eq.highShelf = {8000.0f, -12.0f, 0.71f};
         },
         8000.0, -6.0},
        {"low shelf",
         [] (EQ& eq)
         {
             // makeNeutral switched the low shelf off, so gain alone would have no effect here.
             eq.lowShelfBypassed = false;
             eq.lowShelf = {60.0f, 8.0f, 0.71f};
         },
         60.0, 4.0},
        // Butterworth cut filters are 3.01 dB down at their corner, whatever their order
        {"low cut 12 dB/oct",
         [] (EQ& eq)
         {
             // The slope stays at its default, which this row takes to be 12 dB per octave. The
             // corner is the half-power point: 10 * log10(0.5) = -3.0103 dB. At 20 Hz the
             // measurement uses the longer 1.5 seconds.
             eq.lowCutBypassed = false;
             eq.lowCutFrequency = 20.0f;
         },
         20.0, -3.0103},
        {"low cut at 600 Hz",
         [] (EQ& eq)
         {
             eq.lowCutBypassed = false;
             eq.lowCutFrequency = 600.0f;
         },
         600.0, -3.0103},
        {"low cut 48 dB/oct",
         [] (EQ& eq)
         {
             // Four second-order stages in series. Their individual gains at 80 Hz differ, but
             // with Butterworth qualities the product is still 0.7071, or -3.01 dB.
             eq.lowCutBypassed = false;
             eq.lowCutFrequency = 80.0f;
             eq.lowCutSlope = Slope::Slope48;
         },
         80.0, -3.0103},
        {"high cut",
         [] (EQ& eq)
         {
             eq.highCutBypassed = false;
             eq.highCutFrequency = 5000.0f;
         },
         5000.0, -3.0103},
    };
}
} // namespace

// Guards against frequency warping: at 44.1 kHz the 14 kHz peak lies close to the 22.05 kHz
// Nyquist limit, yet its centre gain must hold within 0.1 dB, just as it must at 192 kHz.
TEST (EQ, EachSectionMatchesItsSettingAtItsFrequencyAtEverySampleRate)
{
    for (const double rate : {44100.0, 48000.0, 96000.0, 192000.0})
        for (const auto& c : sectionCases())
            EXPECT_NEAR (eqGainDb (c.configure, rate, c.frequency), c.expectedDb, 0.1) << c.name << " at " << rate;
}

TEST (EQ, LowCutSlopeFollowsTheNumberOfStages)
{
    // Two and three octaves below the corner a Butterworth high-pass falls at
    // 12 dB per octave and per stage.
    for (const double rate : {44100.0, 192000.0})
    {
        // The enumerators count from 0 for one stage to 3 for four stages, and the expectation
        // below depends on that numbering.
        for (const auto slope : {Slope::Slope12, Slope::Slope24, Slope::Slope36, Slope::Slope48})
        {
            const auto configure = [slope] (EQ& eq)
            {
                eq.lowCutBypassed = false;
                eq.lowCutFrequency = 400.0f;
                eq.lowCutSlope = slope;
            };
            // Both probes lie in the stop band, two and three octaves under 400 Hz, so their
            // difference is the fall over a single octave. Slope36 has the value 2 and must give
            // 12 * (2 + 1) = 36 dB.
            const auto perOctave = eqGainDb (configure, rate, 100.0) - eqGainDb (configure, rate, 50.0);
            EXPECT_NEAR (perOctave, 12.0 * (static_cast<int> (slope) + 1), 0.3) << static_cast<int> (slope);
        }
    }
}

TEST (EQ, FreshEqIsFlatAboveItsLowCut)
{
    EQ eq;
    eq.prepare (makeSpec (48000.0));
    // Flat bands do not count as active, and the count is already right after prepare, before a
    // block has run.
    EXPECT_EQ (eq.getNumActiveSections(), 1) << "only the 20 Hz low cut runs";

    const auto input = makeSine (48000.0, 1000.0, 24000, 0.5f);
    const auto output = renderDsp (eq, input);
    // Levels are relative to the input, so the tone's own amplitude cancels out. At 1 kHz a
    // second-order 20 Hz low cut takes away less than a millionth of a decibel, far inside the
    // 0.01 dB tolerance.
    EXPECT_NEAR (toneLevelDb (output, 0, 48000.0, 1000.0, 12000) - toneLevelDb (input, 0, 48000.0, 1000.0, 12000), 0.0,
                 0.01);
    EXPECT_NEAR (toneLevelDb (output, 1, 48000.0, 1000.0, 12000) - toneLevelDb (input, 1, 48000.0, 1000.0, 12000), 0.0,
                 0.01);
}

// Splitting the same signal differently must give bit-identical output. Filter state therefore has
// to carry across block borders exactly, and the arithmetic may not vary with block length.
TEST (EQ, OutputDoesNotDependOnTheBlockPattern)
{
    const auto configure = [] (EQ& eq)
    {
        eq.lowCutFrequency = 90.0f;
        eq.lowPeak = {200.0f, 4.0f, 1.2f};
        eq.lowStylePeak = {120.0f, -6.0f, 6.0f};
        eq.lowMidPeak = {6000.0f, -3.0f, 0.3f};
        eq.midHighPeak = {14000.0f, 5.0f, 0.45f};
        eq.highStylePeak = {7400.0f, -2.0f, 6.0f};
        eq.highShelf = {11000.0f, 10.0f, 0.71f};
        eq.lowShelfBypassed = false;
        eq.lowShelf = {60.0f, 3.0f, 0.71f};
        eq.highCutBypassed = false;
        eq.lowCutSlope = Slope::Slope48; // eleven sections: more than one pass of the kernel
    };

    const auto input = makeNoise (30000, 2, 21);
    EQ whole;
    // Prepared for 30000 samples, so the reference is rendered in a single call without inner
    // borders.
    whole.prepare (makeSpec (48000.0, 30000));
    configure (whole);
    const auto reference = renderDsp (whole, input, blocksOf (30000));

    // Uneven blocks, single samples and large blocks. With 4096 the input splits into seven full
    // blocks and a remainder of 1328 samples.
    for (const auto& pattern : {varyingBlocks(), blocksOf (1), blocksOf (4096)})
    {
        EQ eq;
        eq.prepare (makeSpec (48000.0, 4096));
        configure (eq);
        // Compared with exactly zero on purpose; a tolerance would hide small differences between
        // processing paths.
        EXPECT_EQ (maxAbsDifference (reference, renderDsp (eq, input, pattern)), 0.0f);
    }
}

TEST (EQ, StaysFiniteAtSettingLimitsAndOnSilence)
{
    struct Extreme
    {
        const char* name;
        std::function<void (EQ&)> configure;
    };
    // Each entry changes fields of a default EQ, so sections it does not mention, such as the low
    // cut, keep their defaults.
    const Extreme extremes[] = {
        {"all bands at +24 dB",
         [] (EQ& eq)
         {
             for (auto* b : {&eq.lowPeak, &eq.lowMidPeak, &eq.midHighPeak, &eq.highShelf, &eq.lowShelf})
                 b->gainDb = 24.0f;
             eq.lowShelfBypassed = false;
         }},
        {"gains at -100 dB and below (silence)",
         [] (EQ& eq)
         {
             // JUCE's decibel conversion turns -100 dB and lower into a linear gain of exactly 0,
             // a value that filter formulas dividing by the gain cannot take as it is.
             eq.lowPeak.gainDb = -100.0f;
             eq.lowMidPeak.gainDb = -200.0f;
             eq.highShelf.gainDb = -100.0f;
             eq.lowShelfBypassed = false;
             eq.lowShelf.gainDb = -1000.0f;
         }},
        {"frequencies at and beyond the ends",
         [] (EQ& eq)
         {
             eq.lowPeak = {20.0f, 24.0f, 0.2f};
             eq.midHighPeak = {20000.0f, 24.0f, 6.0f};
             eq.highShelf = {20000.0f, -24.0f, 0.71f};
             // Zero frequency together with zero quality, both of which appear in denominators of
             // the usual filter formulas.
             eq.lowMidPeak = {0.0f, 12.0f, 0.0f};
             eq.highCutBypassed = false;
             // Above Nyquist at 22.05 and 44.1 kHz, but inside the band at 192 kHz, where Nyquist
             // is 96 kHz.
             eq.highCutFrequency = 30000.0f;
             eq.lowCutFrequency = 600.0f;
             eq.lowCutSlope = Slope::Slope48;
         }},
    };

    for (const double rate : {22050.0, 44100.0, 192000.0})
    {
        for (const auto& e : extremes)
        {
            EQ eq;
            eq.prepare (makeSpec (rate));
            e.configure (eq);
            const auto noise = renderDsp (eq, makeNoise (20000, 2, 3, 0.5f), varyingBlocks());
            EXPECT_TRUE (allFinite (noise)) << e.name << " at " << rate;
            // A loose ceiling that catches an unstable filter whose output is growing but still
            // finite. The lower bound after it catches an EQ that stays finite by muting
            // everything.
            EXPECT_LT (peak (noise, 0), 1000.0f) << e.name << " at " << rate;
            EXPECT_GT (peak (noise, 0), 0.0f) << e.name << " at " << rate;

            // A new EQ is needed because the first one still holds the noise in its filter memory
            // and would ring on into the silence.
            EQ fresh;
            fresh.prepare (makeSpec (rate));
            e.configure (fresh);
            EXPECT_EQ (peak (renderDsp (fresh, makeSilence (4096)), 0), 0.0f) << e.name << ": silence in, silence out";
        }
    }
}

// A recursive filter feeds its output back, so one NaN or infinity left in its state would spoil
// the following samples too. The state has to be clean again by the next block.
TEST (EQ, RecoversFromNonFiniteInputWithinOneBlock)
{
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()})
    {
        EQ eq;
        eq.prepare (makeSpec (48000.0, 256));
        eq.lowPeak.gainDb = 6.0f;
        eq.highShelf.gainDb = -3.0f;

        auto poisoned = makeNoise (256, 2, 4);
        // One bad value sits early in the block and one on the very last sample of the other
        // channel, where no later sample of that block could reveal the damage.
        poisoned.setSample (0, 17, bad);
        poisoned.setSample (1, 255, bad);
        // The result is dropped, since nothing is promised about the poisoned block itself.
        renderDsp (eq, poisoned, blocksOf (256));

        const auto after = renderDsp (eq, makeNoise (1024, 2, 5), blocksOf (256));
        EXPECT_TRUE (allFinite (after));
        EXPECT_GT (peak (after, 0), 0.1f) << "still filtering, not muted";
    }
}

TEST (EQ, BypassLeavesAudioUntouchedAndFeedsTheAnalyzerSilence)
{
    EQ eq;
    eq.prepare (makeSpec (48000.0, 128));
    // A strong boost, so that filtering by mistake would show up in the comparison with the input.
    eq.lowPeak.gainDb = 12.0f;
    eq.bypassed = true;

    const auto input = makeNoise (128 * 4, 2, 8);
    const auto output = renderDsp (eq, input, blocksOf (64));
    EXPECT_EQ (maxAbsDifference (input, output), 0.0f);

    // Eight calls of 64 samples push eight prepared-size blocks of zeros; the eighth
    // stays in the fill block until the next sample arrives.
    EXPECT_EQ (eq.analyzerFifoB.numCompleteBlocks(), 7);
    EXPECT_EQ (eq.analyzerFifoA.numCompleteBlocks(), 0);
    juce::AudioBuffer<float> pulled;
    ASSERT_TRUE (eq.analyzerFifoB.pullBlock (pulled));
    // The analyzer block has the prepared size of 128, not the 64 samples of a single process
    // call.
    EXPECT_EQ (pulled.getNumSamples(), 128);
    EXPECT_EQ (pulled.getMagnitude (0, 0, 128), 0.0f);
}

TEST (EQ, AnalyzerReceivesTheProcessedMonoMix)
{
    for (const int channels : {1, 2})
    {
        EQ eq;
        eq.prepare (makeSpec (48000.0, 256, channels));
        // Makes the signals before and after filtering differ, so a feed taken ahead of the
        // filters would fail the comparison.
        eq.highShelf.gainDb = 6.0f;

        auto input = makeNoise (512, channels, 9);
        const auto output = renderDsp (eq, input, blocksOf (256));
        eq.analyzerFifoB.pushNextSampleIntoFifo (0.0f); // hands over the second block

        ASSERT_EQ (eq.analyzerFifoB.numCompleteBlocks(), 2);
        EXPECT_EQ (eq.analyzerFifoA.numCompleteBlocks(), 0);
        juce::AudioBuffer<float> block;
        float worst = 0.0f;
        for (int b = 0; b < 2; ++b)
        {
            ASSERT_TRUE (eq.analyzerFifoB.pullBlock (block));
            for (int i = 0; i < 256; ++i)
            {
                // One channel is passed on as it is, while two are averaged. The index b * 256 + i
                // maps the pulled block back to its place in the rendered output.
                const auto expected =
                    channels == 1 ? output.getSample (0, b * 256 + i)
                                  : 0.5f * (output.getSample (0, b * 256 + i) + output.getSample (1, b * 256 + i));
                worst = std::max (worst, std::abs (block.getSample (0, i) - expected));
            }
        }
        EXPECT_EQ (worst, 0.0f) << channels << " channel(s)";
    }
}

TEST (EQ, OneChannelEqFiltersOnlyTheFirstChannel)
{
    EQ eq;
    // The EQ is prepared for one channel, yet the buffer rendered below has two.
    eq.prepare (makeSpec (48000.0, 512, 1));
    // The frequency stays at its default, so expecting the full 12 dB at 2000 Hz relies on that
    // being the band's centre.
    eq.midHighPeak.gainDb = 12.0f;

    const auto input = makeSine (48000.0, 2000.0, 9600, 0.1f, 2);
    const auto output = renderDsp (eq, input);
    EXPECT_NEAR (toneLevelDb (output, 0, 48000.0, 2000.0, 4800) - toneLevelDb (input, 0, 48000.0, 2000.0, 4800), 12.0,
                 0.1);
    float rightChange = 0.0f;
    for (int i = 0; i < input.getNumSamples(); ++i)
        rightChange = std::max (rightChange, std::abs (input.getSample (1, i) - output.getSample (1, i)));
    EXPECT_EQ (rightChange, 0.0f) << "the second channel passes unchanged";
}

TEST (EQ, EmbeddedOwnerSettingsTakeEffectAtTheNextBlock)
{
    // The way the compressor's side chain uses it: everything off but a high shelf.
    EQ eq (EQ::AnalyzerFeed::off);
    // Written before prepare, as an owner would do once at construction; prepare must not reset
    // these fields.
    eq.lowCutBypassed = eq.lowPeakBypassed = eq.lowMidBypassed = eq.midHighBypassed = true;
    eq.highShelf = {6000.0f, 0.0f, 0.71f};
    eq.prepare (makeSpec (48000.0, 512));

    const auto input = makeSine (48000.0, 15000.0, 24000, 0.25f);
    const auto flat = renderDsp (eq, input);
    EXPECT_NEAR (toneLevelDb (flat, 0, 48000.0, 15000.0, 12000) - toneLevelDb (input, 0, 48000.0, 15000.0, 12000), 0.0,
                 0.01);

    // Changed between renders without another prepare. The 15 kHz tone lies over an octave above
    // the 6 kHz corner, where the shelf is near its full 4 dB; the 0.2 dB tolerance covers the
    // rest.
    eq.highShelf.gainDb = 4.0f;
    const auto lifted = renderDsp (eq, input);
    EXPECT_NEAR (toneLevelDb (lifted, 0, 48000.0, 15000.0, 12000) - toneLevelDb (input, 0, 48000.0, 15000.0, 12000),
                 4.0, 0.2);
    EXPECT_EQ (eq.analyzerFifoB.numCompleteBlocks(), 0);
}

// Tests the static helper on a bare chain: the slope decides how many stages run, and each running
// stage takes the coefficients with its own index.
TEST (EQ, UpdateCutFilterSwitchesStagesBySlope)
{
    EQCutChain chain;
    // Slope36 needs three sets. Corners of 100, 200 and 300 Hz make them distinct, so a mix-up of
    // the indices would be noticed.
    juce::ReferenceCountedArray<juce::dsp::IIR::Coefficients<float>> three;
    for (int i = 0; i < 3; ++i)
        three.add (
            juce::dsp::IIR::Coefficients<float>::makeHighPass (48000.0, 100.0f + 100.0f * static_cast<float> (i)));

    EQ::updateCutFilter (chain, three, Slope::Slope36);
    EXPECT_FALSE (chain.isBypassed<0>());
    EXPECT_FALSE (chain.isBypassed<1>());
    EXPECT_FALSE (chain.isBypassed<2>());
    EXPECT_TRUE (chain.isBypassed<3>());
    EXPECT_EQ (chain.get<2>().coefficients->coefficients, three[2]->coefficients);
    EXPECT_EQ (chain.get<0>().coefficients->coefficients, three[0]->coefficients);

    // A value outside the enumerators must bypass the whole chain, including the three stages that
    // were running a moment ago.
    EQ::updateCutFilter (chain, three, static_cast<Slope> (5));
    EXPECT_TRUE (chain.isBypassed<0>());
    EXPECT_TRUE (chain.isBypassed<1>());
    EXPECT_TRUE (chain.isBypassed<2>());
    EXPECT_TRUE (chain.isBypassed<3>());
}

TEST (EQ, AppliedSettingsDescribeWhatIsHeard)
{
    EQ eq;
    eq.prepare (makeSpec (96000.0));
    eq.lowCutFrequency = 120.0f;
    eq.lowPeak = {180.0f, -6.0f, 0.2f};
    eq.lowMidPeak = {1500.0f, 3.0f, 0.6f};
    eq.midHighPeak = {4300.0f, 5.0f, 0.3f};
    eq.highStylePeak = {5000.0f, -2.0f, 6.0f};
    eq.highShelf = {8000.0f, 4.0f, 0.71f};
    // Processing publishes the snapshot, so one block must run first. Silence will do, because the
    // settings do not depend on the audio.
    renderDsp (eq, makeSilence (64));

    const auto applied = eq.getAppliedSettings();
    EXPECT_EQ (applied.sampleRate, 96000.0);
    EXPECT_EQ (applied.midHighPeak.gainDb, 5.0f);
    EXPECT_EQ (applied.highStylePeak.frequency, 5000.0f);
    EXPECT_TRUE (applied.highCutBypassed);

    for (const double f : {60.0, 180.0, 700.0, 4300.0, 5000.0, 15000.0})
    {
        // Feeds the snapshot to a second EQ and measures that, which ties the computed curve to
        // real audio. The low cut must be enabled again because eqGainDb starts from a neutral EQ.
        const auto measured = eqGainDb (
            [&] (EQ& e)
            {
                e.lowCutBypassed = false;
                e.lowCutFrequency = applied.lowCutFrequency;
                e.lowPeak = applied.lowPeak;
                e.lowMidPeak = applied.lowMidPeak;
                e.midHighPeak = applied.midHighPeak;
                e.highStylePeak = applied.highStylePeak;
                e.highShelf = applied.highShelf;
            },
            96000.0, f);
        EXPECT_NEAR (gainToDb (EQ::magnitudeAt (applied, f)), measured, 0.1) << f;
    }

    // The response curves leave the hidden style peaks out.
    EXPECT_NEAR (gainToDb (EQ::magnitudeAt (applied, 5000.0)) - gainToDb (EQ::magnitudeAt (applied, 5000.0, false)),
                 -2.0, 0.01);
}

// The main thread plays the audio thread, writing fields and processing, while the reader touches
// the EQ through getAppliedSettings alone. Related values reveal a snapshot mixed from two blocks.
TEST (EQ, AppliedSettingsAreNeverTornWhileTheAudioThreadChangesThem)
{
    EQ eq (EQ::AnalyzerFeed::off);
    eq.prepare (makeSpec (48000.0, 32));
    const auto noise = makeNoise (32, 2, 6);
    // The reader starts once a first state is published: a fresh EQ's defaults (read
    // before any block) are not one of the states this test writes.
    eq.lowPeak.gainDb = eq.lowMidPeak.gainDb = eq.highShelf.gainDb = 0.0f;
    eq.midHighPeak.frequency = 1000.0f;
    renderDsp (eq, noise, blocksOf (32));

    std::atomic<bool> stop{false};
    std::atomic<int> torn{0}, reads{0};
    std::thread reader (
        [&]
        {
            while (! stop)
            {
                const auto s = eq.getAppliedSettings();
                // Every published state has all gains equal to the low peak's.
                if (s.lowMidPeak.gainDb != s.lowPeak.gainDb || s.highShelf.gainDb != s.lowPeak.gainDb ||
                    s.midHighPeak.frequency != 1000.0f + 10.0f * s.lowPeak.gainDb)
                    ++torn;
                ++reads;
            }
        });

    // Runs for at least 3000 blocks and goes on until 1000 reads have happened, so a reader that
    // starts late cannot let the test pass without having looked.
    for (int i = 0; i < 3000 || reads < 1000; ++i)
    {
        const auto g = static_cast<float> (i % 24);
        eq.lowPeak.gainDb = eq.lowMidPeak.gainDb = eq.highShelf.gainDb = g;
        eq.midHighPeak.frequency = 1000.0f + 10.0f * g;
        renderDsp (eq, noise, blocksOf (32));
    }
    stop = true;
    // Joining before the check makes the count final and keeps the captured locals alive for as
    // long as the reader uses them.
    reader.join();
    EXPECT_EQ (torn.load(), 0);
}
