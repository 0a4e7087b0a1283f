/*
 * Checks a reverb in two ways: by reading its engine's settings after a type or knob has changed,
 * and by measuring the tail it adds to impulses, noise and a sine. Display values follow a choice
 * at once, but the engine is read after a rendered block, so many tests push a short silence
 * through first. Two ways of picking a type are kept apart: chooseReverbType from the test helpers
 * brings the type's knob values along, while setReverbType and setChosenType change the voicing
 * and leave the knobs alone.
 */
#include "dsp/time/QORReverb.h"
#include "tests/dsp/ReverbMeasurements.h"
#include "tests/dsp/TimeTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

using namespace testsupport;

namespace
{
struct ReverbFixture
{
    // A negative type skips the choice and leaves the reverb as constructed. A chosen type and the
    // mix are set before prepare, so the first block already runs with them.
    explicit ReverbFixture (int type = -1, int maxBlock = 4096, double rate = 48000.0)
    {
        if (type >= 0)
            timetest::chooseReverbType (reverb, type);
        reverb.setMix (1.0f);
        reverb.prepare (makeSpec (rate, maxBlock));
    }

    Buffer render (const Buffer& input, const BlockPattern& pattern = blocksOf (512))
    {
        return renderDsp (reverb, input, pattern);
    }

    QORReverb reverb;
};

// Copies one side into a buffer of its own so that left and right can be compared like two
// separate signals.
Buffer channel (const Buffer& b, int c)
{
    Buffer one (1, b.getNumSamples());
    one.copyFrom (0, 0, b, c, 0, b.getNumSamples());
    return one;
}
} // namespace

TEST (QORReverb, EachTypeLoadsItsCompleteEngineSettings)
{
    struct Expected
    {
        // The middle columns are the engine's forms of the knob values. The size factors fit 0.4 +
        // 0.032 x room size, so 45 gives 1.84, and the engine diffusion fits the percentage
        // divided by 105, so 80 gives 0.761905. A change to either mapping has to be carried into
        // this table.
        float decay, roomSize, damping, diffusion, sizeFactor, engineDiffusion, width, predelayMs;
    };
    const Expected expected[] = {
        {1.2f, 45.0f, 15000.0f, 59.0f, 1.84f, 0.561905f, 0.8f, 12.0f}, // Room
        {8.0f, 65.0f, 8000.0f, 80.0f, 2.48f, 0.761905f, 0.0f, 0.0f},   // Hall
        {4.0f, 30.0f, 12000.0f, 20.0f, 1.36f, 0.190476f, 1.0f, 10.0f}, // Chamber
        {0.6f, 40.0f, 9000.0f, 100.0f, 1.68f, 0.952381f, 0.6f, 8.0f},  // Small
        {2.0f, 45.0f, 6500.0f, 35.0f, 1.84f, 0.333333f, 1.0f, 20.0f},  // Medium
        {12.0f, 25.0f, 15000.0f, 80.0f, 1.2f, 0.761905f, 1.0f, 0.0f},  // Large
        {12.0f, 15.0f, 8000.0f, 80.0f, 0.88f, 0.761905f, 1.0f, 0.0f},  // Huge
    };
    for (int type = 0; type < QORReverb::numReverbTypes; ++type)
    {
        const auto& e = expected[type];
        // The reverb is new for each type and the type is chosen after prepare, so this covers a
        // switch on a running reverb without leftovers from the type before.
        ReverbFixture f;
        timetest::chooseReverbType (f.reverb, type);
        // The display values change at once.
        EXPECT_FLOAT_EQ (f.reverb.decayValue.load(), e.decay);
        EXPECT_FLOAT_EQ (f.reverb.roomSizeValue.load(), e.roomSize);
        EXPECT_FLOAT_EQ (f.reverb.dampingValue.load(), e.damping);
        EXPECT_FLOAT_EQ (f.reverb.diffusionValue.load(), e.diffusion);

        // The engine is read after this block, the display values before it.
        f.render (makeSilence (64));
        const auto& engine = f.reverb.getEngine();
        EXPECT_FLOAT_EQ (engine.late.getRT60(), e.decay) << "type " << type;
        EXPECT_NEAR (engine.early.getRoomSizeFactor(), e.sizeFactor, 1.0e-5f);
        EXPECT_NEAR (engine.late.getRoomSizeFactor(), e.sizeFactor, 1.0e-5f);
        EXPECT_FLOAT_EQ (engine.late.getDamping(), e.damping);
        EXPECT_FLOAT_EQ (engine.early.getOutputLowPass(), e.damping);
        EXPECT_NEAR (engine.late.getInputDiffusion(), e.engineDiffusion, 1.0e-6f);
        EXPECT_NEAR (engine.late.getOutputDiffusion(), e.engineDiffusion, 1.0e-6f);
        EXPECT_FLOAT_EQ (engine.late.getWidth(), e.width);
        EXPECT_FLOAT_EQ (engine.early.getWidth(), e.width);
        EXPECT_FLOAT_EQ (engine.late.getPreDelay(), e.predelayMs);
        // The engine puts out no dry signal of its own, even with the mix at 1.
        EXPECT_FLOAT_EQ (engine.dryLevel, 0.0f);
    }
}

TEST (QORReverb, TypesOutsideTheListChangeNothing)
{
    ReverbFixture f (QORReverb::small);
    f.render (makeSilence (64));
    // Valid types run from 0 to 6, so 7 is the first one past the end. Both the displayed decay
    // and the engine's must stay at the 0.6 s of the type chosen first.
    for (const int bad : {7, -1, 1000})
    {
        timetest::chooseReverbType (f.reverb, bad);
        f.render (makeSilence (64));
        EXPECT_FLOAT_EQ (f.reverb.decayValue.load(), 0.6f);
        EXPECT_FLOAT_EQ (f.reverb.getEngine().late.getRT60(), 0.6f);
    }
}

TEST (QORReverb, AppliesTheSelectedTypeAtPrepareSoARestoredProjectSoundsAsSaved)
{
    // A restored project: the type parameter holds "Hall", the knobs their own values.
    QORReverb reverb;
    reverb.setChosenType (QORReverb::hall);
    // Hall's own decay is 8 s. A value of 3 s tells the restored knob apart from one that prepare
    // has overwritten with the type's.
    reverb.setDecay (3.0f);
    reverb.setMix (1.0f);
    reverb.prepare (makeSpec (48000.0));

    auto input = makeNoise (9600, 2, 12, 0.5f);
    // The dry noise is taken away first; otherwise the comparison of the two sides would measure
    // the input and not the reverb.
    auto wet = timetest::addedSignal (renderDsp (reverb, input), input);
    const auto& engine = reverb.getEngine();
    EXPECT_FLOAT_EQ (engine.lateLevel, 0.6f);
    EXPECT_FLOAT_EQ (engine.late.getWidth(), 0.0f);
    EXPECT_FLOAT_EQ (engine.late.getRT60(), 3.0f) << "the decay parameter's own value stays";
    // Exact in the engine; the subtraction of the dry input leaves rounding only.
    EXPECT_LT (maxAbsDifference (channel (wet, 0), channel (wet, 1)), 1.0e-6f) << "Hall is a mono reverb";
    // Two silent sides would also be equal, so the tail has to be heard as well.
    EXPECT_GT (rms (wet, 0), 1.0e-3);
}

TEST (QORReverb, LevelZeroPassesTheBlockUntouched)
{
    ReverbFixture f (QORReverb::room);
    // The mix goes to 0 after prepare with a type loaded, and the output must still equal the
    // input exactly, not just closely.
    f.reverb.setMix (0.0f);
    const auto input = makeNoise (4800, 2, 1, 0.25f);
    const auto out = f.render (input, varyingBlocks());
    EXPECT_EQ (maxAbsDifference (out, input), 0.0f);
    EXPECT_FLOAT_EQ (f.reverb.outputLevelLeft.load(), f.reverb.inputLevelLeft.load());
}

TEST (QORReverb, MonoBlocksFeedChannelZeroToBothSides)
{
    ReverbFixture f (QORReverb::room);
    // The reverb is told about the single channel as well as being given one-channel blocks.
    f.reverb.setInputChannels (1);
    const auto input = makeNoise (9600, 1, 5, 0.5f);
    const auto out = f.render (input);
    EXPECT_TRUE (allFinite (out));
    // Measuring from sample 4800 skips the first 100 ms, in which the tail is still building up.
    EXPECT_GT (rmsDb (timetest::addedSignal (out, input), 0, 4800), -40.0);
    EXPECT_EQ (f.reverb.inputLevelLeft.load(), f.reverb.inputLevelRight.load());
    EXPECT_EQ (f.reverb.outputLevelLeft.load(), f.reverb.outputLevelRight.load());
}

TEST (QORReverb, EveryTypeGivesADenseTailWithoutRinging)
{
    for (int type = 0; type < QORReverb::numReverbTypes; ++type)
    {
        ReverbFixture f (type);
        const auto input = makeImpulse (96000, 0);
        // The dry impulse has to go, since a single spike would spoil both measures. Kurtosis
        // grows when a few peaks stand out of a window, so separate echoes push it over the limit
        // while a dense, noise-like tail stays below.
        const auto tail = timetest::addedSignal (f.render (input), input);
        for (int c = 0; c < 2; ++c)
        {
            // Noise-like from half a second on: no separate, audible echoes ...
            for (int start = 24000; start < 48000; start += 4800)
                EXPECT_LT (reverbmeasure::kurtosis (tail, c, start, 4800), 6.5)
                    << "type " << type << ", channel " << c << ", at " << start;
            // ... and no resonance standing out of the tail's spectrum.
            EXPECT_LT (reverbmeasure::spectralPeakExcessDb (tail, c, 48000.0, 9600, 38400), 14.0)
                << "type " << type << ", channel " << c;
        }
    }
}

TEST (QORReverb, ABlockNeverSeesHalfAVoicing)
{
    // A type's voicing (levels, width, modulation) is one change: a block never mixes two.
    ReverbFixture f (QORReverb::room, 256);
    std::atomic<bool> done{false};
    std::thread writer (
        [&]
        {
            std::mt19937 rng (3);
            // The writer switches types without pausing, so changes can arrive at any moment, also
            // while a block is being rendered.
            while (! done.load())
                f.reverb.setReverbType (static_cast<int> (rng() % QORReverb::numReverbTypes));
        });

    const auto input = makeNoise (256, 2, 8, 0.3f);
    for (int block = 0; block < 400; ++block)
    {
        f.render (input, blocksOf (256));
        const auto& engine = f.reverb.getEngine();
        int matches = 0;
        // Each row is compared on all five values together. A block that took its levels from one
        // type and its width or spin from another matches no row. At least one match is asked for,
        // so rows that share these values would do no harm.
        for (const auto& t : QORReverb::typeSettings)
            matches += engine.lateLevel == t.lateLevel && engine.earlyLevel == t.earlyLevel &&
                       engine.late.getWidth() == t.width && engine.late.getSpin() == t.spinHz &&
                       engine.late.getSpin2() == t.spin2Hz;
        ASSERT_GE (matches, 1) << "block " << block << " runs a mixture of voicings";
    }
    done = true;
    writer.join();
}

TEST (QORReverb, ATypeLoadsItsVoicingAndLeavesTheKnobsToTheirOwnValues)
{
    ReverbFixture f;
    f.reverb.setDecay (3.0f);
    f.reverb.setRoomSize (50.0f);
    // Called after the knobs, so a type that overwrote them would show up as 8 s and Hall's size
    // of 65 in place of 3 s and 50.
    f.reverb.setReverbType (QORReverb::hall);
    f.render (makeSilence (64));
    const auto& engine = f.reverb.getEngine();
    EXPECT_FLOAT_EQ (engine.lateLevel, QORReverb::typeSettings[QORReverb::hall].lateLevel);
    EXPECT_FLOAT_EQ (engine.late.getRT60(), 3.0f);
    EXPECT_FLOAT_EQ (engine.late.getRoomSizeFactor(), QORReverb::roomSizeToFactor (50.0f));

    ReverbTypeKnobs knobs{};
    // The type's knob values are handed out through knobsOf for the caller to apply; the return
    // value tells whether the type exists.
    ASSERT_TRUE (QORReverb::knobsOf (QORReverb::hall, knobs));
    EXPECT_EQ (knobs.decaySeconds, 8.0f);
    EXPECT_EQ (knobs.roomSize, 65.0f);
    EXPECT_EQ (knobs.dampingHz, 8000.0f);
    EXPECT_EQ (knobs.diffusion, 80.0f);
    for (const int bad : {7, -1})
        EXPECT_FALSE (QORReverb::knobsOf (bad, knobs)) << bad;
}

TEST (QORReverb, DuckingDipsTheTailUnderTheVoiceAndLetsItBackAfter)
{
    const auto voice = concat ({makeSine (48000.0, 300.0, 48000, 0.5f), makeSilence (48000)});
    auto tailLevel = [&voice] (float duckDb, int start, int length)
    {
        ReverbFixture f (QORReverb::hall);
        f.reverb.setDuck (duckDb);
        // With the voice taken away, the level measured is the tail's alone, even while the sine
        // is still sounding.
        const auto wet = timetest::addedSignal (f.render (voice), voice);
        return rmsDb (wet, 0, start, length);
    };
    EXPECT_LT (tailLevel (-20.0f, 24000, 24000), tailLevel (0.0f, 24000, 24000) - 15.0);
    // The window opens half a second after the voice has ended. Hall's 8 s decay keeps plenty of
    // tail there, so a ducker that stayed closed would show as a clear gap between the two levels.
    EXPECT_NEAR (tailLevel (-20.0f, 48000 + 24000, 9600), tailLevel (0.0f, 48000 + 24000, 9600), 3.0);
    EXPECT_LT (tailLevel (-40.0f, 24000, 24000), tailLevel (-20.0f, 24000, 24000) - 5.0);
}

TEST (QORReverb, AnyBlockSizeIsRealtimeSafeAndBadSamplesDoNotPoisonTheTail)
{
    ReverbFixture f (QORReverb::huge, 512);
    auto input = makeNoise (30000, 2, 6, 0.5f);
    // Both bad samples lie in the first block of 4096, which is also eight times the prepared
    // size, so the two conditions meet in one call.
    input.setSample (0, 10, std::numeric_limits<float>::quiet_NaN());
    input.setSample (1, 20, -std::numeric_limits<float>::infinity());
    // Blocks up to 4096 against a prepared size of 512, then tiny and varying ones.
    const auto out = f.render (input, {4096, 1, 3, 4000, 17, 512, 2048, 5});
    Buffer after (2, 30000 - 100);
    // The dry path may carry the bad samples at 10 and 20, so the check begins at 100. From there
    // on, a bad value could only come from the reverb's own memory.
    for (int c = 0; c < 2; ++c)
        after.copyFrom (c, 0, out, c, 100, after.getNumSamples());
    EXPECT_TRUE (allFinite (after));
    // A reverb that fell silent after the bad samples would also give finite output, so the tail
    // has to be audible from sample 1000 on.
    EXPECT_GT (rmsDb (timetest::addedSignal (out, input), 0, 1000, 10000), -50.0);
}
