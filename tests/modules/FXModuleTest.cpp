/*
 * Runs the FX module's processor without a host and checks its parameter list, latency, model
 * choice, bypass, saved state and rendering. A fixture selects a model, then prepares the
 * processor; tests change parameters after that and render buffers to hear the result. The latency
 * a host sees can arrive by way of the message thread, so a test either pumps the message loop
 * until it is there or, for LV2, requires the block itself to have set it. Apart from the shared
 * tables of IDs and settings, each test builds its own processors.
 */
#include "modules/fx/PluginProcessor.h"
#include "params/ParameterIDs.h"
#include "tests/presets/PresetTestSupport.h"
#include "tests/support/ProcessorFixture.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

using namespace testsupport;
using FXModule::AudioPluginAudioProcessor;
namespace IDs = Params::FXIDs;

namespace
{
// The values serve both as the plain value of paramFXChoices and as the index into the table in
// levelOf, so the order must agree in all three places. Loops over the models run from doubler (0)
// to phaser (5); a model added outside that span would not be visited.
enum Model
{
    doubler,
    phone,
    chorus,
    amplifier,
    harmony,
    phaser
};

// Bases are constructed in the order written and destroyed in reverse, so the preset home is set
// up before the processor fixture and outlasts it.
struct FXModuleFixture : PresetTests::TemporaryPresetHome, testsupport::ProcessorFixture<AudioPluginAudioProcessor>
{
    explicit FXModuleFixture (double sampleRate = 48000.0, int block = 512, int model = doubler, int inputs = 2)
    {
        // Set before prepare, so the prepared state already belongs to this model: tests read the
        // amplifier's latency straight after construction, with no block rendered.
        set (IDs::paramFXChoices, static_cast<float> (model));
        prepare (sampleRate, block, inputs);
    }

    void prepare (double sampleRate, int block, int inputs = 2)
    {
        // The channel layout is settled before preparing. Output is stereo whatever the input; a
        // mono test passes 1 for inputs.
        EXPECT_TRUE (setLayout (inputs, 2));
        // The qualifier is needed: this method hides the base's, and a plain prepare (sampleRate,
        // block) would pick this one through its default argument and recurse without end.
        ProcessorFixture::prepare (sampleRate, block);
    }

    /** Lets the smoothed gains of a freshly prepared effect settle (the responses are
        made in prepare; twenty blocks of silence run the ramps out). */
    void waitForImpulseResponses()
    {
        // 20 times 512 is 10240 samples, about 213 ms at 48 kHz. The count is fixed, so at a
        // higher rate it covers less time.
        for (int block = 0; block < 20; ++block)
            render (makeSilence (512));
    }

    /** Runs the message loop until the condition holds (what the message thread hands on,
        such as a latency change for the host), at most a bound generous for a loaded
        machine; the condition's last answer. */
    static bool pumpUntil (const std::function<bool()>& condition)
    {
        const auto end = juce::Time::getMillisecondCounterHiRes() + 20000.0;
        // The condition is tested before the loop is pumped, so one that already holds returns at
        // once. Each pass runs the loop for 5 ms, which bounds how late a change is noticed.
        while (! condition() && juce::Time::getMillisecondCounterHiRes() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        // Asked once more after the loop, so a condition met during the last slice before the
        // deadline still counts.
        return condition();
    }
};

/** Each effect audible, and its level parameter. */
const std::vector<std::pair<juce::String, float>>& audibleSettings()
{
    // Holds a level for each of the six effects, so one list serves whichever model is chosen; the
    // values of the effects not chosen are set along with it.
    static const std::vector<std::pair<juce::String, float>> settings{
        {IDs::paramDoubleLevel, 80.0f},         {IDs::DoublerParams::width, 100.0f},
        {IDs::paramPhoneLevel, 80.0f},          {IDs::PhoneParams::dirt, 30.0f},
        {IDs::paramChorusLevel, 70.0f},         {IDs::ChorusParams::depth, 60.0f},
        {IDs::AmpParams::paramAmplevel, 60.0f}, {IDs::AmpParams::paramLadderFilterDrive, 2.0f},
        {IDs::paramPitchLevel, 60.0f},          {IDs::paramPhaserLevel, 100.0f},
        {IDs::PhaserParams::feedback, 0.3f},
    };
    return settings;
}

const juce::String& levelOf (int model)
{
    // Indexed by Model without a range check: amplifier (3) gives paramAmplevel. A new model needs
    // its entry here at the same position as in the enum.
    static const juce::String* levels[] = {&IDs::paramDoubleLevel, &IDs::paramPhoneLevel,
                                           &IDs::paramChorusLevel, &IDs::AmpParams::paramAmplevel,
                                           &IDs::paramPitchLevel,  &IDs::paramPhaserLevel};
    return *levels[model];
}

/** The module's IDs in host order, as the product has always had them (spaces included). */
const char* const moduleIds[] = {"paramFXChoices",
                                 "fxBypassParam",
                                 "paramDoubleLevel",
                                 "Doubler Voices",
                                 "Doubler Stereo Width",
                                 "paramPhoneLevel",
                                 "Phone Dirt",
                                 "Phone Resonance",
                                 "Phone Center Frequency",
                                 "paramChorusLevel",
                                 "Chorus Rate",
                                 "Chorus Depth",
                                 "Chorus Delay",
                                 "paramAmpChoices",
                                 "paramAmplevel",
                                 "paramLadderFilterDrive",
                                 "paramAmpLows",
                                 "paramAmpMids",
                                 "paramAmpHighs",
                                 "paramPitchLevel",
                                 "paramDryVoiceLevel",
                                 "paramKey",
                                 "paramScale",
                                 "paramVoice1Bypass",
                                 "paramFirstPitchInterval",
                                 "paramVoice2Bypass",
                                 "paramSecondPitchInterval",
                                 "paramCents",
                                 "paramStereoSpread",
                                 "paramPhaserLevel",
                                 "Phaser Rate",
                                 "Phaser Feedback",
                                 "Phaser Depth"};
} // namespace

// Compares IDs by position, so swapping two parameters fails even though the set of IDs is
// unchanged.
TEST (FXModule, ThirtyThreeParametersInOneGroupWithTheirOwnIds)
{
    FXModuleFixture f;
    const auto& params = f.processor.getParameters();
    // Must stop the test on a mismatch: with more parameters than IDs, the loop below would read
    // past the end of moduleIds.
    ASSERT_EQ (params.size(), static_cast<int> (std::size (moduleIds)));
    for (int i = 0; i < params.size(); ++i)
    {
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->paramID, juce::String (moduleIds[i]));
        const auto groups = f.processor.getParameterTree().getGroupsForParameter (p);
        // One entry means the parameter sits directly in a single group, neither loose at the top
        // level nor inside a nested one.
        ASSERT_EQ (groups.size(), 1);
        EXPECT_EQ (groups[0]->getID(), "fxParams");
        EXPECT_EQ (groups[0]->getName(), "FX");
    }

    // The continuous controls move in hundredths, the levels in whole steps.
    auto& dirt = *f.processor.apvts.getParameter (IDs::PhoneParams::dirt);
    EXPECT_FLOAT_EQ (dirt.getNormalisableRange().interval, 0.01f);
    // A value halfway between two steps is shown as the upper one: 12.345 becomes 12.35.
    EXPECT_EQ (dirt.getText (dirt.convertTo0to1 (12.345f), 16), "12.35");
    EXPECT_FLOAT_EQ (f.processor.apvts.getParameter (IDs::paramDoubleLevel)->getNormalisableRange().interval, 1.0f);
    EXPECT_EQ (f.processor.apvts.getParameter (IDs::AmpParams::paramAmpChoices)->getName (32), "Amp Mode");
}

TEST (FXModule, AmplifierLatencyIsReportedAndMatchesTheImpulseAtEveryRate)
{
    // The expected counts match an eighth of a millisecond rounded down to whole samples: 44100 ×
    // 0.000125 is 5.5, giving 5, and 192000 × 0.000125 is 24.
    const std::pair<double, int> cases[] = {{44100.0, 5}, {48000.0, 6}, {88200.0, 11}, {96000.0, 12}, {192000.0, 24}};
    for (const auto& [rate, latency] : cases)
    {
        SCOPED_TRACE (rate);
        FXModuleFixture f (rate, 512, amplifier);
        EXPECT_EQ (f.processor.getLatencySamples(), latency);
        f.render (makeSilence (static_cast<int> (rate * 0.1))); // the dry/wet mix settles on the dry side
        // The impulse goes in at sample 100, so at 48 kHz it should come out at 106. As the mix
        // has settled on the dry side, this shows that the dry path is held back by the amount
        // reported.
        const auto out = f.render (makeImpulse (2048, 100));
        EXPECT_EQ (measureLatency (out, 0, 100), latency);
        EXPECT_EQ (measureLatency (out, 1, 100), latency);
    }
}

TEST (FXModule, LatencyFollowsTheModelAndTheBypassAfterTheNextBlock)
{
    FXModuleFixture f (48000.0, 512, phaser);
    EXPECT_EQ (f.processor.getLatencySamples(), 0);

    struct Step
    {
        int model;
        bool bypassed;
        int latency;
    };
    // Every step changes the latency from the one before, starting from the phaser's 0, so a value
    // left over from the previous step cannot satisfy the check. The order therefore matters when
    // adding steps.
    const Step steps[] = {{amplifier, false, 6}, {doubler, false, 0}, {amplifier, false, 6}, {amplifier, true, 0},
                          {amplifier, false, 6}, {harmony, false, 0}, {amplifier, false, 6}};
    for (const auto& s : steps)
    {
        SCOPED_TRACE (testing::Message() << "model " << s.model << (s.bypassed ? " bypassed" : ""));
        f.set (IDs::paramFXChoices, static_cast<float> (s.model));
        f.set (IDs::paramBypass, s.bypassed ? 1.0f : 0.0f);
        f.render (makeSilence (512), blocksOf (512));
        // Two stages are checked: the block has stored the new latency by the time render returns,
        // while the value the host reads may follow only once the message loop has run.
        EXPECT_EQ (f.processor.latencyInSamples.load(), s.latency);
        EXPECT_TRUE (f.pumpUntil ([&] { return f.processor.getLatencySamples() == s.latency; }))
            << "the host is told " << f.processor.getLatencySamples();
    }
}

TEST (FXModule, UnderAnLV2WrapperTheBlockThatChangesTheLatencySetsIt)
{
    // An LV2 host reads the latency port its wrapper fills from getLatencySamples() after
    // every run: the value must be set by the block itself, at every rate, and no timer
    // may set it from the plug-in's message thread meanwhile.
    for (const auto& [rate, latency] :
         {std::pair{44100.0, 5}, std::pair{48000.0, 6}, std::pair{96000.0, 12}, std::pair{192000.0, 24}})
    {
        SCOPED_TRACE (rate);
        // JUCE reads this type in the AudioProcessor constructor, so it has to be set before the
        // fixture is built.
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_LV2);
        FXModuleFixture f (rate, 512, phaser);
        // Put back at once, or processors built later on this thread would take themselves for LV2
        // plug-ins too.
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        ASSERT_EQ (f.processor.wrapperType, juce::AudioProcessor::wrapperType_LV2);
        EXPECT_EQ (f.processor.getLatencySamples(), 0);

        // As the latency starts at 0 and alternates, each expected value differs from the one in
        // force. The check that nothing was told early depends on that.
        const std::pair<int, int> steps[] = {{amplifier, latency}, {harmony, 0}, {amplifier, latency}, {doubler, 0}};
        for (const auto& [model, expected] : steps)
        {
            SCOPED_TRACE (model);
            f.set (IDs::paramFXChoices, static_cast<float> (model));
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50); // timers that could tell it run
            EXPECT_NE (f.processor.getLatencySamples(), expected) << "told before any block ran";
            f.render (makeSilence (512), blocksOf (512));
            // Read straight after the render with no message loop in between, so only the block
            // can have set it.
            EXPECT_EQ (f.processor.getLatencySamples(), expected);
        }

        f.set (IDs::paramFXChoices, static_cast<float> (amplifier));
        f.set (IDs::paramBypass, 1.0f);
        f.render (makeSilence (512), blocksOf (512));
        EXPECT_EQ (f.processor.getLatencySamples(), 0) << "FX Bypass";
        juce::MidiBuffer midi;
        juce::AudioBuffer<float> block (2, 512);
        block.clear();
        f.set (IDs::paramBypass, 0.0f);
        // The latency is 0 going in, left by the FX bypass just checked. Finding the amplifier's
        // value afterwards shows that the bypassed block updates it as well, rather than keeping
        // the old one.
        f.processor.processBlockBypassed (block, midi);
        EXPECT_EQ (f.processor.getLatencySamples(), latency) << "the host's bypass keeps the latency";
    }
}

TEST (FXModule, OnlyTheEffectTheModelNamesRuns)
{
    const auto input = makeNoise (9600, 2, 21, 0.3f);
    for (int model = doubler; model <= phaser; ++model)
    {
        SCOPED_TRACE (model);
        // The chosen effect's level up alone, then every effect's level up: the same audio.
        FXModuleFixture own (48000.0, 512, model);
        own.set (levelOf (model), 80.0f);
        // Both fixtures get the same silent lead-in; giving it to only one would compare renders
        // at different points of the amplifier's gain ramps.
        if (model == amplifier)
            own.waitForImpulseResponses();
        const auto ownOut = own.render (input, blocksOf (512));

        FXModuleFixture all (48000.0, 512, model);
        for (int other = doubler; other <= phaser; ++other)
            all.set (levelOf (other), 80.0f);
        if (model == amplifier)
            all.waitForImpulseResponses();
        const auto allOut = all.render (input, blocksOf (512));

        EXPECT_TRUE (allFinite (ownOut));
        // Guards the comparison after it: a model that merely passed its input through would give
        // two equal renders and prove nothing.
        EXPECT_GT (maxAbsDifference (ownOut, input), 1.0e-2f) << "the chosen effect is heard";
        EXPECT_LT (maxAbsDifference (ownOut, allOut), 1.0e-6f) << "the others stay silent";
    }
}

TEST (FXModule, TheModuleAmplifierTextsChooseTheModels)
{
    // Each of "amp1" ... "amp3" loads a model: the latency only comes with a loaded one,
    // and the three cabinets sound different.
    const auto input = makeNoise (19200, 2, 8, 0.3f);
    std::vector<Buffer> outputs;
    for (int mode = 0; mode < 3; ++mode)
    {
        SCOPED_TRACE (mode);
        FXModuleFixture f (48000.0, 512, doubler);
        f.set (IDs::AmpParams::paramAmpChoices, static_cast<float> (mode));
        f.set (IDs::paramFXChoices, static_cast<float> (amplifier));
        f.set (IDs::AmpParams::paramAmplevel, 100.0f);
        // Prepares a second time because the mode and model were set after the constructor had
        // prepared for the doubler. The latency of 6 can then be read without rendering a block.
        f.prepare (48000.0, 512);
        EXPECT_EQ (f.processor.getLatencySamples(), 6);
        EXPECT_EQ (f.processor.apvts.getParameter (IDs::AmpParams::paramAmpChoices)->getCurrentValueAsText(),
                   "amp" + juce::String (mode + 1));

        f.waitForImpulseResponses();
        outputs.push_back (f.render (input));
    }
    EXPECT_GT (maxAbsDifference (outputs[0], outputs[1]), 1.0e-2f);
    EXPECT_GT (maxAbsDifference (outputs[0], outputs[2]), 1.0e-2f);
}

TEST (FXModule, MonoInputReachesBothOutputsAndBypassPassesIt)
{
    FXModuleFixture f (48000.0, 512, chorus, 1);
    f.set (IDs::paramBypass, 1.0f);
    // The level is turned fully up so that an effect still running despite the bypass would show
    // in the output.
    f.set (IDs::paramChorusLevel, 100.0f);
    const auto input = makeNoise (4800, 1, 6, 0.4f);
    const auto out = f.render (input, varyingBlocks());
    ASSERT_EQ (out.getNumChannels(), 2);
    // Compared exactly, from the first sample on: bypass is set after prepare, yet there may be no
    // fade into it. ASSERT stops at the first sample that differs instead of reporting thousands.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < input.getNumSamples(); ++i)
            ASSERT_EQ (out.getSample (c, i), input.getSample (0, i)) << "channel " << c << " sample " << i;
}

// Saves from one instance and restores into another, then does the same through a preset file
// within the first instance.
TEST (FXModule, StateAndPresetsRoundTripWithThePageFlagUnderItsKey)
{
    FXModuleFixture a (48000.0, 512, harmony);
    const std::pair<const juce::String*, float> values[] = {
        {&IDs::PhoneParams::centerFreq, 2345.67f},
        {&IDs::DoublerParams::variation, 41.0f},
        {&IDs::ChorusParams::rate, 0.7321f},
        {&IDs::AmpParams::paramAmpChoices, 2.0f},
        {&IDs::PitchParams::paramVoice1Interval, 5.0f},
        {&IDs::PitchParams::paramKey, 7.0f},
        {&IDs::paramDryVoiceLevel, 35.0f},
        {&IDs::PhaserParams::feedback, 0.27f},
    };
    for (const auto& [id, v] : values)
        a.set (*id, v);
    a.processor.distUIState = false;
    a.processor.isShowingLightMode = false;
    a.processor.harmonyAltKnobShown = true;
    const auto state = a.save();
    // Saving twice must give identical bytes, so saving may neither alter the state nor write
    // anything that varies from call to call.
    EXPECT_EQ (a.save(), state);

    // Built on the default model, the doubler, so finding harmony after the restore shows that the
    // model came from the state.
    FXModuleFixture b;
    b.restore (state);
    // Compared with what the first instance holds, not with the number requested, since a
    // parameter may snap a value such as 0.7321 to its step.
    for (const auto& [id, v] : values)
        EXPECT_FLOAT_EQ (b.value (*id), a.value (*id)) << *id;
    EXPECT_FLOAT_EQ (b.value (IDs::paramFXChoices), static_cast<float> (harmony));
    EXPECT_FALSE (b.processor.distUIState.load());
    EXPECT_FALSE (b.processor.isShowingLightMode.load());
    EXPECT_FALSE (b.processor.harmonyAltKnobShown.load()) << "not part of the state";

    // A preset carries the page flag under "distUIState" and nothing of the theme.
    ASSERT_TRUE (a.processor.presetManager->savePreset ("Thirds").wasSuccessful());
    const auto xml = juce::parseXML (a.processor.presetManager->getDefaultDirectory().getChildFile ("Thirds.preset"));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("distUIState"), "0");
    EXPECT_FALSE (xml->hasAttribute ("fxUIState"));
    // The value and the page flag are moved away from what was saved; otherwise a load that did
    // nothing would pass.
    a.set (IDs::PhoneParams::centerFreq, 1000.0f);
    a.processor.distUIState = true;
    ASSERT_TRUE (a.processor.presetManager->loadPreset ("Thirds").wasSuccessful());
    EXPECT_FLOAT_EQ (a.value (IDs::PhoneParams::centerFreq), 2345.67f);
    EXPECT_FALSE (a.processor.distUIState.load());
}

TEST (FXModule, CorruptOrForeignStateChangesNothing)
{
    FXModuleFixture f (48000.0, 512, amplifier);
    f.set (IDs::paramDryVoiceLevel, 55.0f);
    f.processor.distUIState = false;
    const auto good = f.save();

    std::vector<juce::MemoryBlock> bad;
    // A fixed seed makes the noise bytes the same on every run.
    std::mt19937 rng (5);
    juce::MemoryBlock noise (2048);
    for (size_t i = 0; i < noise.getSize(); ++i)
        noise[i] = static_cast<char> (rng());
    bad.push_back (noise);
    // Three bytes short of a good state: it begins correctly, so it must be refused as a whole and
    // not applied as far as it goes.
    bad.emplace_back (good.getData(), good.getSize() - 3);
    {
        juce::MemoryBlock foreign;
        juce::MemoryOutputStream out (foreign, false);
        // A well-formed tree whose flag is the opposite of the one set above, so taking over even
        // that one property would show.
        juce::ValueTree ("PARAMETERS").setProperty ("distUIState", true, nullptr).writeToStream (out);
        // The stream may keep its block larger than the data until it is flushed. The block is
        // copied on the next line while the stream still exists, so it has to be trimmed first.
        out.flush();
        bad.push_back (foreign);
    }
    // The same processor takes all the bad states in turn, and must still render finite audio
    // after each.
    for (size_t i = 0; i < bad.size(); ++i)
    {
        SCOPED_TRACE (i);
        f.restore (bad[i]);
        EXPECT_FLOAT_EQ (f.value (IDs::paramDryVoiceLevel), 55.0f);
        EXPECT_FLOAT_EQ (f.value (IDs::paramFXChoices), static_cast<float> (amplifier));
        EXPECT_FALSE (f.processor.distUIState.load());
        EXPECT_TRUE (allFinite (f.render (makeNoise (1024, 2, 2, 0.3f))));
    }
    f.processor.setStateInformation (nullptr, 0);
    EXPECT_FLOAT_EQ (f.value (IDs::paramDryVoiceLevel), 55.0f);
}

TEST (FXModule, EveryModelRunsAtEveryRateAndBlockSize)
{
    struct Run
    {
        double rate;
        BlockPattern pattern;
        int numSamples;
    };
    // The first two runs last 0.1 s at their rates; the other two take the extremes, single
    // samples and two blocks of 8192, the size the fixture prepares for.
    const Run runs[] = {{44100.0, varyingBlocks(), 4410},
                        {192000.0, varyingBlocks(), 19200},
                        {48000.0, blocksOf (1), 1024},
                        {48000.0, blocksOf (8192), 16384}};
    for (int model = doubler; model <= phaser; ++model)
    {
        for (const auto& run : runs)
        {
            SCOPED_TRACE (testing::Message()
                          << "model " << model << ", " << run.rate << " Hz, first block " << run.pattern.front());
            FXModuleFixture f (run.rate, 8192, model);
            for (const auto& [id, v] : audibleSettings())
                f.set (id, v);
            auto input = makeNoise (run.numSamples, 2, 3, 0.4f);
            // One NaN near the start of the left channel. If it entered a filter or delay state it
            // could spoil everything after it, so the whole output has to be finite.
            input.setSample (0, 10, std::numeric_limits<float>::quiet_NaN());
            const auto out = f.render (input, run.pattern);
            EXPECT_TRUE (allFinite (out));
            // Measured from the halfway point, well after the NaN, so an effect that falls silent
            // for good because of it fails too.
            EXPECT_GT (rms (out, 0, run.numSamples / 2), 1.0e-3);
        }
    }

    // Blocks larger than the prepared size.
    FXModuleFixture f (48000.0, 128, amplifier);
    f.set (IDs::AmpParams::paramAmplevel, 50.0f);
    // Blocks of 1000 samples are nearly eight times the 128 prepared for.
    EXPECT_TRUE (allFinite (f.render (makeNoise (8192, 2, 9, 0.4f), blocksOf (1000))));
}

TEST (FXModule, HarmonyChosenOnAnyThreadIsHeardFromTheNextBlockWithoutTheMessageLoop)
{
    // The voices are built at prepare whichever model is chosen: a choice made on a host's
    // thread (automation, a bounce) needs nothing from the message thread, so the same
    // calls render the same audio however long the message loop ran.
    const auto input = makeSine (48000.0, 220.0, 24000, 0.3f, 2);
    std::vector<juce::AudioBuffer<float>> renders;
    for (const bool fromAnotherThread : {false, true})
    {
        FXModuleFixture f;
        auto& voices = f.processor.fxProcessor.pitchClass;
        // The fixture is on the doubler here, so the two voices exist before harmony is ever
        // chosen.
        EXPECT_EQ (voices.getAllocatedVoiceCount(), 2) << "built at prepare";
        f.set (IDs::paramPitchLevel, 100.0f);
        (void) f.render (makeSilence (512));
        const auto choose = [&f] { f.set (IDs::paramFXChoices, static_cast<float> (harmony)); };
        // Joining before the render puts the choice ahead of the next block in both cases; only
        // the thread that makes it differs.
        if (fromAnotherThread)
            std::thread (choose).join();
        else
            choose();
        renders.push_back (f.render (input));
        EXPECT_TRUE (voices.areVoicesRunning());
    }
    // Exact equality: neither the choosing thread nor anything varying between runs may affect a
    // single sample.
    EXPECT_EQ (maxAbsDifference (renders[0], renders[1]), 0.0f);
    // The voices are heard: the output is more than the dry sine.
    juce::AudioBuffer<float> voicesOnly (1, 9600);
    // Takes the last 9600 of 24000 samples, leaving 0.3 s for the voices to set in. Harmony adds
    // no latency, so input and output line up and can be subtracted sample by sample.
    for (int i = 0; i < 9600; ++i)
        voicesOnly.setSample (0, i, renders[1].getSample (0, 14400 + i) - input.getSample (0, 14400 + i));
    // The sine of amplitude 0.3 has a level of about -13.5 dB, so what remains may be at most some
    // 16 dB below it.
    EXPECT_GT (rmsDb (voicesOnly, 0), -30.0);
}
