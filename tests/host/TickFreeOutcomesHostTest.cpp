// What a host reads and hears follows the order of its own calls, never the pace of the
// plug-in's message thread: the latency a setting brings is there once the block that
// applies it has ended and the host's message loop has turned for 50 ms (as a bounce tool
// or an offline renderer gives it), and a harmony chosen before a block sounds the same
// however long the message loop ran before the render.
#include "tests/host/HostEditorWindow.h"
#include "tests/host/HostDriver.h"
#include "tests/support/DisplayTurn.h"
#include "tests/support/HostHarness.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

using hostdriver::HostDriver;
using hostdriver::Processing;
using hosttest::Format;
using namespace testsupport;

namespace
{
/** One host setting: a choice's index, or a switch's 0 or 1. */
struct Setting
{
    const char* id;
    int index;
};

/** One step of a product's sequence: what it names and what the host sets. Every step
    changes the latency (at the rates the table runs). */
struct Step
{
    const char* what;
    std::vector<Setting> settings;
};

struct ProductSteps
{
    const char* target;
    std::vector<Step> steps;
};

/** Every setting that changes a product's latency, in an order in which each changes it:
    the FX's amplifier (its response's delay) and bypass, the compressor's look-ahead
    style ("Dynamic") and bypass, the distortion's model (the oversampler or the tape's
    mean delay) and bypass. */
const std::vector<ProductSteps>& latencySteps()
{
    static const std::vector<ProductSteps> table{
        {"QORFXModule",
         {{"FX Amplifier", {{"paramFXChoices", 3}}},
          {"FX bypassed", {{"fxBypassParam", 1}}},
          {"FX on", {{"fxBypassParam", 0}}},
          {"FX Doubler", {{"paramFXChoices", 0}}}}},
        {"QORDistortionModule",
         {{"Soft Clipper", {{"distModel", 1}}},
          {"distortion bypassed", {{"distBypass", 1}}},
          {"distortion on", {{"distBypass", 0}}},
          {"Tape", {{"distModel", 0}}}}},
        {"QORMelisna",
         {{"Compressor Style Dynamic", {{"comprPresetChoices", 3}}},
          {"compressor bypassed", {{"compressorBypass", 1}}},
          {"compressor on", {{"compressorBypass", 0}}},
          {"distortion bypassed", {{"distBypass", 1}}},
          {"distortion on, Soft Clipper", {{"distBypass", 0}, {"distModel", 1}}},
          {"Tape", {{"distModel", 0}}},
          {"FX Amplifier", {{"paramFXChoices", 3}}},
          {"FX bypassed", {{"fxBypassParam", 1}}},
          {"Compressor Style back", {{"comprPresetChoices", 0}}}}},
    };
    return table;
}

const std::vector<double> allRates{44100.0, 48000.0, 96000.0, 192000.0};

/** What a host reads after each step: after one block and 50 ms of its message loop, and
    once everything has come to rest (the truth the first read must already hold). */
struct Reading
{
    int afterOneBlock = -1;
    int atRest = -1;
};

/** A host at rest: its message loop runs, no block does and nothing changes, as in a
    session before a bounce starts (the plug-in's own clock, if anything followed it, has
    slowed down by then). */
void restFor (int milliseconds)
{
    HostDriver::runMessageLoop (milliseconds);
}

std::vector<Reading> readLatencies (hosttest::LoadedPlugin& plugin, const ProductSteps& product, Processing processing)
{
    std::vector<Reading> readings;
    for (const auto& step : product.steps)
    {
        // The driver's audio thread (if any) stops between the steps: the host rests.
        HostDriver driver (plugin, processing);
        restFor (400);
        for (const auto& s : step.settings)
            EXPECT_TRUE (driver.setChoice (s.id, s.index)) << s.id;
        driver.deliver();
        HostDriver::runMessageLoopFor (50);
        Reading r;
        r.afterOneBlock = plugin.latency();
        // Settled: more blocks and turns of the loop.
        for (int i = 0; i < 5; ++i)
        {
            driver.deliver();
            HostDriver::runMessageLoopFor (20);
        }
        r.atRest = plugin.latency();
        readings.push_back (r);
    }
    return readings;
}

std::string describe (const ProductSteps& product, const std::vector<Reading>& readings, int startLatency)
{
    std::ostringstream out;
    int previous = startLatency;
    for (size_t i = 0; i < readings.size(); ++i)
    {
        out << "  " << product.steps[i].what << ": " << previous << " -> " << readings[i].atRest << ", read "
            << readings[i].afterOneBlock << (readings[i].afterOneBlock == readings[i].atRest ? "" : "  <-- stale")
            << "\n";
        previous = readings[i].atRest;
    }
    return out.str();
}
} // namespace

class TickFreeLatency : public ::testing::TestWithParam<Format>
{
protected:
    hosttest::PluginHost host;
};

TEST_P (TickFreeLatency, EveryLatencyChangeIsReadAfterOneBlockAndFiftyMillisecondsAtEveryRate)
{
    // The host processes on its message thread, as a renderer does; one table per product
    // and rate, printed whole when a row fails.
    for (const auto& product : latencySteps())
        for (const double rate : allRates)
        {
            SCOPED_TRACE (std::string (product.target) + " at " + std::to_string (static_cast<int> (rate)) + " Hz");
            juce::String error;
            auto plugin = host.load (product.target, GetParam(), error, rate, 512);
            ASSERT_NE (plugin, nullptr) << error;
            ASSERT_TRUE (plugin->prepare (rate, 512));
            const int startLatency = plugin->latency();
            const auto readings = readLatencies (*plugin, product, Processing::messageThread);
            const auto table = describe (product, readings, startLatency);
            int previous = startLatency;
            for (size_t i = 0; i < readings.size(); ++i)
            {
                EXPECT_EQ (readings[i].afterOneBlock, readings[i].atRest) << product.steps[i].what << "\n" << table;
                EXPECT_NE (readings[i].atRest, previous) << product.steps[i].what << " changes the latency\n" << table;
                previous = readings[i].atRest;
            }
        }
}

TEST_P (TickFreeLatency, TheIssuesThreeCasesReadTheirValues)
{
    struct Case
    {
        const char* target;
        double rate;
        std::vector<Setting> settings;
        int expected;
    };
    const std::vector<Case> cases{{"QORFXModule", 96000.0, {{"paramFXChoices", 3}}, 12},
                                  {"QORMelisna", 48000.0, {{"comprPresetChoices", 3}}, 243},
                                  {"QORMelisna", 48000.0, {{"distBypass", 1}}, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.target);
        juce::String error;
        auto plugin = host.load (c.target, GetParam(), error, c.rate, 512);
        ASSERT_NE (plugin, nullptr) << error;
        ASSERT_TRUE (plugin->prepare (c.rate, 512));
        HostDriver driver (*plugin, Processing::messageThread);
        restFor (400);
        for (const auto& s : c.settings)
            EXPECT_TRUE (driver.setChoice (s.id, s.index));
        driver.deliver();
        HostDriver::runMessageLoopFor (50);
        EXPECT_EQ (plugin->latency(), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, TickFreeLatency, ::testing::Values (Format::VST3, Format::LV2),
                          [] (const auto& row) { return std::string (hosttest::formatName (row.param)); });

/** A VST3 host's threads: where it processes, and whether an editor is open (the plug-in's
    message thread is then the host's own GUI thread, its wake-up served by the host's run
    loop; without one it is the wrapper's thread). */
struct ThreadCase
{
    Processing processing;
    bool editorOpen;
};

class TickFreeLatencyThreads : public ::testing::TestWithParam<ThreadCase>
{
protected:
    hosttest::PluginHost host;
};

TEST_P (TickFreeLatencyThreads, TheHostReadsTheNewLatencyWithinOneTurnOfItsLoop)
{
    const auto [processing, editorOpen] = GetParam();
    for (const auto& product : latencySteps())
    {
        SCOPED_TRACE (product.target);
        juce::String error;
        auto plugin = host.load (product.target, Format::VST3, error, 48000.0, 512);
        ASSERT_NE (plugin, nullptr) << error;
        ASSERT_TRUE (plugin->prepare (48000.0, 512));
        std::unique_ptr<hosttest::EditorWindow> window;
        if (editorOpen)
        {
            holdDisplayForThisTest();
            window = std::make_unique<hosttest::EditorWindow> (plugin->instance());
            ASSERT_NE (window->editor, nullptr);
            HostDriver::runMessageLoop (100); // the view attaches to the host's run loop
        }
        const int startLatency = plugin->latency();
        const auto readings = readLatencies (*plugin, product, processing);
        const auto table = describe (product, readings, startLatency);
        for (size_t i = 0; i < readings.size(); ++i)
            EXPECT_EQ (readings[i].afterOneBlock, readings[i].atRest) << product.steps[i].what << "\n" << table;
        window.reset();
    }
}

INSTANTIATE_TEST_SUITE_P (Vst3, TickFreeLatencyThreads,
                          ::testing::Values (ThreadCase{Processing::messageThread, false},
                                             ThreadCase{Processing::audioThread, false},
                                             ThreadCase{Processing::messageThread, true},
                                             ThreadCase{Processing::audioThread, true}),
                          [] (const auto& row)
                          {
                              return std::string (hostdriver::nameOf (row.param.processing)) +
                                     (row.param.editorOpen ? "EditorOpen" : "NoEditor");
                          });

//==============================================================================
/** The same host calls, rendered in a fresh instance after `messageLoopMs` of message loop
    between choosing the harmony and the render: a host that processes on its message
    thread (an offline bounce), its transport stopped or playing (a VST3 host then hands
    the choice over in the block, not from its controller). */
struct HarmonyCase
{
    const char* target;
    Format format;
    hostdriver::Transport transport;
};

class TickFreeHarmony : public ::testing::TestWithParam<HarmonyCase>
{
protected:
    juce::AudioBuffer<float> render (int messageLoopMs)
    {
        const auto& c = GetParam();
        juce::String error;
        auto plugin = host.load (c.target, c.format, error, 48000.0, 512);
        EXPECT_NE (plugin, nullptr) << error;
        if (plugin == nullptr)
            return {};
        EXPECT_TRUE (plugin->prepare (48000.0, 512));
        HostDriver driver (*plugin, Processing::messageThread, c.transport);
        (void) plugin->process (makeSilence (2048), 512);
        EXPECT_TRUE (driver.setChoice ("paramFXChoices", 4));
        EXPECT_TRUE (driver.setPlain ("paramPitchLevel", 100.0f));
        HostDriver::runMessageLoop (messageLoopMs);
        return plugin->process (makeSine (48000.0, 220.0, 48000, 0.3f, 2), 512);
    }

    hosttest::PluginHost host;
};

TEST_P (TickFreeHarmony, RendersAreBitIdenticalHoweverLongTheMessageLoopRan)
{
    const auto reference = render (0);
    ASSERT_GT (reference.getNumSamples(), 0);

    // The harmony is heard in the render that had no message loop at all: the output is
    // more than the dry sine (the harmony adds two voices at full level).
    const auto dry = makeSine (48000.0, 220.0, 48000, 0.3f, 2);
    juce::AudioBuffer<float> added (1, 24000);
    for (int i = 0; i < 24000; ++i)
        added.setSample (0, i, reference.getSample (0, 24000 + i) - dry.getSample (0, 24000 + i));
    EXPECT_GT (rmsDb (added, 0), -20.0) << "the harmony voices are heard";

    for (const int ms : {20, 50, 300})
    {
        SCOPED_TRACE (ms);
        const auto out = render (ms);
        ASSERT_EQ (out.getNumSamples(), reference.getNumSamples());
        EXPECT_EQ (maxAbsDifference (reference, out), 0.0f) << "after " << ms << " ms of message loop";
    }
}

INSTANTIATE_TEST_SUITE_P (Products, TickFreeHarmony,
                          ::testing::Values (HarmonyCase{"QORFXModule", Format::VST3, hostdriver::Transport::stopped},
                                             HarmonyCase{"QORFXModule", Format::VST3, hostdriver::Transport::playing},
                                             HarmonyCase{"QORFXModule", Format::LV2, hostdriver::Transport::stopped},
                                             HarmonyCase{"QORMelisna", Format::VST3, hostdriver::Transport::stopped},
                                             HarmonyCase{"QORMelisna", Format::VST3, hostdriver::Transport::playing},
                                             HarmonyCase{"QORMelisna", Format::LV2, hostdriver::Transport::stopped}),
                          [] (const auto& row)
                          {
                              return std::string (row.param.target) + "_" + hosttest::formatName (row.param.format) +
                                     "_" + hostdriver::nameOf (row.param.transport);
                          });
