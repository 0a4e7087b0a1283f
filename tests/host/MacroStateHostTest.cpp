// What a host saves after an EQ style or a reverb type was chosen comes back as it was: a
// new instance given the saved state, before or after it is prepared, sounds the same and
// shows the same values. A reverb type is a macro like the EQ style: the host reads the
// four knob values the type loaded.
#include "dsp/time/QORReverb.h"
#include "tests/host/HostDriver.h"
#include "tests/host/UnitUnderTest.h"
#include "tests/support/HostHarness.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using hostdriver::HostDriver;
using hostdriver::Input;
using hostdriver::Processing;
using hostdriver::Transport;
using hosttest::Format;
using unittest::UnitUnderTest;

namespace
{
enum class RestoreOrder
{
    restoreThenPrepare,
    prepareThenRestore
};

const char* nameOf (RestoreOrder order)
{
    return order == RestoreOrder::restoreThenPrepare ? "restored, then prepared" : "prepared, then restored";
}

/** A host's change of one parameter: a choice index or a plain value. */
struct Step
{
    const Params::ParameterRow* row;
    float value;
    bool isChoice;
};

struct Case
{
    UnitUnderTest unit;
    Format format;
    const char* historyName;
    std::vector<Step> history;
};

void PrintTo (const Case& c, std::ostream* os)
{
    *os << c.unit.name << " " << hosttest::formatName (c.format) << " " << c.historyName;
}

std::string caseName (const ::testing::TestParamInfo<Case>& info)
{
    return std::string (info.param.unit.name) + "_" + hosttest::formatName (info.param.format) + "_" +
           info.param.historyName;
}

juce::String formatDb (const std::vector<double>& values, const std::vector<double>& where, const char* unit)
{
    juce::StringArray texts;
    for (size_t i = 0; i < values.size(); ++i)
        texts.add (juce::String (where[i], 1) + unit + " " + juce::String (values[i], 2));
    return texts.joinIntoString (", ");
}

/** Every parameter of the unit's group, by row. */
template <template <typename> class Group>
juce::StringArray idsOf (const Group<Params::ParameterRow>& rows, const UnitUnderTest& unit)
{
    return Params::idListOf (rows, unit.variant);
}
} // namespace

class MacroStateHost : public ::testing::TestWithParam<Case>
{
protected:
    const UnitUnderTest& unit() const { return GetParam().unit; }
    /** The values a style or a type decides, with the choice itself. */
    juce::StringArray unitIds() const
    {
        if (unit().kind == Params::ModuleKind::eq)
            return idsOf (Params::sets.eq, unit());
        const auto& t = Params::sets.time;
        juce::StringArray ids;
        for (const auto* row :
             {&t.reverbType, &t.reverbDamping, &t.reverbRoomSize, &t.reverbDiffusion, &t.reverbDecay, &t.reverbLevel})
            ids.add (unit().id (*row));
        return ids;
    }
    Input input() const { return unit().kind == Params::ModuleKind::time ? Input::silence : Input::tones; }

    std::unique_ptr<hosttest::LoadedPlugin> loadBare (bool prepared)
    {
        juce::String error;
        auto plugin =
            host.load (unit().target, GetParam().format, error, HostDriver::sampleRate, HostDriver::blockSize);
        EXPECT_NE (plugin, nullptr) << error;
        if (plugin != nullptr && prepared)
        {
            EXPECT_TRUE (plugin->prepare (HostDriver::sampleRate, HostDriver::blockSize));
        }
        return plugin;
    }

    /** Sets the steps one by one, each in a block of its own, and lets the host come to rest. */
    void play (HostDriver& driver, const std::vector<Step>& steps)
    {
        for (const auto& step : steps)
        {
            const auto id = unit().id (*step.row);
            EXPECT_TRUE (step.isChoice ? driver.setChoice (id, static_cast<int> (step.value))
                                       : driver.setPlain (id, step.value))
                << id;
            driver.deliver();
        }
        EXPECT_TRUE (driver.settle (unitIds()))
            << "host and plug-in still disagree: " << driver.disagreements (unitIds());
    }

    std::map<juce::String, float> hostValues (HostDriver& driver)
    {
        std::map<juce::String, float> values;
        for (const auto& id : unitIds())
            values[id] = driver.hostPlain (id);
        return values;
    }

    static juce::String differences (const std::map<juce::String, float>& a, const std::map<juce::String, float>& b)
    {
        juce::StringArray found;
        for (const auto& [id, value] : a)
            if (const auto it = b.find (id); it == b.end() || ! (std::abs (it->second - value) <= 0.02f))
                found.add (id + " " + juce::String (value, 2) + " -> " +
                           (it == b.end() ? juce::String ("missing") : juce::String (it->second, 2)));
        return found.joinIntoString (", ");
    }

    /** The reverb's tail: a short burst, then the level (dB) in 100 ms windows up to 1.5 s. */
    static std::vector<double> tailDb (hosttest::LoadedPlugin& plugin)
    {
        constexpr int window = 4800;
        auto input = testsupport::makeSilence (16 * window);
        const auto burst = testsupport::makeNoise (2400, 2, 7, 0.3f);
        for (int c = 0; c < 2; ++c)
            input.copyFrom (c, 0, burst, c, 0, burst.getNumSamples());
        const auto out = plugin.process (input, HostDriver::blockSize);
        std::vector<double> levels;
        for (int w = 1; w < 16; ++w)
            levels.push_back (0.5 * (testsupport::rmsDb (out, 0, w * window, window) +
                                     testsupport::rmsDb (out, 1, w * window, window)));
        return levels;
    }

    static std::vector<double> tailTimes()
    {
        std::vector<double> t;
        for (int w = 1; w < 16; ++w)
            t.push_back (0.1 * w);
        return t;
    }

    /** What the unit plays: the response at the tones (EQ), the reverb's tail (time). */
    std::vector<double> sound (HostDriver& driver, hosttest::LoadedPlugin& plugin)
    {
        return unit().kind == Params::ModuleKind::eq ? driver.responseDb() : tailDb (plugin);
    }

    juce::String describe (const std::vector<double>& values) const
    {
        return unit().kind == Params::ModuleKind::eq ? formatDb (values, hostdriver::toneFrequencies(), " Hz")
                                                     : formatDb (values, tailTimes(), " s");
    }

    /** How far two renders may be apart: the EQ's response is exact, the reverb's tail
        only statistically so (its modulation runs from where each instance started). */
    double tolerance() const { return unit().kind == Params::ModuleKind::eq ? 0.05 : 1.5; }

    static double worstDifference (const std::vector<double>& a, const std::vector<double>& b)
    {
        double worst = 0.0;
        for (size_t i = 0; i < std::min (a.size(), b.size()); ++i)
            worst = std::max (worst, std::abs (a[i] - b[i]));
        return a.size() == b.size() ? worst : 1.0e9;
    }

    hosttest::PluginHost host;
};

TEST_P (MacroStateHost, ARestoredInstanceSoundsAndReadsAsTheSavedOne)
{
    const bool reverb = unit().kind == Params::ModuleKind::time;
    const auto& time = Params::sets.time;

    auto original =
        unittest::loadWithOnly (host, unit(), GetParam().format, HostDriver::sampleRate, HostDriver::blockSize);
    ASSERT_NE (original, nullptr);
    std::map<juce::String, float> saved;
    std::vector<double> savedSound;
    juce::MemoryBlock state;
    {
        HostDriver driver (*original, Processing::messageThread, Transport::stopped, input());
        ASSERT_TRUE (driver.settle (unitIds()));
        if (reverb)
            play (driver, {{&time.reverbLevel, 100.0f, false}});
        play (driver, GetParam().history);

        if (reverb)
        {
            // The type's four knob values, as the host reads them.
            const auto& hall = QORReverb::typeSettings[QORReverb::hall];
            EXPECT_NEAR (driver.hostPlain (unit().id (time.reverbDamping)), hall.dampingHz, 1.0f);
            EXPECT_NEAR (driver.hostPlain (unit().id (time.reverbRoomSize)), hall.roomSizeValue, 1.0f);
            EXPECT_NEAR (driver.hostPlain (unit().id (time.reverbDiffusion)), hall.diffusionValue, 1.0f);
            EXPECT_NEAR (driver.hostPlain (unit().id (time.reverbDecay)), hall.decaySeconds, 0.05f);
        }
        saved = hostValues (driver);
        state = original->saveState();
        savedSound = sound (driver, *original);
    }
    if (! reverb)
    {
        // The boosted band is heard: the EQ under test is in the signal path.
        EXPECT_GT (*std::max_element (savedSound.begin(), savedSound.end()), 6.0) << describe (savedSound);
    }

    if (reverb)
    {
        // The tail is the type's: a new instance given the type and its four values at once
        // plays it too.
        auto direct =
            unittest::loadWithOnly (host, unit(), GetParam().format, HostDriver::sampleRate, HostDriver::blockSize);
        ASSERT_NE (direct, nullptr);
        HostDriver driver (*direct, Processing::messageThread, Transport::stopped, Input::silence);
        const auto& hall = QORReverb::typeSettings[QORReverb::hall];
        play (driver, {{&time.reverbLevel, 100.0f, false}});
        const auto typeAndValues = std::vector<Step>{{&time.reverbType, static_cast<float> (QORReverb::hall), true},
                                                     {&time.reverbDamping, hall.dampingHz, false},
                                                     {&time.reverbRoomSize, hall.roomSizeValue, false},
                                                     {&time.reverbDiffusion, hall.diffusionValue, false},
                                                     {&time.reverbDecay, hall.decaySeconds, false}};
        for (const auto& step : typeAndValues)
            step.isChoice ? driver.setChoice (unit().id (*step.row), static_cast<int> (step.value))
                          : driver.setPlain (unit().id (*step.row), step.value);
        driver.deliver();
        ASSERT_TRUE (driver.settle (unitIds()));
        const auto directSound = tailDb (*direct);
        EXPECT_LT (worstDifference (savedSound, directSound), tolerance())
            << "the type chosen alone: " << describe (savedSound)
            << "\n  the type with its values: " << describe (directSound);
        // The tail rings on: a level a second after the burst that a room's 1.2 s could not hold.
        EXPECT_GT (savedSound[9] - savedSound[0], -20.0) << describe (savedSound);
    }

    for (const auto order : {RestoreOrder::restoreThenPrepare, RestoreOrder::prepareThenRestore})
    {
        SCOPED_TRACE (juce::String (unit().name) + " " + hosttest::formatName (GetParam().format) + ", " +
                      GetParam().historyName + ", " + nameOf (order));
        auto restored = loadBare (order == RestoreOrder::prepareThenRestore);
        ASSERT_NE (restored, nullptr);
        restored->restoreState (state);
        if (order == RestoreOrder::restoreThenPrepare)
        {
            ASSERT_TRUE (restored->prepare (HostDriver::sampleRate, HostDriver::blockSize));
        }
        HostDriver driver (*restored, Processing::messageThread, Transport::stopped, input());
        EXPECT_TRUE (driver.settle (unitIds()))
            << "host and plug-in still disagree: " << driver.disagreements (unitIds());

        const auto values = hostValues (driver);
        EXPECT_TRUE (differences (saved, values).isEmpty()) << "the host reads " << differences (saved, values);

        const auto restoredSound = sound (driver, *restored);
        EXPECT_LT (worstDifference (savedSound, restoredSound), tolerance())
            << "saved:    " << describe (savedSound) << "\n  restored: " << describe (restoredSound);
    }
}

namespace
{
std::vector<Case> allCases()
{
    const auto& eq = Params::sets.eq;
    const auto& time = Params::sets.time;
    // Styles: 0 Classic, 1 Pop, 3 Vintage.
    const std::vector<Step> popThenClassicThenBoost{
        {&eq.style, 1.0f, true}, {&eq.style, 0.0f, true}, {&eq.midHighGain, 12.0f, false}};
    const std::vector<Step> vintageThenBoost{{&eq.style, 3.0f, true}, {&eq.midHighGain, 12.0f, false}};
    const std::vector<Step> hall{{&time.reverbType, static_cast<float> (QORReverb::hall), true}};

    std::vector<Case> cases;
    for (const auto format : {Format::VST3, Format::LV2})
    {
        for (const auto& unit : {unittest::eqModule, unittest::mainEq, unittest::extraEq})
        {
            cases.push_back ({unit, format, "popThenClassicThenBoost", popThenClassicThenBoost});
            cases.push_back ({unit, format, "vintageThenBoost", vintageThenBoost});
        }
        for (const auto& unit : {unittest::timeModule, unittest::mainTime, unittest::extraTime})
            cases.push_back ({unit, format, "hall", hall});
    }
    return cases;
}
} // namespace

INSTANTIATE_TEST_SUITE_P (Histories, MacroStateHost, ::testing::ValuesIn (allCases()), caseName);
