/*
 * Drives the main editor in a desktop window with clicks and pointer moves at fixed editor
 * coordinates, then checks what the menus, panel and dialogs did. The fixture builds the processor
 * first, then the editor, then the window around it, and takes them down in reverse. Menus and
 * dialogs finish asynchronously, so the tests run the message loop until a condition holds before
 * they judge the result. A stress test opens and closes editors beside an audio thread, and the
 * last test loads a state saved by the Standalone.
 */
#include "GuiTestSupport.h"
#include "MainEditorFixture.h"

#include "gui/editors/QORBasePluginAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

using namespace GuiTests;

namespace
{
/** The main editor in a real window: real presses, real menus and dialogs. Menus close
    when another window takes the focus, so these run alone (QOR_SERIAL_DISPLAY). */
class MainEditorLive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv ("QOR_SERIAL_DISPLAY") == nullptr || ! hasDisplay())
            GTEST_SKIP() << "needs a display of its own (QOR_SERIAL_DISPLAY=1)";
        processor = makeWhole<QORBasePluginAudioProcessor>();
    }

    // Runs even when SetUp() skipped the test, with all three pointers still null. The window
    // refers to the editor and goes first; the short message loop then lets callbacks already
    // posted arrive while the processor still exists.
    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        desktop.reset();
        editor.reset();
        runMessageLoop (30);
        processor.reset();
    }

    QORBasePluginAudioProcessorEditor& openOnDesktop()
    {
        editor.reset (dynamic_cast<QORBasePluginAudioProcessorEditor*> (processor->createEditor()));
        desktop = std::make_unique<OnDesktop> (*editor, juce::Point<int> (20, 20));
        runMessageLoop (60);
        return *editor;
    }

    // Counts everything on the desktop, the editor's own window included, so tests compare with a
    // count taken after opening.
    static int desktopWindows() { return juce::Desktop::getInstance().getNumComponents(); }

    std::unique_ptr<QORBasePluginAudioProcessor> processor;
    std::unique_ptr<QORBasePluginAudioProcessorEditor> editor;
    std::unique_ptr<OnDesktop> desktop;
};
} // namespace

TEST_F (MainEditorLive, AddTabOpensOneMenuAndItsResultAddsTheTab)
{
    auto& e = openOnDesktop();
    e.tick();
    const int before = desktopWindows();

    // The middle of the Add Tab button, which starts at (1097, 565) and is 55 pixels square.
    desktop->click ({1124.0f, 592.0f});
    e.buttonClicked (&e.addTabButton); // a second click before the menu has answered
    runMessageLoopUntil ([&] { return desktopWindows() > before; });
    EXPECT_TRUE (e.isAddTabMenuOpen());
    EXPECT_FALSE (e.addTabButton.isEnabled());
    // One more window, not two: the second click was ignored while the first menu was pending.
    EXPECT_EQ (desktopWindows(), before + 1);

    // Dismissed: nothing but the button changes.
    juce::PopupMenu::dismissAllActiveMenus();
    // The menu's result and the removal of its window need not come in the same pass of the
    // message loop, so the wait covers both.
    runMessageLoopUntil ([&] { return ! e.isAddTabMenuOpen() && desktopWindows() == before; });
    EXPECT_FALSE (e.isAddTabMenuOpen());
    EXPECT_TRUE (e.addTabButton.isEnabled());
    EXPECT_EQ (e.tabsShown().size(), 5u);
    EXPECT_EQ (desktopWindows(), before);
}

TEST_F (MainEditorLive, SettingsPanelClosesOnOutsidePressesOnly)
{
    auto& e = openOnDesktop();
    auto openPanel = [&]
    {
        desktop->click ({1093.0f, 632.0f}); // SETTINGS
        // A failed ASSERT in a lambda leaves only the lambda, so the test itself would carry on
        // after it.
        ASSERT_TRUE (e.settingsPanel.isVisible());
    };

    openPanel();
    // SETTINGS lies outside the panel. If this press also counted as an outside press, the panel
    // would close and the button would open it again.
    desktop->click ({1093.0f, 632.0f}); // SETTINGS again: the button closes it
    EXPECT_FALSE (e.settingsPanel.isVisible());

    openPanel();
    // In the panel's coordinates this is (12, 84), left of both switches, which start at x 41.
    desktop->click ({985.0f, 600.0f}); // inside the panel, on no switch
    EXPECT_TRUE (e.settingsPanel.isVisible());
    desktop->click ({1130.0f, 530.0f}); // "X"
    EXPECT_FALSE (e.settingsPanel.isVisible());

    openPanel();
    desktop->click ({20.0f, 300.0f}); // outside
    EXPECT_FALSE (e.settingsPanel.isVisible());

    // A press on a control outside closes the panel and still reaches the control.
    openPanel();
    const bool bypassBefore = e.masterBypassButton.getToggleState();
    desktop->click ({100.0f, 571.0f});
    EXPECT_FALSE (e.settingsPanel.isVisible());
    EXPECT_NE (e.masterBypassButton.getToggleState(), bypassBefore);

    // The theme switch stores the flag and keeps the panel open.
    desktop->click ({1093.0f, 632.0f});
    const bool dark = processor->getUiState().darkTheme.load();
    // The switch's bounds are relative to the panel, so the panel's position is added to get
    // editor coordinates: (91, 29) plus (973, 516) is (1064, 545).
    const auto toggle = e.settingsPanel.darkThemeToggle.getBounds().getCentre() + e.settingsPanel.getPosition();
    desktop->click (toggle.toFloat());
    EXPECT_NE (processor->getUiState().darkTheme.load(), dark);
    EXPECT_TRUE (e.settingsPanel.isVisible());
}

TEST_F (MainEditorLive, HoverShowsTheHelpTextOnTheTooltipLine)
{
    processor->getUiState().showToolTips = true;
    auto& e = openOnDesktop();
    desktop->move ({100.0f, 456.0f}); // MIX
    EXPECT_EQ (e.getTooltipText(), "Controls the mix between the Processed and Unprocessed signals.");
    desktop->move ({60.0f, 632.0f}); // Reset
    EXPECT_EQ (e.getTooltipText(), "Reset the plugin to its Default Settings.");
    // A place without help text has to clear the line, not leave the previous text standing.
    desktop->move ({600.0f, 640.0f}); // the bottom strip itself
    EXPECT_EQ (e.getTooltipText(), "");
}

TEST_F (MainEditorLive, ResetAsksFirstAndOnlyYesResets)
{
    auto& e = openOnDesktop();
    auto& mix = *processor->apvts.getParameter ("mainMix");
    mix.setValueNotifyingHost (0.2f);

    desktop->click ({63.0f, 632.0f}); // Reset
    auto* question = e.getResetAlert();
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (question->getName(), "Confirm Reset");
    EXPECT_TRUE (question->isCurrentlyModal());
    // Ends the dialog with the value its button would return, without needing the button's
    // position: 0 for "No" here and 1 for "Yes" below.
    question->exitModalState (0); // "No"
    runMessageLoopUntil ([&] { return e.getResetAlert() == nullptr; });
    EXPECT_EQ (e.getResetAlert(), nullptr);
    EXPECT_FLOAT_EQ (mix.getValue(), 0.2f);

    desktop->click ({63.0f, 632.0f});
    ASSERT_NE (e.getResetAlert(), nullptr);
    e.getResetAlert()->exitModalState (1); // "Yes"
    // The reset runs in the dialog's completion, after this call has returned, so the wait asks
    // for the changed value as well as the closed dialog.
    runMessageLoopUntil ([&] { return e.getResetAlert() == nullptr && mix.getValue() == mix.getDefaultValue(); });
    EXPECT_EQ (e.getResetAlert(), nullptr);
    EXPECT_FLOAT_EQ (mix.getValue(), mix.getDefaultValue());
}

// Opens and closes a hundred editors while another thread processes audio and moves parameters, as
// a host's automation does. Its main demand is that nothing crashes or hangs and that no window is
// left behind.
TEST_F (MainEditorLive, OpensAndClosesWhileAudioRunsAndMenusOrDialogsAreOpen)
{
    processor->setRateAndBufferSizeDetails (48000.0, 256);
    processor->prepareToPlay (48000.0, 256);
    internalsOf (*processor).extraProcessorType = 1;

    std::atomic<bool> running{true};
    std::thread audio (
        [this, &running]
        {
            juce::AudioBuffer<float> buffer (2, 256);
            juce::MidiBuffer midi;
            // A fixed seed gives the same run of samples and parameter values each time, though
            // the timing against the message thread still varies.
            juce::Random random (7);
            auto* mix = processor->apvts.getParameter ("mainMix");
            auto* tab = processor->apvts.getParameter ("Selected Tab");
            auto* bypass = processor->apvts.getParameter ("mainBypass");
            for (int block = 0; running.load(); ++block)
            {
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < 256; ++i)
                        buffer.setSample (c, i, random.nextFloat() * 0.5f - 0.25f);
                processor->processBlock (buffer, midi);
                mix->setValueNotifyingHost (random.nextFloat());
                if (block % 10 == 0)
                    tab->setValueNotifyingHost (random.nextFloat());
                // Bypass alternates every 50 blocks: on at block 0, off at 50, on again at 100.
                if (block % 50 == 0)
                    bypass->setValueNotifyingHost (block % 100 == 0 ? 1.0f : 0.0f);
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            }
        });

    for (int round = 0; round < 100; ++round)
    {
        // Menus and dialogs need a window; the other rounds keep the editor off screen.
        const bool onScreen = round % 10 < 2;
        if (! onScreen)
            editor.reset (dynamic_cast<QORBasePluginAudioProcessorEditor*> (processor->createEditor()));
        auto& e = onScreen ? openOnDesktop() : *editor;
        // The last digit of the round picks the menu (0) or the reset question (1). Other rounds
        // take 2 plus the remainder by three: round 3 gives case 2, round 4 case 3, and round 2
        // gives 4, the default.
        switch (round % 10 < 2 ? round % 10 : 2 + round % 3)
        {
        case 0:
            e.buttonClicked (&e.addTabButton);
            break;
        case 1:
            e.askToResetAll();
            break;
        case 2:
            e.addTabMenuResult (1 + round % 5);
            break;
        case 3:
            e.removeExtraTab();
            break;
        default:
            e.tabOrderChanged (MainEditorFixture::orderOf ({3, 0, 1, 2, 4}));
            break;
        }
        // Long enough for timers and posted callbacks to run against this editor before it is
        // destroyed.
        runMessageLoop (25);
        desktop.reset();
        editor.reset(); // with the menu or the reset question open in some rounds
    }
    // Late menu results and dialog completions meet no editor.
    EXPECT_TRUE (runMessageLoopUntil ([] { return desktopWindows() == 0; }));

    // The thread uses the processor, so it is joined before TearDown() frees it. The check above
    // is an EXPECT because leaving the test early would destroy a joinable thread, which
    // terminates the program.
    running = false;
    audio.join();
    EXPECT_EQ (desktopWindows(), 0);
}

// The last step of the Standalone session (tests/gui/e2e/standalone-session.sh with main-editor-standalone.steps): the
// state the Standalone saved when its window closed, loaded into a fresh processor.
TEST (StandaloneSavedState, HoldsTheArrangedChainWithTheExtraTab)
{
    const auto state = standaloneSavedState();
    if (! state)
        GTEST_SKIP() << "run by the Standalone session with QOR_STANDALONE_SETTINGS set";
    ASSERT_FALSE (state->isEmpty()) << "the Standalone saved its state";

    WholeProcessor<QORBasePluginAudioProcessor> processor;
    processor.setStateInformation (state->getData(), (int) state->getSize());
    // Distortion (2) stands before EQ (1), and the extra slot (5) is last. The slot's module 4 is
    // the one the fifth Add Tab item chooses.
    EXPECT_EQ (processor.getLatestOrder(), MainEditorFixture::orderOf ({0, 2, 1, 3, 4, 5}));
    EXPECT_EQ (internalsOf (processor).extraProcessorType.load(), 4);
}
