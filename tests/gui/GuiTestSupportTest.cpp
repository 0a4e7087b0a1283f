/*
 * Checks that mouse events sent through a real window reach the button under the pointer, that a
 * look-and-feel binding undoes itself while its style still exists, and that an expected assertion
 * leaves no record behind.
 */
#include "GuiTestSupport.h"
#include "LafCatalogue.h"

#include "gui/laf/LookAndFeelBinding.h"

using namespace GuiTests;

TEST (GuiTestSupport, MouseEventsThroughThePeerReachTheControlUnderThePointer)
{
    if (! hasDisplay())
        GTEST_SKIP() << "no display";
    juce::Component window;
    window.setSize (200, 100);
    juce::TextButton left ("left"), right ("right");
    int leftClicks = 0, rightClicks = 0;
    left.onClick = [&] { ++leftClicks; };
    right.onClick = [&] { ++rightClicks; };
    window.addAndMakeVisible (left);
    window.addAndMakeVisible (right);
    left.setBounds (0, 0, 100, 100);
    right.setBounds (100, 0, 100, 100);

    // Declared after the window and its buttons, so it is destroyed first, while the component it
    // refers to still exists.
    OnDesktop desktop (window);
    desktop.click ({150.0f, 50.0f});
    EXPECT_EQ (rightClicks, 1);
    EXPECT_EQ (leftClicks, 0);

    // A press that leaves the button before release is no click.
    desktop.press ({50.0f, 50.0f});
    desktop.dragTo ({150.0f, 50.0f});
    desktop.release ({150.0f, 50.0f});
    EXPECT_EQ (leftClicks, 0);
}

TEST (GuiTestSupport, ABindingTakesTheStyleOffBeforeTheStyleGoes)
{
    juce::Slider slider;
    {
        juce::LookAndFeel_V4 style;
        // Locals are destroyed in reverse order, so the binding lets go of the slider before the
        // style dies. Swapping these two declarations would break that.
        const Gui::LookAndFeelBinding binding (slider, style);
        EXPECT_EQ (&slider.getLookAndFeel(), &style);
    }
    EXPECT_NE (dynamic_cast<juce::LookAndFeel_V4*> (&slider.getLookAndFeel()), nullptr);
    EXPECT_EQ (&slider.getLookAndFeel(), &juce::LookAndFeel::getDefaultLookAndFeel());
}

#if JUCE_LOG_ASSERTIONS
TEST (GuiTestSupport, AssertionsAreRecordedUnlessExpected)
{
    {
        const ScopedExpectedAssertions expected;
        jassertfalse;
    }
    EXPECT_TRUE (assertionsRaised().isEmpty());
}
#endif
