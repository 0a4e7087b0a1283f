// What the plug-in writes in answer to a host's change must reach the host: the host and
// the plug-in then agree on every value, as an automation lane or a generic editor shows.
#include "tests/host/HostEditorWindow.h"
#include "tests/support/DisplayTurn.h"
#include "tests/support/HostHarness.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using hosttest::Format;
using namespace testsupport;

namespace
{
using Case = hosttest::Product;

/** One row: what the host sets first (to bring a page forward), what it then sets, and
    the plain values every parameter named must then hold on both sides. */
struct Row
{
    const char* what;
    std::vector<std::pair<const char*, float>> prepare;  // plain values, set and settled first
    std::pair<const char*, float> set;                   // plain value
    std::vector<std::pair<const char*, float>> expected; // plain values
    bool needsEditor;
};

} // namespace

class HostWriteBack : public ::testing::TestWithParam<Case>
{
protected:
    /** Runs the host's loop and audio for a while: blocks of audio, messages between. */
    static void runFor (hosttest::LoadedPlugin& plugin, int milliseconds)
    {
        const auto block = makeNoise (512, 2, 9, 0.05f);
        const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
        while (juce::Time::getMillisecondCounter() < end)
        {
            plugin.process (block, 512);
            hosttest::PluginHost::pumpMessages (10);
        }
    }

    /** Sets a plain value as a host does (normalised through the host's parameter). */
    static void setPlain (hosttest::LoadedPlugin& plugin, const char* id, float plainValue)
    {
        auto* p = plugin.parameter (id);
        ASSERT_NE (p, nullptr) << id;
        ASSERT_TRUE (plugin.setNormalised (id, normalisedFor (plugin, *p, plainValue))) << id;
    }

    /** The normalised value the host holds for a plain value: through the parameter's text
        (the host knows the plug-in's ranges only through it). */
    static float normalisedFor (hosttest::LoadedPlugin&, juce::AudioProcessorParameter& p, float plainValue)
    {
        return p.getValueForText (juce::String (plainValue));
    }

    static float heldPlain (juce::AudioProcessorParameter& p) { return p.getText (p.getValue(), 64).getFloatValue(); }

    /** Runs the host's loop and audio until the condition holds, within a bound generous
        enough for a loaded machine; the condition's last answer. */
    static bool runUntil (hosttest::LoadedPlugin& plugin, const std::function<bool()>& condition)
    {
        const auto end = juce::Time::getMillisecondCounter() + 30000u;
        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() >= end)
                return condition();
            runFor (plugin, 20);
        }
        return true;
    }
};

TEST_P (HostWriteBack, WhatThePlugInWritesInAnswerReachesTheHost)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "needs a display for the editor";
    testsupport::holdDisplayForThisTest(); // its editor windows come and go

    const bool main = juce::String (GetParam().target) == "QORMelisna";
    std::vector<Row> rows;
    if (main)
    {
        rows.push_back ({"Link rule",
                         {{"Selected Tab", 2.0f}, {"autoGain", 1.0f}},
                         {"distDrive", 12.0f},
                         {{"paramDistOutput", -12.0f}},
                         true});
        rows.push_back ({"tab correction", {}, {"Selected Tab", 5.0f}, {{"Selected Tab", 0.0f}}, true});
    }
    // Classic at master 100 on the simple page: 2, -4, 3 and 10 dB.
    rows.push_back ({"EQ master",
                     {},
                     {"eqMaster", 100.0f},
                     {{"lowPeakGain", 2.0f}, {"lowMidGain", -4.0f}, {"midHighGain", 3.0f}, {"highShelfGain", 10.0f}},
                     false});

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        hosttest::PluginHost host;
        juce::String error;
        auto plugin = host.load (GetParam().target, GetParam().format, error);
        ASSERT_NE (plugin, nullptr) << error;
        ASSERT_TRUE (plugin->prepare (48000.0, 512));
        hosttest::EditorWindow window (plugin->instance());
        ASSERT_TRUE (window.editor != nullptr || ! row.needsEditor) << "no editor";
        runFor (*plugin, 200);

        for (const auto& [id, value] : row.prepare)
            setPlain (*plugin, id, value);
        runFor (*plugin, 200);

        setPlain (*plugin, row.set.first, row.set.second);
        // The host hears of the write-backs once its call has returned: wait for that (it
        // never comes if the write-back is lost), then a while more, so a later message
        // that undid them would show too.
        const auto hostHoldsTheAnswer = [&]
        {
            for (const auto& [id, value] : row.expected)
                if (auto* p = plugin->parameter (id); p == nullptr || std::abs (heldPlain (*p) - value) > 0.05f)
                    return false;
            return true;
        };
        runUntil (*plugin, hostHoldsTheAnswer);
        runFor (*plugin, 200);

        for (const auto& [id, value] : row.expected)
        {
            auto* p = plugin->parameter (id);
            ASSERT_NE (p, nullptr) << id;
            EXPECT_NEAR (heldPlain (*p), value, 0.05f) << id << " as the host holds it";
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Products, HostWriteBack,
                          ::testing::Values (Case{"QORMelisna", Format::VST3}, Case{"QORMelisna", Format::LV2},
                                             Case{"QOREQModule", Format::VST3}, Case{"QOREQModule", Format::LV2}),
                          hosttest::productName);
