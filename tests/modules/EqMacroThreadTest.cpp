// The EQ's style and master macros write band parameters inside the change that asks for
// them, on whichever thread it arrives, as the host's own automation writes a parameter;
// the host hears of the bands afterwards, from the message thread.
#include "gui/context/EditorContext.h"
#include "modules/eq/PluginProcessor.h"
#include "processor/PluginProcessor.h"
#include "tests/modules/EqBuilds.h"
#include "tests/modules/ModuleTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <thread>

namespace
{
using MacroCase = moduletest::EqBuild;

const std::vector<MacroCase>& macroCases()
{
    return moduletest::eqBuilds();
}

class EqMacroThread : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
};
} // namespace

/** A host as JUCE's wrappers present it: while it delivers a change, what the plug-in
    writes on that thread is not passed on; afterwards every change told reaches it. */
struct WrapperLikeHost : juce::AudioProcessorListener
{
    static inline thread_local bool delivering = false;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
    {
        if (! delivering)
        {
            const std::scoped_lock lock (mutex);
            heard.insert (index);
        }
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    std::set<int> heardSoFar()
    {
        const std::scoped_lock lock (mutex);
        return heard;
    }
    std::mutex mutex;
    std::set<int> heard;
};

int indexOf (juce::AudioProcessorValueTreeState& tree, const juce::String& id)
{
    return tree.getParameter (id)->getParameterIndex();
}

/** A host automating the style and master on its audio thread: the bands are written
    there at once, the way the host's own automation writes a parameter (JUCE's
    per-parameter listener locks, one delivery's worth per band; no allocation), so what
    the processor holds never waits for another thread. A band value the host set in the
    same go stays the host's. The host, which passes on nothing written while it delivers,
    is told of every band written afterwards, from the message thread. */
TEST_F (EqMacroThread, StyleAndMasterFromTheAudioThreadWriteBandsAtOnceAndTheHostHearsOfThem)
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
        WrapperLikeHost host;
        processor->addListener (&host);

        // What a host's automation does on its audio thread: the value changes and the
        // parameter tree tells its listeners (JUCE takes its listener locks for that), then
        // a block runs.
        int hostDeliveryLocks = -1, styleDeliveryLocks = -1, masterDeliveryLocks = -1;
        int allocations = 0;
        std::thread audio (
            [&]
            {
                const auto deliver = [&] (const juce::String& id, float plainValue)
                {
                    auto* p = tree.getParameter (id);
                    WrapperLikeHost::delivering = true;
                    testsupport::RealtimeGuard guard;
                    p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
                    guard.disarm();
                    WrapperLikeHost::delivering = false;
                    allocations += guard.allocations() + guard.deallocations();
                    return guard.locks();
                };
                hostDeliveryLocks = deliver (ids.lowPeakGain, 7.0f);
                styleDeliveryLocks = deliver (ids.style, 3.0f); // Vintage
                masterDeliveryLocks = deliver (ids.master, 50.0f);
                testsupport::RealtimeGuard guard;
                processor->processBlock (block, midi);
                guard.disarm();
                allocations += guard.allocations() + guard.deallocations();
            });
        audio.join();
        EXPECT_EQ (allocations, 0);
        // The style writes five frequencies and, on the simple page, the master's gains
        // for it; the master the gains (the host's own low gain stays): no more than one
        // delivery's locks for each parameter written.
        EXPECT_LE (styleDeliveryLocks, (1 + 5 + 4) * hostDeliveryLocks);
        EXPECT_LE (masterDeliveryLocks, (1 + 4) * hostDeliveryLocks);

        // Written at once, before the message thread ran.
        EXPECT_NEAR (moduletest::plain (tree, ids.lowCut), 140.0f, 0.006f);
        EXPECT_NEAR (moduletest::plain (tree, ids.lowPeakFreq), 180.0f, 0.006f);
        EXPECT_NEAR (moduletest::plain (tree, ids.lowMidFreq), 1500.0f, 0.006f);
        EXPECT_NEAR (moduletest::plain (tree, ids.midHighFreq), 4300.0f, 0.006f);
        EXPECT_NEAR (moduletest::plain (tree, ids.highShelfFreq), 8000.0f, 0.006f);
        EXPECT_NEAR (moduletest::plain (tree, ids.lowPeakGain), 7.0f, 0.006f) << "the host's own value stays";
        EXPECT_NEAR (moduletest::plain (tree, ids.lowMidGain), 0.0f, 0.006f);
        EXPECT_NEAR (moduletest::plain (tree, ids.midHighGain), 2.5f, 0.006f);
        EXPECT_NEAR (moduletest::plain (tree, ids.highShelfGain), 2.0f, 0.006f);

        // The host heard nothing of them while it delivered; the message thread tells it of
        // each (bounded wait: a loaded machine may hold that thread back). Vintage's low-mid
        // gain is 0 dB at any master, the value it had: nothing was written there.
        const std::set<int> written{indexOf (tree, ids.lowCut),        indexOf (tree, ids.lowPeakFreq),
                                    indexOf (tree, ids.lowMidFreq),    indexOf (tree, ids.midHighFreq),
                                    indexOf (tree, ids.highShelfFreq), indexOf (tree, ids.midHighGain),
                                    indexOf (tree, ids.highShelfGain)};
        const auto heardAll = [&]
        {
            const auto heard = host.heardSoFar();
            return std::includes (heard.begin(), heard.end(), written.begin(), written.end());
        };
        const auto end = juce::Time::getMillisecondCounterHiRes() + 20000.0;
        while (! heardAll() && juce::Time::getMillisecondCounterHiRes() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        EXPECT_TRUE (heardAll());
        EXPECT_EQ (host.heardSoFar().count (indexOf (tree, ids.lowPeakGain)), 0u) << "not written, not told again";
        // Telling wrote nothing.
        EXPECT_NEAR (moduletest::plain (tree, ids.lowPeakGain), 7.0f, 0.006f);
        EXPECT_NEAR (moduletest::plain (tree, ids.lowMidGain), 0.0f, 0.006f);
        processor->removeListener (&host);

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

/** A host delivering a batch on its own thread, master first and a band after it, with
    the message thread running meanwhile: nothing is told while the batch may still go on
    (a host takes what it is told for an edit of the plug-in's, and would send a band told
    in the middle of its batch back over the value it sets next). Once the host's block
    has ended the batch, it hears of the bands the macro wrote that nobody set since, and
    not of the one it set itself. */
TEST_F (EqMacroThread, BandsWrittenInAHostsBatchAreToldOnceItsGroupEndsAndOnlyIfNobodySetThemSince)
{
    for (const auto& c : macroCases())
    {
        SCOPED_TRACE (c.name);
        auto processor = c.make();
        auto context = c.context (*processor);
        auto& tree = context.parameters();
        const auto ids = Params::idsOf (Params::sets.eq, c.variant);
        context.uiState().simplePage (Params::ModuleKind::eq, c.variant) = true;
        if (c.variant == Params::Variant::extra)
            ASSERT_TRUE (context.chainOrder()->addExtraSlot (Params::ModuleKind::eq));
        ASSERT_TRUE (moduletest::prepare (*processor, 48000.0, 256));
        juce::AudioBuffer<float> block (2, 256);
        juce::MidiBuffer midi;
        block.clear();
        processor->processBlock (block, midi);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

        WrapperLikeHost host;
        processor->addListener (&host);
        const auto deliver = [&] (const juce::String& id, float plainValue)
        {
            auto* p = tree.getParameter (id);
            WrapperLikeHost::delivering = true;
            p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
            WrapperLikeHost::delivering = false;
        };
        std::thread hostThread (
            [&]
            {
                deliver (ids.master, 60.0f);     // the macro writes the four gains
                deliver (ids.lowPeakGain, 5.0f); // and the host sets one of them itself
            });
        hostThread.join();

        // The batch has not ended (no block yet): several of the message thread's ticks
        // go by and tell nothing.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (150);
        EXPECT_TRUE (host.heardSoFar().empty()) << "told in the middle of the host's batch";
        EXPECT_NEAR (moduletest::plain (tree, ids.lowPeakGain), 5.0f, 0.006f);

        std::thread audio ([&] { processor->processBlock (block, midi); });
        audio.join();
        const std::set<int> written{indexOf (tree, ids.lowMidGain), indexOf (tree, ids.midHighGain),
                                    indexOf (tree, ids.highShelfGain)};
        const auto heardAll = [&]
        {
            const auto heard = host.heardSoFar();
            return std::includes (heard.begin(), heard.end(), written.begin(), written.end());
        };
        const auto end = juce::Time::getMillisecondCounterHiRes() + 20000.0;
        while (! heardAll() && juce::Time::getMillisecondCounterHiRes() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        EXPECT_TRUE (heardAll());
        EXPECT_EQ (host.heardSoFar().count (indexOf (tree, ids.lowPeakGain)), 0u) << "the host set it: not told";
        EXPECT_NEAR (moduletest::plain (tree, ids.lowPeakGain), 5.0f, 0.006f);
        processor->removeListener (&host);
    }
}
