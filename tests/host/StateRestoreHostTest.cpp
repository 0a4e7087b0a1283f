#include "tests/host/EmbeddedState.h"
#include "tests/support/HostHarness.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>

using hosttest::Format;
using namespace testsupport;
using namespace embeddedstate;

namespace
{
/** The order in which a host brings a saved session back into a new instance. */
enum class RestoreOrder
{
    restoreThenPrepare,
    prepareThenRestore
};

using Case = hosttest::Product;

/** The plug-in's own parameters as the host lists them (the wrapper's bypass left out). */
juce::Array<juce::AudioProcessorParameter*> ownParameters (hosttest::LoadedPlugin& plugin)
{
    juce::Array<juce::AudioProcessorParameter*> result;
    const auto* hostBypass = plugin.instance().getBypassParameter();
    for (auto* p : plugin.instance().getParameters())
        if (p != hostBypass)
            result.add (p);
    return result;
}

juce::String idOf (juce::AudioProcessorParameter& p)
{
    if (auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (&p))
        return withId->getParameterID();
    return p.getName (256);
}

/** What differs between two of the plug-in's saved trees, for the failure message. */
juce::String differences (const juce::ValueTree& a, const juce::ValueTree& b)
{
    juce::StringArray found;
    for (int i = 0; i < a.getNumProperties(); ++i)
    {
        const auto key = a.getPropertyName (i);
        if (! b.hasProperty (key) || b.getProperty (key) != a.getProperty (key))
            found.add (key.toString() + " " + a.getProperty (key).toString() + " -> " + b.getProperty (key).toString());
    }
    for (const auto& child : a)
    {
        const auto other = b.getChildWithProperty ("id", child.getProperty ("id"));
        if (! other.isValid() || other.getProperty ("value") != child.getProperty ("value"))
            found.add (child.getProperty ("id").toString() + " " + child.getProperty ("value").toString() + " -> " +
                       other.getProperty ("value").toString());
    }
    return found.joinIntoString ("; ");
}

/** The host keeps the value it sent, the plug-in the value snapped to its parameter's
    step. A VST3 host knows the steps of stepped parameters and can ask the plug-in for
    the value its text names; an LV2 host knows neither, so there the comparison allows
    half the coarsest step of our parameters (a tenth of the travel). The state saved
    again, compared byte for byte, is the exact check. */
float tolerance (juce::AudioProcessorParameter& p, Format format)
{
    const int steps = p.getNumSteps();
    if (steps > 1 && steps < 1000)
        return 1.0e-4f;
    return format == Format::LV2 ? 0.1f : 5.0e-3f;
}

/** A normalised value away from the default: another step for a stepped parameter, a
    value at least a tenth of the travel away for a continuous one. */
float randomNonDefault (juce::AudioProcessorParameter& p, std::mt19937& rng)
{
    const float defaultValue = p.getDefaultValue();
    const int steps = p.getNumSteps();
    if (steps > 1 && steps < 1000)
    {
        std::uniform_int_distribution<int> pick (0, steps - 1);
        const int defaultStep = juce::roundToInt (defaultValue * static_cast<float> (steps - 1));
        int step = pick (rng);
        while (step == defaultStep)
            step = pick (rng);
        return static_cast<float> (step) / static_cast<float> (steps - 1);
    }

    std::uniform_real_distribution<float> pick (0.02f, 0.98f);
    float value = pick (rng);
    while (std::abs (value - defaultValue) < 0.1f)
        value = pick (rng);

    // A value the parameter can hold (the plug-in snaps to its step, which a host does not
    // always know): the one its own text names.
    const float held = p.getValueForText (p.getText (value, 64));
    return std::abs (held - value) < 0.1f && std::abs (held - defaultValue) > 1.0e-3f ? held : value;
}
} // namespace

class StateRestoreHost : public ::testing::TestWithParam<Case>
{
protected:
    std::unique_ptr<hosttest::LoadedPlugin> loadUnprepared()
    {
        juce::String error;
        auto plugin = host.load (GetParam().target, GetParam().format, error, sampleRate, blockSize);
        EXPECT_NE (plugin, nullptr) << error;
        return plugin;
    }

    std::unique_ptr<hosttest::LoadedPlugin> loadPrepared()
    {
        auto plugin = loadUnprepared();
        if (plugin != nullptr)
        {
            EXPECT_TRUE (plugin->prepare (sampleRate, blockSize));
        }
        return plugin;
    }

    void runOneBlock (hosttest::LoadedPlugin& plugin)
    {
        plugin.process (makeNoise (blockSize, 2, 5, 0.1f), blockSize);
        hosttest::PluginHost::pumpMessages (20);
    }

    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;
    hosttest::PluginHost host;
};

TEST_P (StateRestoreHost, EveryParameterComesBackAsSavedInBothRestoreOrders)
{
    for (const unsigned seed : {11u, 23u, 47u})
    {
        SCOPED_TRACE ("seed " + std::to_string (seed));
        auto a = loadPrepared();
        ASSERT_NE (a, nullptr);
        runOneBlock (*a);

        // Every parameter at once, as a host that brings back a session by its values does:
        // the plug-in receives them together with the next block.
        std::mt19937 rng (seed);
        std::map<juce::String, float> wanted;
        for (auto* p : ownParameters (*a))
        {
            const float value = randomNonDefault (*p, rng);
            wanted[idOf (*p)] = value;
            p->beginChangeGesture();
            p->setValueNotifyingHost (value);
            p->endChangeGesture();
        }
        runOneBlock (*a);

        // What was set is what the plug-in holds: no macro or voicing moved a value that
        // arrived with the others.
        std::map<juce::String, float> saved;
        for (auto* p : ownParameters (*a))
        {
            saved[idOf (*p)] = p->getValue();
            EXPECT_NEAR (p->getValue(), wanted[idOf (*p)], tolerance (*p, GetParam().format))
                << "set together: " << p->getName (64);
        }
        const auto state = a->saveState();
        ASSERT_GT (state.getSize(), 0u);

        for (const auto order : {RestoreOrder::restoreThenPrepare, RestoreOrder::prepareThenRestore})
        {
            SCOPED_TRACE (order == RestoreOrder::restoreThenPrepare ? "restore, then prepare"
                                                                    : "prepare, then restore");
            auto b = order == RestoreOrder::restoreThenPrepare ? loadUnprepared() : loadPrepared();
            ASSERT_NE (b, nullptr);
            b->restoreState (state);
            if (order == RestoreOrder::restoreThenPrepare)
            {
                ASSERT_TRUE (b->prepare (sampleRate, blockSize));
            }
            runOneBlock (*b);

            for (auto* p : ownParameters (*b))
                EXPECT_NEAR (p->getValue(), saved[idOf (*p)], tolerance (*p, GetParam().format))
                    << "restored: " << p->getName (64);

            // Saved again, the state is the same, byte for byte.
            const auto again = b->saveState();
            EXPECT_TRUE (again == state) << "the state saved again differs: "
                                         << differences (embeddedState (state), embeddedState (again));
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Products, StateRestoreHost,
                          ::testing::Values (Case{"QORMelisna", Format::VST3}, Case{"QORMelisna", Format::LV2},
                                             Case{"QORDynamicsModule", Format::VST3},
                                             Case{"QORDynamicsModule", Format::LV2}, Case{"QOREQModule", Format::VST3},
                                             Case{"QOREQModule", Format::LV2},
                                             Case{"QORDistortionModule", Format::VST3},
                                             Case{"QORDistortionModule", Format::LV2},
                                             Case{"QORTimeModule", Format::VST3}, Case{"QORTimeModule", Format::LV2},
                                             Case{"QORFXModule", Format::VST3}, Case{"QORFXModule", Format::LV2}),
                          hosttest::productName);
