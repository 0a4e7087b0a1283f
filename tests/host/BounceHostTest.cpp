// Two bounces of one session render the same samples: before each, the host restarts
// the plug-in as it does before a bounce (JUCE's VST3 host resets the component and
// deactivates and activates it, then prepares; JUCE's LV2 host builds the instance anew
// from its saved state at every prepare).
#include "tests/support/HostHarness.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using hosttest::Format;
using namespace testsupport;

namespace
{
using Case = hosttest::Product;

/** A voice-like signal (a tone and noise), a pause the tails ring into, and the voice
    again, so that a bounce ends with every state at work. */
Buffer bounceInput (double rate)
{
    auto voice = makeNoise (static_cast<int> (rate), 2, 29, 0.2f);
    const auto tone = makeSine (rate, 196.0, static_cast<int> (rate), 0.4f);
    for (int c = 0; c < 2; ++c)
        voice.addFrom (c, 0, tone, c, 0, tone.getNumSamples());
    return concat ({voice, makeSilence (static_cast<int> (rate / 2)), voice});
}
} // namespace

class BounceHost : public ::testing::TestWithParam<Case>
{
};

TEST_P (BounceHost, ARestartedPlugInRendersTheSameBounceAgain)
{
    constexpr double rate = 48000.0;
    constexpr int block = 512;
    hosttest::PluginHost host;
    juce::String error;
    auto plugin = host.load (GetParam().target, GetParam().format, error, rate, block);
    ASSERT_NE (plugin, nullptr) << error;
    const auto restart = [&]
    {
        plugin->instance().reset();
        ASSERT_TRUE (plugin->prepare (rate, block));
    };

    const auto input = bounceInput (rate);
    restart();
    const auto first = plugin->process (input, block);
    restart();
    const auto again = plugin->process (input, block);
    ASSERT_TRUE (allFinite (first));
    EXPECT_GT (rms (first, 0), 0.01);
    EXPECT_TRUE (bitIdentical (first, again)) << describeDifference (first, again);
}

INSTANTIATE_TEST_SUITE_P (Products, BounceHost,
                          ::testing::Values (Case{"QORMelisna", Format::VST3}, Case{"QORMelisna", Format::LV2},
                                             Case{"QORDistortionModule", Format::VST3},
                                             Case{"QORDistortionModule", Format::LV2}),
                          hosttest::productName);
