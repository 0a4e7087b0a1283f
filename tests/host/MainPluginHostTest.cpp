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
        {
            EXPECT_TRUE (plugin->prepare (rate, block));
        }
        return plugin;
    }

    static const fixture::Param& spec (const char* id)
    {
        static const auto entries = fixture::hostOrder();
        for (const auto& e : entries)
            if (juce::String (e.id) == id)
                return *e.param;
        throw std::runtime_error ("unknown parameter");
    }

    /** The normalised value a host sends for a plain value in this format. */
    static float normalisedFor (const hosttest::LoadedPlugin& plugin, const fixture::Param& p, float plain)
    {
        fixture::Param copy = p;
        copy.defaultValue = plain;
        if (plugin.normalisedIsLinear())
            copy.centre = 0.0f;
        return fixture::normalisedDefault (copy);
    }

    static void setPlain (hosttest::LoadedPlugin& plugin, const char* id, float plain)
    {
        auto* p = plugin.parameter (id);
        ASSERT_NE (p, nullptr) << id;
        p->beginChangeGesture();
        p->setValueNotifyingHost (normalisedFor (plugin, spec (id), plain));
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

    const auto expected = fixture::hostOrder();
    ASSERT_EQ (plugin->parameters().size(), expected.size());
    const auto all = plugin->instance().getParameters();
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE (expected[i].id);
        auto* p = plugin->parameter (expected[i].id);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getName (256), juce::String (expected[i].param->name));
        EXPECT_NEAR (p->getDefaultValue(), normalisedFor (*plugin, *expected[i].param, expected[i].param->defaultValue),
                     1.0e-4f);
        if (GetParam() == Format::VST3)
        {
            // VST3 hosts list the parameters in the product's order, grouped.
            EXPECT_EQ (all.indexOf (p), static_cast<int> (i));
            const auto groups = plugin->instance().getParameterTree().getGroupsForParameter (p);
            ASSERT_FALSE (groups.isEmpty());
            EXPECT_EQ (groups.getLast()->getName(), juce::String (expected[i].groupName));
        }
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
        {"compressorThreshold", -40.0f, true}, {"lowMidGain", 12.0f, true},         {"distDrive", 20.0f, true},
        {"reverbMixParam", 60.0f, true},       {"deEsserThreshold", -60.0f, true},  {"mainOutput", -6.0f, true},
        {"ExtradistDrive", 20.0f, false},      {"extraEqLowMidGain", 12.0f, false},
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
    // LV2 hosts learn restored control values from the plug-in's next run.
    b->process (makeSilence (1024), 512);
    const auto sameValues = [&]
    {
        for (const auto& e : fixture::hostOrder())
        {
            auto* pa = a->parameter (e.id);
            auto* pb = b->parameter (e.id);
            ASSERT_NE (pa, nullptr);
            ASSERT_NE (pb, nullptr);
            EXPECT_NEAR (pa->getValue(), pb->getValue(), 1.0e-5f) << e.id;
        }
    };
    sameValues();

    // Restoring twice is the same as once.
    b->restoreState (state);
    b->process (makeSilence (1024), 512);
    sameValues();

    // With the same history since the settings arrived, both instances sound the same.
    a->process (makeSilence (1024), 512);
    b->process (makeSilence (1024), 512);
    // Modulated effects run from their own phase, so compare what they render by level.
    const auto input = makeNoise (24000, 2, 9, 0.3f);
    const auto outA = a->process (input, 512);
    const auto outB = b->process (input, 512);
    EXPECT_NEAR (rmsDb (outA, 0, 12000), rmsDb (outB, 0, 12000), 0.5);
}

TEST_P (MainPluginHost, LatencyReachesTheHostAndMatchesTheRenderedDelay)
{
    auto plugin = load (48000.0, 512);
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (plugin->latency(), 0);

    setPlain (*plugin, "comprPresetChoices", 3.0f);
    setPlain (*plugin, "mainMix", 0.0f);
    // The plug-in hands a new latency to the host from its message thread; the host
    // sees it after a following block at the latest.
    for (int attempt = 0; attempt < 50 && plugin->latency() != 240; ++attempt)
    {
        plugin->process (makeSilence (4800), 512);
        hosttest::PluginHost::pumpMessages (20);
    }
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
    // LV2 fixes its ports when the bundle is built (stereo); VST3 hosts may ask for mono.
    if (GetParam() == Format::VST3)
    {
        EXPECT_TRUE (plugin->prepare (44100.0, 256, 1, 1));
        EXPECT_TRUE (allFinite (plugin->process (makeNoise (4096, 1, 2, 0.3f), 256)));
    }
    EXPECT_TRUE (plugin->prepare (44100.0, 256, 2, 2));
    EXPECT_TRUE (allFinite (plugin->process (makeNoise (4096, 2, 2, 0.3f), 256)));
}

INSTANTIATE_TEST_SUITE_P (Formats, MainPluginHost, ::testing::Values (Format::VST3, Format::LV2),
                          [] (const auto& paramInfo) { return std::string (hosttest::formatName (paramInfo.param)); });
