#include "dsp/fx/FXProcessor.h"
#include "tests/support/AudibleFXSettings.h"
#include "params/EffectValueRows.h"
#include "params/ParameterIDs.h"
#include "tests/fx/FxTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

using namespace testsupport;

namespace
{
namespace Main = Params::FXIDs;
namespace Extra = Params::ExtraTabParameterIds::FXIDs;

/** Hands a parameter change to the FX container as its owner does: by the ID set of
    the main chain or of the extra tab. */
void change (FXProcessor& fx, const juce::String& id, float value, bool isExtraTab = false)
{
    Params::handOverTo (fx, Params::fxValues, id, isExtraTab ? Params::Variant::extra : Params::Variant::main, value);
}

struct FXFixture : ::testing::Test
{
    FXProcessor fx;
    int chosen = 0;
    std::vector<FXProcessor*> connected;

    FXFixture() { connect (fx); }

    /** The owner's choices: the chosen model, the first amplifier, intervals "-3rd" and "3rd". */
    void connect (FXProcessor& p)
    {
        connected.push_back (&p);
        p.set (FXValue::model, static_cast<float> (chosen));
        p.set (FXValue::ampModel, 0.0f);
        p.set (FXValue::voice1Interval, 2.0f);
        p.set (FXValue::voice2Interval, 3.0f);
    }

    /** connect() for a container that goes before the fixture does: it leaves the list
        of connected containers with its scope. */
    struct ScopedLink
    {
        FXFixture& fixture;
        FXProcessor& processor;
        ~ScopedLink()
        {
            auto& list = fixture.connected;
            list.erase (std::remove (list.begin(), list.end(), &processor), list.end());
        }
    };
    [[nodiscard]] ScopedLink link (FXProcessor& p)
    {
        connect (p);
        return {*this, p};
    }

    /** Every effect audible, as a user would set them. */
    static void applySettings (FXProcessor& p, bool isExtraTab = false)
    {
        for (const auto& [id, v] : fixture::audibleFxSettings (isExtraTab))
            change (p, id, v, isExtraTab);
    }

    void prepare (FXProcessor& p, double rate = 48000.0, int maxBlock = 4096, int channels = 2)
    {
        p.prepare (makeSpec (rate, maxBlock, channels));
        applySettings (p);
    }

    /** Chooses the model of every connected container, as the one "FX Model" choice does. */
    void select (int index)
    {
        chosen = index;
        for (auto* p : connected)
            p->set (FXValue::model, static_cast<float> (index));
    }
};

Buffer voiceLike (int numSamples, int channels = 2)
{
    auto b = makeSine (48000.0, 220.0, numSamples, 0.3f, channels);
    const auto noise = makeNoise (numSamples, channels, 17, 0.05f);
    for (int c = 0; c < channels; ++c)
        b.addFrom (c, 0, noise, c, 0, numSamples);
    return b;
}
} // namespace

TEST_F (FXFixture, EachChoiceRunsItsOwnUnitAndNoOther)
{
    // Reference: the unit on its own, set up the same way.
    const auto in = voiceLike (9600);
    struct Case
    {
        int choice;
        std::function<Buffer (FXFixture&)> reference;
    };
    const Case cases[] = {
        {0,
         [&] (FXFixture& f)
         {
             FXProcessor r;
             const auto linked = f.link (r);
             f.prepare (r);
             return renderDsp (r.doubler, in);
         }},
        {1,
         [&] (FXFixture& f)
         {
             FXProcessor r;
             const auto linked = f.link (r);
             f.prepare (r);
             return renderDsp (r.phoneEffect, in);
         }},
        {2,
         [&] (FXFixture& f)
         {
             FXProcessor r;
             const auto linked = f.link (r);
             f.prepare (r);
             return renderDsp (r.chorus, in);
         }},
        {5,
         [&] (FXFixture& f)
         {
             FXProcessor r;
             const auto linked = f.link (r);
             f.prepare (r);
             return renderDsp (r.phaser, in);
         }},
    };
    for (const auto& c : cases)
    {
        select (c.choice);
        FXProcessor p;
        const auto linked = link (p);
        prepare (p);
        const auto out = renderDsp (p, in, varyingBlocks());
        EXPECT_EQ (maxAbsDifference (out, c.reference (*this)), 0.0f) << "choice " << c.choice;
        EXPECT_GT (maxAbsDifference (out, in), 0.01f) << "choice " << c.choice;
    }

    // The amplifier at level 0 is the dry voice 6 samples late; the harmony at level 0
    // and dry level 50 is the dry voice at half level.
    select (3);
    prepare (fx);
    change (fx, Main::AmpParams::paramAmplevel, 0.0f);
    (void) renderDsp (fx, makeSilence (4800));
    auto out = renderDsp (fx, makeImpulse (1000, 100));
    EXPECT_EQ (argMaxAbs (out, 0), 106);

    select (4);
    change (fx, Main::paramPitchLevel, 0.0f);
    change (fx, Main::paramDryVoiceLevel, 50.0f);
    (void) renderDsp (fx, makeSilence (9600));
    out = renderDsp (fx, in);
    EXPECT_NEAR (rmsDb (out, 0, 4800) - rmsDb (in, 0, 4800), -6.02, 0.05);
}

TEST_F (FXFixture, ChoicesNoUnitAnswersAndBypassLeaveTheBlockBitIdentical)
{
    prepare (fx);
    const auto in = voiceLike (4096);
    // Items past the six models (or none yet) choose no unit.
    for (const auto index : {6, 7, 100, -1})
    {
        fx.set (FXValue::model, static_cast<float> (index));
        EXPECT_FALSE (fx.getChosenModel().has_value()) << index;
        EXPECT_EQ (maxAbsDifference (renderDsp (fx, in, varyingBlocks()), in), 0.0f) << index;
    }

    change (fx, Main::paramBypass, 1.0f);
    for (int choice = 0; choice < 6; ++choice)
    {
        select (choice);
        EXPECT_EQ (maxAbsDifference (renderDsp (fx, in, varyingBlocks()), in), 0.0f) << choice;
    }
    EXPECT_EQ (fx.latencySamples, 6) << "the amplifier's latency is kept while bypassed";
}

TEST_F (FXFixture, IdsOfTheOtherSetChangeNothing)
{
    prepare (fx);
    FXProcessor extra;
    connect (extra);
    extra.prepare (makeSpec (48000.0));
    applySettings (extra, true);

    // Main IDs sent to the extra instance (and the reverse) are ignored.
    change (extra, Main::paramBypass, 1.0f, true);
    change (extra, Main::paramDoubleLevel, 0.0f, true);
    change (fx, Extra::paramBypass, 1.0f, false);
    change (fx, Extra::paramDoubleLevel, 0.0f, false);

    select (0);
    const auto in = voiceLike (4800);
    const auto a = renderDsp (fx, in);
    const auto b = renderDsp (extra, in);
    EXPECT_FALSE (fx.bypassed.load());
    EXPECT_FALSE (extra.bypassed.load());
    EXPECT_EQ (maxAbsDifference (a, b), 0.0f) << "both instances run the doubler at level 80";
    EXPECT_GT (maxAbsDifference (a, in), 0.01f);
}

TEST_F (FXFixture, SwitchingWhileRunningCrossFadesWithoutClicksAllocationsOrLocks)
{
    // Largest sample step of each effect's own steady output ...
    const int total = 48000 * 3;
    const auto in = makeSine (48000.0, 150.0, total, 0.4f);
    float steadyStep = 0.0f;
    for (int choice = 0; choice < 6; ++choice)
    {
        FXProcessor p;
        const auto linked = link (p);
        select (choice);
        prepare (p);
        const auto out = renderDsp (p, in, blocksOf (512));
        for (int c = 0; c < 2; ++c)
            steadyStep = std::max (steadyStep, fxtest::largestStep (out, c, 4800, total - 4800));
    }

    // ... against the transitions of a render that switches effect (and now and then the
    // bypass) every 50 ms or so, in blocks of every size.
    prepare (fx);
    select (0);
    (void) renderDsp (fx, makeSilence (4800));
    int position = 0, lastChange = 0, changes = 0;
    std::vector<int> switchPositions;
    const auto out = renderInBlocks (
        in, varyingBlocks(),
        [&] (juce::dsp::AudioBlock<float>& b)
        {
            if (position - lastChange >= 2400)
            {
                if (++changes % 4 == 0)
                    change (fx, Main::paramBypass, fx.bypassed ? 0.0f : 1.0f);
                else
                    select ((chosen + 1) % 6);
                lastChange = position;
                switchPositions.push_back (position);
            }
            // Only the process call is watched: setting a host parameter notifies its
            // listeners, which may lock on whichever thread does it.
            RealtimeGuard guard;
            juce::dsp::ProcessContextReplacing<float> context (b);
            fx.process (context);
            guard.disarm();
            EXPECT_TRUE (guard.isClean()) << "at sample " << position << ": " << guard.describe();
            position += static_cast<int> (b.getNumSamples());
        },
        false);

    EXPECT_GT (switchPositions.size(), 40u);
    ASSERT_TRUE (allFinite (out));
    const int fade = static_cast<int> (48000 * FXProcessor::switchFadeSeconds);
    for (auto at : switchPositions)
        for (int c = 0; c < 2; ++c)
        {
            EXPECT_LT (fxtest::largestStep (out, c, std::max (0, at - 1), fade + 2), 1.5f * steadyStep + 0.005f)
                << "switch at sample " << at << ", channel " << c;
        }
}

TEST_F (FXFixture, WithoutTheCrossFadeASwitchWouldClick)
{
    // Guards the click measure above: the two effects' outputs differ by far more than
    // a sample step, so an instant switch would show.
    const auto in = makeSine (48000.0, 150.0, 9600, 0.4f);
    FXProcessor a, b;
    connect (a);
    connect (b);
    select (0);
    prepare (a);
    const auto doubled = renderDsp (a, in);
    select (1);
    prepare (b);
    const auto phoned = renderDsp (b, in);
    float largestDifference = 0.0f;
    for (int i = 4800; i < 9600; ++i)
        largestDifference = std::max (largestDifference, std::abs (doubled.getSample (0, i) - phoned.getSample (0, i)));
    EXPECT_GT (largestDifference, 0.2f);
}

TEST_F (FXFixture, EveryEffectAtEveryRateBlockPatternAndChannelCount)
{
    for (double rate : {44100.0, 48000.0, 96000.0, 192000.0})
        for (int channels : {1, 2})
            for (int choice = 0; choice < 6; ++choice)
            {
                FXProcessor p;
                const auto linked = link (p);
                select (choice);
                prepare (p, rate, 4096, channels);
                auto in = makeNoise (static_cast<int> (rate * 0.1), channels, 3, 0.3f);
                const auto out = renderDsp (p, in, varyingBlocks());
                EXPECT_TRUE (allFinite (out)) << rate << " Hz, " << channels << " ch, choice " << choice;
                EXPECT_EQ (p.latencySamples, Amplifier::latencyForRate (rate, 0.000125));
            }
}

TEST_F (FXFixture, BadSamplesDoNotPoisonTheEffects)
{
    for (int choice = 0; choice < 6; ++choice)
    {
        FXProcessor p;
        const auto linked = link (p);
        select (choice);
        prepare (p);
        auto in = voiceLike (24000);
        in.setSample (0, 1000, std::numeric_limits<float>::quiet_NaN());
        in.setSample (1, 1001, std::numeric_limits<float>::infinity());
        const auto out = renderDsp (p, in, blocksOf (256));
        Buffer tail (2, 12000);
        for (int c = 0; c < 2; ++c)
            tail.copyFrom (c, 0, out, c, 12000, 12000);
        EXPECT_TRUE (allFinite (tail)) << "choice " << choice;
    }
}

TEST_F (FXFixture, ParameterConversionsReachTheUnits)
{
    prepare (fx);
    change (fx, Main::DoublerParams::variation, 100.0f);
    change (fx, Main::ChorusParams::delay, 100.0f);
    change (fx, Main::ChorusParams::depth, 100.0f);
    change (fx, Main::paramPhaserLevel, 100.0f);
    change (fx, Main::PhaserParams::depth, 0.0f);
    change (fx, Main::paramPhoneLevel, 100.0f);
    change (fx, Main::PhoneParams::centerFreq, 3000.0f);
    for (int choice : {0, 1, 2, 5})
    {
        select (choice);
        (void) renderDsp (fx, makeSilence (16));
    }
    EXPECT_FLOAT_EQ (fx.doubler.voiceAChorus.getDepth(), 1.0f);
    EXPECT_FLOAT_EQ (fx.doubler.voiceBChorus.getRate(), 0.2f);
    EXPECT_FLOAT_EQ (fx.chorus.leftChorus.getCentreDelay(), 40.0f);
    EXPECT_FLOAT_EQ (fx.chorus.leftChorus.getDepth(), 0.75f);
    EXPECT_FLOAT_EQ (fx.chorus.rightChorus.getDepth(), -0.75f);
    EXPECT_FLOAT_EQ (fx.phaser.leftPhaser.getMix(), 0.5f);
    EXPECT_FLOAT_EQ (fx.phaser.leftPhaser.getDepth(), 0.2f);
    EXPECT_FLOAT_EQ (fx.phaser.rightPhaser.getDepth(), -0.2f);
    EXPECT_NEAR (fx.phoneEffect.eq.lowCutFrequency, 1261.3f, 0.1f);
    EXPECT_NEAR (fx.phoneEffect.eq.highCutFrequency, 7135.2f, 0.1f);
}

TEST_F (FXFixture, UnselectedUnitsKeepTheirStateUntilSelectedAgain)
{
    // The doubler's 31 ms copy of a burst played before switching away is still in its
    // delay line when it is selected again.
    prepare (fx);
    select (0);
    auto burst = makeSilence (4800);
    burst.setSample (1, 4790, 1.0f);
    (void) renderDsp (fx, burst);
    select (1);
    (void) renderDsp (fx, makeSilence (480));
    select (0);
    const auto out = renderDsp (fx, makeSilence (4800));
    EXPECT_GT (peak (out, 1), 0.3f);
}

TEST_F (FXFixture, ParameterChangesFromAnotherThreadWhileAudioRuns)
{
    // The listener may run on any thread while process runs: every change only lands in
    // the units' hand-overs, which the audio thread applies at block start.
    prepare (fx);
    std::atomic<bool> stop{false};
    std::thread automation (
        [&]
        {
            juce::Random random (3);
            const juce::String* ids[] = {
                &Main::paramDoubleLevel,         &Main::DoublerParams::variation, &Main::paramPhoneLevel,
                &Main::PhoneParams::dirt,        &Main::PhoneParams::centerFreq,  &Main::paramChorusLevel,
                &Main::ChorusParams::depth,      &Main::ChorusParams::delay,      &Main::AmpParams::paramAmplevel,
                &Main::AmpParams::paramAmpHighs, &Main::paramPhaserLevel,         &Main::PhaserParams::depth,
                &Main::PhaserParams::rate,       &Main::paramPitchLevel};
            while (! stop.load())
                for (auto* id : ids)
                    change (fx, *id, random.nextFloat() * 100.0f);
        });

    const auto in = voiceLike (48000);
    for (int choice : {0, 1, 2, 3, 5})
    {
        select (choice);
        EXPECT_TRUE (allFinite (renderDsp (fx, in, varyingBlocks()))) << "choice " << choice;
    }
    stop = true;
    automation.join();
}
