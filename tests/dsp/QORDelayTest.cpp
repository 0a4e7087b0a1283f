/*
 * Checks a delay effect mostly by its output: impulses, noise and a sine are rendered block by
 * block, and the echoes are located or measured in the result. The fixture prepares the delay, and
 * its render calls SyncDelayToBPM ahead of process for each block, so a tempo set on the fake play
 * head counts from the next render on. The delay line survives from one render to the next within
 * a fixture, which the level test relies on. Tests that compare settings therefore build a fresh
 * fixture per case, so that no old echoes leak into the next one.
 */
#include "dsp/time/QORDelay.h"
#include "tests/dsp/TimeTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace testsupport;
using timetest::FakePlayHead;

namespace
{
/** A delay set up to be heard clearly: full level, echoes at half level, no ducking. */
struct DelayFixture
{
    // Level 1 times feedback 0.5 puts the first echo of a unit impulse at 0.5, and one more pass
    // through the feedback puts the second at 0.25; the tests below expect these numbers. The
    // default sync index 6 is half a beat, which is 250 ms or 12000 samples at 120 bpm and 48 kHz.
    explicit DelayFixture (double rate = 48000.0, int syncIndex = 6, int maxBlock = 4096)
        : sampleRate (rate)
    {
        delay.setSyncNote (syncIndex);
        delay.setLevel (1.0f);
        delay.setFeedback (0.5f);
        delay.prepare (makeSpec (rate, maxBlock));
    }

    /** Renders with the tempo sync before every block, as the processors do. */
    Buffer render (const Buffer& input, const BlockPattern& pattern = blocksOf (512))
    {
        return render (input, pattern, &playHead);
    }

    Buffer render (const Buffer& input, const BlockPattern& pattern, juce::AudioPlayHead* head)
    {
        // The head pointer is captured by value and handed on as it is, so a test can pass null to
        // stand for a host without a play head. The context replaces its input, so each block is
        // processed in place.
        return renderInBlocks (input, pattern,
                               [this, head] (juce::dsp::AudioBlock<float>& block)
                               {
                                   delay.SyncDelayToBPM (head);
                                   delay.process (juce::dsp::ProcessContextReplacing<float> (block));
                               });
    }

    double sampleRate;
    FakePlayHead playHead;
    QORDelay delay;
};

/** Position of the first echo of an impulse at `impulseAt` (the strongest sample after it). */
int firstEchoPosition (const Buffer& out, int channel, int impulseAt)
{
    // The search starts one sample late because the dry impulse passes at full level and would
    // otherwise win over its own half-level echo.
    return argMaxAbs (out, channel, impulseAt + 1);
}
} // namespace

TEST (QORDelay, TempoSyncGivesTheNoteLengthInSamples)
{
    struct Case
    {
        double rate, bpm;
        int index;
        float samples;
    };
    // Index 6 is half a beat, 7 its dotted form (12000 x 1.5) and 8 the triplet of the beat (24000
    // x 2/3). In the 44.1 kHz case at index 11, 125 ms gives 5512.5 samples, cut to 5512 before
    // the triplet factor, so the result may keep a fraction.
    for (const auto& c :
         {Case{48000.0, 120.0, 6, 12000.0f}, Case{48000.0, 120.0, 7, 18000.0f}, Case{48000.0, 120.0, 8, 8000.0f},
          Case{48000.0, 120.0, 2, 32000.0f}, Case{48000.0, 120.0, 0, 48000.0f}, Case{44100.0, 120.0, 6, 11025.0f},
          Case{44100.0, 120.0, 11, 5512.0f * 2.0f / 3.0f},
          // The tempo is truncated to whole bpm and the note to whole ms.
          Case{44100.0, 128.7, 3, 20638.0f}, Case{48000.0, 121.6, 6, 11856.0f}})
    {
        DelayFixture f (c.rate, c.index);
        f.playHead.bpm = c.bpm;
        EXPECT_REALTIME_SAFE (f.delay.SyncDelayToBPM (&f.playHead));
        EXPECT_FLOAT_EQ (f.delay.getSyncedDelaySamples(), c.samples) << c.bpm << " bpm, index " << c.index;
        EXPECT_EQ (f.delay.getBpm(), static_cast<int> (c.bpm));
    }
}

TEST (QORDelay, MeasuredEchoesLandOnTheSyncedLength)
{
    struct Case
    {
        double bpm;
        int index, expected;
    };
    // At 128.7 bpm the tempo counts as 128, a beat is 468.75 ms, cut to 468, and 468 x 48 gives
    // 22464 samples.
    for (const auto& c : {Case{120.0, 6, 12000}, Case{120.0, 7, 18000}, Case{120.0, 8, 8000}, Case{120.0, 2, 32000},
                          Case{128.7, 3, 22464}})
    {
        DelayFixture f (48000.0, c.index);
        f.playHead.bpm = c.bpm;
        // The render ends 4000 samples past the expected length. The shortest case is 8000, so the
        // second echo falls outside and cannot be mistaken for the first.
        const auto out = f.render (makeImpulse (c.expected + 4000, 100), varyingBlocks());
        EXPECT_EQ (firstEchoPosition (out, 0, 100), 100 + c.expected) << c.bpm << " bpm, index " << c.index;
        EXPECT_NEAR (out.getSample (0, 100 + c.expected), 0.5f, 1.0e-4f) << "level x feedback";
        EXPECT_EQ (firstEchoPosition (out, 1, 100), 100 + c.expected);
    }
}

TEST (QORDelay, MissingOrZeroTempoRunsAt120Bpm)
{
    DelayFixture f;
    f.playHead.bpm = 90.0;
    f.delay.SyncDelayToBPM (&f.playHead);
    // 90 bpm makes half a beat 333.3 ms; cut to 333 ms, that is 15984 samples at 48 kHz.
    EXPECT_FLOAT_EQ (f.delay.getSyncedDelaySamples(), 15984.0f);

    FakePlayHead zero, noTempo, noPosition;
    zero.bpm = 0.0;
    noTempo.bpm = {};
    noPosition.hasPosition = false;
    for (auto* host : std::initializer_list<juce::AudioPlayHead*>{&zero, &noTempo, &noPosition, nullptr})
    {
        // Going back to 90 bpm before each host makes sure that the 120 found afterwards comes
        // from this host's fallback and is not left over from the previous pass.
        f.delay.SyncDelayToBPM (&f.playHead);
        ASSERT_EQ (f.delay.getBpm(), 90);
        const auto out = f.render (makeNoise (4000, 2, 3, 0.5f), blocksOf (333), host);
        EXPECT_TRUE (allFinite (out));
        EXPECT_EQ (f.delay.getBpm(), 120);
        EXPECT_FLOAT_EQ (f.delay.getSyncedDelaySamples(), 12000.0f);
    }

    // Rendered with a host that sends 0 bpm: the echo sits at the 120 bpm eighth note.
    DelayFixture g;
    const auto out = g.render (makeImpulse (14000, 100), blocksOf (512), &zero);
    EXPECT_TRUE (allFinite (out));
    EXPECT_EQ (firstEchoPosition (out, 0, 100), 12100);
}

TEST (QORDelay, LongNotesAtLowTemposAreHeldToTheLineLength)
{
    DelayFixture f (48000.0, 1); // dotted half: three beats
    f.playHead.bpm = 10.0;       // 18 s, three times what the line holds
    // The render is 290000 samples long so that the held echo, at 100 + 287999, still fits in.
    const auto out = f.render (makeImpulse (6 * 48000 + 2000, 100), blocksOf (4096));
    // The synced length reports what the tempo asks for, 18 s x 48000, while getDelaySamples gives
    // the length in use, one sample short of the six seconds of the line.
    EXPECT_FLOAT_EQ (f.delay.getSyncedDelaySamples(), 864000.0f);
    EXPECT_FLOAT_EQ (f.delay.getDelaySamples(), 6.0f * 48000.0f - 1.0f);
    EXPECT_EQ (firstEchoPosition (out, 0, 100), 100 + 6 * 48000 - 1);
    EXPECT_TRUE (allFinite (out));
}

TEST (QORDelay, LevelZeroPassesTheBlockAndKeepsStoredEchoes)
{
    DelayFixture f;
    // With sync off, the SyncDelayToBPM call that render makes before each block must leave the
    // 100 ms set by hand alone.
    f.delay.setSyncToBpm (false);
    f.delay.setDelayTimeMs (100.0f); // 4800 samples
    const auto first = f.render (makeImpulse (1000, 0), blocksOf (500));

    f.delay.setLevel (0.0f);
    const auto input = makeNoise (10000, 2, 4, 0.3f);
    const auto paused = f.render (input, varyingBlocks());
    // At level 0 the block has to come out bit for bit, hence the comparison with exactly zero.
    EXPECT_EQ (maxAbsDifference (paused, input), 0.0f);
    EXPECT_FLOAT_EQ (f.delay.wetLevelLeft.load(), -60.0f);

    f.delay.setLevel (1.0f);
    const auto resumed = f.render (makeSilence (6000), blocksOf (500));
    // The line stands still while the level is 0. The impulse had travelled 1000 of its 4800
    // samples before the pause, so its echo comes 3800 samples into the resumed render; the 10000
    // paused samples do not count.
    EXPECT_EQ (argMaxAbs (resumed, 0), 4800 - 1000);
    EXPECT_NEAR (peak (resumed, 0), 0.5f, 1.0e-4f);
    EXPECT_LT (peak (first, 0, 1), 1.0e-6f);
}

TEST (QORDelay, FeedbackZeroGivesNoEcho)
{
    DelayFixture f;
    // Feedback scales the first echo as well as the later ones, so at 0 nothing at all is added to
    // the dry signal.
    f.delay.setFeedback (0.0f);
    const auto input = makeImpulse (30000, 100);
    const auto out = f.render (input);
    EXPECT_EQ (maxAbsDifference (out, input), 0.0f);
}

TEST (QORDelay, PingPongWidthSetsWhereTheEchoesGo)
{
    // Width 0: the first echo only on the left, the second only on the right; 0.5:
    // both alike; 1: the sides swap.
    for (const float width : {0.0f, 0.5f, 1.0f})
    {
        DelayFixture f (48000.0, 8); // 8000 samples
        f.delay.setPingPong (true);
        f.delay.setWidth (width);
        const auto input = makeImpulse (20000, 100);
        // Taking the input away leaves the echoes alone, so a side without an echo can be held to
        // almost zero. The buffer is not const because the width 0.5 case needs its write
        // pointers.
        auto wet = timetest::addedSignal (f.render (input, varyingBlocks()), input);
        const auto firstL = std::abs (wet.getSample (0, 8100)), firstR = std::abs (wet.getSample (1, 8100));
        const auto secondL = std::abs (wet.getSample (0, 16100)), secondR = std::abs (wet.getSample (1, 16100));
        if (width == 0.0f)
        {
            EXPECT_NEAR (firstL, 0.5f, 1.0e-4f);
            EXPECT_LT (firstR, 1.0e-6f);
            EXPECT_LT (secondL, 1.0e-6f);
            EXPECT_NEAR (secondR, 0.25f, 1.0e-4f);
        }
        else if (width == 0.5f)
        {
            // These are one-channel views on the left and right samples of wet, not copies, which
            // lets maxAbsDifference compare the two sides with each other.
            EXPECT_EQ (maxAbsDifference (Buffer (wet.getArrayOfWritePointers(), 1, wet.getNumSamples()),
                                         Buffer (wet.getArrayOfWritePointers() + 1, 1, wet.getNumSamples())),
                       0.0f);
            EXPECT_GT (firstL, 0.1f);
        }
        else
        {
            EXPECT_LT (firstL, 1.0e-6f);
            EXPECT_NEAR (firstR, 0.5f, 1.0e-4f);
        }
    }
}

TEST (QORDelay, MonoBlocksTakeThePerChannelPathAndMeterBothSidesAlike)
{
    DelayFixture f (48000.0, 8);
    f.delay.setPingPong (true);
    // The last argument asks for one channel. Ping-pong is on although there is no second side to
    // bounce to, so the echo must still land 8000 samples after the impulse.
    const auto input = makeImpulse (9000, 100, 1);
    const auto out = f.render (input);
    EXPECT_EQ (firstEchoPosition (out, 0, 100), 8100);
    EXPECT_EQ (f.delay.inputLevelLeft.load(), f.delay.inputLevelRight.load());
    EXPECT_EQ (f.delay.wetLevelLeft.load(), f.delay.wetLevelRight.load());
}

TEST (QORDelay, OutputDoesNotDependOnBlockSizes)
{
    const auto input = makeNoise (30000, 2, 9, 0.4f);
    Buffer reference;
    for (const auto& pattern : {blocksOf (512), blocksOf (1), varyingBlocks(), blocksOf (4096)})
    {
        DelayFixture f (48000.0, 8);
        f.delay.setPingPong (true);
        f.delay.setWidth (0.2f);
        const auto out = f.render (input, pattern);
        // The first pattern, blocks of 512, becomes the reference for the others. The tolerance
        // leaves room for rounding, but not for an echo moved by a block boundary.
        if (reference.getNumSamples() == 0)
            reference = out;
        else
            EXPECT_LT (maxAbsDifference (out, reference), 1.0e-5f);
    }
}

TEST (QORDelay, BlocksLargerThanPreparedAndBadSamplesAreSurvived)
{
    // Prepared for 256 samples but fed blocks of 4096, sixteen times as many.
    DelayFixture f (48000.0, 8, 256);
    auto input = makeNoise (20000, 2, 2, 0.5f);
    input.setSample (0, 50, std::numeric_limits<float>::quiet_NaN());
    input.setSample (1, 60, std::numeric_limits<float>::infinity());
    const auto out = f.render (input, blocksOf (4096));
    // The bad samples pass in the dry path where they came in, never into the echoes.
    Buffer after (2, 20000 - 100);
    // Copying from sample 100 on leaves out the dry bad samples at 50 and 60. Had they entered the
    // line, they would return 8000 samples later, at 8050 and 8060, well inside the checked part.
    for (int c = 0; c < 2; ++c)
        after.copyFrom (c, 0, out, c, 100, after.getNumSamples());
    EXPECT_TRUE (allFinite (after));
}

TEST (QORDelay, DuckingDipsTheEchoesUnderTheVoiceAndLetsThemBackAfter)
{
    // A voice for one second, then silence; echoes every 100 ms at half level.
    const auto voice = concat ({makeSine (48000.0, 300.0, 48000, 0.5f), makeSilence (48000)});
    auto echoLevel = [&voice] (float duckDb, int start, int length)
    {
        // A new fixture for each measurement keeps the ducker's state and the stored echoes of one
        // setting out of the next.
        DelayFixture f;
        f.delay.setSyncToBpm (false);
        f.delay.setDelayTimeMs (100.0f);
        f.delay.setDuck (duckDb);
        const auto wet = timetest::addedSignal (f.render (voice), voice);
        return rmsDb (wet, 0, start, length);
    };

    // The window is the second half of the voice, so the onset, with the echoes still building up
    // and the ducker still closing, is left out.
    const auto during = [&] (float duck) { return echoLevel (duck, 24000, 24000); };
    // The window starts 300 ms after the voice has ended, which gives the ducker time to open, and
    // lasts 200 ms. The echoes fade there at either setting, so only the difference between the
    // two levels counts.
    const auto after = [&] (float duck) { return echoLevel (duck, 48000 + 14400, 9600); };

    EXPECT_LT (during (-20.0f), during (0.0f) - 15.0) << "echoes dip while the voice sings";
    EXPECT_NEAR (after (-20.0f), after (0.0f), 3.0) << "and come back in the gap";
    // At -40 dB and below the range is unlimited: deeper than the -20 dB floor.
    EXPECT_LT (during (-40.0f), during (-20.0f) - 5.0);

    DelayFixture f;
    f.delay.setDuck (-45.0f);
    // The setting is made after prepare, so one short block is rendered before the ducker's range
    // is read.
    f.render (makeSilence (64));
    EXPECT_EQ (f.delay.getDucker().getGainReductionComputer().getRange(), -std::numeric_limits<float>::infinity());
}
