// The Dynamics Module's window as its processor makes it: opened and closed again and
// again while the audio thread runs and a host thread automates both bypasses (under
// ASan and TSan as well; the name matches the TSan filter).
#include "GuiTestSupport.h"

#include "modules/dynamics/PluginProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using namespace GuiTests;

TEST (DynamicsEditor, OpensAndClosesAHundredTimesWhileAudioRunsAndTheBypassesAreAutomated)
{
    DynamicsModule::AudioPluginAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, 48000.0, 256);
    processor.prepareToPlay (48000.0, 256);
    const auto& sets = Params::sets;
    auto* compressorBypass = processor.apvts.getParameter (sets.compressor.bypass.id (Params::Variant::module));
    auto* deEsserBypass = processor.apvts.getParameter (sets.deEsser.bypass.id (Params::Variant::module));
    ASSERT_NE (compressorBypass, nullptr);
    ASSERT_NE (deEsserBypass, nullptr);

    std::atomic<bool> running{true};
    std::atomic<int> blocks{0};
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, 256);
            juce::MidiBuffer midi;
            double phase = 0.0;
            while (running)
            {
                for (int i = 0; i < buffer.getNumSamples(); ++i, phase += 0.45)
                    for (int ch = 0; ch < 2; ++ch)
                        buffer.setSample (ch, i, 0.7f * (float) std::sin (phase));
                processor.processBlock (buffer, midi);
                ++blocks;
            }
        });
    std::thread host (
        [&]
        {
            juce::Random random (5);
            while (running)
            {
                compressorBypass->setValueNotifyingHost (random.nextBool() ? 1.0f : 0.0f);
                deEsserBypass->setValueNotifyingHost (random.nextBool() ? 1.0f : 0.0f);
                std::this_thread::sleep_for (std::chrono::microseconds (200));
            }
        });

    for (int round = 0; round < 100; ++round)
    {
        // The window's pages alternate, as a user's or a preset's choice would leave them.
        processor.compUIState = round % 3 != 0;
        processor.isShowingLightMode = round % 2 == 0;
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        editor->setVisible (true);
        // Long enough for the window's and the pages' timers to tick now and then.
        runMessageLoop (round % 10 == 0 ? 45 : 3);
        editor.reset();
        EXPECT_EQ (processor.getActiveEditor(), nullptr);
    }

    running = false;
    host.join();
    audio.join();
    EXPECT_GT (blocks.load(), 0);
    runMessageLoop (10);
    processor.releaseResources();
}
