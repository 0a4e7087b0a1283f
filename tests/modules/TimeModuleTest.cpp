/*
 * Runs the whole time processor, its reverb and its tempo-synced delay, and checks what it really
 * does, not only what its parameters say. The tests set parameters through the fixture, render a
 * buffer, then look at the running reverb engine, the position of the first echo or the samples
 * themselves. The state and preset tests save one setup, load it over another and repeat the same
 * reverb check. Changes reach the reverb while rendering, so an engine check needs a rendered
 * block first, and the type has to be set before the knobs that override its values.
 */
#include "modules/time/PluginProcessor.h"
#include "params/ParameterIDs.h"
#include "tests/dsp/TimeTestSupport.h"
#include "tests/presets/PresetTestSupport.h"
#include "tests/support/JuceTestEnvironment.h"
#include "tests/support/ProcessorFixture.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>

QOR_JUCE_TEST_ENVIRONMENT();

using namespace testsupport;
using TimeModule::AudioPluginAudioProcessor;
namespace IDs = Params::TimeIDs;

namespace
{
// TemporaryPresetHome is the first base, so it is constructed before the processor and destroyed
// after it. Whatever the processor does with presets while it is built or torn down falls within
// that lifetime.
struct TimeModuleFixture : PresetTests::TemporaryPresetHome, testsupport::ProcessorFixture<AudioPluginAudioProcessor>
{
    explicit TimeModuleFixture (double sampleRate = 48000.0, int block = 512, int inputs = 2, int outputs = 2)
    {
        prepare (sampleRate, block, inputs, outputs);
    }

    // Hides the base class's prepare so that the bus layout is set before the rate and block size.
    // It can be called again on a live fixture and sets no parameters itself.
    void prepare (double sampleRate, int block, int inputs = 2, int outputs = 2)
    {
        EXPECT_TRUE (setLayout (inputs, outputs));
        ProcessorFixture::prepare (sampleRate, block);
    }
};

/** What the reverb runs with: the type's own voicing and the four knob settings. */
struct ReverbSettings
{
    // Index into QORReverb::typeSettings, used without a range check, so it must name an existing
    // type.
    int type;
    // Plain knob values before any conversion, with decay in seconds and damping in Hz.
    float decay, roomSize, damping, diffusion;
};

// Compares the running reverb, not the parameters, with the expected settings. It has side
// effects: a mix of 0 is raised to 1 and 64 samples are rendered, so a test that checks the mix
// afterwards must set it above 0 beforehand.
void expectReverbRuns (TimeModuleFixture& f, const ReverbSettings& expected)
{
    // Changes reach the engine at the start of a block that runs the reverb.
    if (f.value (IDs::reverbMixParam) <= 0.0f)
        f.set (IDs::reverbMixParam, 1.0f);
    f.render (makeSilence (64));
    const auto& reverb = f.processor.timeProcessor.reverb;
    const auto& engine = reverb.getEngine();
    const auto& voicing = QORReverb::typeSettings[static_cast<size_t> (expected.type)];

    EXPECT_FLOAT_EQ (engine.lateLevel, voicing.lateLevel) << "voicing of type " << expected.type;
    EXPECT_FLOAT_EQ (engine.earlyLevel, voicing.earlyLevel);
    EXPECT_FLOAT_EQ (engine.late.getSpin(), voicing.spinHz);
    EXPECT_FLOAT_EQ (engine.late.getRT60(), expected.decay);
    // The room size knob drives the late and the early part through the same conversion, so both
    // must end up with the same factor.
    EXPECT_FLOAT_EQ (engine.late.getRoomSizeFactor(), QORReverb::roomSizeToFactor (expected.roomSize));
    EXPECT_FLOAT_EQ (engine.early.getRoomSizeFactor(), QORReverb::roomSizeToFactor (expected.roomSize));
    EXPECT_FLOAT_EQ (engine.late.getDamping(), expected.damping);
    // The engine holds the knob divided by 105: 50 becomes about 0.476 and 100 about 0.952, so a
    // full knob stays below 1.
    EXPECT_FLOAT_EQ (engine.late.getInputDiffusion(), expected.diffusion / 105.0f);
    // These four hold the unconverted knob values, for example 50 and not 0.476 for diffusion.
    EXPECT_FLOAT_EQ (reverb.decayValue.load(), expected.decay);
    EXPECT_FLOAT_EQ (reverb.roomSizeValue.load(), expected.roomSize);
    EXPECT_FLOAT_EQ (reverb.dampingValue.load(), expected.damping);
    EXPECT_FLOAT_EQ (reverb.diffusionValue.load(), expected.diffusion);
}

/** Sample index of the first echo of an impulse at 0 (the impulse itself excluded). */
int firstEcho (const Buffer& out, int channel = 0)
{
    // The threshold of 0.05 lies well under the half-level echo that a feedback of 50 gives. The
    // search starts at index 1 to step over the impulse.
    return firstIndexAbove (out, channel, 0.05f, 1);
}
} // namespace

// Pins the IDs and their order as well as the count, since parameter i is compared with entry i:
// inserting, renaming or moving a parameter fails here.
TEST (TimeModule, FourteenParametersInOneGroupAndNoFreeDelayTime)
{
    TimeModuleFixture f;
    const char* const ids[] = {"timeBypass",         "reverbChoices",          "earlyDamping",
                               "earlyRoomSize",      "lateDiffusion",          "lateDecay",
                               "reverbDuck",         "reverbMixParam",         "delayLevelParam",
                               "delayPingPongParam", "delayFeedbackTimeParam", "delayStereoWidthParam",
                               "delayDuckParam",     "delaySyncChoiceParam"};
    const auto& params = f.processor.getParameters();
    // Must stop the test on a mismatch, because the loop runs to params.size() and would read past
    // the end of ids.
    ASSERT_EQ (params.size(), static_cast<int> (std::size (ids)));
    for (int i = 0; i < params.size(); ++i)
    {
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->paramID, juce::String (ids[i]));
        const auto groups = f.processor.getParameterTree().getGroupsForParameter (p);
        ASSERT_EQ (groups.size(), 1);
        EXPECT_EQ (groups[0]->getID(), "timeParameters");
    }

    // Setting the note value from its text finds the straight entry.
    auto* sync = f.processor.apvts.getParameter (IDs::delaySyncChoiceParam);
    // getValueForText returns a normalised value, so it is converted back to an item index: "0.5"
    // must select item 6 and "2" item 0.
    EXPECT_FLOAT_EQ (sync->convertFrom0to1 (sync->getValueForText ("0.5")), 6.0f);
    EXPECT_FLOAT_EQ (sync->convertFrom0to1 (sync->getValueForText ("2")), 0.0f);
    EXPECT_EQ (sync->getLabel(), " Quarter Notes");
    EXPECT_EQ (f.processor.getLatencySamples(), 0);
    EXPECT_EQ (f.processor.getTailLengthSeconds(), 0.0);
}

TEST (TimeModule, EchoLengthFollowsTheHostTempoAndTheNoteValue)
{
    struct Case
    {
        double rate;
        double bpm;
        int syncIndex;
        // A float because a delay can fall between samples, such as 3674.67 in the case with index
        // 11.
        float syncedSamples;
    };
    // At 120 bpm a quarter note lasts 500 ms. Index 6 is half of it, 250 ms or 12000 samples at 48
    // kHz; index 7 is one and a half times that, 18000, and index 8 two thirds, 8000. At 121 bpm
    // the half is 247.9 ms, cut to 247 ms or 11856 samples. Index 11 starts from 125 ms, which is
    // 5512.5 samples at 44.1 kHz, and is cut to 5512 before the two thirds are taken.
    const Case cases[] = {
        {48000.0, 120.0, 6, 12000.0f},
        {48000.0, 121.6, 6, 11856.0f}, // tempo truncated to 121: 247 ms
        {48000.0, 120.0, 7, 18000.0f},
        {48000.0, 120.0, 8, 8000.0f},
        {48000.0, 120.0, 0, 48000.0f},
        {44100.0, 120.0, 6, 11025.0f},
        {44100.0, 120.0, 11, 5512.0f * 2.0f / 3.0f},
        {48000.0, 120.9, 6, 12000.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz, " << c.bpm << " bpm, index " << c.syncIndex);
        TimeModuleFixture f (c.rate, 512);
        timetest::FakePlayHead playHead;
        playHead.bpm = c.bpm;
        f.processor.setPlayHead (&playHead);
        f.set (IDs::delaySyncChoiceParam, static_cast<float> (c.syncIndex));
        f.set (IDs::delayLevelParam, 100.0f);
        f.set (IDs::delayFeedbackParam, 50.0f); // the first echo comes back at half level

        // The buffer runs 2048 samples past the expected echo, so one that comes a little late is
        // still found and reported by its position.
        const auto out = f.render (makeImpulse (static_cast<int> (c.syncedSamples) + 2048));
        EXPECT_FLOAT_EQ (f.processor.timeProcessor.delay.getSyncedDelaySamples(), c.syncedSamples);
        // An echo is found at a whole index while the delay may be fractional, hence the tolerance
        // of one sample.
        EXPECT_NEAR (firstEcho (out), c.syncedSamples, 1.0);
        // playHead is declared after f and so is destroyed first. Detaching it keeps the processor
        // from holding a dangling pointer during its own teardown.
        f.processor.setPlayHead (nullptr);
    }
}

TEST (TimeModule, WithoutAUsableTempoTheDelayRunsAt120AndNeverBeyondItsLine)
{
    // No play head, a position without tempo, a tempo below 1 bpm: 120 bpm, an eighth
    // note of 12000 samples at 48 kHz.
    for (int variant = 0; variant < 4; ++variant)
    {
        SCOPED_TRACE (variant);
        // No note value is set in this loop, so the expected 12000 samples also pin the default
        // choice to half a quarter note, 0.25 s at 120 bpm.
        TimeModuleFixture f;
        timetest::FakePlayHead playHead;
        if (variant == 1)
            playHead.hasPosition = false;
        if (variant == 2)
            playHead.bpm = {};
        // The tempo is cut to a whole number, and 0.5 would become 0, from which no note length
        // can be worked out.
        if (variant == 3)
            playHead.bpm = 0.5;
        if (variant > 0)
            f.processor.setPlayHead (&playHead);
        f.set (IDs::delayLevelParam, 100.0f);
        f.set (IDs::delayFeedbackParam, 50.0f); // the first echo comes back at half level
        const auto out = f.render (makeImpulse (14000));
        EXPECT_TRUE (allFinite (out));
        EXPECT_EQ (f.processor.timeProcessor.delay.getBpm(), 120);
        EXPECT_NEAR (firstEcho (out), 12000, 1);
        f.processor.setPlayHead (nullptr);
    }

    // 1 bpm with a dotted half note asks for three minutes: the echo comes at the end of
    // the line instead.
    TimeModuleFixture f (48000.0, 4096);
    timetest::FakePlayHead slow;
    slow.bpm = 1.0;
    f.processor.setPlayHead (&slow);
    // Item 1 is three quarter notes: 180 s at 1 bpm, or 8,640,000 samples at 48 kHz.
    f.set (IDs::delaySyncChoiceParam, 1.0f);
    f.set (IDs::delayLevelParam, 100.0f);
    // One block more than the whole line, so that an echo at its very end still falls inside the
    // buffer.
    const auto out =
        f.render (makeImpulse (static_cast<int> (QORDelay::maximumDelaySeconds * 48000.0) + 4096), blocksOf (4096));
    EXPECT_TRUE (allFinite (out));
    EXPECT_LE (f.processor.timeProcessor.delay.getDelaySamples(), QORDelay::maximumDelaySeconds * 48000.0);
    EXPECT_GT (firstEcho (out), 0);
    f.processor.setPlayHead (nullptr);
}

TEST (TimeModule, MonoInputIsCopiedToBothOutputsAndBypassPassesIt)
{
    TimeModuleFixture f (48000.0, 512, 1, 2);
    // Both effects are turned up as well, so the exact match below shows that bypass wins over
    // them and not that they were silent.
    f.set (IDs::paramBypass, 1.0f);
    f.set (IDs::reverbMixParam, 80.0f);
    f.set (IDs::delayLevelParam, 80.0f);
    const auto input = makeNoise (4800, 1, 3, 0.4f);
    const auto out = f.render (input, varyingBlocks());
    ASSERT_EQ (out.getNumChannels(), 2);
    // ASSERT ends the test at the first wrong sample; EXPECT could report up to 9600 failures.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < input.getNumSamples(); ++i)
            ASSERT_EQ (out.getSample (c, i), input.getSample (0, i)) << "channel " << c << " sample " << i;

    // With the effects on, the reverb hears the one input channel on both sides.
    f.set (IDs::paramBypass, 0.0f);
    // The dry signal as it should appear at the output, the one input channel on both sides.
    // Taking it away from the wet output leaves what the effects added.
    Buffer dualMono (2, input.getNumSamples());
    for (int c = 0; c < 2; ++c)
        dualMono.copyFrom (c, 0, input, 0, 0, input.getNumSamples());
    const auto wet = f.render (input);
    EXPECT_TRUE (allFinite (wet));
    EXPECT_GT (rms (timetest::addedSignal (wet, dualMono), 1), 1.0e-3);
}

TEST (TimeModule, ARestoreLeavesTheReverbWithTheSavedTypeAndTheSavedValues)
{
    struct Case
    {
        const char* what;
        int type;
        std::vector<std::pair<juce::String, float>> knobs; // moved after the type
        ReverbSettings expected;
    };
    const Case cases[] = {
        {"knobs moved away from the type's own values",
         3,
         {{IDs::reverbDecayParam, 7.5f},
          {IDs::reverbRoomSizeParam, 80.0f},
          {IDs::reverbDampingParam, 5000.0f},
          {IDs::reverbDiffussionParam, 30.0f}},
         {3, 7.5f, 80.0f, 5000.0f, 30.0f}},
        // The fresh instance already holds these values, so loading them changes no
        // parameter: only the type changes, and its own values must not stay.
        {"knobs back at a fresh instance's values",
         1,
         {{IDs::reverbDecayParam, 3.0f},
          {IDs::reverbRoomSizeParam, 25.0f},
          {IDs::reverbDampingParam, 15000.0f},
          {IDs::reverbDiffussionParam, 50.0f}},
         {1, 3.0f, 25.0f, 15000.0f, 50.0f}},
        // A type chosen by automation loads its values without moving the knobs; the
        // state carries what the reverb ran with and the knobs take it on.
        {"type chosen without touching the knobs", 6, {}, {6, 12.0f, 15.0f, 8000.0f, 80.0f}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TimeModuleFixture a;
        // The type comes first because choosing it loads its own values into the reverb. Set after
        // the knobs, it would override them.
        a.set (IDs::reverbChoices, static_cast<float> (c.type));
        if (! c.knobs.empty())
        {
            // As the advanced page does: the knobs take the type's values, then the user
            // moves them.
            const auto& t = QORReverb::typeSettings[static_cast<size_t> (c.type)];
            // This step also makes the later moves real changes. In the second case the room size
            // knob goes from 25 to type 1's 65 and then back to 25; setting 25 on a fresh instance
            // would change nothing.
            a.set (IDs::reverbDecayParam, t.decaySeconds);
            a.set (IDs::reverbRoomSizeParam, t.roomSizeValue);
            a.set (IDs::reverbDampingParam, t.dampingHz);
            a.set (IDs::reverbDiffussionParam, t.diffusionValue);
        }
        for (const auto& [id, v] : c.knobs)
            a.set (id, v);
        // Above 0, so expectReverbRuns leaves the mix alone and the check for 40 after the restore
        // is meaningful.
        a.set (IDs::reverbMixParam, 40.0f);
        // Besides checking the source, this renders a block, so the reverb has taken on the type
        // and the knobs before the state is saved.
        expectReverbRuns (a, c.expected);
        const auto state = a.save();

        // Into a fresh instance, and into one that runs another type with other values.
        for (int target = 0; target < 2; ++target)
        {
            TimeModuleFixture b;
            if (target == 1)
            {
                // None of the cases uses type 5 or a decay of 17, so anything left over from this
                // setup would show.
                b.set (IDs::reverbChoices, 5.0f);
                b.set (IDs::reverbDecayParam, 17.0f);
                b.render (makeSilence (64));
            }
            b.restore (state);
            expectReverbRuns (b, c.expected);
            // expectReverbRuns looks at the reverb only; the knobs have to show the same values.
            EXPECT_FLOAT_EQ (b.value (IDs::reverbDecayParam), c.expected.decay);
            EXPECT_FLOAT_EQ (b.value (IDs::reverbRoomSizeParam), c.expected.roomSize);
            EXPECT_FLOAT_EQ (b.value (IDs::reverbDampingParam), c.expected.damping);
            EXPECT_FLOAT_EQ (b.value (IDs::reverbDiffussionParam), c.expected.diffusion);
            EXPECT_FLOAT_EQ (b.value (IDs::reverbMixParam), 40.0f);
        }
    }
}

TEST (TimeModule, APresetLoadLeavesTheReverbWithThePresetsTypeAndValues)
{
    TimeModuleFixture f;
    f.set (IDs::reverbChoices, 2.0f);
    f.set (IDs::reverbDecayParam, 6.0f);
    f.set (IDs::reverbRoomSizeParam, 70.0f);
    f.set (IDs::reverbDampingParam, 15000.0f); // the fresh value: no change when loaded
    f.set (IDs::reverbDiffussionParam, 90.0f);
    f.processor.timeUIState = false;
    ASSERT_TRUE (f.processor.presetManager->savePreset ("Chamber Long").wasSuccessful());

    // Everything saved in the preset is moved away except damping. Its knob still stands at 15000,
    // so the load has to bring that value to the reverb without a parameter change.
    f.set (IDs::reverbChoices, 4.0f);
    f.set (IDs::reverbDecayParam, 1.0f);
    f.set (IDs::reverbRoomSizeParam, 10.0f);
    f.set (IDs::reverbDiffussionParam, 5.0f);
    f.processor.timeUIState = true;
    f.render (makeSilence (64));

    ASSERT_TRUE (f.processor.presetManager->loadPreset ("Chamber Long").wasSuccessful());
    expectReverbRuns (f, {2, 6.0f, 70.0f, 15000.0f, 90.0f});
    EXPECT_FALSE (f.processor.timeUIState.load());
}

TEST (TimeModule, StateRoundTripsEveryParameterAndBothFlags)
{
    TimeModuleFixture a;
    // Covers all 14 parameters, with the reverb type ahead of the four knobs it would otherwise
    // override.
    const std::pair<const juce::String*, float> values[] = {
        {&IDs::paramBypass, 1.0f},          {&IDs::reverbChoices, 4.0f},          {&IDs::reverbDampingParam, 2345.0f},
        {&IDs::reverbRoomSizeParam, 61.0f}, {&IDs::reverbDiffussionParam, 12.0f}, {&IDs::reverbDecayParam, 9.4f},
        {&IDs::reverbDuckParam, -7.5f},     {&IDs::reverbMixParam, 33.0f},        {&IDs::delayLevelParam, 44.0f},
        {&IDs::delayPingPongParam, 1.0f},   {&IDs::delayFeedbackParam, 55.0f},    {&IDs::delayStereoWidthParam, -42.5f},
        {&IDs::delayDuckParam, -12.3f},     {&IDs::delaySyncChoiceParam, 10.0f},
    };
    for (const auto& [id, v] : values)
        a.set (*id, v);
    // A fresh instance has both flags true, as the end of this test shows, so false in b can only
    // come from the state.
    a.processor.timeUIState = false;
    a.processor.isShowingLightMode = false;
    const auto state = a.save();

    TimeModuleFixture b;
    b.restore (state);
    // Compares with what a holds and not with the table, so any rounding by a parameter's range
    // counts the same on both sides.
    for (const auto& [id, v] : values)
        EXPECT_FLOAT_EQ (b.value (*id), a.value (*id)) << *id;
    EXPECT_FALSE (b.processor.timeUIState.load());
    EXPECT_FALSE (b.processor.isShowingLightMode.load());

    // Saving twice gives the same bytes.
    EXPECT_EQ (a.save(), state);

    // A state without the flags and the reverb values (an older or foreign writer)
    // restores the parameters and leaves the flags as they are.
    auto tree = a.processor.apvts.copyState();
    for (const char* key : {"timeUIState", "isShowingLightMode", "revDecayValue", "revDiffussionValue",
                            "revRoomSizeValue", "revDampingValue"})
        tree.removeProperty (key, nullptr);
    juce::MemoryBlock bare;
    {
        // The inner scope destroys the stream before bare is used. Until it is flushed or
        // destroyed, the block can be larger than what was written.
        juce::MemoryOutputStream out (bare, false);
        tree.writeToStream (out);
    }
    TimeModuleFixture c;
    c.restore (bare);
    EXPECT_FLOAT_EQ (c.value (IDs::reverbDecayParam), 9.4f);
    EXPECT_TRUE (c.processor.timeUIState.load());
    EXPECT_TRUE (c.processor.isShowingLightMode.load());
}

TEST (TimeModule, CorruptOrForeignStateChangesNothing)
{
    TimeModuleFixture f;
    f.set (IDs::reverbChoices, 3.0f);
    f.set (IDs::reverbDecayParam, 7.0f);
    f.set (IDs::delayLevelParam, 25.0f);
    f.processor.timeUIState = false;
    const auto good = f.save();
    f.render (makeSilence (64));

    std::vector<juce::MemoryBlock> bad;
    // The fixed seed gives the same noise bytes on every run, so a failure can be repeated.
    std::mt19937 rng (11);
    juce::MemoryBlock noise (4096);
    for (size_t i = 0; i < noise.getSize(); ++i)
        noise[i] = static_cast<char> (rng());
    bad.push_back (noise);
    bad.emplace_back (good.getData(), good.getSize() / 2);      // truncated
    bad.emplace_back (good.getData(), static_cast<size_t> (1)); // one byte
    {
        juce::MemoryBlock foreign;
        juce::MemoryOutputStream out (foreign, false);
        juce::ValueTree ("SomethingElse").writeToStream (out);
        // Trims foreign to the written size before it is copied, since the stream is still alive
        // at that point.
        out.flush();
        bad.push_back (foreign);
    }
    {
        juce::MemoryBlock flipped (good);
        // Leaves the first eight bytes intact and changes every seventh byte from there on, so the
        // damage lies inside the data and not at its start.
        for (size_t i = 8; i < flipped.getSize(); i += 7)
            flipped[i] = static_cast<char> (flipped[i] ^ 0x5a);
        bad.push_back (flipped);
    }

    // The same instance takes all the bad states in turn, so a change made by one of them would
    // still show in the checks after the next.
    for (size_t i = 0; i < bad.size(); ++i)
    {
        SCOPED_TRACE (i);
        f.restore (bad[i]);
        EXPECT_FLOAT_EQ (f.value (IDs::reverbDecayParam), 7.0f);
        EXPECT_FLOAT_EQ (f.value (IDs::delayLevelParam), 25.0f);
        EXPECT_FALSE (f.processor.timeUIState.load());
        // Only the decay was set by hand; 40, 9000 and 100 are the values type 3 brought along and
        // must survive too.
        expectReverbRuns (f, {3, 7.0f, 40.0f, 9000.0f, 100.0f});
    }
    f.processor.setStateInformation (nullptr, 0);
    f.processor.setStateInformation (good.getData(), 0);
    EXPECT_FLOAT_EQ (f.value (IDs::reverbDecayParam), 7.0f);
}

TEST (TimeModule, RealtimeSafeAtEveryRateAndBlockSize)
{
    for (const double rate : {44100.0, 48000.0, 88200.0, 96000.0, 192000.0})
    {
        for (const auto& pattern : {blocksOf (1), blocksOf (8192), varyingBlocks()})
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, first block " << pattern.front());
            TimeModuleFixture f (rate, 8192);
            timetest::FakePlayHead playHead;
            playHead.bpm = 133.0;
            f.processor.setPlayHead (&playHead);
            f.set (IDs::reverbMixParam, 50.0f);
            f.set (IDs::reverbChoices, 1.0f);
            f.set (IDs::delayLevelParam, 50.0f);
            f.set (IDs::delayPingPongParam, 1.0f);
            f.set (IDs::reverbDuckParam, -10.0f);
            // A tenth of a second, 4410 samples at 44.1 kHz and 19200 at 192 kHz, which keeps the
            // runs with one-sample blocks short.
            const auto out = f.render (makeNoise (static_cast<int> (rate * 0.1), 2, 2, 0.5f), pattern);
            EXPECT_TRUE (allFinite (out));
            // Silence is finite as well, so the level is checked to show that a signal came
            // through.
            EXPECT_GT (rms (out, 1), 0.05);
            f.processor.setPlayHead (nullptr);
        }
    }

    // Blocks larger than announced, and non-finite input.
    TimeModuleFixture f (48000.0, 256);
    f.set (IDs::reverbMixParam, 50.0f);
    auto input = makeNoise (4096, 2, 4, 0.5f);
    // Both bad samples fall in the first of the four blocks, so the later blocks would reveal a
    // NaN or infinity kept in a filter or delay line.
    input.setSample (0, 100, std::numeric_limits<float>::quiet_NaN());
    input.setSample (1, 200, std::numeric_limits<float>::infinity());
    EXPECT_TRUE (allFinite (f.render (input, blocksOf (1024))));
}

TEST (TimeModule, APreparedAgainInstanceKeepsEveryValueApplied)
{
    TimeModuleFixture f (44100.0, 512);
    f.set (IDs::reverbChoices, 1.0f);
    f.set (IDs::reverbDecayParam, 4.4f);
    f.set (IDs::delayLevelParam, 100.0f);
    f.set (IDs::delayFeedbackParam, 50.0f);
    // Changes rate and block size without setting any parameter again, so the values have to be
    // carried over by the processor itself.
    f.prepare (96000.0, 1024);
    // The type wrote its four knobs; the decay set after it is the one that stays.
    expectReverbRuns (f, {1, 4.4f, 65.0f, 8000.0f, 80.0f});
    // An eighth note at 96 kHz is 0.25 s or 24000 samples, which leaves 2000 samples of margin.
    const auto out = f.render (makeImpulse (26000), blocksOf (1024));
    EXPECT_NEAR (firstEcho (out), 24000, 1) << "an eighth note at 120 bpm and 96 kHz";
}
