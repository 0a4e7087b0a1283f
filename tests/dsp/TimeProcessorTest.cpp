/*
 * Drives the combined delay and reverb processor through its numbered settings and checks what
 * arrives in the stages and in the audio. Settings are stored at once but reach the reverb engine
 * at a block boundary, so tests that inspect the engine render a short silence first.
 * Fixture-based cases run at 48 kHz against a fake transport at 120 bpm, and the delay reads that
 * tempo before each block is processed. The other cases use bare processors, either to read values
 * left by construction or to run several sample rates.
 */
#include "dsp/time/TimeProcessor.h"
#include "tests/dsp/TimeTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace
{
struct TimeFixture
{
    explicit TimeFixture (const TimeConfig& config = TimeConfig::mainPlugin())
        : time (config)
    {
        // Sync note 6 gives a 12000-sample echo at 120 bpm and 48 kHz, which the bypass test
        // counts on. Tests that need another delay overwrite it after construction.
        time.set (TimeValue::delaySyncNote, 6.0f);
        time.prepare (makeSpec (48000.0));
    }

    Buffer render (const Buffer& input, const BlockPattern& pattern = blocksOf (512))
    {
        return renderInBlocks (input, pattern,
                               [this] (juce::dsp::AudioBlock<float>& block)
                               {
                                   // The tempo must be read before the block is processed, so that
                                   // the block already uses the synced delay time. The call is
                                   // made even when a test has switched tempo sync off.
                                   time.delay.SyncDelayToBPM (&playHead);
                                   time.process (juce::dsp::ProcessContextReplacing<float> (block));
                               });
    }

    TimeProcessor time;
    timetest::FakePlayHead playHead;
};
} // namespace

TEST (TimeProcessor, RoomSizeReachesBothStagesAtTheNextBlock)
{
    TimeFixture f;
    // Setting a value only publishes it: the stored number can be read back immediately, while the
    // engine's own factors are checked after a block has run.
    EXPECT_REALTIME_SAFE (f.time.set (TimeValue::reverbRoomSize, 45.0f));
    EXPECT_FLOAT_EQ (f.time.reverb.roomSizeValue.load(), 45.0f);
    f.render (makeSilence (64));
    EXPECT_NEAR (f.time.reverb.getEngine().early.getRoomSizeFactor(), 1.84f, 1.0e-5f);
    EXPECT_NEAR (f.time.reverb.getEngine().late.getRoomSizeFactor(), 1.84f, 1.0e-5f);
}

TEST (TimeProcessor, ReverbTypeIsTruncatedToItsItem)
{
    TimeFixture f;
    f.time.set (TimeValue::reverbType, 3.7f); // truncated to "Small"
    f.render (makeSilence (64));
    // Expected values are read from the type table rather than written out, so retuning the
    // voicing does not break this test. Rounding 3.7 up would select the following item and fail
    // it.
    const auto& small = QORReverb::typeSettings[QORReverb::small];
    EXPECT_FLOAT_EQ (f.time.reverb.getEngine().lateLevel, small.lateLevel);
    EXPECT_FLOAT_EQ (f.time.reverb.getEngine().late.getWidth(), small.width);
}

TEST (TimeProcessor, FreeDelayTimeTruncatesToWholeMillisecondsAndSamples)
{
    TimeFixture f;
    // Sync has to be off, or the note length chosen by the fixture would set the delay instead of
    // the milliseconds.
    f.time.set (TimeValue::delaySyncToBpm, 0.0f);
    f.time.set (TimeValue::delayTime, 333.7f);
    f.time.set (TimeValue::delayLevel, 100.0f);
    f.time.set (TimeValue::delayFeedback, 50.0f);
    const auto out = f.render (makeImpulse (20000, 100), varyingBlocks());
    // 333.7 ms is cut to 333 ms, and 333 x 48 samples per ms = 15984. Keeping the fraction would
    // give about 16017 samples, and rounding up to 334 ms would give 16032.
    EXPECT_FLOAT_EQ (f.time.delay.getDelaySamples(), 15984.0f);
    // The search begins at sample 101 to step over the dry impulse at 100. A second echo would
    // land at 32068, beyond the end of the render.
    EXPECT_EQ (argMaxAbs (out, 0, 101), 100 + 15984);
}

TEST (TimeProcessor, DelayStereoWidthMapsOntoThePingPongCrossMix)
{
    // -100 % sends the first echo left only, 0 % to both alike, 100 % right only.
    struct Case
    {
        float widthPercent, left, right;
    };
    for (const auto& c : {Case{-100.0f, 0.5f, 0.0f}, Case{0.0f, 0.25f, 0.25f}, Case{100.0f, 0.0f, 0.5f}})
    {
        // A new fixture for each width starts with an empty delay line, so no echo of the previous
        // case is measured.
        TimeFixture f;
        f.time.set (TimeValue::delaySyncNote, 8.0f); // 8000 samples at 120 bpm
        f.time.set (TimeValue::delayLevel, 100.0f);
        f.time.set (TimeValue::delayFeedback, 50.0f);
        f.time.set (TimeValue::delayPingPong, 1.0f);
        f.time.set (TimeValue::delayWidth, c.widthPercent);
        const auto input = makeImpulse (9000, 100);
        const auto wet = timetest::addedSignal (f.render (input), input);
        // The impulse at 100 comes back at 100 + 8000 = 8100, and the next echo would fall outside
        // the 9000 samples. The 50 % feedback sets the total of 0.5, which the width only divides
        // between the two sides.
        EXPECT_NEAR (wet.getSample (0, 8100), c.left, 1.0e-4f) << c.widthPercent << " %";
        EXPECT_NEAR (wet.getSample (1, 8100), c.right, 1.0e-4f);
    }
}

TEST (TimeProcessor, BypassPassesTheBlockAndKeepsTheEffectsWaiting)
{
    TimeFixture f;
    f.time.set (TimeValue::reverbLevel, 50.0f);
    f.time.set (TimeValue::delayLevel, 100.0f);
    f.time.set (TimeValue::delayFeedback, 50.0f);
    // The impulse enters the delay line at sample 0 and 1000 samples pass, so its echo is still
    // 11000 samples away when bypass begins.
    f.render (makeImpulse (1000, 0));

    f.time.set (TimeValue::bypass, 1.0f);
    // The noise is longer than the 12000-sample delay. A line that kept running during bypass
    // would have played the echo by now and filled up with noise.
    const auto input = makeNoise (20000, 2, 4, 0.3f);
    EXPECT_EQ (maxAbsDifference (f.render (input, varyingBlocks()), input), 0.0f);

    f.time.set (TimeValue::bypass, 0.0f);
    // The remaining wait is unchanged by the bypass: 1000 samples before it plus 11000 after it
    // make the full delay of 12000.
    const auto resumed = f.render (makeSilence (12000));
    EXPECT_NEAR (std::abs (resumed.getSample (0, 11000)), 0.5f, 0.1f) << "the echo stored before the bypass";
}

TEST (TimeProcessor, SwitchesAreOnForAnythingButZeroAndOtherSettingsIgnoreNaN)
{
    TimeFixture f;
    // NaN compares unequal to zero, so a switch reads it as on.
    f.time.set (TimeValue::bypass, std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE (f.time.bypassed.load());
    f.time.set (TimeValue::bypass, 0.0f);
    EXPECT_FALSE (f.time.bypassed.load());
    f.time.set (TimeValue::reverbType, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ (f.time.reverb.decayValue.load(), 0.0f) << "a NaN type loads nothing";

    // Other settings drop a value that is not a number, and the sound stays finite.
    f.time.set (TimeValue::bypass, 0.0f);
    // With both levels at full, a NaN that got into either effect would show up in the rendered
    // output.
    f.time.set (TimeValue::reverbLevel, 100.0f);
    f.time.set (TimeValue::delayLevel, 100.0f);
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    for (const auto value : {TimeValue::reverbDamping, TimeValue::reverbDecay, TimeValue::reverbDiffusion,
                             TimeValue::reverbRoomSize, TimeValue::delayFeedback, TimeValue::delayTime,
                             TimeValue::delayWidth, TimeValue::reverbDuck, TimeValue::delayDuck})
        f.time.set (value, nan);
    // Damping is still at its initial 0, since neither the NaN type nor the NaN damping value was
    // stored.
    EXPECT_FLOAT_EQ (f.time.reverb.dampingValue.load(), 0.0f);
    EXPECT_TRUE (allFinite (f.render (makeNoise (9600, 2, 1, 0.5f))));
}

TEST (TimeProcessor, DuckBottomIsUnlimitedInTheMainPluginAndAFloorInTheModule)
{
    for (const auto* config : {&TimeConfig::mainPlugin(), &TimeConfig::modulePlugin()})
    {
        TimeFixture f (*config);
        f.time.set (TimeValue::reverbDuck, -40.0f);
        f.time.set (TimeValue::delayDuck, -40.0f);
        f.time.set (TimeValue::delayLevel, 100.0f);
        f.render (makeSilence (64));
        // Comparing addresses works because mainPlugin() returns a reference to the same object on
        // every call. The same -40 dB setting becomes minus infinity there, meaning no limit on
        // the gain reduction, and stays a floor of -40 dB in the module.
        const auto expected = config == &TimeConfig::mainPlugin() ? -std::numeric_limits<float>::infinity() : -40.0f;
        EXPECT_EQ (f.time.reverb.getDucker().getGainReductionComputer().getRange(), expected);
        EXPECT_EQ (f.time.delay.getDucker().getGainReductionComputer().getRange(), expected);
    }
}

TEST (TimeProcessor, ModuleBuildMetersStartLower)
{
    // Neither processor is prepared, so these readings come from construction alone. The default
    // constructor has to give the main plugin's -60 dB.
    TimeProcessor main, module (TimeConfig::modulePlugin());
    EXPECT_FLOAT_EQ (main.reverb.inputLevelLeft.load(), -60.0f);
    EXPECT_FLOAT_EQ (main.delay.wetLevelRight.load(), -60.0f);
    EXPECT_FLOAT_EQ (module.reverb.outputLevelLeft.load(), -72.0f);
    EXPECT_FLOAT_EQ (module.delay.inputLevelRight.load(), -72.0f);
}

TEST (TimeProcessor, RunsAtEveryRateAndResetEmptiesOnlyTheDelayLine)
{
    for (const double rate : {22050.0, 44100.0, 96000.0, 192000.0})
    {
        TimeProcessor time;
        // Here the settings come before prepare(), and no play head is ever supplied.
        time.set (TimeValue::delaySyncNote, 9.0f);
        timetest::chooseReverbType (time, QORReverb::hall);
        time.set (TimeValue::reverbLevel, 100.0f);
        time.set (TimeValue::delayLevel, 100.0f);
        time.set (TimeValue::delayFeedback, 90.0f);
        time.prepare (makeSpec (rate, 1024));
        // 100 ms of noise followed by 500 ms of silence leaves room for the echoes and the tail to
        // sound on their own.
        const auto input =
            concat ({makeNoise (static_cast<int> (rate / 10), 2, 3, 0.5f), makeSilence (static_cast<int> (rate / 2))});
        const auto out = renderDsp (time, input, varyingBlocks());
        EXPECT_TRUE (allFinite (out)) << rate << " Hz";
        EXPECT_GT (rmsDb (out, 0, static_cast<int> (rate / 5)), -60.0) << rate << " Hz";

        // After a reset the echoes are gone; the reverb tail is not.
        time.set (TimeValue::reverbLevel, 0.0f);
        // The reverb is muted first, because its surviving tail would otherwise hide whether the
        // delay line is exactly silent.
        time.reset();
        const auto silence = makeSilence (static_cast<int> (rate / 2));
        EXPECT_EQ (peak (renderDsp (time, silence), 0), 0.0f) << "the delay line is empty";
        time.set (TimeValue::reverbLevel, 100.0f);
        EXPECT_GT (rmsDb (renderDsp (time, silence), 0), -80.0) << "the tail survives";
    }
}
