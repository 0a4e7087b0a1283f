// The Dynamics Module's window as its processor makes it: opened and closed again and
// again while the audio thread runs and a host thread automates both bypasses (under
// ASan and TSan as well; the name matches the TSan filter).
#include "DynamicsPageTestSupport.h"
#include "GuiTestSupport.h"
#include "HostEditor.h"

#include "modules/dynamics/PluginProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cmath>
#include <thread>

using namespace GuiTests;
using namespace GuiTests::Dynamics;

TEST (DynamicsEditor, OpensAndClosesAHundredTimesWhileAudioRunsAndTheBypassesAreAutomated)
{
    WholeProcessor<DynamicsModule::AudioPluginAudioProcessor> processor;
    processor.setPlayConfigDetails (2, 2, 48000.0, 256);
    processor.prepareToPlay (48000.0, 256);
    const auto& sets = Params::sets;
    auto* compressorBypass = processor.apvts.getParameter (sets.compressor.bypass.id (Params::Variant::module));
    auto* deEsserBypass = processor.apvts.getParameter (sets.deEsser.bypass.id (Params::Variant::module));
    ASSERT_NE (compressorBypass, nullptr);
    ASSERT_NE (deEsserBypass, nullptr);

    std::atomic<bool> running{true};
    AudioThread audio (processor, 0.45);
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
        HostEditor editor (processor.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        editor->setVisible (true);
        // Long enough for the window's and the pages' timers to tick now and then.
        runMessageLoop (round % 10 == 0 ? 45 : 3);
        editor.reset();
        EXPECT_EQ (processor.getActiveEditor(), nullptr);
    }

    running = false;
    host.join();
    audio.stop();
    EXPECT_GT (audio.blocks.load(), 0);
    runMessageLoop (10);
    processor.releaseResources();
}

// The last step of the Standalone session (tests/gui/e2e/dynamics-standalone.sh): its
// screenshots after opening, after a click on the simple/advanced switch and after a
// click on "DARK THEME". The window puts the editor at (1, 57).
TEST (DynamicsStandalone, ShotsShowTheAdvancedPageAndThenTheLightTheme)
{
    const auto* folder = std::getenv ("QOR_DYNAMICS_STANDALONE_SHOTS");
    if (folder == nullptr)
        GTEST_SKIP() << "run by the Standalone session with QOR_DYNAMICS_STANDALONE_SHOTS set";
    const juce::File dir{juce::String (folder)};
    const auto load = [&] (const char* name) { return juce::ImageFileFormat::loadFrom (dir.getChildFile (name)); };
    const auto opened = load ("opened.png");
    const auto advanced = load ("advanced.png");
    const auto light = load ("light.png");
    ASSERT_TRUE (opened.isValid() && advanced.isValid() && light.isValid());
    const auto at = [] (const juce::Image& image, int x, int y) { return argbAt (image, x + 1, y + 57); };

    // Opened: dark, the accent dot lit, the simple page.
    EXPECT_TRUE (near (at (opened, 1, 300), 0xff16181e, 2)) << QOR_ARGB (at (opened, 1, 300));
    EXPECT_TRUE (near (at (opened, 40, 327), 0xff31353c, 3)) << QOR_ARGB (at (opened, 40, 327));

    // The switch: what changed lies within the page area (105, 41, 190, 573).
    juce::Rectangle<int> changed;
    for (int y = 0; y < opened.getHeight() - 57; ++y)
        for (int x = 0; x < opened.getWidth() - 1; ++x)
            if (! near (at (opened, x, y), at (advanced, x, y), 8))
                changed = changed.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : changed.getUnion ({x, y, 1, 1});
    EXPECT_FALSE (changed.isEmpty()) << "the advanced page shows";
    EXPECT_TRUE (juce::Rectangle<int> (105, 41, 190, 573).contains (changed)) << changed.toString();

    // "DARK THEME" off: the light panel.
    EXPECT_TRUE (near (at (light, 40, 327), 0xffdee5ef, 3)) << QOR_ARGB (at (light, 40, 327));
    EXPECT_TRUE (near (at (light, 1, 300), 0xff16181e, 2)) << QOR_ARGB (at (light, 1, 300));
}
