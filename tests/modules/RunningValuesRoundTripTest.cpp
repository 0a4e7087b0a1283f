// What an effect runs comes back from a saved state, a preset and an undo step as it was:
// the EQ's style voicing (its band qualities and hidden peaks) and the reverb knobs a type
// loaded. States saved before the voicing was saved load as they always loaded.
#include "gui/context/EditorContext.h"
#include "modules/eq/PluginProcessor.h"
#include "modules/time/PluginProcessor.h"
#include "processor/PluginProcessor.h"
#include "tests/modules/EqBuilds.h"
#include "tests/modules/ModuleTestSupport.h"
#include "tests/support/ScratchDataHome.h"

#include <gtest/gtest.h>

namespace
{
using moduletest::EqBuild;
using moduletest::eqBuilds;

/** One instance of a build, prepared and running its EQ. */
struct EqInstance
{
    explicit EqInstance (const EqBuild& build)
        : b (build)
        , processor (build.make())
        , context (std::make_unique<Gui::EditorContext> (build.context (*processor)))
    {
        context->uiState().simplePage (Params::ModuleKind::eq, b.variant) = false; // no master macro
        if (b.variant == Params::Variant::extra)
            EXPECT_TRUE (context->chainOrder()->addExtraSlot (Params::ModuleKind::eq));
        EXPECT_TRUE (moduletest::prepare (*processor, 48000.0, 256));
    }

    void set (const Params::ParameterRow& row, float value)
    {
        moduletest::setPlain (context->parameters(), row.id (b.variant), value);
        runBlock();
    }
    void runBlock()
    {
        juce::AudioBuffer<float> block (2, 256);
        block.clear();
        juce::MidiBuffer midi;
        processor->processBlock (block, midi);
    }

    /** The response the EQ runs, in dB, at a few frequencies. */
    std::vector<double> response()
    {
        runBlock();
        const auto* eq = context->telemetry().of (b.variant).eq;
        const auto settings = eq->appliedSettings();
        std::vector<double> db;
        for (const double f : {100.0, 250.0, 700.0, 1000.0, 2000.0, 4000.0, 7400.0, 12000.0})
            db.push_back (juce::Decibels::gainToDecibels (eq->magnitudeAt (settings, f, true)));
        return db;
    }

    juce::MemoryBlock save()
    {
        juce::MemoryBlock state;
        processor->getStateInformation (state);
        return state;
    }
    void restore (const juce::MemoryBlock& state)
    {
        processor->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        runBlock();
    }

    const EqBuild& b;
    std::unique_ptr<juce::AudioProcessor> processor;
    std::unique_ptr<Gui::EditorContext> context;
};

void expectSameResponse (const std::vector<double>& actual, const std::vector<double>& expected, const char* what)
{
    ASSERT_EQ (actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR (actual[i], expected[i], 0.05) << what << ", point " << i;
}

const auto& eqRows = Params::sets.eq;

class RunningValuesRoundTrip : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
    testsupport::ScopedDataHome dataHome;
};
} // namespace

TEST_F (RunningValuesRoundTrip, TheEqStyleVoicingComesBackFromAStateAPresetAndAnUndo)
{
    for (const auto& build : eqBuilds())
    {
        SCOPED_TRACE (build.name);
        EqInstance source (build);
        const auto fresh = [&]
        {
            EqInstance other (build);
            other.set (eqRows.midHighGain, 12.0f);
            return other.response();
        }();
        auto& undo = source.context->undoManager();
        undo.beginNewTransaction();
        source.set (eqRows.style, 1.0f); // Pop
        source.context->parameters().copyState();
        undo.beginNewTransaction();
        source.set (eqRows.style, 0.0f); // Classic, now with its own qualities
        source.context->parameters().copyState();
        undo.beginNewTransaction();
        source.set (eqRows.midHighGain, 12.0f);
        source.context->parameters().copyState();
        const auto voiced = source.response();
        ASSERT_GT (std::abs (voiced[3] - fresh[3]), 1.0) << "Classic's own qualities differ from a new EQ's";

        // A host's state, in a new instance.
        const auto state = source.save();
        EqInstance restored (build);
        restored.restore (state);
        expectSameResponse (restored.response(), voiced, "restored");

        // A preset, loaded into an instance that never chose a style.
        const auto saved = source.context->presetManager().savePreset (juce::String ("Voiced ") + build.name,
                                                                       Service::PresetManager::SaveMode::overwrite);
        ASSERT_TRUE (saved.wasSuccessful()) << saved.message;
        EqInstance loaded (build);
        ASSERT_TRUE (loaded.context->presetManager().loadPreset (saved.presetPath).wasSuccessful());
        expectSameResponse (loaded.response(), voiced, "preset");

        // Undo and redo of the gain step.
        ASSERT_TRUE (undo.undo());
        source.runBlock();
        ASSERT_TRUE (undo.redo());
        expectSameResponse (source.response(), voiced, "undone and redone");
    }
}

TEST_F (RunningValuesRoundTrip, AStateSavedBeforeTheVoicingLoadsAsItAlwaysLoaded)
{
    for (const auto& build : eqBuilds())
    {
        SCOPED_TRACE (build.name);
        for (const int style : {0, 1})
        {
            // What such a state sounded like: a new instance given its style and gain.
            EqInstance reference (build);
            if (style != 0)
                reference.set (eqRows.style, (float) style);
            reference.set (eqRows.midHighGain, 12.0f);
            const auto expected = reference.response();

            auto state = juce::ValueTree::readFromData (reference.save().getData(), reference.save().getSize());
            for (const auto* key : {"eqStyleVoiced", "extraEqStyleVoiced"})
                state.removeProperty (key, nullptr);
            juce::MemoryOutputStream blob;
            state.writeToStream (blob);

            // Loaded into an instance whose history voiced it otherwise.
            EqInstance loaded (build);
            loaded.set (eqRows.style, 3.0f);
            loaded.set (eqRows.style, 0.0f);
            loaded.processor->setStateInformation (blob.getData(), static_cast<int> (blob.getDataSize()));
            expectSameResponse (loaded.response(), expected, style == 0 ? "Classic" : "Pop");
        }
    }
}

/** The reverb type writes the four knobs it loads: the host reads them, a saved state and
    a new instance run them, and a state that kept what the reverb ran beside its knobs
    loads that. */
TEST_F (RunningValuesRoundTrip, AReverbTypesKnobsAreTheParametersTheHostReadsAndTheStateSaves)
{
    struct Build
    {
        const char* name;
        std::function<std::unique_ptr<juce::AudioProcessor>()> make;
        Params::Variant variant;
        const char* decayKey;
    };
    const Build builds[] = {
        {"Time Module", [] { return makeWhole<TimeModule::AudioPluginAudioProcessor>(); }, Params::Variant::module,
         "revDecayValue"},
        {"main time", [] { return makeWhole<QORBasePluginAudioProcessor>(); }, Params::Variant::main, "revDecayValue"},
        {"extra time", [] { return makeWhole<QORBasePluginAudioProcessor>(); }, Params::Variant::extra,
         "extraRevDecayValue"},
    };
    const auto& r = Params::sets.time;
    for (const auto& build : builds)
    {
        SCOPED_TRACE (build.name);
        auto processor = build.make();
        const auto tree = [] (juce::AudioProcessor& p) -> juce::AudioProcessorValueTreeState&
        {
            if (auto* main = dynamic_cast<QORBasePluginAudioProcessor*> (&p))
                return main->apvts;
            return static_cast<TimeModule::AudioPluginAudioProcessor&> (p).apvts;
        };
        const auto knobs = [&] (juce::AudioProcessor& p)
        {
            auto& t = tree (p);
            return std::array<float, 4>{moduletest::plain (t, r.reverbDamping.id (build.variant)),
                                        moduletest::plain (t, r.reverbRoomSize.id (build.variant)),
                                        moduletest::plain (t, r.reverbDiffusion.id (build.variant)),
                                        moduletest::plain (t, r.reverbDecay.id (build.variant))};
        };
        moduletest::setPlain (tree (*processor), r.reverbType.id (build.variant), 1.0f); // Hall
        const std::array<float, 4> hall{8000.0f, 65.0f, 80.0f, 8.0f};
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR (knobs (*processor)[i], hall[i], 1.0e-3f) << "the host reads knob " << i;

        juce::MemoryBlock state;
        processor->getStateInformation (state);
        auto copy = build.make();
        copy->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR (knobs (*copy)[i], hall[i], 1.0e-3f) << "restored knob " << i;

        // An older state: the knob's entry unmoved, what the reverb ran kept beside it.
        auto older = juce::ValueTree::readFromData (state.getData(), state.getSize());
        older.getChildWithProperty ("id", r.reverbDecay.id (build.variant)).setProperty ("value", 3.0, nullptr);
        older.setProperty (build.decayKey, 8.0, nullptr);
        juce::MemoryOutputStream blob;
        older.writeToStream (blob);
        auto fromOlder = build.make();
        fromOlder->setStateInformation (blob.getData(), static_cast<int> (blob.getDataSize()));
        EXPECT_NEAR (knobs (*fromOlder)[3], 8.0f, 1.0e-3f) << "the decay the reverb ran";
    }
}
