// A host that prepares a plug-in again and again while its model changes: JUCE's LV2
// host re-creates the instance at every prepare, destroying the old one on its own
// thread while the plug-in's message thread runs its timers (unit preparation, change
// groups, latency). Nothing may run on a processor that is being destroyed, and no unit
// may be built for the rate of a processor that is gone.
#include "tests/support/HostHarness.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

using hosttest::Format;
using namespace testsupport;

namespace
{
using Case = hosttest::Product;

/** How many prepares a run makes: QOR_REPREPARE_COUNT, else 2000. */
int reprepareCount()
{
    if (const char* text = std::getenv ("QOR_REPREPARE_COUNT"))
        if (const int count = std::atoi (text); count > 0)
            return count;
    return 2000;
}

// "FX Model": 0 Doubler ... 4 Harmony, of six.
constexpr float doublerNormalised = 0.0f;
constexpr float harmonyNormalised = 0.8f;
} // namespace

class HostReprepare : public ::testing::TestWithParam<Case>
{
};

TEST_P (HostReprepare, PreparingAgainWhileTheHarmonyComesAndGoesNeverHangsOrFails)
{
    const double rates[] = {44100.0, 48000.0, 96000.0};
    const int blocks[] = {64, 128, 256, 512, 1024};
    const int count = reprepareCount();

    hosttest::PluginHost host;
    juce::String error;
    auto plugin = host.load (GetParam().target, GetParam().format, error, rates[0], blocks[0]);
    ASSERT_NE (plugin, nullptr) << error;
    ASSERT_NE (plugin->parameter ("paramFXChoices"), nullptr);

    const auto input = makeNoise (1024 * 3, 2, 17, 0.1f);
    for (int i = 0; i < count; ++i)
    {
        const double rate = rates[static_cast<size_t> (i) % std::size (rates)];
        const int block = blocks[static_cast<size_t> (i / 3) % std::size (blocks)];
        ASSERT_TRUE (plugin->prepare (rate, block)) << "prepare " << i;
        // The model changes as the host's automation changes it: the harmony's voices are
        // built on the plug-in's message thread while the next prepare may already come.
        ASSERT_TRUE (plugin->setNormalised ("paramFXChoices", (i % 2) == 0 ? harmonyNormalised : doublerNormalised));
        juce::AudioBuffer<float> few (2, block * 3);
        for (int c = 0; c < 2; ++c)
            few.copyFrom (c, 0, input, c, 0, block * 3);
        const auto out = plugin->process (few, block);
        ASSERT_TRUE (allFinite (out)) << "prepare " << i;

        // Now and then the host also unloads the plug-in on its own thread, the way it does
        // when a project closes, while the plug-in's timers run.
        if (i % 250 == 249)
        {
            plugin.reset();
            plugin = host.load (GetParam().target, GetParam().format, error, rate, block);
            ASSERT_NE (plugin, nullptr) << error;
        }
    }

    // The last instance still runs the harmony it was given.
    ASSERT_TRUE (plugin->prepare (48000.0, 512));
    ASSERT_TRUE (plugin->setNormalised ("paramFXChoices", harmonyNormalised));
    const auto out = plugin->process (makeNoise (48000, 2, 3, 0.1f), 512);
    EXPECT_TRUE (allFinite (out));
    EXPECT_GT (out.getMagnitude (0, out.getNumSamples()), 0.0f);
}

INSTANTIATE_TEST_SUITE_P (Products, HostReprepare,
                          ::testing::Values (Case{"QORMelisna", Format::VST3}, Case{"QORMelisna", Format::LV2},
                                             Case{"QORFXModule", Format::VST3}, Case{"QORFXModule", Format::LV2}),
                          hosttest::productName);
