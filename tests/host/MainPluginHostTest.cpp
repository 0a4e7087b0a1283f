#include "tests/support/HostHarness.h"
#include "tests/support/JuceTestEnvironment.h"

#include <gtest/gtest.h>

QOR_JUCE_TEST_ENVIRONMENT();

using hosttest::Format;

class MainPluginHost : public ::testing::TestWithParam<Format>
{
protected:
    std::unique_ptr<hosttest::LoadedPlugin> load()
    {
        juce::String error;
        auto plugin = host.load ("QORMelisna", GetParam(), error);
        EXPECT_NE (plugin, nullptr) << error;
        return plugin;
    }

    hosttest::PluginHost host;
};

TEST_P (MainPluginHost, LoadsWithItsIdentityAndParameterCount)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (plugin->description().name, "QOR Melisna");
    EXPECT_EQ (plugin->description().manufacturerName, "QOR");
    EXPECT_EQ (plugin->parameters().size(), 165u);
}

INSTANTIATE_TEST_SUITE_P (Formats, MainPluginHost, ::testing::Values (Format::VST3, Format::LV2),
                          [] (const auto& info) { return std::string (hosttest::formatName (info.param)); });
