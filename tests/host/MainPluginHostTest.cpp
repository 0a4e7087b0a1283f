#include "tests/common/MainParameterFixture.h"
#include "tests/support/HostHarness.h"
#include "tests/support/JuceTestEnvironment.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

QOR_JUCE_TEST_ENVIRONMENT();

using hosttest::Format;
using namespace testsupport;

class MainPluginHost : public ::testing::TestWithParam<Format>
{
protected:
    std::unique_ptr<hosttest::LoadedPlugin> load (double rate = 48000.0, int block = 512)
    {
        juce::String error;
        auto plugin = host.load ("QORMelisna", GetParam(), error, rate, block);
        EXPECT_NE (plugin, nullptr) << error;
        if (plugin != nullptr)
            EXPECT_TRUE (plugin->prepare (rate, block));
        return plugin;
    }

    /** Index of a parameter in host order, from the product table. */
    static int indexOf (const char* id)
    {
        const auto entries = fixture::hostOrder();
        for (size_t i = 0; i < entries.size(); ++i)
            if (juce::String (entries[i].id) == id)
                return static_cast<int> (i);
        return -1;
    }

    static juce::AudioProcessorParameter* param (hosttest::LoadedPlugin& plugin, const char* id)
    {
        auto params = plugin.instance().getParameters();
        const int i = indexOf (id);
        return i >= 0 && i < params.size() ? params[i] : nullptr;
    }

    static void setPlain (hosttest::LoadedPlugin& plugin, const char* id, float plain)
    {
        const auto entries = fixture::hostOrder();
        const auto& e = entries[static_cast<size_t> (indexOf (id))];
        fixture::Param copy = *e.param;
        copy.defaultValue = plain;
        auto* p = param (plugin, id);
        ASSERT_NE (p, nullptr) << id;
        p->beginChangeGesture();
        p->setValueNotifyingHost (fixture::normalisedDefault (copy));
        p->endChangeGesture();
    }

    hosttest::PluginHost host;
};

TEST_P (MainPluginHost, IdentityAndEveryParameterAsTheHostListsIt)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (plugin->description().name, "QOR Melisna");
    EXPECT_EQ (plugin->description().manufacturerName, "QOR");
    if (GetParam() == Format::VST3)
        EXPECT_EQ (plugin->description().uniqueId, static_cast<int> (0x4d63686e)) << "plug-in code Mchn";

    const auto params = plugin->parameters();
    const auto expected = fixture::hostOrder();
    ASSERT_EQ (params.size(), expected.size());
    for (size_t i = 0; i < params.size(); ++i)
    {
        SCOPED_TRACE (expected[i].id);
        EXPECT_EQ (params[i].name, juce::String (expected[i].param->name));
        if (GetParam() == Format::VST3)
            EXPECT_EQ (params[i].groupPath, juce::String (expected[i].groupName));
        EXPECT_NEAR (params[i].defaultNormalised, fixture::normalisedDefault (*expected[i].param), 1.0e-4f);
    }
}

TEST_P (MainPluginHost, AutomationReachesTheAudioAndTheExtraTabOnlyItsSlot)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    const auto input = makeNoise (24000, 2, 3, 0.3f);
    const auto reference = plugin->process (input, 512);

    auto fresh = [&]
    {
        auto p = load();
        return p;
    };

    struct Case
    {
        const char* id;
        float value;
        bool audible;
    };
    const Case cases[] = {
        { "compressorThreshold", -40.0f, true }, { "lowMidGain", 12.0f, true },     { "distDrive", 20.0f, true },
        { "reverbMixParam", 60.0f, true },       { "deEsserThreshold", -60.0f, true }, { "mainOutput", -6.0f, true },
        { "ExtradistDrive", 20.0f, false },      { "extraEqLowMidGain", 12.0f, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        auto p = fresh();
        ASSERT_NE (p, nullptr);
        setPlain (*p, c.id, c.value);
        const auto out = p->process (input, 512);
        const float difference = maxAbsDifference (reference, out);
        if (c.audible)
            EXPECT_GT (difference, 1.0e-3f);
        else
            EXPECT_LT (difference, 1.0e-6f) << "no extra slot in the chain: extra-tab parameters change nothing";
    }
}

TEST_P (MainPluginHost, StateRoundTripThroughTheWrapper)
{
    auto a = load();
    ASSERT_NE (a, nullptr);
    setPlain (*a, "compressorThreshold", -31.0f);
    setPlain (*a, "distModel", 2.0f);
    setPlain (*a, "paramFXChoices", 4.0f);
    setPlain (*a, "extraTimeLateDecay", 9.0f);
    setPlain (*a, "mainMix", 42.0f);
    a->process (makeSilence (1024), 512);
    const auto state = a->saveState();
    ASSERT_GT (state.getSize(), 0u);

    auto b = load();
    ASSERT_NE (b, nullptr);
    b->restoreState (state);
    const auto pa = a->instance().getParameters();
    const auto pb = b->instance().getParameters();
    ASSERT_EQ (pa.size(), pb.size());
    for (int i = 0; i < pa.size(); ++i)
        EXPECT_NEAR (pa[i]->getValue(), pb[i]->getValue(), 1.0e-6f) << pa[i]->getName (64);

    // Restoring twice is the same as once.
    b->restoreState (state);
    for (int i = 0; i < pa.size(); ++i)
        EXPECT_NEAR (pa[i]->getValue(), pb[i]->getValue(), 1.0e-6f);

    const auto input = makeNoise (12000, 2, 9, 0.3f);
    EXPECT_LT (maxAbsDifference (a->process (input, 512), b->process (input, 512)), 1.0e-4f);
}

TEST_P (MainPluginHost, LatencyReachesTheHostAndMatchesTheRenderedDelay)
{
    auto plugin = load (48000.0, 512);
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (plugin->latency(), 0);

    setPlain (*plugin, "comprPresetChoices", 3.0f);
    setPlain (*plugin, "mainMix", 0.0f);
    plugin->process (makeSilence (9600), 512);
    hosttest::PluginHost::pumpMessages (100);
    EXPECT_EQ (plugin->latency(), 240);

    const auto input = makeNoise (9600, 2, 4, 0.4f);
    const auto out = plugin->process (input, 512);
    float worst = 0.0f;
    for (int i = 240; i < input.getNumSamples(); ++i)
        worst = std::max (worst, std::abs (out.getSample (0, i) - input.getSample (0, i - 240)));
    EXPECT_LT (worst, 1.0e-6f);
}

TEST_P (MainPluginHost, MonoAndStereoLayoutsAsTheProductAllows)
{
    juce::String error;
    auto plugin = host.load ("QORMelisna", GetParam(), error);
    ASSERT_NE (plugin, nullptr) << error;
    EXPECT_TRUE (plugin->prepare (44100.0, 256, 1, 1));
    EXPECT_TRUE (allFinite (plugin->process (makeNoise (4096, 1, 2, 0.3f), 256)));
    EXPECT_TRUE (plugin->prepare (44100.0, 256, 2, 2));
    EXPECT_TRUE (allFinite (plugin->process (makeNoise (4096, 2, 2, 0.3f), 256)));
}

INSTANTIATE_TEST_SUITE_P (Formats, MainPluginHost, ::testing::Values (Format::VST3, Format::LV2),
                          [] (const auto& info) { return std::string (hosttest::formatName (info.param)); });
