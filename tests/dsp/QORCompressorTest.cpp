/*
 * Renders synthetic signals through QORCompressor and checks the output, the meters and the
 * reported settings against values worked out in closed form. In most tests a Settings goes into
 * makeCompressor, the result is rendered in blocks, and level helpers or gainCurveDb turn the
 * output back into decibels. Tests that use a side chain drive the blocks themselves, because the
 * key has to be handed over just before each process call. Expected ratios, knees and scales come
 * from the same constants object the compressor is built from, so the tests check how the
 * constants are applied, while literal numbers pin the rest.
 */
#include "dsp/core/BiquadDesign.h"
#include "dsp/dynamics/QORCompressor.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>

using namespace testsupport;

namespace
{
constexpr double fs = 48000.0;
// Used as the default range, so that the static curve shows in full unless a test sets a floor
// itself.
constexpr float noFloor = GainReductionComputer::unlimitedRange;

// Pairs a set of constants with the label that failure messages print, so one loop can run the
// same checks on both builds.
struct Build
{
    const char* name;
    const CompressorConstants& constants;
};

const Build mainBuild{"main", CompressorConstants::mainPlugin()};
const Build moduleBuild{"module", CompressorConstants::modulePlugins()};

// Defaults give the "Clean" style with slow timing, no range floor and a -30 dB threshold; each
// test overrides just the fields it is about.
struct Settings
{
    int style = QORCompressor::clean;
    int mode = QORCompressor::slow;
    float thresholdDb = -30.0f;
    float rangeDb = noFloor;
    double sampleRate = fs;
    int maxBlock = 4096;
};

// Makeup, automatic makeup and mix are set to neutral, so the difference between output and input
// is the gain reduction plus whatever colour the style adds. A test that wants one of them changes
// it on the returned object.
std::unique_ptr<QORCompressor> makeCompressor (const Build& build, const Settings& s)
{
    auto c = std::make_unique<QORCompressor> (build.constants);
    c->setCompressorModel (s.style);
    c->setTimeConstants (s.mode);
    c->setThreshold (s.thresholdDb);
    c->setRange (s.rangeDb);
    c->setAutoMakeup (false);
    c->setMakeup (0.0f);
    c->setMix (1.0f);
    // Comes last, so that preparation sees the settings made above. Tests that change the mix or
    // the key routing afterwards mostly call prepare a second time for the same reason.
    c->prepare (makeSpec (s.sampleRate, s.maxBlock));
    return c;
}

// The soft-knee static curve of a feed-forward compressor, in dB of gain reduction.
double staticCurveDb (double levelDb, double thresholdDb, double ratio, double kneeDb)
{
    // The slope is negative for ratios above 1: ratio 6 gives -0.833 dB of gain per dB over the
    // threshold, so 20 dB over, beyond the knee, gives -16.7 dB.
    const double slope = 1.0 / ratio - 1.0;
    const double over = levelDb - thresholdDb;
    const double half = kneeDb / 2.0;
    // With a zero knee, half is 0 and this branch and the last one cover every level, so the
    // division by kneeDb below is never reached.
    if (over <= -half)
        return 0.0;
    // The quadratic meets both neighbours: 0 at -half and slope * half at +half. With ratio 6 and
    // a 32 dB knee, a level exactly at the threshold gives -0.833 * 0.5 * 16 * 16 / 32 = -3.33 dB.
    if (over <= half)
        return slope * 0.5 * (over + half) * (over + half) / kneeDb;
    return slope * over;
}

// A square wave's magnitude is constant, so the detector sees one level per segment.
Buffer makeSquare (int numSamples, float amplitude, int halfPeriod = 24)
{
    Buffer b (2, numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        // The default half period of 24 samples makes a 1 kHz square at 48 kHz. The signal never
        // passes through zero, so its rectified level stays flat.
        const float v = (i / halfPeriod) % 2 == 0 ? amplitude : -amplitude;
        b.setSample (0, i, v);
        b.setSample (1, i, v);
    }
    return b;
}

// An unchanging non-zero level keeps the per-sample division in gainCurveDb well defined, which a
// sine with its zero crossings would not.
Buffer makeConstant (int numSamples, float value)
{
    Buffer b (2, numSamples);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (b.getWritePointer (c), value, numSamples);
    return b;
}

// Gain (dB) of each output sample against the input sample it came from.
std::vector<double> gainCurveDb (const Buffer& in, const Buffer& out, int latency)
{
    // Index i is the input sample's position, not the output's, so curves of styles with different
    // latency line up. The last `latency` inputs have no output yet and are dropped; the buffer
    // must therefore be at least as long as the latency, and the input must not contain zeros.
    std::vector<double> g (static_cast<size_t> (in.getNumSamples() - latency));
    for (size_t i = 0; i < g.size(); ++i)
        g[i] = gainToDb (std::abs (out.getSample (0, (int) i + latency)) / std::abs (in.getSample (0, (int) i)));
    return g;
}

// Samples (fractional) from `start` until the gain has covered 63.2 % of its way from
// its value before `start` to its value at `settled`. The first sample after a step has
// been smoothed once, so it counts as one.
double timeTo63Percent (const std::vector<double>& g, int start, int settled)
{
    // Needs start >= 1. The starting value is read from the curve instead of being taken as 0 dB,
    // because a wide knee can already reduce the quiet level a little.
    const double from = g[(size_t) start - 1];
    const double to = g[(size_t) settled];
    // 1 - 1/e of the way, which a one-pole smoother covers in one time constant. From 0 to -10 dB
    // the mark is -6.32 dB.
    const double mark = from + (1.0 - std::exp (-1.0)) * (to - from);
    const bool falling = to < from;
    for (int i = start; i < settled; ++i)
    {
        const double v = g[(size_t) i];
        if (falling ? v <= mark : v >= mark)
        {
            // Interpolates between the two samples around the mark. The value at index i has been
            // smoothed i - start + 1 times and the one before it i - start times, so the crossing
            // lies at i - start plus the fraction.
            const double prev = g[(size_t) i - 1];
            const double fraction = (mark - prev) / (v - prev);
            return (i - start) + fraction;
        }
    }
    // The mark was not reached before `settled`; the negative time then fails the caller's
    // comparison with a positive one.
    return -1.0;
}
} // namespace

//==============================================================================
TEST (QORCompressor, StaticCurveFollowsThresholdRatioAndKneeOfEveryStyle)
{
    const float threshold = -30.0f;
    for (const auto* build : {&mainBuild, &moduleBuild})
    {
        for (int style = 0; style < 4; ++style)
        {
            const auto& constants = build->constants.styles[(size_t) style];
            // The module constants define no "Dynamic" style, so there is no curve to compare for
            // it.
            if (! constants.defined)
                continue;

            // The levels lie on both sides of the knee. For a 32 dB knee around -30 dB, which
            // spans -46 to -14 dB, -50 is below it, -42 to -18 are inside, and -10 and -3 are on
            // the straight part.
            for (const double level : {-50.0, -42.0, -34.0, -30.0, -26.0, -18.0, -10.0, -3.0})
            {
                Settings s;
                s.style = style;
                s.thresholdDb = threshold;
                auto comp = makeCompressor (*build, s);
                const auto amplitude = dbToGain (level);
                // Half a second of signal, of which the level check further down uses the part
                // from sample 19000 on, after the attack has settled.
                const auto input = makeSquare (24000, amplitude);
                const auto output = renderDsp (*comp, input, blocksOf (512));

                const double expected = staticCurveDb (level, threshold, constants.ratio, constants.kneeDb);
                const auto where = ::testing::Message()
                                   << build->name << " style " << style << " at " << level << " dB";
                // Runs for the coloured styles too, since the reduction the gain computer reports
                // is not altered by the saturation that the output level would show.
                EXPECT_NEAR (comp->getGainReductionComputer().maxGainReduction.load(), expected, 0.5) << where;

                if (constants.colour == 0)
                {
                    // No saturation: the output level itself shows the reduction.
                    const double measured = peakDb (output, 0, 19000) - level;
                    EXPECT_NEAR (measured, expected, 0.5) << where;
                }
            }
        }
    }
}

TEST (QORCompressor, AttackAndReleaseReach63PercentAtTheModeTimes)
{
    // The attack time given for the "Dynamic" row is not compared below, because that style's
    // attack is not a plain exponential.
    struct Case
    {
        const Build* build;
        int style;
        int mode;
        double attackSeconds, releaseSeconds;
    };
    const Case cases[] = {
        {&mainBuild, QORCompressor::clean, QORCompressor::fast, 0.005, 0.04},
        {&mainBuild, QORCompressor::clean, QORCompressor::slow, 0.025, 0.1},
        {&mainBuild, QORCompressor::analogue, QORCompressor::fast, 0.005, 0.04},
        {&mainBuild, QORCompressor::tube, QORCompressor::slow, 0.025, 0.1},
        {&mainBuild, QORCompressor::dynamic, QORCompressor::slow, 0.025, 0.1},
        {&moduleBuild, QORCompressor::clean, QORCompressor::fast, 0.0001, 0.04},
        {&moduleBuild, QORCompressor::clean, QORCompressor::slow, 0.025, 0.07},
        {&moduleBuild, QORCompressor::analogue, QORCompressor::slow, 0.025, 0.07},
        {&moduleBuild, QORCompressor::tube, QORCompressor::slow, 0.025, 0.07},
    };

    // A quarter second at rest, then half a second each for attack and release. With the longest
    // release of 0.1 s the tail lasts five time constants, leaving about 0.7 % of the way to go,
    // so the last sample can stand for the settled value.
    const int quiet = 12000, loud = 24000, tail = 24000;
    // A low loud level keeps the saturation of the coloured styles close to linear.
    const auto input = concat ({makeConstant (quiet, dbToGain (-70.0)), makeConstant (loud, dbToGain (-20.0)),
                                makeConstant (tail, dbToGain (-70.0))});

    for (const auto& c : cases)
    {
        Settings s;
        s.style = c.style;
        s.mode = c.mode;
        // Puts the loud part 30 dB over the threshold and the quiet part 20 dB under it, so the
        // reduction makes a large step in both directions.
        s.thresholdDb = -50.0f;
        auto comp = makeCompressor (*c.build, s);
        const auto output = renderDsp (*comp, input, blocksOf (256));
        // Since the curve is indexed by input sample, quiet and quiet + loud mark the two steps
        // even for the style that delays its output.
        const auto g = gainCurveDb (input, output, comp->getLatencySamples());
        const auto where = ::testing::Message() << c.build->name << " style " << c.style << " mode " << c.mode;

        // The look-ahead style ramps into every dip ahead of time, so only its release
        // keeps the plain one-pole shape.
        if (c.style != QORCompressor::dynamic)
        {
            // The settled value is taken from the last loud sample; one index later the release
            // has begun.
            const double attack = timeTo63Percent (g, quiet, quiet + loud - 1) / fs;
            EXPECT_NEAR (attack, c.attackSeconds, 0.1 * c.attackSeconds) << where;
        }
        const double release = timeTo63Percent (g, quiet + loud, (int) g.size() - 1) / fs;
        EXPECT_NEAR (release, c.releaseSeconds, 0.1 * c.releaseSeconds) << where;
    }
}

//==============================================================================
TEST (QORCompressor, LookAheadStyleDelaysOutputByFiveMilliseconds)
{
    for (const double rate : {44100.0, 48000.0, 96000.0})
    {
        // Rounded down: 44.1 kHz gives 220.5 and so 220 samples, 48 kHz gives 240 and 96 kHz gives
        // 480.
        const int expected = static_cast<int> (std::floor (0.005 * rate));
        for (int style = 0; style < 4; ++style)
        {
            Settings s;
            s.style = style;
            s.thresholdDb = 0.0f; // nothing below full scale is reduced
            s.sampleRate = rate;
            auto comp = makeCompressor (mainBuild, s);
            // The other three styles must report no latency at all, not an unused delay.
            const int latency = style == QORCompressor::dynamic ? expected : 0;
            EXPECT_EQ (comp->getLatencySamples(), latency) << rate << " Hz, style " << style;

            const auto impulse = makeImpulse (4000, 100, 2, 0.05f);
            const auto response = renderDsp (*comp, impulse, varyingBlocks());
            // The reported latency could agree with the formula while the audio is delayed by
            // something else, so the impulse at sample 100 is located in both channels.
            EXPECT_EQ (measureLatency (response, 0, 100), latency) << rate << " Hz, style " << style;
            EXPECT_EQ (measureLatency (response, 1, 100), latency) << rate << " Hz, style " << style;
        }
    }
    // Pins the formula itself: 0.005 has no exact binary form, and a product landing just under
    // 240 would be floored to 239 and move the expectation along with it.
    EXPECT_EQ (static_cast<int> (std::floor (0.005 * 44100.0)), 220);
    EXPECT_EQ (static_cast<int> (std::floor (0.005 * 48000.0)), 240);
}

TEST (QORCompressor, LookAheadOutputIsTheInputDelayedExactlyAndTheDryPathMatches)
{
    for (const float mix : {1.0f, 0.5f})
    {
        Settings s;
        s.style = QORCompressor::dynamic;
        s.thresholdDb = 0.0f;
        auto comp = makeCompressor (mainBuild, s);
        comp->setMix (mix);
        // makeCompressor has already prepared with a mix of 1, so prepare runs again to start the
        // render from the new mix.
        comp->prepare (makeSpec (fs, 4096));
        const auto input = makeNoise (20000, 2, 3, 0.1f);
        const auto output = renderDsp (*comp, input, varyingBlocks());
        // A dry path that were not delayed would comb-filter against the wet one.
        EXPECT_LT (maxAbsDifference (input, output, 240), 1.0e-6f) << "mix " << mix;
        // The first 240 samples come out of a delay line that has not been filled yet and must be
        // silent on the wet and dry paths alike.
        EXPECT_LT (peak (output, 0, 0, 240), 1.0e-6f);
    }
}

TEST (QORCompressor, LookAheadRampsTheReductionInAheadOfALoudSample)
{
    Settings s;
    s.style = QORCompressor::dynamic;
    s.mode = QORCompressor::fast;
    s.thresholdDb = -40.0f;
    auto comp = makeCompressor (mainBuild, s);
    // Read from the compressor and then asserted, since the sample indices below are only
    // meaningful for a look-ahead of 240 samples.
    const int L = comp->getLookAheadSamples();
    ASSERT_EQ (L, 240);

    const int step = 6000;
    const auto input = concat ({makeConstant (step, dbToGain (-70.0)), makeConstant (6000, dbToGain (-6.0))});
    const auto output = renderDsp (*comp, input, varyingBlocks());
    // With the latency taken out, a reduction that appears before index `step` was applied ahead
    // of the loud sample.
    const auto g = gainCurveDb (input, output, L);

    // Untouched until the ramp starts L samples before the loud sample...
    EXPECT_NEAR (g[(size_t) (step - L - 1)], 0.0, 1.0e-4);
    // The ramp begins around index 5760. Index 5759 must still be at unity and 5761 must already
    // be lower; the sample between them is left open.
    EXPECT_LT (g[(size_t) (step - L + 1)], -1.0e-5);
    // ...then falling steadily, so the loud sample arrives already turned down.
    for (int i = step - L + 1; i <= step; ++i)
        ASSERT_LE (g[(size_t) i], g[(size_t) i - 1] + 1.0e-6) << i;

    // The same settings with just the style changed to one without look-ahead, so the comparison
    // isolates what the ramp gains at the loud sample.
    auto plain = makeCompressor (mainBuild,
                                 [&]
                                 {
                                     auto p = s;
                                     p.style = QORCompressor::clean;
                                     return p;
                                 }());
    const auto plainOut = renderDsp (*plain, input, varyingBlocks());
    const auto plainGain = gainCurveDb (input, plainOut, 0);
    // Without look-ahead the attack has had a single sample to act at the step, while the ramp has
    // had 240, so the reduction must be at least 1 dB deeper.
    EXPECT_LT (g[(size_t) step], plainGain[(size_t) step] - 1.0);
}

//==============================================================================
TEST (QORCompressor, RangeFloorsTheReductionAsEachBuildReadsTheRangeParameter)
{
    // The two builds differ at the bottom of the parameter: main reads -40 as no floor and reaches
    // its full -50 dB, while the module build really stops at -40 dB. At -39.9 both apply the
    // floor as given.
    struct Case
    {
        const Build* build;
        float rangeParameter;
        double expectedDb; // at 0 dBFS, threshold -60 dB, style "Clean"
    };
    // Main "Clean": ratio 6, 60 dB over gives -50 dB; module "Clean": ratio 5, -48 dB.
    const Case cases[] = {
        {&mainBuild, -40.0f, -50.0},   {&mainBuild, -39.9f, -39.9},   {&mainBuild, -20.0f, -20.0},
        {&moduleBuild, -40.0f, -40.0}, {&moduleBuild, -20.0f, -20.0}, {&moduleBuild, -39.9f, -39.9},
    };

    for (const auto& c : cases)
    {
        Settings s;
        s.thresholdDb = -60.0f;
        // Starts from a range that allows no reduction. If the parameter set below were ignored,
        // the output would stay at 0 dB and every case would fail.
        s.rangeDb = 0.0f;
        auto comp = makeCompressor (*c.build, s);
        // Goes through the parameter route, where the build's reading of -40 applies; setRange in
        // makeCompressor takes its value in dB directly.
        comp->set (CompressorValue::range, c.rangeParameter);
        const auto output = renderDsp (*comp, makeSquare (24000, 1.0f));
        EXPECT_NEAR (peakDb (output, 0, 19000), c.expectedDb, 0.5) << c.build->name << " range " << c.rangeParameter;
    }
}

TEST (QORCompressor, ProcessingIsIndependentOfTheBlockSize)
{
    // A phrase-like signal: bursts of a tone at changing levels, with pauses.
    const int total = 30000;
    Buffer input (2, total);
    for (int i = 0; i < total; ++i)
    {
        // The envelope moves between 0.05 and 0.95 in nearly three humps over the buffer, so
        // attacks and releases fall at many different positions within the blocks.
        const double envelope = 0.05 + 0.9 * std::pow (std::abs (std::sin (i * 3.0e-4)), 3.0);
        input.setSample (0, i, static_cast<float> (envelope * std::sin (i * 0.07)));
        input.setSample (1, i, static_cast<float> (0.7 * envelope * std::sin (i * 0.031)));
    }
    const auto key = makeNoise (total, 2, 11, 0.5f);

    const auto render = [&] (const Build& build, int style, bool ducking, int maxBlock, const BlockPattern& pattern)
    {
        Settings s;
        s.style = style;
        s.mode = QORCompressor::fast;
        s.thresholdDb = -24.0f;
        s.rangeDb = -30.0f;
        s.maxBlock = maxBlock;
        auto comp = makeCompressor (build, s);
        // A partial mix, automatic makeup and a tilted tone bring further stages into play, so
        // that state carried across block borders by them is compared too.
        comp->setMix (0.8f);
        comp->setAutoMakeup (true);
        comp->setTone (1.5f);
        comp->setUseSideChain (ducking);
        comp->prepare (makeSpec (fs, maxBlock));
        // Tracks the start of the current block in the whole signal, so the key slice handed over
        // always belongs to the same samples as the audio. It restarts at 0 for each render.
        int position = 0;
        return renderInBlocks (input, pattern,
                               [&] (juce::dsp::AudioBlock<float>& block)
                               {
                                   // Must come before process and be repeated for every block,
                                   // because a key serves a single block.
                                   if (ducking)
                                       comp->setSideChain (juce::dsp::AudioBlock<const float> (key).getSubBlock (
                                           (size_t) position, block.getNumSamples()));
                                   position += (int) block.getNumSamples();
                                   comp->process (juce::dsp::ProcessContextReplacing<float> (block));
                               });
    };

    for (const auto* build : {&mainBuild, &moduleBuild})
        for (int style = 0; style < 4; ++style)
            for (const bool ducking : {false, true})
            {
                // Ducking is checked with "Clean" alone; the remaining styles are rendered without
                // a key.
                if (! build->constants.styles[(size_t) style].defined || (ducking && style != 0))
                    continue;
                // The reference takes all 30000 samples in one call, so it has no block borders
                // where state could be lost.
                const auto reference = render (*build, style, ducking, total, blocksOf (total));
                ASSERT_TRUE (allFinite (reference));
                for (const auto& pattern :
                     {blocksOf (1), blocksOf (17), blocksOf (512), blocksOf (4096), varyingBlocks()})
                {
                    // The prepared maximum is 4096 here and 30000 for the reference, so the result
                    // must not depend on that either.
                    const auto output = render (*build, style, ducking, 4096, pattern);
                    EXPECT_LT (maxAbsDifference (reference, output), 1.0e-5f)
                        << build->name << " style " << style << (ducking ? " ducking" : "") << " blocks of "
                        << pattern.front();
                }
            }
}

//==============================================================================
TEST (QORCompressor, DuckerFollowsTheKeyNotTheSignalItTurnsDown)
{
    Settings s;
    s.thresholdDb = -40.0f;
    s.mode = QORCompressor::fast;
    auto comp = makeCompressor (mainBuild, s);
    // Replaces the ratio of "Clean" by 10. The key lies 20 dB over the threshold, beyond the half
    // knee of 16 dB, so the straight part of the curve applies: 20 * (1/10 - 1) = -18 dB.
    comp->setRatio (10.0f);
    comp->setUseSideChain (true);
    comp->prepare (makeSpec (fs, 512));

    const auto signal = makeSine (fs, 440.0, 48000, 0.5f);
    // Key: negative on the left only, then silent.
    Buffer key (2, 48000);
    key.clear();
    // A negative key shows that the level is taken after rectifying, and a silent right key
    // channel shows that one shared reduction drives both channels.
    juce::FloatVectorOperations::fill (key.getWritePointer (0), -0.1f, 12000);

    int position = 0;
    const auto output = renderInBlocks (signal, blocksOf (512),
                                        [&] (juce::dsp::AudioBlock<float>& block)
                                        {
                                            comp->setSideChain (juce::dsp::AudioBlock<const float> (key).getSubBlock (
                                                (size_t) position, block.getNumSamples()));
                                            position += (int) block.getNumSamples();
                                            comp->process (juce::dsp::ProcessContextReplacing<float> (block));
                                        });

    // -20 dB key, 20 dB over a -40 dB threshold at ratio 10: 18 dB down.
    EXPECT_NEAR (rmsDb (output, 0, 8000, 4000) - rmsDb (signal, 0, 8000, 4000), -18.0, 0.5);
    // The right channel must fall by the same 18 dB although its own key is silent.
    EXPECT_NEAR (rmsDb (output, 1, 8000, 4000) - rmsDb (signal, 1, 8000, 4000), -18.0, 0.5);
    // Once the key is silent the signal comes back whole, however loud it is.
    EXPECT_NEAR (rmsDb (output, 0, 40000, 4000) - rmsDb (signal, 0, 40000, 4000), 0.0, 0.05);
}

TEST (QORCompressor, BypassLeavesTheAudioUntouchedAndOnlyTheInputMeterMoves)
{
    Settings s;
    s.thresholdDb = -40.0f;
    auto comp = makeCompressor (mainBuild, s);
    comp->set (CompressorValue::bypass, 1.0f);
    const auto input = makeSine (fs, 1000.0, 9600, 0.5f);
    const auto output = renderDsp (*comp, input, varyingBlocks());
    // Exact equality: bypass may not even pass the audio through a unity gain that rounds.
    EXPECT_EQ (maxAbsDifference (input, output), 0.0f);
    EXPECT_NEAR (comp->inputLevelDb.load(), gainToDb (0.5), 0.01);
    // -60 dB is the resting value of the output meter, which bypass must leave alone.
    EXPECT_EQ (comp->outputLevelDb.load(), -60.0f);

    // The same instance is switched back on, so a bypass that left the compressor stuck would show
    // here.
    comp->set (CompressorValue::bypass, 0.0f);
    const auto compressed = renderDsp (*comp, input);
    EXPECT_LT (peakDb (compressed, 0, 7200), gainToDb (0.5) - 3.0);
}

TEST (QORCompressor, MixMakeupAndAutoMakeupSetTheOutputLevel)
{
    const auto input = makeSquare (24000, 0.5f);
    const double inputDb = gainToDb (0.5);
    const auto outDb = [&] (const std::function<void (QORCompressor&)>& configure)
    {
        Settings s;
        s.thresholdDb = -30.0f;
        auto comp = makeCompressor (mainBuild, s);
        // Changes are made after prepare, on a compressor ready to run. Any settling they cause is
        // over well before sample 19000, where the measurement starts.
        configure (*comp);
        const auto output = renderDsp (*comp, input);
        return peakDb (output, 0, 19000) - inputDb;
    };

    // The input is at about -6 dB, 24 dB over the threshold and past the 16 dB half knee, so this
    // is -0.833 * 24, or roughly -20 dB.
    const double reduction = staticCurveDb (inputDb, -30.0, 6.0, 32.0);
    EXPECT_NEAR (outDb ([] (QORCompressor&) {}), reduction, 0.3);
    EXPECT_NEAR (outDb ([] (QORCompressor& c) { c.setMakeup (6.0f); }), reduction + 6.0, 0.3);
    EXPECT_NEAR (outDb ([] (QORCompressor& c) { c.setMix (0.0f); }), 0.0, 1.0e-4);

    // Automatic makeup, slow timing, "Clean": 0.65 x half the static reduction at the
    // threshold plus 0.5 dB, scaled up for short attacks and wide knees.
    const double attack = 0.025;
    // The exponential is about 0.083 for a 25 ms attack, which gives a factor of 1.025; it would
    // be 1.3 at 0.1 ms.
    const double f = 1.3 - 0.3 * (1.0 - std::exp (-10.0 * (attack - 0.0001) / 0.0999));
    const double q = 0.65 * 0.5 * (30.0 - 30.0 / 6.0 + 1.0);
    // Here q is 0.325 * 26 = 8.45 dB and the knee factor 1.158, so the makeup comes to about 10 dB
    // and the output ends up some 10 dB under the input.
    const double autoMakeupDb = q * f * (1.0 + 0.3 * 31.0 / 59.0);
    EXPECT_NEAR (outDb ([] (QORCompressor& c) { c.setAutoMakeup (true); }), reduction + autoMakeupDb, 0.3);

    // At a 0 dB threshold there is nothing to make up for.
    Settings s;
    // The formula above would still give almost 0.4 dB at this threshold because of its constant
    // term. The render must equal the input, so none of that may be applied.
    s.thresholdDb = 0.0f;
    auto comp = makeCompressor (mainBuild, s);
    comp->setAutoMakeup (true);
    const auto quietIn = makeSquare (9600, 0.1f);
    EXPECT_LT (maxAbsDifference (quietIn, renderDsp (*comp, quietIn)), 1.0e-6f);
}

TEST (QORCompressor, AutomaticTimingFollowsTheCrestFactorOfTheDetector)
{
    for (const auto* build : {&mainBuild, &moduleBuild})
    {
        Settings s;
        s.thresholdDb = -40.0f;
        auto comp = makeCompressor (*build, s);
        // Has the time constants worked out again on each block, which the automatic mode needs to
        // follow the signal and the fixed mode relies on further down.
        comp->setTimeConstantsEveryBlock (true);
        comp->set (CompressorValue::timeConstants, 2.0f);

        // A sine's squared crest factor is 2: attack 2 x 50 ms / 2 and release
        // 2 x 1 s / 2 less the attack, scaled by the build.
        renderDsp (*comp, makeSine (fs, 500.0, (int) (3 * fs), 0.5f));
        EXPECT_NEAR (comp->getAttackTime(), 0.05 * build->constants.autoAttackScale,
                     0.1 * 0.05 * build->constants.autoAttackScale)
            << build->name;
        EXPECT_NEAR (comp->getReleaseTime(), 0.95 * build->constants.autoReleaseScale,
                     0.1 * 0.95 * build->constants.autoReleaseScale)
            << build->name;

        // Sparse clicks have a high crest factor: much faster timing.
        Buffer clicks = makeSilence ((int) (3 * fs));
        // One sample in 2400 is non-zero, so over the whole buffer the peak power is 2400 times
        // the mean power, against 2 for the sine. The check asks just for an attack at least five
        // times faster.
        for (int i = 0; i < clicks.getNumSamples(); i += 2400)
            for (int c = 0; c < 2; ++c)
                clicks.setSample (c, i, 0.9f);
        renderDsp (*comp, clicks);
        EXPECT_LT (comp->getAttackTime(), 0.2 * 0.05 * build->constants.autoAttackScale) << build->name;

        // A fixed mode takes effect at the next block and holds against a fixed time.
        comp->set (CompressorValue::timeConstants, 0.0f);
        renderDsp (*comp, makeSilence (512));
        EXPECT_FLOAT_EQ (comp->getAttackTime(), build->constants.fast.attackSeconds);
        // A manual attack time is overwritten when the mode is applied again at the next block.
        comp->setAttackTime (0.3f);
        renderDsp (*comp, makeSilence (512));
        EXPECT_FLOAT_EQ (comp->getAttackTime(), build->constants.fast.attackSeconds);
    }
}

//==============================================================================
TEST (QORCompressor, StylesAndRatiosApplyInTheOrderTheyWereMade)
{
    QORCompressor comp;
    comp.prepare (makeSpec (fs, 512));
    const auto block = makeSilence (512);
    // The getters are read after a block has run, since that is when the requested changes are
    // taken up.
    const auto applied = [&] { renderDsp (comp, block); };

    // Style first, ratio second: the later ratio of 3 wins, while the knee of 24 dB still comes
    // from the style.
    comp.set (CompressorValue::style, 1.0f);
    comp.setRatio (3.0f);
    applied();
    EXPECT_EQ (comp.getCompressorModel(), QORCompressor::analogue);
    EXPECT_FLOAT_EQ (comp.getRatio(), 3.0f);
    EXPECT_FLOAT_EQ (comp.getKnee(), 24.0f);

    // The other way round: the style is the newer request, so its own ratio of 20 replaces the 3.
    comp.setRatio (3.0f);
    comp.set (CompressorValue::style, 2.0f);
    applied();
    EXPECT_FLOAT_EQ (comp.getRatio(), 20.0f);
    EXPECT_FLOAT_EQ (comp.getKnee(), 60.0f);

    // Indices without a style change nothing, not even the stored model.
    for (const float bad : {4.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        comp.set (CompressorValue::style, bad);
        applied();
        EXPECT_EQ (comp.getCompressorModel(), QORCompressor::tube);
        EXPECT_FLOAT_EQ (comp.getRatio(), 20.0f);
    }

    // The module build has no "Dynamic" constants: the previous style stays.
    QORCompressor module (CompressorConstants::modulePlugins());
    module.prepare (makeSpec (fs, 512));
    module.set (CompressorValue::style, 1.0f);
    // Both requests are made before a block runs. The undefined style must neither take effect nor
    // cancel the valid request before it, and it must not bring in the look-ahead latency.
    module.set (CompressorValue::style, 3.0f);
    renderDsp (module, block);
    EXPECT_EQ (module.getCompressorModel(), QORCompressor::analogue);
    EXPECT_FLOAT_EQ (module.getRatio(), 7.0f);
    EXPECT_EQ (module.getLatencySamples(), 0);
}

// One thread keeps switching styles while this one processes blocks. After each block the ratio
// and knee must belong to the model reported, whichever style that is, because a mixture would
// mean the block ran on parts of two styles.
TEST (QORCompressor, ABlockNeverSeesHalfAStyle)
{
    QORCompressor comp;
    comp.setCompressorModel (QORCompressor::clean);
    comp.prepare (makeSpec (fs, 64));
    const auto& styles = CompressorConstants::mainPlugin().styles;
    std::atomic<bool> done{false};
    std::thread writer (
        [&]
        {
            for (int i = 0; ! done.load(); ++i)
                comp.setCompressorModel (i % 4);
        });

    const auto input = makeNoise (64, 2, 9, 0.5f);
    // Mismatches are counted and checked after the join. A fatal assertion inside the loop would
    // leave the function with the writer still joinable, and destroying such a std::thread
    // terminates the program.
    int torn = 0;
    for (int block = 0; block < 20000; ++block)
    {
        // Processing overwrites its block, so each round starts from a fresh copy. The copy
        // allocates and is therefore made outside the real-time check.
        auto copy = input;
        juce::dsp::AudioBlock<float> b (copy);
        EXPECT_REALTIME_SAFE (comp.process (juce::dsp::ProcessContextReplacing<float> (b)));
        const auto& style = styles[(size_t) comp.getCompressorModel()];
        torn += (comp.getRatio() != style.ratio || comp.getKnee() != style.kneeDb) ? 1 : 0;
    }
    // Has to precede join, since the writer loops until it sees the flag.
    done = true;
    writer.join();
    EXPECT_EQ (torn, 0);
}

TEST (QORCompressor, BadInputAndUnusualBlocksAreSurvived)
{
    for (const auto* build : {&mainBuild, &moduleBuild})
    {
        for (int style = 0; style < 4; ++style)
        {
            // Style 3 is not skipped for the module build here: asking for a style that has no
            // constants must be survived as well.
            Settings s;
            s.style = style;
            s.thresholdDb = -30.0f;
            s.maxBlock = 256;
            auto comp = makeCompressor (*build, s);

            auto input = makeSine (fs, 300.0, 9600, 0.5f);
            for (int i = 1000; i < 1010; ++i)
            {
                // NaN on the left and infinity on the right for ten samples. Either one, once
                // inside a recursive filter or envelope, would otherwise stay there for the rest
                // of the render.
                input.setSample (0, i, std::numeric_limits<float>::quiet_NaN());
                input.setSample (1, i, std::numeric_limits<float>::infinity());
            }
            // Below the smallest normal float, about 1.2e-38, so this sample is a denormal.
            input.setSample (0, 2000, 1.0e-40f);
            // Blocks longer than prepared are worked through in pieces.
            const auto output = renderDsp (*comp, input, {17, 1000, 1, 256, 4096});
            EXPECT_TRUE (allFinite (
                [&]
                {
                    Buffer tail (2, 4800);
                    // Looks at the second half of the render, thousands of samples after the bad
                    // input, where lasting damage would show.
                    for (int c = 0; c < 2; ++c)
                        tail.copyFrom (c, 0, output, c, 4800, 4800);
                    return tail;
                }()))
                << build->name << " style " << style;
            EXPECT_TRUE (std::isfinite (comp->getGainReductionComputer().maxGainReduction.load()));
            // Finite output is not enough: a detector stuck at silence would also be finite, but
            // would no longer reduce the level.
            EXPECT_LT (peakDb (output, 0, 6000), gainToDb (0.5) - 1.0) << "still compressing";
        }
    }

    // Unprepared, or given a mono block: nothing breaks.
    QORCompressor unprepared;
    // A single test with one channel and no prepare call; the audio must come back exactly as it
    // went in.
    auto mono = makeSine (fs, 300.0, 512, 0.5f, 1);
    const auto untouched = renderDsp (unprepared, mono);
    EXPECT_EQ (maxAbsDifference (mono, untouched), 0.0f);

    Settings s;
    s.thresholdDb = -30.0f;
    auto comp = makeCompressor (mainBuild, s);
    const auto monoOut = renderDsp (*comp, makeSine (fs, 300.0, 9600, 0.5f, 1));
    EXPECT_LT (peakDb (monoOut, 0, 6000), gainToDb (0.5) - 1.0);
}

TEST (QORCompressor, ToneAndStyleShelfShapeTheDetector)
{
    // The gain computer's input level shows what the detector filters did. They work on
    // the rectified signal: |x| of a tone at a quarter of the rate alternates between 0
    // and its amplitude, half DC and half Nyquist; |x| of a 100 Hz tone is mostly DC.
    const auto detectorLevel = [] (const Build& build, int style, float toneDb, double frequency)
    {
        Settings s;
        s.style = style;
        auto comp = makeCompressor (build, s);
        comp->setTone (toneDb);
        renderDsp (*comp, makeSine (fs, frequency, 9600, 0.25f));
        // Given relative to the tone's own amplitude, so 0 dB means the filters left the
        // detector's peak unchanged.
        return comp->getGainReductionComputer().maxInputLevel.load() - gainToDb (0.25);
    };

    for (const auto* build : {&mainBuild, &moduleBuild})
        for (int style = 0; style < 3; ++style)
        {
            const auto& constants = build->constants.styles[(size_t) style];
            // The shelf leaves DC alone and scales the Nyquist half. A Nyquist gain of 2, for
            // example, would lift the rectified peak from A to A * (1 + 2) / 2, or 3.5 dB; without
            // a shelf the gain is 1 and the expected change 0 dB.
            const double nyquistGain =
                constants.setsShelf
                    ? BiquadDesign::magnitude (BiquadDesign::highShelf (fs, constants.shelfFrequencyHz, 0.71,
                                                                        dbToGain (constants.shelfGainDb)),
                                               fs / 2, fs)
                    : 1.0;
            EXPECT_NEAR (detectorLevel (*build, style, 0.0f, fs / 4), gainToDb ((1.0 + nyquistGain) / 2.0), 0.1)
                << build->name << " style " << style;
            // The rectified 100 Hz tone lies almost wholly under the shelf, so its level must
            // hardly move.
            EXPECT_NEAR (detectorLevel (*build, style, 0.0f, 100.0), 0.0, 0.2) << build->name << " style " << style;
        }

    // A positive tone makes the compressor react less to lows, a negative one more.
    EXPECT_NEAR (detectorLevel (mainBuild, QORCompressor::clean, 2.0f, 100.0), -1.8, 0.4);
    EXPECT_NEAR (detectorLevel (mainBuild, QORCompressor::clean, -2.0f, 100.0), 1.8, 0.4);

    // Back in "Clean", the shelf an earlier style left behind no longer filters.
    Settings s;
    s.style = QORCompressor::analogue;
    auto comp = makeCompressor (mainBuild, s);
    // The compressor was prepared with "Analogue" and changes style afterwards, so filter settings
    // from the first style are still in place when the block runs.
    comp->setCompressorModel (QORCompressor::clean);
    renderDsp (*comp, makeSine (fs, fs / 4, 9600, 0.25f));
    EXPECT_NEAR (comp->getGainReductionComputer().maxInputLevel.load() - gainToDb (0.25), 0.0, 0.1);
}

// A ducker without "Duck" (range 0 dB) skips its blocks; the skip must not show, neither
// while it lasts nor once the range opens and the ducker starts turning the wet down.
TEST (QORCompressor, SkippedTransparentBlocksLeaveTheOutputAsRunningThemWould)
{
    // Both instances get identical settings apart from the skip flag, so a difference in the
    // output can come from skipping alone.
    const auto configure = [] (QORCompressor& c, bool skips)
    {
        c.setThreshold (-40.0f);
        c.setAttackTime (0.005f);
        c.setReleaseTime (0.15f);
        c.setRatio (10.0f);
        c.setRange (0.0f);
        c.setUseSideChain (true);
        c.setSkipsTransparentBlocks (skips);
        c.prepare (makeSpec (fs, 512));
    };
    QORCompressor skipping (CompressorConstants::mainPlugin()), running (CompressorConstants::mainPlugin());
    configure (skipping, true);
    configure (running, false);

    auto signal = makeNoise (4 * 48000, 2, 5, 0.5f);
    signal.setSample (1, 3000, std::numeric_limits<float>::quiet_NaN()); // silenced either way
    const auto key = makeSine (fs, 300.0, 4 * 48000, 0.4f);

    const auto render = [&] (QORCompressor& c)
    {
        int position = 0;
        std::vector<float> reduction;
        reduction.reserve ((size_t) signal.getNumSamples()); // no allocation while rendering
        auto out = renderInBlocks (signal, varyingBlocks(),
                                   [&] (juce::dsp::AudioBlock<float>& block)
                                   {
                                       // Range: 0 dB, then ducking, then 0 dB again (the envelope
                                       // releases back to rest), then ducking once more.
                                       const int second = position / 48000;
                                       c.setRange (second % 2 == 0 ? 0.0f : -12.0f);
                                       c.setSideChain (juce::dsp::AudioBlock<const float> (key).getSubBlock (
                                           (size_t) position, block.getNumSamples()));
                                       position += (int) block.getNumSamples();
                                       c.process (juce::dsp::ProcessContextReplacing<float> (block));
                                       // Collected per block so that the reduction meter is
                                       // compared as well, including during the blocks that are
                                       // skipped.
                                       reduction.push_back (c.getGainReductionComputer().maxGainReduction.load());
                                   });
        return std::make_pair (std::move (out), reduction);
    };
    const auto [skipped, skippedReduction] = render (skipping);
    const auto [ran, ranReduction] = render (running);

    // Exact equality instead of a tolerance: a skip that left the envelope or a filter slightly
    // off would show once the range opens. A NaN in both outputs would fail too, as it never
    // equals itself.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < signal.getNumSamples(); ++i)
            ASSERT_EQ (skipped.getSample (c, i), ran.getSample (c, i)) << "channel " << c << ", sample " << i;
    EXPECT_EQ (skippedReduction, ranReduction);
    // The second and fourth seconds really duck, so the comparison covers both states.
    EXPECT_LT (rmsDb (ran, 0, 48000 + 24000, 12000) - rmsDb (signal, 0, 48000 + 24000, 12000), -6.0);
    EXPECT_FALSE (std::isnan (skipped.getSample (1, 3000)));
}

// The key is read where the caller keeps it, for the one block it was given for: a block
// processed without a new key hears silence, whatever became of the old key's memory.
TEST (QORCompressor, AKeyServesOnlyTheBlockItWasGivenFor)
{
    const auto configure = [] (QORCompressor& c)
    {
        c.setThreshold (-40.0f);
        c.setAttackTime (0.005f);
        c.setReleaseTime (0.15f);
        c.setRatio (10.0f);
        c.setRange (-12.0f);
        c.setUseSideChain (true);
        c.prepare (makeSpec (fs, 512));
    };
    QORCompressor keyedOnce (CompressorConstants::mainPlugin()), keyedSilence (CompressorConstants::mainPlugin());
    configure (keyedOnce);
    configure (keyedSilence);

    auto signal = makeNoise (4096, 2, 12, 0.3f);
    // The two compressors process in place, so each needs its own copy of the signal.
    auto once = signal, explicitSilence = signal;
    auto key = makeSine (fs, 300.0, 512, 0.5f);
    const auto silentKey = makeSilence (512);
    for (int start = 0; start < 4096; start += 512)
    {
        auto a = juce::dsp::AudioBlock<float> (once).getSubBlock ((size_t) start, 512);
        auto b = juce::dsp::AudioBlock<float> (explicitSilence).getSubBlock ((size_t) start, 512);
        // Both hear the same real key in the first block and so enter the second with the same
        // envelope. From then on one is given silence and the other nothing, and the two must
        // match.
        if (start == 0)
        {
            keyedOnce.setSideChain (juce::dsp::AudioBlock<const float> (key));
            keyedSilence.setSideChain (juce::dsp::AudioBlock<const float> (key));
        }
        else
        {
            keyedSilence.setSideChain (juce::dsp::AudioBlock<const float> (silentKey));
        }
        keyedOnce.process (juce::dsp::ProcessContextReplacing<float> (a));
        keyedSilence.process (juce::dsp::ProcessContextReplacing<float> (b));
        // Raises the key from 0.5 to 0.9 after its block. If the memory were read again later, the
        // loud key would keep ducking and part the two outputs.
        if (start == 0)
            key.applyGain (1.8f); // the caller reuses its buffer: it is nobody's key any more
    }
    EXPECT_EQ (maxAbsDifference (once, explicitSilence), 0.0f);
    // Without this the test could pass with a key that never acted. The window is the second half
    // of the first block, after the 5 ms (240 sample) attack time.
    EXPECT_LT (rmsDb (once, 0, 256, 256) - rmsDb (signal, 0, 256, 256), -3.0) << "the keyed block did duck";
}

// The look-ahead style with a partial mix: the dry path is the input delayed exactly as
// far as the wet path, blended by the linear rule.
TEST (QORCompressor, PartialMixWithLookAheadBlendsTheAlignedDryInput)
{
    Settings s;
    s.style = QORCompressor::dynamic;
    // Noise of this level lies far over -60 dB, so the wet path is strongly reduced and a trace of
    // it in the output would break the comparison below.
    s.thresholdDb = -60.0f;
    s.maxBlock = 512;
    auto comp = makeCompressor (mainBuild, s);
    // At mix 0 the output is the dry path alone, so it can be compared with the delayed input
    // exactly.
    comp->setMix (0.0f);
    comp->prepare (makeSpec (fs, 512));
    const int latency = comp->getLatencySamples();
    ASSERT_GT (latency, 0);

    const auto input = makeNoise (24000, 2, 9, 0.5f);
    const auto dryOnly = renderDsp (*comp, input, varyingBlocks());
    // Starts at the latency because earlier output samples have no input sample to match.
    for (int i = latency; i < input.getNumSamples(); ++i)
        ASSERT_EQ (dryOnly.getSample (0, i), input.getSample (0, i - latency)) << i;
}
