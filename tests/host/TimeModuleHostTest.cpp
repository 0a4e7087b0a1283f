#include "tests/dsp/TimeTestSupport.h"
#include "tests/support/HostHarness.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using hosttest::Format;
using namespace testsupport;

namespace
{
/** The fourteen parameters in host order. */
const char* const timeParameterNames[] = {
    "Reverb/Delay Bypass", "Reverb Type",        "Reverb Damping", "Reverb Room Size", "Reverb Diffusion",
    "Reverb Decay",        "Reverb Duck",        "Reverb Level",   "Delay Level",      "Delay Ping Pong",
    "Delay Feedback",      "Delay Stereo Width", "Delay Duck",     "Delay Sync Times"};

enum Index
{
    bypass = 0,
    reverbType = 1,
    damping = 2,
    roomSize = 3,
    diffusion = 4,
    decay = 5,
    reverbLevel = 7,
    delayLevel = 8,
    feedback = 10,
    syncTimesIndex = 13
};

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
            EXPECT_TRUE (plugin->prepare (rate, block, inputs, 2));
        return plugin;
    }

    /** A parameter by its name: an LV2 host lists them in an order of its own. */
    static juce::AudioProcessorParameter& param (hosttest::LoadedPlugin& plugin, int index)
    {
        for (auto* p : plugin.instance().getParameters())
            if (p->getName (1024) == timeParameterNames[index])
                return *p;
        ADD_FAILURE() << "no parameter " << timeParameterNames[index];
        return *plugin.instance().getParameters()[0];
    }

    static void setNormalised (hosttest::LoadedPlugin& plugin, int index, float normalised)
    {
        auto& p = param (plugin, index);
        p.beginChangeGesture();
        p.setValueNotifyingHost (normalised);
        p.endChangeGesture();
    }

    static juce::String text (hosttest::LoadedPlugin& plugin, int index)
    {
        auto& p = param (plugin, index);
        return p.getText (p.getValue(), 64);
    }

    hosttest::PluginHost host;
};

TEST_P (TimeModuleHost, IdentityAndTheFourteenParameters)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (plugin->description().name, "QOR Melisna Time Module");
    EXPECT_EQ (plugin->description().manufacturerName, "QOR");
    EXPECT_EQ (plugin->latency(), 0);

    const auto params = plugin->parameters();
    ASSERT_EQ (params.size(), std::size (timeParameterNames));
    juce::StringArray listed, expected (timeParameterNames, static_cast<int> (std::size (timeParameterNames)));
    for (const auto& p : params)
        listed.add (p.name);
    if (GetParam() == Format::VST3)
    {
        EXPECT_EQ (listed, expected);
        for (const auto& p : params)
            EXPECT_EQ (p.groupPath, "Time Parameters") << p.name;
    }
    else
    {
        // An LV2 host lists the parameters in an order of its own.
        listed.sort (false);
        expected.sort (false);
        EXPECT_EQ (listed, expected);
    }

    auto& syncTimes = param (*plugin, syncTimesIndex);
    const juce::StringArray syncTexts{"2", "2", "2", "1", "1", "1", "0.5", "0.5", "0.5", "0.25", "0.25", "0.25"};
    for (int i = 0; i < syncTexts.size(); ++i)
        EXPECT_EQ (syncTimes.getText (static_cast<float> (i) / 11.0f, 64), syncTexts[i]) << "index " << i;
    EXPECT_NEAR (syncTimes.getDefaultValue(), 6.0f / 11.0f, 1.0e-6f) << "default index 6";
    EXPECT_EQ (syncTimes.getText (syncTimes.getDefaultValue(), 64), "0.5");
    auto& type = param (*plugin, reverbType);
    EXPECT_EQ (type.getText (0.0f, 64), "Room");
    EXPECT_EQ (type.getText (1.0f, 64), "Huge");
    EXPECT_EQ (text (*plugin, decay), "3.0");
    EXPECT_EQ (text (*plugin, damping), "15000");
}

TEST_P (TimeModuleHost, MonoInputIsCopiedToBothOutputs)
{
    auto plugin = load (48000.0, 512, 1);
    ASSERT_NE (plugin, nullptr);
    const auto input = makeNoise (4800, 1, 7, 0.4f);

    // Defaults (both levels 0) and the bypass pass the dual-mono copy of the input.
    for (const float bypassed : {0.0f, 1.0f})
    {
        setNormalised (*plugin, bypass, bypassed);
        const auto out = plugin->process (input, 512);
        ASSERT_GE (out.getNumChannels(), 2);
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ (maxAbsDifference (channel (out, c), input), 0.0f) << "channel " << c;
    }

    // The effects hear the one input on both sides.
    setNormalised (*plugin, bypass, 0.0f);
    setNormalised (*plugin, reverbLevel, 0.5f);
    const auto out = plugin->process (input, 512);
    EXPECT_TRUE (allFinite (out));
    EXPECT_GT (maxAbsDifference (channel (out, 1), input), 1.0e-3f);
}

TEST_P (TimeModuleHost, TheStateRestoresEveryParameterAndWhatTheReverbRanWith)
{
    auto a = load();
    ASSERT_NE (a, nullptr);
    // "Hall" chosen by automation: the reverb runs with the type's values while the
    // four knobs stay where they were.
    setNormalised (*a, reverbType, 1.0f / 6.0f);
    setNormalised (*a, reverbLevel, 0.5f);
    setNormalised (*a, delayLevel, 0.3f);
    setNormalised (*a, syncTimesIndex, 7.0f / 11.0f);
    a->process (makeSilence (512), 512);
    ASSERT_EQ (text (*a, decay), "3.0");
    const auto state = a->saveState();
    ASSERT_GT (state.getSize(), 0u);

    auto b = load();
    ASSERT_NE (b, nullptr);
    b->restoreState (state);
    b->process (makeSilence (512), 512);

    EXPECT_EQ (text (*b, reverbType), "Hall");
    EXPECT_EQ (text (*b, syncTimesIndex), "0.5");
    EXPECT_NEAR (param (*b, syncTimesIndex).getValue(), 7.0f / 11.0f, 1.0e-6f);
    // The four reverb values come back as the reverb used them.
    EXPECT_EQ (text (*b, decay), "8.0");
    EXPECT_EQ (text (*b, roomSize), "65");
    EXPECT_EQ (text (*b, damping), "8000");
    EXPECT_EQ (text (*b, diffusion), "80");
    for (const int i : {bypass, reverbType, reverbLevel, delayLevel, feedback, syncTimesIndex})
        EXPECT_FLOAT_EQ (param (*b, i).getValue(), param (*a, i).getValue()) << timeParameterNames[i];

    // And so does the sound.
    const auto input = makeNoise (12000, 2, 9, 0.3f);
    EXPECT_LT (maxAbsDifference (a->process (input, 512), b->process (input, 512)), 1.0e-4f);

    // A corrupt state changes nothing.
    juce::MemoryBlock junk (state.getData(), state.getSize() / 3);
    b->restoreState (junk);
    EXPECT_EQ (text (*b, decay), "8.0");
    EXPECT_EQ (text (*b, reverbType), "Hall");
}

TEST_P (TimeModuleHost, TheDelayFollowsTheHostTempo)
{
    auto plugin = load (48000.0, 512);
    ASSERT_NE (plugin, nullptr);
    timetest::FakePlayHead playHead;
    playHead.bpm = 121.6;
    plugin->instance().setPlayHead (&playHead);
    setNormalised (*plugin, delayLevel, 1.0f);
    setNormalised (*plugin, feedback, 0.5f);

    const auto out = plugin->process (makeImpulse (13000), 512);
    plugin->instance().setPlayHead (nullptr);
    // 121.6 bpm counts as 121: an eighth note of 247 ms.
    EXPECT_NEAR (firstIndexAbove (out, 0, 0.05f, 1), 11856, 1);
}

INSTANTIATE_TEST_SUITE_P (Formats, TimeModuleHost, ::testing::Values (Format::VST3, Format::LV2),
                          [] (const auto& info) { return std::string (hosttest::formatName (info.param)); });
