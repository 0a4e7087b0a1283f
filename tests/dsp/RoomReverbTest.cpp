/*
 * Tests a room reverb engine by rendering buffers through it and by reading back the values its
 * setters leave behind. The rendering tests set up a new engine for each case, because the tail
 * and pending settings carry over from one process() call to the next. Decay times come from
 * reverbmeasure::bandRT60(), which calls back into renderEngine() with its own noise burst. The
 * remaining tests cover reflection positions, block-size independence, stereo width, the moment at
 * which pending settings apply, and stability at extreme or changing sizes.
 */
#include "dsp/time/RoomReverb.h"
#include "tests/dsp/ReverbMeasurements.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace
{
/** Renders a buffer through the engine block by block under the realtime guard. */
Buffer renderEngine (RoomReverb& engine, const Buffer& input, const BlockPattern& pattern = blocksOf (512))
{
    return renderInBlocks (input, pattern,
                           [&engine] (juce::dsp::AudioBlock<float>& block)
                           {
                               auto* l = block.getChannelPointer (0);
                               auto* r = block.getChannelPointer (1);
                               // The same pointers serve as input and output, so the engine must
                               // cope with in-place processing. Both channels are fetched
                               // unconditionally, so the input has to be stereo.
                               engine.process (l, r, l, r, static_cast<int> (block.getNumSamples()));
                           });
}

struct EngineSettings
{
    double sampleRate = 48000.0;
    float size = 1.2f, decay = 2.0f, damping = 15000.0f, diffusion = 50.0f;
};

// The sample rate goes in first, before the values that are set against it. The two sizes only
// become pending here and are taken up by the first process() call of the render that follows.
void configure (RoomReverb& engine, const EngineSettings& s)
{
    engine.setSampleRate (s.sampleRate);
    engine.setEarlySize (s.size);
    engine.setLateSize (s.size);
    engine.late.setRT60 (s.decay);
    engine.late.resetDecay();
    engine.setDamping (s.damping);
    engine.setLateDiffusion (s.diffusion);
}
} // namespace

TEST (RoomReverb, ReflectionTapsLandWhereTheTableAndRoomSizePutThem)
{
    struct Case
    {
        double rate;
        float size;
        int firstLeft, firstRight, lastLeft, lastRight;
    };
    // Positions scale with both rate and size: 247 samples at 48 kHz and size 1.2 becomes 247 /
    // 1.2 = 206 at size 1.0, and 247 * 44100 / 48000 = 227 at 44.1 kHz, each rounded to a whole
    // sample.
    for (const auto& c : {Case{48000.0, 1.2f, 247, 305, 4590, 4705}, Case{48000.0, 1.0f, 206, 254, 3825, 3921},
                          Case{44100.0, 1.2f, 227, 280, 4217, 4323}})
    {
        RoomReverb engine;
        engine.setSampleRate (c.rate);
        engine.early.setRoomSizeFactor (c.size);
        EXPECT_EQ (engine.early.getTapPosition (0, 0), c.firstLeft) << c.rate << " Hz, size " << c.size;
        EXPECT_EQ (engine.early.getTapPosition (1, 0), c.firstRight);
        EXPECT_EQ (engine.early.getTapPosition (0, 17), c.lastLeft);
        EXPECT_EQ (engine.early.getTapPosition (1, 17), c.lastRight);
    }

    // Rendered: the first reflection of an impulse arrives at the first tap, per side.
    RoomReverb engine;
    engine.setSampleRate (48000.0);
    // With the late part muted, only reflections can cross the threshold. No size is set, so the
    // default of 1.2 applies and the expected positions are those of the first table row.
    engine.earlyLevel = 1.0f;
    engine.lateLevel = 0.0f;
    const auto out = renderEngine (engine, makeImpulse (4800));
    // Half of the left channel's peak serves as the threshold for both sides.
    const auto threshold = 0.5f * peak (out, 0);
    EXPECT_EQ (firstIndexAbove (out, 0, threshold), 247);
    EXPECT_EQ (firstIndexAbove (out, 1, threshold), 305);
}

TEST (RoomReverb, MeasuredDecayTimeFollowsTheSetRT60)
{
    std::vector<double> measured;
    for (const float decay : {1.0f, 2.0f, 4.0f})
    {
        RoomReverb engine;
        configure (engine, {48000.0, 1.2f, decay, 15000.0f, 50.0f});
        // The render lasts 1.5 * decay + 1 seconds, so 7 s for a decay of 4 s. A 25 dB fall takes
        // about 1.7 s at that setting, which leaves ample room; a tail that never fell that far
        // would return -1 and fail the range check.
        const auto rt60 = reverbmeasure::bandRT60 ([&engine] (const Buffer& in) { return renderEngine (engine, in); },
                                                   48000.0, decay);
        measured.push_back (rt60);
        // A quarter either way gives 0.75 to 1.25 s, 1.5 to 2.5 s and 3 to 5 s, ranges that do not
        // overlap.
        EXPECT_NEAR (rt60, decay, 0.25 * decay) << "set RT60 " << decay << " s";
    }
    EXPECT_LT (measured[0], measured[1]);
    EXPECT_LT (measured[1], measured[2]);
}

TEST (RoomReverb, DecayTimeHoldsAcrossSampleRates)
{
    // The measuring band stays at 700 Hz for both rates, so a decay that was counted in samples
    // instead of seconds would show up as a changed RT60.
    for (const double rate : {44100.0, 96000.0})
    {
        RoomReverb engine;
        configure (engine, {rate, 1.2f, 2.0f, 15000.0f, 50.0f});
        const auto rt60 =
            reverbmeasure::bandRT60 ([&engine] (const Buffer& in) { return renderEngine (engine, in); }, rate, 2.0);
        EXPECT_NEAR (rt60, 2.0, 0.5) << rate << " Hz";
    }
}

TEST (RoomReverb, OutputIsDeterministicAndIndependentOfBlockSizes)
{
    const auto input = makeNoise (24000, 2, 7, 0.5f);
    RoomReverb a, b;
    configure (a, {});
    configure (b, {});
    const auto outA = renderEngine (a, input, blocksOf (512));
    const auto outB = renderEngine (b, input, varyingBlocks());
    // The match must be exact: any state advanced per block instead of per sample would make the
    // two block patterns differ.
    EXPECT_EQ (maxAbsDifference (outA, outB), 0.0f);
    // Two silent renders would also be equal, so the output has to carry a real level.
    EXPECT_GT (rms (outA, 0, 12000), 1.0e-3);
}

TEST (RoomReverb, WidthZeroGivesIdenticalSidesAndFullWidthKeepsThemApart)
{
    auto input = makeNoise (9600, 2, 3, 0.5f);
    for (const float width : {0.0f, 1.0f})
    {
        RoomReverb engine;
        configure (engine, {});
        engine.early.setWidth (width);
        engine.late.setWidth (width);
        const auto out = renderEngine (engine, input);
        // The sides are split into mono buffers because maxAbsDifference() compares whole buffers,
        // not channels of one buffer.
        Buffer left (1, out.getNumSamples()), right (1, out.getNumSamples());
        left.copyFrom (0, 0, out, 0, 0, out.getNumSamples());
        right.copyFrom (0, 0, out, 1, 0, out.getNumSamples());
        if (width == 0.0f)
            EXPECT_EQ (maxAbsDifference (left, right), 0.0f);
        else
            EXPECT_GT (maxAbsDifference (left, right), 1.0e-3f);
    }
}

TEST (RoomReverb, DiffusionMapsOntoBothLateDiffusions)
{
    RoomReverb engine;
    // The expected values are the setting divided by 105: 50 / 105 = 0.476190 and 100 / 105 =
    // 0.952381, so even the top setting stays below 1.
    for (const auto& [value, expected] :
         {std::pair{0.0f, 0.0f}, std::pair{50.0f, 0.476190f}, std::pair{100.0f, 0.952381f}})
    {
        engine.setLateDiffusion (value);
        EXPECT_NEAR (engine.late.getInputDiffusion(), expected, 1.0e-6f);
        EXPECT_NEAR (engine.late.getOutputDiffusion(), expected, 1.0e-6f);
    }
}

TEST (RoomReverb, PendingSizeAndPredelayApplyAtTheNextBlockAndBadSizesAreDiscarded)
{
    RoomReverb engine;
    engine.setSampleRate (48000.0);
    float silence[8]{};
    // This first block brings in the defaults, which the next two checks record as the starting
    // point for the changes below.
    EXPECT_REALTIME_SAFE (engine.process (silence, silence, silence, silence, 8));
    EXPECT_FLOAT_EQ (engine.early.getRoomSizeFactor(), 1.2f);
    EXPECT_FLOAT_EQ (engine.late.getPreDelay(), 8.0f);

    engine.setEarlySize (1.84f);
    // A size of 0 is dropped when the block picks up pending values, so the late part keeps 1.2
    // while the valid early size goes through.
    engine.setLateSize (0.0f);
    engine.setPredelay (20.0f);
    EXPECT_FLOAT_EQ (engine.early.getRoomSizeFactor(), 1.2f) << "not before the next block";
    // Even a block of zero samples applies what is pending.
    EXPECT_REALTIME_SAFE (engine.process (silence, silence, silence, silence, 0));
    EXPECT_FLOAT_EQ (engine.early.getRoomSizeFactor(), 1.84f);
    EXPECT_FLOAT_EQ (engine.late.getRoomSizeFactor(), 1.2f);
    // 20 ms at 48 kHz is 0.020 * 48000 = 960 samples.
    EXPECT_EQ (engine.late.getInitialDelay(), 960);

    // Back to 0 ms means no pre-delay at all, not the previous length.
    engine.setPredelay (0.0f);
    EXPECT_REALTIME_SAFE (engine.process (silence, silence, silence, silence, 8));
    EXPECT_EQ (engine.late.getInitialDelay(), 0);
}

TEST (RoomReverb, StaysFiniteAndBoundedAtExtremeSettingsAndRates)
{
    // Full-scale noise followed by silence checks both the build-up and the tail, where a loop
    // gain above 1 would keep growing.
    const auto input = concat ({makeNoise (4096, 2, 11, 1.0f), makeSilence (20000)});
    for (const double rate : {22050.0, 192000.0})
        for (const float size : {0.4f, 3.6f})
            for (const float diffusion : {0.0f, 100.0f})
            {
                RoomReverb engine;
                configure (engine, {rate, size, 20.0f, 300.0f, diffusion});
                engine.late.setRT60 (20.0f);
                const auto out = renderEngine (engine, input, varyingBlocks());
                EXPECT_TRUE (allFinite (out));
                EXPECT_LT (peak (out, 0), 4.0f) << rate << " Hz, size " << size << ", diffusion " << diffusion;
                EXPECT_LT (peak (out, 1), 4.0f);
            }
}

TEST (RoomReverb, ChangingRoomSizeWhileRunningStaysRealtimeSafeAndFinite)
{
    RoomReverb engine;
    configure (engine, {});
    const auto input = makeNoise (48000, 2, 5, 0.5f);
    int blockIndex = 0;
    const auto out = renderInBlocks (input, blocksOf (256),
                                     [&] (juce::dsp::AudioBlock<float>& block)
                                     {
                                         if (++blockIndex % 20 == 0)
                                         {
                                             // Every 20th block changes the size. As 20 is one
                                             // less than 21, the remainder drops by one each time:
                                             // block 20 gives 0.4 + 0.16 * 20 = 3.6, block 40
                                             // gives 3.44, down to 2.32 at block 180.
                                             const auto size = 0.4f + 0.16f * static_cast<float> (blockIndex % 21);
                                             // The setters run inside the render callback, between
                                             // blocks of a sounding tail, so old contents meet new
                                             // delay lengths.
                                             engine.setEarlySize (size);
                                             engine.setLateSize (size);
                                         }
                                         auto* l = block.getChannelPointer (0);
                                         auto* r = block.getChannelPointer (1);
                                         engine.process (l, r, l, r, static_cast<int> (block.getNumSamples()));
                                     });
    EXPECT_TRUE (allFinite (out));
}
