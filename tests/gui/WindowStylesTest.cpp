// The dialog, scroll bar and tab bar styles, and the confirmation dialog under a real
// mouse: hover recolouring, pressed knobs, and an owner destroyed while its dialog is open.
#include "GuiTestSupport.h"
#include "DrawableColours.h"
#include "LafCatalogue.h"

#include "gui/laf/AddRemoveTabButtonLAF.h"
#include "gui/laf/AlertWindowLAF.h"
#include "gui/laf/CogWheelLAF.h"
#include "gui/laf/LookAndFeelBinding.h"
#include "gui/laf/PresetPanelButtonLAFs.h"
#include "gui/laf/TabbedBarLAF.h"
#include "gui/laf/UtilityFonts.h"
#include "gui/laf/ViewPortLAF.h"
#include "gui/widgets/ConfirmDialog.h"

using namespace GuiTests;
using namespace Gui;

namespace
{
// These tests check the alert window, scroll bar and tab bar styles by drawing into transparent
// images and comparing pixels, then drive buttons and a confirmation dialog with pointer events.
// The registrations below run during static initialisation and hand one row per style variant to
// the catalogue. Pixel tests mostly call a style's draw method directly, so the expected colours
// can be worked out by hand. Mouse tests put a window on the desktop, move the pointer, render,
// and only then read the result, because the styles recolour their icons while painting.
const LafRegistration alertMainRow{makeLafRow<AlertWindowLAF> (
    "AlertWindowLAF", LafKind::alert, {0, 0, 320, 160}, LafTheme::none, nullptr, AlertWindowLAF::Fonts::mainPlugin)};
// Shares its name and bounds with the row above and differs only in the font set, so the name
// alone does not tell the two rows apart.
const LafRegistration alertModuleRow{makeLafRow<AlertWindowLAF> (
    "AlertWindowLAF", LafKind::alert, {0, 0, 320, 160}, LafTheme::none, nullptr, AlertWindowLAF::Fonts::modulePlugin)};
// The row is built by a lambda called on the spot, because its control factory has to be replaced
// before the row goes into a const registration.
const LafRegistration viewPortRow{
    []
    {
        auto row = makeLafRow<ViewPortLAF> ("ViewPortLAF", LafKind::scrollBar, {0, 0, 400, 8}, LafTheme::setter,
                                            [] (ViewPortLAF& s, bool dark) { s.setDarkUI (dark); });
        // The range limits must come first, since a scroll bar clips its current range to them.
        // The second argument of setCurrentRange is a size, so the bar shows 20 to 60 out of 100
        // and the thumb covers 40% of the track.
        row.createControl = []
        {
            auto bar = std::make_unique<juce::ScrollBar> (false);
            bar->setRangeLimits (0.0, 100.0);
            bar->setCurrentRange (20.0, 40.0);
            return bar;
        };
        return row;
    }()};
const LafRegistration tabbedBarRow{
    makeLafRow<TabbedBarLAF> ("TabbedBarLAF", LafKind::tabBar, {0, 0, 600, 30}, LafTheme::none, nullptr)};

// Works out the colour expected where a translucent layer lies on a known one, so a test can state
// the two layers instead of a blended constant.
juce::uint32 over (juce::uint32 below, juce::Colour above)
{
    return juce::Colour (below).overlaidWith (above).getARGB();
}

// Looks at direct children only and returns the first button with exactly this caption, or
// nullptr. The parent keeps ownership.
juce::TextButton* buttonNamed (juce::Component& parent, const juce::String& text)
{
    for (auto* child : parent.getChildren())
        if (auto* b = dynamic_cast<juce::TextButton*> (child); b != nullptr && b->getButtonText() == text)
            return b;
    return nullptr;
}

/** Moves through the peer and puts the system pointer there too: isMouseOver() asks
    where the pointer really is, not where the last event said. */
void hover (OnDesktop& desktop, juce::Component& window, juce::Point<float> position)
{
    // The same point is used twice: in screen coordinates for the system pointer, and in the
    // window's own coordinates for the event.
    juce::Desktop::setMousePosition (window.localPointToGlobal (position).roundToInt());
    desktop.move (position);
}

// The pointer is moved away before the leave event goes out; otherwise isMouseOver() would still
// be true at the next paint. This relies on no tested button lying at the screen's origin.
void leaveAll (OnDesktop& desktop)
{
    juce::Desktop::setMousePosition ({0, 0});
    desktop.leave();
}

/** An owner as the pages are: a style, then the dialog that uses it. */
struct DialogOwner : juce::Component
{
    // Must stay declared before the dialog: members are built in this order and destroyed in
    // reverse, so the style exists for the dialog's whole life.
    AlertWindowLAF style;
    ConfirmDialog dialog{style};
};
} // namespace

// Alert window ------------------------------------------------------------------------

TEST (AlertWindowStyle, DarkBoxPaleFrameAndNoIcon)
{
    if (! hasDisplay())
        GTEST_SKIP() << "an alert window needs a display";
    AlertWindowLAF style;
    auto drawBox = [&] (juce::MessageBoxIconType icon)
    {
        juce::AlertWindow alert ("Confirm Reset", "Reset this module?", icon);
        alert.setLookAndFeel (&style);
        alert.setSize (300, 150);
        juce::Image image (juce::Image::ARGB, 300, 150, true);
        juce::Graphics g (image);
        juce::TextLayout layout;
        juce::AttributedString text ("Reset this module?");
        text.setColour (juce::Colours::white);
        layout.createLayout (text, 200.0f);
        style.drawAlertBox (g, alert, {0, 0, 300, 100}, layout);
        alert.setLookAndFeel (nullptr);
        return image;
    };
    const auto plain = drawBox (juce::MessageBoxIconType::NoIcon);
    const int h = 150;
    // This pixel is below the 100-pixel text area and five pixels in from the edges, so it shows
    // the box fill without text or frame.
    EXPECT_EQ (argbAt (plain, 5, h - 5), 0xff242936u);
    // The frame is white at alpha 0x99, or 0.6, over the fill. For red that gives 36 + 0.6 * (255
    // - 36), about 167. Blending rounds, hence near() instead of equality.
    EXPECT_TRUE (
        near (argbAt (plain, 1, h / 2), over (0xff242936, juce::Colours::white.withAlpha ((juce::uint8) 0x99))))
        << QOR_ARGB (argbAt (plain, 1, h / 2));
    // Comparing whole images catches an icon anywhere, and also text shifted aside to make room
    // for one.
    EXPECT_TRUE (samePixels (plain, drawBox (juce::MessageBoxIconType::WarningIcon))) << "no icon";
    EXPECT_TRUE (samePixels (plain, drawBox (juce::MessageBoxIconType::QuestionIcon)));
}

TEST (AlertWindowStyle, ButtonBoxFaintWithAnOutlineBrighterWhenHovered)
{
    AlertWindowLAF style;
    juce::TextButton button ("Yes");
    button.setBounds (0, 0, 80, 30);
    for (auto highlighted : {false, true})
    {
        juce::Image image (juce::Image::ARGB, 80, 30, true);
        juce::Graphics g (image);
        // Red is passed as the background colour on purpose: the expected fill has no red in it,
        // so the style must ignore that argument.
        style.drawButtonBackground (g, button, juce::Colours::red, highlighted, false);
        EXPECT_EQ (argbAt (image, 40, 15), 0x33000000u) << "fill: black at 0.2";
        // The alphas are about 0.7 hovered and 0.3 at rest. If the fill ran beneath the outline,
        // the resting value would be 76 + 51 * 0.7, about 112 instead of 76, well outside the
        // tolerance of 2.
        EXPECT_NEAR ((int) (argbAt (image, 1, 15) >> 24), highlighted ? 0xb2 : 0x4c, 2) << "outline alone";
    }

    // Four pixels wide or less: an empty box, only the caption.
    juce::TextButton narrow ("Yes");
    narrow.setBounds (0, 0, 4, 30);
    juce::Image image (juce::Image::ARGB, 4, 30, true);
    juce::Graphics g (image);
    // Both state flags are set, so it must be the width alone that stops the drawing.
    style.drawButtonBackground (g, narrow, juce::Colours::red, true, true);
    EXPECT_TRUE (samePixels (image, juce::Image (juce::Image::ARGB, 4, 30, true)));
}

TEST (AlertWindowStyle, CaptionsBoldWhenHoveredAndTheMessageFontNeverChanges)
{
    for (auto fonts : {AlertWindowLAF::Fonts::mainPlugin, AlertWindowLAF::Fonts::modulePlugin})
    {
        AlertWindowLAF style (fonts);
        // Copies taken before anything is drawn; the checks at the end of the loop compare the
        // style's fonts with them.
        const auto message = style.messageFont;
        const auto title = style.titleFont;

        juce::TextButton button ("Yes");
        button.setBounds (0, 0, 80, 30);
        auto caption = [&] (bool highlighted)
        {
            juce::Image image (juce::Image::ARGB, 80, 30, true);
            juce::Graphics g (image);
            style.drawButtonText (g, button, highlighted, false);
            return image;
        };
        auto expected = [&] (const juce::Font& face, juce::Colour colour)
        {
            juce::Image image (juce::Image::ARGB, 80, 30, true);
            juce::Graphics g (image);
            // Only the face depends on hovering. Height and kerning come from the message font in
            // both states, so the reference text is set up the same way.
            g.setFont (face.withHeight (message.getHeight()).withExtraKerningFactor (message.getExtraKerningFactor()));
            g.setColour (colour);
            g.drawText ("Yes", juce::Rectangle<int> (0, 0, 80, 30), juce::Justification::centred, true);
            return image;
        };
        EXPECT_TRUE (samePixels (caption (true), expected (Utility::getInterBoldFont(), juce::Colours::whitesmoke)));
        EXPECT_TRUE (samePixels (
            caption (false), expected (Utility::getInterFont(), juce::Colours::white.withAlpha ((juce::uint8) 0xd9))));
        // Draws the bold caption last. With the module fonts, whose message face is medium, a bold
        // face left behind in the style would fail the checks below.
        caption (true);

        // The dialog's message keeps its face whichever caption was drawn last.
        EXPECT_TRUE (style.messageFont == message);
        EXPECT_TRUE (style.getAlertWindowMessageFont() == message);
        EXPECT_TRUE (style.getAlertWindowTitleFont() == title);
        EXPECT_TRUE (message.getTypefacePtr() != nullptr) << "an embedded face, not a name lookup";
    }
}

TEST (AlertWindowStyle, FontsOfTheMainAndModulePlugins)
{
    const AlertWindowLAF main (AlertWindowLAF::Fonts::mainPlugin), module (AlertWindowLAF::Fonts::modulePlugin);
    // Typeface pointers are compared, so the fonts must share one loaded face; a matching name
    // would not be enough.
    EXPECT_EQ (main.messageFont.getTypefacePtr(), Utility::getInterBoldFont().getTypefacePtr());
    EXPECT_EQ (main.titleFont.getTypefacePtr(), Utility::getInterBoldFont().getTypefacePtr());
    // The main plug-in's sizes are in points, and the conversion to a JUCE height depends on the
    // face, so the expected height is derived from the same bold font. The module sizes below are
    // plain JUCE heights.
    EXPECT_FLOAT_EQ (main.messageFont.getHeight(), Utility::getInterBoldFont().withPointHeight (12.0f).getHeight());
    EXPECT_FLOAT_EQ (main.titleFont.getHeight(), Utility::getInterBoldFont().withPointHeight (16.0f).getHeight());

    EXPECT_EQ (module.messageFont.getTypefacePtr(), Utility::getInterMediumFont().getTypefacePtr());
    EXPECT_FLOAT_EQ (module.messageFont.getHeight(), 16.0f);
    EXPECT_FLOAT_EQ (module.messageFont.getExtraKerningFactor(), 0.05f);
    EXPECT_EQ (module.titleFont.getTypefacePtr(), Utility::getInterBoldFont().getTypefacePtr());
    EXPECT_FLOAT_EQ (module.titleFont.getHeight(), 24.0f);
}

// Scroll bar ---------------------------------------------------------------------------

TEST (ViewPortStyle, ThumbCoreInTheThemeColourAndNothingOnNarrowBars)
{
    struct Case
    {
        bool dark;
        juce::uint32 core;
    };
    for (auto c : {Case{true, 0xff232628}, Case{false, 0xff555d6a}})
    {
        ViewPortLAF style;
        style.setDarkUI (c.dark);
        juce::ScrollBar bar (false);

        // Horizontal bar 8 thick, thumb T = (50, 0, 120, 8).
        juce::Image image (juce::Image::ARGB, 300, 8, true);
        {
            juce::Graphics g (image);
            // The last two flags are mouse over and mouse down. Both are set, yet the core must
            // still have the plain theme colour.
            style.drawScrollbar (g, bar, 0, 0, 300, 8, false, 50, 120, true, true);
        }
        EXPECT_EQ (argbAt (image, 60, 4), c.core);
        // The thumb covers x = 50 to 169, so its empty strip is 163 to 169 and this samples x =
        // 164.
        EXPECT_EQ (argbAt (image, 50 + 120 - 6, 4) >> 24, 0u) << "the right 7 px stay empty";
        EXPECT_EQ (argbAt (image, 20, 4) >> 24, 0u) << "no track";

        // Vertical bar, thumb T = (0, 40, 8, 100): same core pixel, gradient top to bottom.
        juce::Image vertical (juce::Image::ARGB, 8, 200, true);
        {
            juce::Graphics g (vertical);
            style.drawScrollbar (g, bar, 0, 0, 8, 200, true, 40, 100, false, false);
        }
        // The thumb covers rows 40 to 139; rows 42 and 137 are each two pixels inside an end.
        EXPECT_NE (argbAt (vertical, 0, 42), argbAt (vertical, 0, 137)) << "shaded top to bottom";

        // Seven wide or less: nothing at all.
        juce::Image narrow (juce::Image::ARGB, 7, 200, true);
        {
            juce::Graphics g (narrow);
            style.drawScrollbar (g, bar, 0, 0, 7, 200, true, 40, 100, false, false);
        }
        EXPECT_TRUE (samePixels (narrow, juce::Image (juce::Image::ARGB, 7, 200, true)));
    }
}

TEST (ViewPortStyle, HorizontalThumbIsShadedFromTopToBottom)
{
    ViewPortLAF style;
    style.setDarkUI (false);
    juce::ScrollBar bar (false);
    juce::Image image (juce::Image::ARGB, 300, 14, true);
    juce::Graphics g (image);
    // The thumb covers x = 40 to 239, so columns 60 and 200 are both inside it and clear of its
    // empty right end.
    style.drawScrollbar (g, bar, 0, 0, 300, 14, false, 40, 200, false, false);
    // Along a row the outer layer has one colour; down a column it changes.
    EXPECT_EQ (argbAt (image, 60, 0), argbAt (image, 200, 0));
    EXPECT_NE (argbAt (image, 60, 0), argbAt (image, 60, 13));
}

// Tab bar ----------------------------------------------------------------------------

namespace
{
/** Tabs of the editor's fixed length that draw nothing themselves. */
struct FixedTab : juce::TabBarButton
{
    using juce::TabBarButton::TabBarButton;
    // Ignores the bar's depth, so tab positions do not depend on fonts or captions and the test
    // can compute them.
    int getBestTabLength (int) override { return 188; }
    // With silent tabs, any pixel in the rendered bar comes from the bar's own drawing.
    void paintButton (juce::Graphics&, bool, bool) override {}
};
struct FixedTabBar : juce::TabbedButtonBar
{
    FixedTabBar()
        : juce::TabbedButtonBar (juce::TabbedButtonBar::TabsAtTop)
    {
    }
    juce::TabBarButton* createTabButton (const juce::String& name, int index) override
    {
        // The bar takes ownership of the returned button.
        return new FixedTab (name, *this);
        juce::ignoreUnused (index);
    }
};
} // namespace

TEST (TabbedBarStyle, TabsOnePixelApartAndNothingBehindTheFrontTab)
{
    // The second pass is a control: the base style must leave pixels in the image, which proves
    // that the blank result expected from our style means something.
    for (auto ours : {true, false})
    {
        TabbedBarLAF style;
        juce::LookAndFeel_V4 base;
        FixedTabBar bar;
        bar.setLookAndFeel (ours ? static_cast<juce::LookAndFeel*> (&style) : &base);
        for (auto name : {"Compressor", "EQ", "Distortion", "Time", "FX", "Extra"})
            bar.addTab (name, juce::Colours::transparentBlack, -1);
        // Each tab takes 188 pixels plus a gap of one, so six need 1134. The last starts at 945
        // and ends at 1133, so the bar has no need to shrink or hide any.
        bar.setBounds (0, 0, 6 * 189, 30);
        bar.setCurrentTabIndex (2);

        if (ours)
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ (bar.getTabButton (i)->getBounds(), (juce::Rectangle<int> (i * 189, 0, 188, 30))) << i;

        const auto image = render (bar);
        EXPECT_EQ (samePixels (image, juce::Image (juce::Image::ARGB, 6 * 189, 30, true)), ours)
            << (ours ? "drew behind the front tab" : "the base style draws a line there");
        bar.setLookAndFeel (nullptr);
    }
}

// Under a real mouse ----------------------------------------------------------------------

TEST (ButtonsUnderTheMouse, HoverRecoloursTheUndoIconAtTheNextPaintAndLeavingRestoresIt)
{
    if (! hasDisplay())
        GTEST_SKIP() << "no display";
    FigmaUndoButtonLAF undo;
    FigmaSaveButtonLAF save;
    juce::Component window;
    juce::TextButton undoButton, saveButton;
    // Declared after the styles and buttons, so the bindings are destroyed first, while both sides
    // still exist.
    const LookAndFeelBinding undoBinding (undoButton, undo), saveBinding (saveButton, save);
    window.addAndMakeVisible (undoButton);
    window.addAndMakeVisible (saveButton);
    window.setSize (100, 40);
    undoButton.setBounds (5, 5, 27, 27);
    saveButton.setBounds (50, 5, 27, 27);
    OnDesktop desktop (window);

    hover (desktop, window, {18.0f, 18.0f});
    ASSERT_TRUE (undoButton.isMouseOver());
    // The paint does the recolouring, so it has to come before the colours are read. They are read
    // from the style's own drawable, not from the image.
    render (window);
    EXPECT_EQ (solidColoursOf (undo.icon.get()), only (0xffbbc5d4));
    EXPECT_EQ (solidColoursOf (save.icon.get()), only (0xff4c596a)) << "only the hovered icon is lit";

    // Goes straight from one button to the other without a leave, so a single render must both
    // restore the first icon and light the second.
    hover (desktop, window, {63.0f, 18.0f});
    render (window);
    EXPECT_EQ (solidColoursOf (undo.icon.get()), only (0xff4c596a));
    EXPECT_EQ (solidColoursOf (save.icon.get()), only (0xffbbc5d4));

    leaveAll (desktop);
    render (window);
    EXPECT_EQ (solidColoursOf (save.icon.get()), only (0xff4c596a));
}

TEST (ButtonsUnderTheMouse, PressingAddSinksTheKnobAndCogKeepsItsAlphaWhileHovered)
{
    if (! hasDisplay())
        GTEST_SKIP() << "no display";
    AddTabButtonLAF add;
    add.setDarkUI (true);
    CogWheelLAF cog;
    juce::Component window;
    juce::TextButton addButton ("Add Tab"), cogButton ("SETTINGS");
    const LookAndFeelBinding addBinding (addButton, add), cogBinding (cogButton, cog);
    window.addAndMakeVisible (addButton);
    window.addAndMakeVisible (cogButton);
    window.setSize (160, 60);
    addButton.setBounds (0, 0, 55, 55);
    cogButton.setBounds (60, 10, 87, 35);
    OnDesktop desktop (window);

    desktop.press ({27.0f, 27.0f});
    auto pressed = render (addButton);
    // The same knob colour is looked for at y = 30 when pressed, 28 when hovered and 27 at rest.
    EXPECT_EQ (argbAt (pressed, 27, 30), 0xff929aa5u);
    desktop.release ({27.0f, 27.0f});
    EXPECT_EQ (argbAt (render (addButton), 27, 28), 0xff929aa5u) << "hovered: one pixel down";
    leaveAll (desktop);
    EXPECT_EQ (argbAt (render (addButton), 27, 27), 0xff929aa5u);

    // Disabled, then re-enabled under the mouse: the cog keeps 0.6 until painted away from it.
    cogButton.setEnabled (false);
    // This paint while disabled is what stores the 0.6 alpha (0x99) in the style. Without it there
    // would be nothing for the hovered paint to keep.
    render (cogButton);
    hover (desktop, window, {100.0f, 27.0f});
    cogButton.setEnabled (true);
    ASSERT_TRUE (cogButton.isMouseOver());
    render (cogButton);
    EXPECT_EQ (cog.iconColour.getAlpha(), 0x99);
    leaveAll (desktop);
    render (cogButton);
    // A paint with the pointer elsewhere sets the enabled alpha again, 0xcc or 0.8.
    EXPECT_EQ (cog.iconColour.getAlpha(), 0xcc);
}

TEST (ButtonsUnderTheMouse, DialogCaptionTurnsBoldOnHoverAndAnswers)
{
    if (! hasDisplay())
        GTEST_SKIP() << "no display";
    DialogOwner owner;
    int yes = 0, no = 0;
    // Yes and no are counted separately, so a wrong answer and a repeated one both show up.
    owner.dialog.show ("Confirm Reset", "Reset this module to its defaults?", [&] (bool y) { ++(y ? yes : no); });
    auto* alert = owner.dialog.window();
    ASSERT_NE (alert, nullptr);
    runMessageLoop (50);
    auto* yesButton = buttonNamed (*alert, "Yes");
    ASSERT_NE (yesButton, nullptr);
    // Compares addresses: the button must resolve to the owner's own style object, not to another
    // of the same class.
    EXPECT_EQ (&yesButton->getLookAndFeel(), &owner.style);

    OnDesktop desktop (*alert, alert->getScreenPosition());
    const auto rest = render (*yesButton);
    // These bounds are relative to the dialog because buttonNamed() returns direct children only,
    // so the centre can be used as a window position.
    const auto centre = yesButton->getBounds().getCentre().toFloat();
    hover (desktop, *alert, centre);
    ASSERT_TRUE (yesButton->isOver());
    const auto hovered = render (*yesButton);
    EXPECT_FALSE (samePixels (rest, hovered));

    // The hovered caption is the bold face in whitesmoke, over the brighter-outlined box.
    juce::Image expected (juce::Image::ARGB, yesButton->getWidth(), yesButton->getHeight(), true);
    {
        juce::Graphics g (expected);
        // The empty colour does no harm, since the style ignores this argument. Background goes
        // before text, the order in which a JUCE text button paints.
        owner.style.drawButtonBackground (g, *yesButton, {}, true, false);
        owner.style.drawButtonText (g, *yesButton, true, false);
    }
    EXPECT_TRUE (samePixels (hovered, expected));
    // A hovered paint must not leave its bold face in the shared style, so the message font is
    // compared with that of a fresh one.
    EXPECT_TRUE (owner.style.messageFont == AlertWindowLAF().messageFont);

    desktop.click (centre);
    // The answer arrives through the message loop, so the counts mean nothing until it has run.
    runMessageLoopUntil ([&] { return yes + no > 0; });
    EXPECT_EQ (yes, 1);
    EXPECT_EQ (no, 0);
    EXPECT_FALSE (owner.dialog.isShowing());
}

TEST (ButtonsUnderTheMouse, DestroyingTheOwnerWhileItsDialogIsOpenLeavesNothingBehind)
{
    if (! hasDisplay())
        GTEST_SKIP() << "no display";
    int answers = 0;
    // Becomes null when the window is deleted, and is declared outside the inner scope so that it
    // can be read after the owner has gone.
    juce::Component::SafePointer<juce::AlertWindow> alert;
    {
        auto owner = std::make_unique<DialogOwner>();
        owner->dialog.show ("Confirm Reset", "Reset everything?", [&] (bool) { ++answers; });
        alert = owner->dialog.window();
        runMessageLoop (50);
        ASSERT_NE (alert.getComponent(), nullptr);
        // Proves the dialog was really open and modal; otherwise the checks after the owner's
        // destruction could pass without testing anything.
        ASSERT_TRUE (alert->isCurrentlyModal());
    }
    // The modal manager lets go of it from the message loop.
    runMessageLoopUntil (
        [&]
        {
            // Waits for both, as a deleted window and an emptied modal list are separate
            // conditions.
            return alert.getComponent() == nullptr &&
                   juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0;
        });
    EXPECT_EQ (alert.getComponent(), nullptr) << "the dialog went with its owner";
    // Checked after the loop has run, so a late callback would have been counted. The counter
    // outlives the owner, which keeps the captured reference valid.
    EXPECT_EQ (answers, 0) << "no answer reaches a destroyed owner";
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}
