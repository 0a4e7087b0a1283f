// What a host lists as the plug-in's programs: VST3 hosts (and Steinberg's validator,
// which fails a bundle for it) read a name for every program of every program list,
// LV2 hosts show the label of every preset the bundle's manifest declares. An unnamed
// program is a blank entry in the host's list.
#include "tests/support/HostHarness.h"

#include <gtest/gtest.h>

using hosttest::Format;

namespace
{
using Case = hosttest::Product;
} // namespace

class ProductProgramsHost : public ::testing::TestWithParam<Case>
{
};

TEST_P (ProductProgramsHost, EveryProgramHasAName)
{
    hosttest::PluginHost host;
    juce::String error;
    auto plugin = host.load (GetParam().target, GetParam().format, error);
    ASSERT_NE (plugin, nullptr) << error;

    const auto names = plugin->programNames();
    ASSERT_FALSE (names.isEmpty()) << "the host lists no program";
    for (int i = 0; i < names.size(); ++i)
        EXPECT_TRUE (names[i].trim().isNotEmpty()) << "program " << i << " has no name";
    EXPECT_EQ (names.joinIntoString ("|").toStdString(), "Default");
}

INSTANTIATE_TEST_SUITE_P (Products, ProductProgramsHost,
                          ::testing::Values (Case{"QORMelisna", Format::VST3}, Case{"QORMelisna", Format::LV2},
                                             Case{"QORDynamicsModule", Format::VST3},
                                             Case{"QORDynamicsModule", Format::LV2}, Case{"QOREQModule", Format::VST3},
                                             Case{"QOREQModule", Format::LV2},
                                             Case{"QORDistortionModule", Format::VST3},
                                             Case{"QORDistortionModule", Format::LV2},
                                             Case{"QORTimeModule", Format::VST3}, Case{"QORTimeModule", Format::LV2},
                                             Case{"QORFXModule", Format::VST3}, Case{"QORFXModule", Format::LV2}),
                          hosttest::productName);
