// Hosts destroy processors on whatever thread they like (JUCE's LV2 host re-creates its
// instance in prepareToPlay, on the host's thread). The processors' timers and posted
// callbacks run on the message thread; none may run on a processor being destroyed.
#include "modules/distortion/PluginProcessor.h"
#include "modules/dynamics/PluginProcessor.h"
#include "modules/eq/PluginProcessor.h"
#include "modules/fx/PluginProcessor.h"
#include "modules/time/PluginProcessor.h"
#include "presets/PresetManager.h"
#include "processor/PluginProcessor.h"
#include "tests/modules/ModuleTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
struct Product
{
    const char* name;
    std::function<std::unique_ptr<juce::AudioProcessor>()> make;
    /** Parameters whose change gives the message thread work: unit building, macros. */
    std::vector<std::pair<juce::String, float>> busyMakers;
};

const std::vector<Product>& products()
{
    static const std::vector<Product> all{
        {"main",
         [] { return makeWhole<QORBasePluginAudioProcessor>(); },
         {{"paramFXChoices", 4.0f}, {"eqChoices", 3.0f}, {"eqMaster", 60.0f}, {"reverbChoices", 2.0f}}},
        {"dynamics", [] { return makeWhole<DynamicsModule::AudioPluginAudioProcessor>(); }, {}},
        {"eq",
         [] { return makeWhole<EqModule::AudioPluginAudioProcessor>(); },
         {{"eqChoices", 2.0f}, {"eqMaster", 40.0f}}},
        {"distortion", [] { return makeWhole<DistortionModule::AudioPluginAudioProcessor>(); }, {}},
        {"time", [] { return makeWhole<TimeModule::AudioPluginAudioProcessor>(); }, {{"reverbChoices", 5.0f}}},
        {"fx", [] { return makeWhole<FXModule::AudioPluginAudioProcessor>(); }, {{"paramFXChoices", 4.0f}}},
    };
    return all;
}

juce::AudioProcessorValueTreeState& treeOf (juce::AudioProcessor& processor)
{
    if (auto* main = dynamic_cast<QORBasePluginAudioProcessor*> (&processor))
        return main->apvts;
    return dynamic_cast<Modules::ModuleProcessor&> (processor).apvts;
}

/** Restores the processor's own state under another preset name, as a host restoring a
    project does (JUCE's LV2 host at each prepare): the name's change is told to whoever
    follows the current preset. The restored name is what a save then brings back. */
void restoreUnderAnotherName (juce::AudioProcessor& processor, const juce::String& name)
{
    const auto save = [&processor]
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        return juce::ValueTree::readFromData (state.getData(), state.getSize());
    };
    auto tree = save();
    ASSERT_TRUE (tree.isValid());
    tree.setProperty (Service::PresetManager::presetNameProperty, name, nullptr);
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    processor.setStateInformation (out.getData(), static_cast<int> (out.getDataSize()));
    EXPECT_EQ (save().getProperty (Service::PresetManager::presetNameProperty).toString(), name);
}
} // namespace

class ProcessorTeardown : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
};

/** Each product, many times: given work for its message-thread timers and a restored
    state from the host's thread, then destroyed on that thread while the message thread
    runs. Every other round the host's thread also builds and prepares it, as JUCE's LV2
    host does in prepareToPlay: the parameter tree and the processor's own timers start
    while it is being built. */
TEST_F (ProcessorTeardown, BuiltPreparedAndDestroyedOnAnotherThreadWhileItsTimersAreBusy)
{
    for (const auto& product : products())
    {
        SCOPED_TRACE (product.name);
        for (int round = 0; round < 60; ++round)
        {
            const bool builtByTheHost = round % 2 == 1;
            const double rate = round % 4 < 2 ? 48000.0 : 96000.0;
            std::unique_ptr<juce::AudioProcessor> processor;
            if (! builtByTheHost)
            {
                processor = product.make();
                ASSERT_TRUE (moduletest::prepare (*processor, rate, 256));
            }
            juce::AudioBuffer<float> block (2, 256);
            juce::MidiBuffer midi;
            block.clear();

            bool prepared = true;
            moduletest::runOnAnotherThreadWhileMessagesRun (
                [&]
                {
                    if (builtByTheHost)
                    {
                        processor = product.make();
                        prepared = moduletest::prepare (*processor, rate, 256);
                    }
                    auto& tree = treeOf (*processor);
                    for (const auto& [id, value] : product.busyMakers)
                        if (auto* parameter = tree.getParameter (id))
                            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
                    restoreUnderAnotherName (*processor, "Round " + juce::String (round));
                    processor->processBlock (block, midi);
                    // Let the processor's timers come due while the work they were given
                    // waits: the destruction meets them at a point the rounds vary.
                    EXPECT_TRUE (testsupport::waitForAMessageThreadTimer (round % 25));
                    if (builtByTheHost)
                        processor->prepareToPlay (rate == 48000.0 ? 96000.0 : 48000.0, 512);
                    processor.reset();
                });
            EXPECT_TRUE (prepared);
            EXPECT_EQ (processor, nullptr);
        }
    }
}

/** The same with the message thread busy in a long message of its own, one that waits
    for the destruction (a host's GUI thread waiting for its worker): the destruction needs
    no message and returns. */
TEST_F (ProcessorTeardown, DestroyedOnAnotherThreadWhileTheMessageThreadWaitsForIt)
{
    for (const auto& product : products())
    {
        SCOPED_TRACE (product.name);
        auto processor = product.make();
        ASSERT_TRUE (moduletest::prepare (*processor, 48000.0, 256));

        std::atomic<bool> messageRunning{false}, destroyed{false};
        juce::WaitableEvent destructionDone;
        juce::MessageManager::callAsync (
            [&]
            {
                messageRunning = true;
                EXPECT_TRUE (destructionDone.wait (30000)) << "the destruction waited for the message thread";
            });
        moduletest::runOnAnotherThreadWhileMessagesRun (
            [&]
            {
                while (! messageRunning.load())
                    std::this_thread::yield();
                processor.reset();
                destroyed = true;
                destructionDone.signal();
            });
        EXPECT_TRUE (destroyed.load());
    }
}
