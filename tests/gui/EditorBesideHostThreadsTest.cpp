// A host may restore and prepare a processor on a thread of its own while the processor's
// editor is open: the message thread may be running (the editor painting and ticking, the
// parameter sync's ticks) or busy in a long callback of the host's. Neither call waits for
// the message thread, so whatever the editor reads must cross as a lock-free hand-over or a
// posted message. Meant for the ThreadSanitizer build, which sees any access that does not;
// every build checks that each restored state is the one a save brings back.
#include "GuiTestSupport.h"
#include "HostEditor.h"

#include "modules/eq/PluginProcessor.h"
#include "presets/PresetManager.h"
#include "processor/PluginProcessor.h"
#include "processor/core/WholeProcessor.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace
{
struct Product
{
    const char* name;
    std::function<std::unique_ptr<ProcessorCore>()> make;
};

void PrintTo (const Product& product, std::ostream* os)
{
    *os << product.name;
}

juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

juce::ValueTree treeOf (const juce::MemoryBlock& state)
{
    return juce::ValueTree::readFromData (state.getData(), state.getSize());
}

void play (juce::AudioProcessor& processor, int blocks, int blockSize);

/** The processor's state once every parameter was set to `normalised` (what the macros
    make of that included) and blocks ran, under another preset name. */
juce::MemoryBlock variantOf (ProcessorCore& processor, const juce::String& presetName, float normalised)
{
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (normalised);
    play (processor, 4, 512);
    GuiTests::handlePostedMessages();
    auto tree = treeOf (stateOf (processor));
    tree.setProperty (Service::PresetManager::presetNameProperty, presetName, nullptr);
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    return out.getMemoryBlock();
}

void play (juce::AudioProcessor& processor, int blocks, int blockSize)
{
    juce::MidiBuffer midi;
    for (int b = 0; b < blocks; ++b)
    {
        auto buffer = testsupport::makeNoise (blockSize, 2, static_cast<unsigned> (b + 1), 0.3f);
        processor.processBlock (buffer, midi);
    }
}

/** Runs the message loop until `condition` holds, failing the test past a generous bound. */
void loopUntil (const std::function<bool()>& condition, const char* what)
{
    EXPECT_TRUE (GuiTests::runMessageLoopUntil (condition, 60000)) << what;
}
} // namespace

class EditorWhileOtherThreadsRestoreAndPrepare : public ::testing::TestWithParam<Product>
{
};

TEST_P (EditorWhileOtherThreadsRestoreAndPrepare, NothingTheEditorReadsMeetsTheHostsCalls)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "needs a display for the editor";

    auto processor = GetParam().make();
    processor->setRateAndBufferSizeDetails (48000.0, 512);
    processor->prepareToPlay (48000.0, 512);
    const juce::MemoryBlock states[] = {variantOf (*processor, "First", 0.25f),
                                        variantOf (*processor, "Second", 0.75f)};
    GuiTests::HostEditor editor (processor->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    GuiTests::OnDesktop shown (*editor);
    play (*processor, 8, 512);
    GuiTests::runMessageLoop (100);

    // A host's thread restores and prepares while this thread runs its loop. Only the
    // host's own order of its calls is kept (the blocks played here come before the
    // worker's next pair of calls, and after its last).
    constexpr int rounds = 6;
    std::atomic<int> go{0}, done{0};
    std::thread host (
        [&]
        {
            for (int round = 0; round < rounds; ++round)
            {
                while (go.load() <= round)
                    std::this_thread::yield();
                processor->setStateInformation (states[round % 2].getData(),
                                                static_cast<int> (states[round % 2].getSize()));
                const double rate = round % 2 == 0 ? 96000.0 : 44100.0;
                const int block = round % 2 == 0 ? 1024 : 256;
                processor->setRateAndBufferSizeDetails (rate, block);
                processor->prepareToPlay (rate, block);
                done.store (round + 1);
            }
        });
    for (int round = 0; round < rounds; ++round)
    {
        play (*processor, 4, round % 2 == 0 ? 256 : 1024);
        go.store (round + 1);
        loopUntil ([&] { return done.load() > round; }, "the host's calls did not return");
    }
    host.join();
    loopUntil ([&] { return processor->getPresetManager().getCurrentPresetName() == "Second"; },
               "the restored preset name never reached the editor's preset manager");

    // The message thread is busy in a long callback of the host's while the host's thread
    // restores and prepares. The flag that ends the callback orders nothing, so what the
    // editor reads afterwards races the calls unless they handed it over properly.
    std::atomic<bool> busy{false}, release{false};
    juce::MessageManager::callAsync (
        [&]
        {
            busy = true;
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (60);
            while (! release.load (std::memory_order_relaxed) && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::yield();
        });
    std::atomic<bool> returned{false};
    std::thread whileBusy (
        [&]
        {
            while (! busy.load())
                std::this_thread::yield();
            processor->setStateInformation (states[0].getData(), static_cast<int> (states[0].getSize()));
            processor->setRateAndBufferSizeDetails (48000.0, 512);
            processor->prepareToPlay (48000.0, 512);
            returned.store (true, std::memory_order_relaxed);
            release.store (true, std::memory_order_relaxed);
        });
    loopUntil ([&] { return returned.load (std::memory_order_relaxed); }, "a call waited for the busy message thread");
    whileBusy.join();
    loopUntil ([&] { return processor->getPresetManager().getCurrentPresetName() == "First"; },
               "the restored preset name never reached the editor's preset manager");
    play (*processor, 8, 512);
    // A message posted now runs after the editor's and the sync's work for what came before.
    GuiTests::handlePostedMessages();

    const auto saved = treeOf (stateOf (*processor));
    EXPECT_TRUE (saved.isEquivalentTo (treeOf (states[0]))) << "the last restored state did not come back";
}

INSTANTIATE_TEST_SUITE_P (
    Products, EditorWhileOtherThreadsRestoreAndPrepare,
    ::testing::Values (Product{"QORMelisna", [] { return makeWhole<QORBasePluginAudioProcessor>(); }},
                       Product{"QOREQModule", [] { return makeWhole<EqModule::AudioPluginAudioProcessor>(); }}),
    [] (const auto& row) { return std::string (row.param.name); });
