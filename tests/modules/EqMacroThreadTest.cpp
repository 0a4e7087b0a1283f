// The EQ's style and master macros write band parameters: on the message thread only,
// whichever thread the style or master change arrives on.
#include "gui/context/EditorContext.h"
#include "modules/eq/PluginProcessor.h"
#include "processor/PluginProcessor.h"
#include "tests/modules/ModuleTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
struct MacroCase
{
    const char* name;
    std::function<std::unique_ptr<juce::AudioProcessor>()> make;
    std::function<Gui::EditorContext (juce::AudioProcessor&)> context;
    Params::Variant variant;
};

const std::vector<MacroCase>& macroCases()
{
    static const std::vector<MacroCase> cases{
        {"main plug-in, main EQ", [] { return std::make_unique<QORBasePluginAudioProcessor>(); },
         [] (juce::AudioProcessor& p) { return static_cast<QORBasePluginAudioProcessor&> (p).createEditorContext(); },
         Params::Variant::main},
        {"main plug-in, extra-tab EQ", [] { return std::make_unique<QORBasePluginAudioProcessor>(); },
         [] (juce::AudioProcessor& p) { return static_cast<QORBasePluginAudioProcessor&> (p).createEditorContext(); },
         Params::Variant::extra},
        {"EQ Module", [] { return std::make_unique<EqModule::AudioPluginAudioProcessor>(); },
         [] (juce::AudioProcessor& p)
         { return static_cast<EqModule::AudioPluginAudioProcessor&> (p).createEditorContext(); },
         Params::Variant::module},
    };
    return cases;
}

class EqMacroThread : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
};
} // namespace

/** A host automating the style and master on its audio thread: the change reaches the
    processor's parameter listener there, which must neither allocate nor lock, and must
    leave the band parameters alone until the message thread writes them. A band value
    the host set in the same go stays the host's. */
TEST_F (EqMacroThread, StyleAndMasterFromTheAudioThreadWriteBandsOnTheMessageThread)
{
    for (const auto& c : macroCases())
    {
        SCOPED_TRACE (c.name);
        auto processor = c.make();
        auto context = c.context (*processor);
        auto& tree = context.parameters();
        const auto ids = Params::idsOf (Params::sets.eq, c.variant);
        context.uiState().simplePage (Params::ModuleKind::eq, c.variant) = true; // the master macro acts
        if (c.variant == Params::Variant::extra)
            ASSERT_TRUE (context.chainOrder()->addExtraSlot (Params::ModuleKind::eq)); // so the extra EQ runs
        ASSERT_TRUE (moduletest::prepare (*processor, 48000.0, 256));

        juce::AudioBuffer<float> block (2, 256);
        juce::MidiBuffer midi;
        block.clear();
        processor->processBlock (block, midi);

        auto* listener = dynamic_cast<juce::AudioProcessorValueTreeState::Listener*> (processor.get());
        ASSERT_NE (listener, nullptr);
        const auto lowCutBefore = moduletest::plain (tree, ids.lowCut);

        // What a host's automation does on its audio thread: the value changes and the
        // parameter tree tells its listeners (JUCE takes its listener locks for that: the
        // same number for every parameter), then a block runs. Then the processor's own
        // part alone, which must take no lock at all.
        int hostDeliveryLocks = -1, styleDeliveryLocks = -1, masterDeliveryLocks = -1;
        int allocations = 0, listenerLocks = 0;
        std::thread audio (
            [&]
            {
                const auto deliver = [&] (const juce::String& id, float plainValue)
                {
                    auto* p = tree.getParameter (id);
                    testsupport::RealtimeGuard guard;
                    p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
                    guard.disarm();
                    allocations += guard.allocations() + guard.deallocations();
                    return guard.locks();
                };
                hostDeliveryLocks = deliver (ids.lowPeakGain, 7.0f);
                styleDeliveryLocks = deliver (ids.style, 3.0f); // Vintage
                masterDeliveryLocks = deliver (ids.master, 50.0f);

                testsupport::RealtimeGuard guard;
                listener->parameterChanged (ids.style, 3.0f);
                listener->parameterChanged (ids.master, 50.0f);
                processor->processBlock (block, midi);
                guard.disarm();
                allocations += guard.allocations() + guard.deallocations();
                listenerLocks = guard.locks();
            });
        audio.join();
        EXPECT_EQ (allocations, 0);
        EXPECT_EQ (listenerLocks, 0);
        EXPECT_EQ (styleDeliveryLocks, hostDeliveryLocks) << "the style change locked on the audio thread";
        EXPECT_EQ (masterDeliveryLocks, hostDeliveryLocks) << "the master change locked on the audio thread";
        EXPECT_EQ (moduletest::plain (tree, ids.lowCut), lowCutBefore) << "written off the message thread";

        // The macro's message-thread timer writes them; a loaded machine may hold it back.
        const auto end = juce::Time::getMillisecondCounterHiRes() + 20000.0;
        while (std::abs (moduletest::plain (tree, ids.lowCut) - 140.0f) > 0.006f &&
               juce::Time::getMillisecondCounterHiRes() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

        EXPECT_NEAR (moduletest::plain (tree, ids.lowCut), 140.0f, 0.006f);
        EXPECT_NEAR (moduletest::plain (tree, ids.lowPeakFreq), 180.0f, 0.006f);
        EXPECT_NEAR (moduletest::plain (tree, ids.lowMidFreq), 1500.0f, 0.006f);
        EXPECT_NEAR (moduletest::plain (tree, ids.midHighFreq), 4300.0f, 0.006f);
        EXPECT_NEAR (moduletest::plain (tree, ids.highShelfFreq), 8000.0f, 0.006f);
        EXPECT_NEAR (moduletest::plain (tree, ids.lowPeakGain), 7.0f, 0.006f) << "the host's own value stays";
        EXPECT_NEAR (moduletest::plain (tree, ids.lowMidGain), 0.0f, 0.006f);
        EXPECT_NEAR (moduletest::plain (tree, ids.midHighGain), 2.5f, 0.006f);
        EXPECT_NEAR (moduletest::plain (tree, ids.highShelfGain), 2.0f, 0.006f);

        // And the EQ filters with them from its next block.
        processor->processBlock (block, midi);
        const auto* eq = context.telemetry().of (c.variant).eq;
        ASSERT_NE (eq, nullptr);
        const auto applied = eq->appliedSettings();
        EXPECT_EQ (eq->currentStyle(), EQChoice::Vintage);
        EXPECT_NEAR (applied.lowMidPeak.frequency, 1500.0f, 0.006f);
        EXPECT_EQ (applied.lowMidPeak.quality, 0.6f);
        EXPECT_NEAR (applied.midHighPeak.gainDb, 2.5f, 0.006f);
        EXPECT_NEAR (applied.lowPeak.gainDb, 7.0f, 0.006f);
    }
}
