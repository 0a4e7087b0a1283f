/*
 * Drives the time module the way a host does, once as VST3 and once as LV2. A test loads its own
 * prepared instance through the fixture, sets parameters by ID in plain values, renders whole
 * buffers in blocks of 512 and compares the sound or the values read back. Parameter changes are
 * made before the process call that is to hear them, and what the plug-in itself changes comes
 * back to the host later, through blocks and the message loop.
 */
#include "params/ParameterIDs.h"
#include "tests/dsp/TimeTestSupport.h"
#include "tests/host/TimeFXModuleHostSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using hosttest::Format;
using namespace testsupport;
namespace IDs = Params::TimeIDs;

namespace
{
Buffer channel (const Buffer& b, int c)
{
    Buffer one (1, b.getNumSamples());
    one.copyFrom (0, 0, b, c, 0, b.getNumSamples());
    return one;
}
} // namespace

class TimeModuleHost : public ::testing::TestWithParam<Format>
{
protected:
    std::unique_ptr<hosttest::LoadedPlugin> load (double rate = 48000.0, int block = 512, int inputs = 2)
    {
        juce::String error;
        auto plugin = host.load ("QORTimeModule", GetParam(), error, rate, block);
        EXPECT_NE (plugin, nullptr) << error;
        if (plugin != nullptr)
        {
            // The output is stereo whatever the input, so inputs = 1 asks for mono in, stereo out.
            // A refused layout is recorded as a failure here, while the null check in the tests
            // covers only a failed load.
            EXPECT_TRUE (plugin->prepare (rate, block, inputs, 2));
        }
        return plugin;
    }

    static const std::vector<ParameterDefinition>& rows() { return ParameterRows::time(); }
    static void set (hosttest::LoadedPlugin& p, const juce::String& id, float v)
    {
        modulehost::setPlain (p, rows(), id, v);
    }
    static float get (hosttest::LoadedPlugin& p, const juce::String& id) { return modulehost::plain (p, rows(), id); }

    // Outlives the plug-ins it loads, which are locals of a test body and go before the fixture
    // does.
    hosttest::PluginHost host;
};

TEST_P (TimeModuleHost, IdentityAndTheFourteenParameters)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (plugin->description().name, "QOR Melisna Time Module");
    EXPECT_EQ (plugin->description().manufacturerName, "QOR");
    EXPECT_EQ (plugin->latency(), 0);

    modulehost::expectParametersAsListed (*plugin, GetParam(), rows(),
                                          {"Reverb/Delay Bypass", "Reverb Type", "Reverb Damping", "Reverb Room Size",
                                           "Reverb Diffusion", "Reverb Decay", "Reverb Duck", "Reverb Level",
                                           "Delay Level", "Delay Ping Pong", "Delay Feedback", "Delay Stereo Width",
                                           "Delay Duck", "Delay Sync Times"},
                                          "Time Parameters");
    // A lookup gives null for an ID the host does not list; these two must stay unlisted.
    EXPECT_EQ (plugin->parameter ("delayTimeParam"), nullptr);
    EXPECT_EQ (plugin->parameter ("delaySyncToBpmParam"), nullptr);

    auto& syncTimes = modulehost::param (*plugin, IDs::delaySyncChoiceParam);
    EXPECT_NEAR (syncTimes.getDefaultValue(), 6.0f / 11.0f, 1.0e-6f) << "default index 6";
    EXPECT_FLOAT_EQ (get (*plugin, IDs::delaySyncChoiceParam), 6.0f);
    if (GetParam() == Format::VST3)
    {
        // The texts repeat in threes, so a step is known by its index and not by its text: indices
        // 6, 7 and 8 all read 0.5.
        EXPECT_EQ (modulehost::stepTexts (syncTimes, 12),
                   juce::StringArray ({"2", "2", "2", "1", "1", "1", "0.5", "0.5", "0.5", "0.25", "0.25", "0.25"}));
        EXPECT_EQ (modulehost::stepTexts (modulehost::param (*plugin, IDs::reverbChoices), 7),
                   juce::StringArray ({"Room", "Hall", "Chamber", "Small", "Medium", "Large", "Huge"}));
    }
}

TEST_P (TimeModuleHost, MonoInputIsCopiedToBothOutputs)
{
    if (GetParam() == Format::LV2)
        GTEST_SKIP() << "an LV2 bundle has fixed stereo ports; the layout is shown through VST3 and in process";
    auto plugin = load (48000.0, 512, 1);
    ASSERT_NE (plugin, nullptr);
    const auto input = makeNoise (4800, 1, 7, 0.4f);

    // Defaults (both levels 0) and the bypass pass the dual-mono copy of the input.
    for (const float bypassed : {0.0f, 1.0f})
    {
        set (*plugin, IDs::paramBypass, bypassed);
        const auto out = plugin->process (input, 512);
        ASSERT_GE (out.getNumChannels(), 2);
        for (int c = 0; c < 2; ++c)
        {
            // Exactly zero: the dry path may neither scale nor delay a sample.
            EXPECT_EQ (maxAbsDifference (channel (out, c), input), 0.0f) << "channel " << c;
        }
    }

    // The effects hear the one input on both sides.
    set (*plugin, IDs::paramBypass, 0.0f);
    set (*plugin, IDs::reverbMixParam, 50.0f);
    const auto out = plugin->process (input, 512);
    EXPECT_TRUE (allFinite (out));
    // Channel 1 has no input of its own, so a difference there shows the reverb reaching the
    // second side.
    EXPECT_GT (maxAbsDifference (channel (out, 1), input), 1.0e-3f);
}

TEST_P (TimeModuleHost, TheStateRestoresEveryParameterAndWhatTheReverbRanWith)
{
    auto a = load();
    ASSERT_NE (a, nullptr);
    // "Hall" chosen by automation: the type writes its four knobs, and the host hears of
    // them once the block that brought the choice is done (the plug-in tells it from its
    // message thread; an LV2 host hears it with a later block).
    set (*a, IDs::reverbChoices, 1.0f);
    set (*a, IDs::reverbMixParam, 50.0f);
    set (*a, IDs::delayLevelParam, 30.0f);
    set (*a, IDs::delaySyncChoiceParam, 7.0f);
    set (*a, IDs::delayStereoWidthParam, -40.0f);
    a->process (makeSilence (512), 512);
    // Counts the blocks this instance has run, starting with the one above. If the decay arrives
    // after three passes, four blocks have run and blocks is 4, which the second instance then
    // repeats.
    int blocks = 1;
    for (; blocks <= 1000 && ! (std::abs (get (*a, IDs::reverbDecayParam) - 8.0f) <= 1.0e-3f); ++blocks)
    {
        // Lets the message thread deliver the plug-in's changes; 1000 passes of 10 ms allow about
        // ten seconds.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        a->process (makeSilence (512), 512);
    }
    ASSERT_NEAR (get (*a, IDs::reverbDecayParam), 8.0f, 1.0e-3f) << "the host never heard of Hall's decay";
    const auto state = a->saveState();
    ASSERT_GT (state.getSize(), 0u);

    auto b = load();
    ASSERT_NE (b, nullptr);
    b->restoreState (state);
    // As many blocks as the first ran: the reverb's modulation runs on through silence.
    for (int i = 0; i < blocks; ++i)
        b->process (makeSilence (512), 512);

    // The four reverb values come back as the type set them ...
    EXPECT_NEAR (get (*b, IDs::reverbDecayParam), 8.0f, 1.0e-3f);
    EXPECT_NEAR (get (*b, IDs::reverbRoomSizeParam), 65.0f, 1.0e-3f);
    EXPECT_NEAR (get (*b, IDs::reverbDampingParam), 8000.0f, 0.1f);
    EXPECT_NEAR (get (*b, IDs::reverbDiffussionParam), 80.0f, 1.0e-3f);
    // ... and every other parameter as it was.
    for (const auto& r : rows())
    {
        if (r.mainId != IDs::reverbDecayParam && r.mainId != IDs::reverbRoomSizeParam &&
            r.mainId != IDs::reverbDampingParam && r.mainId != IDs::reverbDiffussionParam)
        {
            EXPECT_NEAR (get (*b, r.mainId), get (*a, r.mainId), 1.0e-3f) << r.mainId;
        }
    }

    // So the sound is the same.
    const auto input = makeNoise (12000, 2, 9, 0.3f);
    EXPECT_LT (maxAbsDifference (a->process (input, 512), b->process (input, 512)), 1.0e-4f);

    // A corrupt state changes nothing.
    b->restoreState (juce::MemoryBlock (state.getData(), state.getSize() / 3));
    EXPECT_NEAR (get (*b, IDs::reverbDecayParam), 8.0f, 1.0e-3f);
    EXPECT_FLOAT_EQ (get (*b, IDs::reverbChoices), 1.0f);
}

TEST_P (TimeModuleHost, TheDelayFollowsTheHostTempo)
{
    auto plugin = load (48000.0, 512);
    ASSERT_NE (plugin, nullptr);
    // Declared after the plug-in and so destroyed before it, which is why the pointer is taken
    // back below.
    timetest::FakePlayHead playHead;
    // At 121 bpm a quarter note is 60000 / 121 = 495.9 ms and the default sync step of 0.5 halves
    // it to 247.9, cut to 247 ms, or 247 * 48 = 11856 samples. Keeping the .6 would give 246.7 ms,
    // cut to 246 and so 11808 samples, well outside the tolerance of 1.
    playHead.bpm = 121.6;
    plugin->instance().setPlayHead (&playHead);
    set (*plugin, IDs::delayLevelParam, 100.0f);
    set (*plugin, IDs::delayFeedbackParam, 50.0f);

    const auto out = plugin->process (makeImpulse (13000), 512);
    plugin->instance().setPlayHead (nullptr);
    // 121.6 bpm counts as 121: an eighth note of 247 ms.
    EXPECT_NEAR (firstIndexAbove (out, 0, 0.05f, 1), 11856, 1);
}

// gtest appends the returned text to each test's name, so it must be unique per format and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P (Formats, TimeModuleHost, ::testing::Values (Format::VST3, Format::LV2),
                          [] (const auto& paramInfo) { return std::string (hosttest::formatName (paramInfo.param)); });
