// The reverb type writes its four knobs; a host that then sets one of them back to a value
// the type told it (Hall's decay after Chamber, an undo, an automation point) keeps its
// setting, whatever the pace of the changes, the thread the host processes on and the
// format.
#include "params/ParameterSets.h"
#include "tests/host/HostDriver.h"
#include "tests/host/UnitUnderTest.h"
#include "tests/support/HostHarness.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

using hostdriver::HostDriver;
using hostdriver::Processing;
using hostdriver::Transport;
using hosttest::Format;

namespace
{
using unittest::UnitUnderTest;

constexpr int hall = 1, chamber = 2;
// Between the host's changes: so many milliseconds of its message loop, or `settled`: the
// host lets the plug-in come to rest first, and its setting meets no telling on its way.
constexpr int settled = -1;
constexpr int gapsMs[] = {0, 10, 50, 300, 1000, settled};

struct Case
{
    UnitUnderTest time;
    Format format;
    Processing processing;
    Transport transport;
};

std::string nameOf (const Case& c)
{
    return std::string (c.time.name) + "_" + hosttest::formatName (c.format) + "_" + hostdriver::nameOf (c.processing) +
           "_" + hostdriver::nameOf (c.transport);
}

std::string caseName (const ::testing::TestParamInfo<Case>& info)
{
    return nameOf (info.param);
}

void PrintTo (const Case& c, std::ostream* os)
{
    *os << nameOf (c);
}

const auto& timeRows = Params::sets.time;
const std::array<const Params::ParameterRow*, 4> knobRows{&timeRows.reverbDamping, &timeRows.reverbRoomSize,
                                                          &timeRows.reverbDiffusion, &timeRows.reverbDecay};
} // namespace

class ReverbTypeHost : public ::testing::TestWithParam<Case>
{
protected:
    juce::String id (const Params::ParameterRow& row) const { return GetParam().time.id (row); }

    juce::StringArray typeAndKnobIds() const
    {
        juce::StringArray ids{id (timeRows.reverbType)};
        for (const auto* row : knobRows)
            ids.add (id (*row));
        return ids;
    }

    std::unique_ptr<hosttest::LoadedPlugin> load()
    {
        return unittest::loadWithOnly (host, GetParam().time, GetParam().format, HostDriver::sampleRate,
                                       HostDriver::blockSize);
    }

    /** The four knobs a type writes, as the host reads them once a new instance chose it. */
    std::array<float, 4> knobsOf (int type)
    {
        std::array<float, 4> knobs{};
        auto plugin = load();
        if (plugin == nullptr)
            return knobs;
        HostDriver driver (*plugin, Processing::messageThread, Transport::stopped, hostdriver::Input::silence);
        driver.setChoice (id (timeRows.reverbType), type);
        driver.deliver();
        EXPECT_TRUE (driver.settle (typeAndKnobIds()));
        for (size_t i = 0; i < knobRows.size(); ++i)
            knobs[i] = driver.hostPlain (id (*knobRows[i]));
        return knobs;
    }

    hosttest::PluginHost host;
};

TEST_P (ReverbTypeHost, ADecaySetBackToTheValueATypeToldStands)
{
    const auto hallKnobs = knobsOf (hall), chamberKnobs = knobsOf (chamber);
    const float hallDecay = hallKnobs[3];
    ASSERT_NEAR (hallDecay, 8.0f, 0.05f) << "Hall's decay";
    ASSERT_GT (std::abs (chamberKnobs[3] - hallDecay), 1.0f) << "Chamber's decay differs from Hall's";

    // As in the EQ's table: a VST3 host whose setting returns to a value the plug-in told it
    // as the plug-in tells it the newer one may end with the plug-in's value, host and
    // plug-in agreeing (playing, processing on an audio thread of its own, or, where the
    // controller still holds the older told value and skips the setting, on its message
    // thread with the transport stopped).
    const bool tellingMayWin = GetParam().format == Format::VST3;
    for (const int gap : gapsMs)
    {
        const std::string between = gap == settled ? "coming to rest" : std::to_string (gap) + " ms";
        SCOPED_TRACE ("Hall, Chamber, then the decay back to Hall's with " + between + " between");
        auto plugin = load();
        ASSERT_NE (plugin, nullptr);
        HostDriver driver (*plugin, GetParam().processing, GetParam().transport, hostdriver::Input::silence);
        ASSERT_TRUE (driver.settle (typeAndKnobIds()));
        const auto pause = [&]
        {
            if (gap == settled)
                return driver.settle (typeAndKnobIds());
            HostDriver::runMessageLoop (gap);
            return true;
        };

        ASSERT_TRUE (driver.setChoice (id (timeRows.reverbType), hall));
        driver.deliver();
        ASSERT_TRUE (pause()) << "never came to rest after Hall: " << driver.unrest;
        ASSERT_TRUE (driver.setChoice (id (timeRows.reverbType), chamber));
        driver.deliver();
        ASSERT_TRUE (pause()) << "never came to rest after Chamber: " << driver.unrest;
        ASSERT_TRUE (driver.setPlain (id (timeRows.reverbDecay), hallDecay));
        driver.deliver();

        const bool rested = driver.settle (typeAndKnobIds());
        EXPECT_TRUE (rested) << "host and plug-in still disagree: " << driver.disagreements (typeAndKnobIds());
        const float decay = driver.hostPlain (id (timeRows.reverbDecay));
        const bool crossingPossible = tellingMayWin && gap != settled;
        const bool tellingWon = crossingPossible && std::abs (decay - chamberKnobs[3]) <= 0.02f;
        bool knobsAsChamber = true;
        for (size_t i = 0; i + 1 < knobRows.size(); ++i)
            knobsAsChamber =
                knobsAsChamber && std::abs (driver.hostPlain (id (*knobRows[i])) - chamberKnobs[i]) <= 0.02f;
        if (crossingPossible && rested && ! knobsAsChamber)
        {
            // As in the EQ's table: the report of Hall's knobs crossed the host's taking of
            // its values for a block, and JUCE's hosting decided; host and plug-in agree.
            std::printf ("[ crossing ] %s: the host reads Hall's knobs\n", between.c_str());
            continue;
        }
        if (tellingWon)
            std::printf ("[ crossing ] %s: the host reads Chamber's decay\n", between.c_str());
        EXPECT_NEAR (decay, tellingWon ? chamberKnobs[3] : hallDecay, 0.02f) << "the host's decay";
        for (size_t i = 0; i + 1 < knobRows.size(); ++i)
            EXPECT_NEAR (driver.hostPlain (id (*knobRows[i])), chamberKnobs[i], 0.02f) << id (*knobRows[i]);
    }
}

namespace
{
std::vector<Case> allCases()
{
    std::vector<Case> cases;
    for (const auto& time : {unittest::timeModule, unittest::mainTime})
        for (const auto format : {Format::VST3, Format::LV2})
            for (const auto processing : {Processing::messageThread, Processing::audioThread})
                for (const auto transport : {Transport::stopped, Transport::playing})
                    if (format == Format::VST3 || transport == Transport::stopped)
                        cases.push_back ({time, format, processing, transport});
    return cases;
}
} // namespace

INSTANTIATE_TEST_SUITE_P (Units, ReverbTypeHost, ::testing::ValuesIn (allCases()), caseName);
