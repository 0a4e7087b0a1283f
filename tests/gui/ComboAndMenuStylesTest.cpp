// The combo box and menu styles: where the label, arrow, tick and text go, the colours
// of every item state in each style and theme, what a disabled or pressed box looks
// like, and — with real mouse events in a window — that menus and sub-menus draw with
// their combo box's style and close cleanly when their owner goes.
#include "GuiTestSupport.h"
#include "LafCatalogue.h"

#include "CatalogueComboMenu.h"
#include "gui/laf/ComboMenuDrawing.h"
#include "gui/laf/GeneralComboBoxLAF.h"
#include "gui/laf/PopupMenuLAF.h"
#include "gui/laf/PresetManagerComboBoxLAF.h"
#include "gui/laf/UtilityFonts.h"

using namespace GuiTests;
namespace Cm = Gui::ComboMenu;

namespace
{
const LafRegistration generalRow{
    makeLafRow<GeneralComboBoxLAF> ("GeneralComboBoxLAF", LafKind::combo, {0, 0, 159, 36}, LafTheme::none, nullptr)};
const LafRegistration presetRow{makeLafRow<PresetManagerComboBoxLAF> ("PresetManagerComboBoxLAF", LafKind::combo,
                                                                      {0, 0, 262, 27}, LafTheme::none, nullptr)};
// The menu style is the one registered here with a theme callback; both combo rows pass
// LafTheme::none and a null callback.
const LafRegistration menuRow{makeLafRow<PopupMenuLAF> ("PopupMenuLAF", LafKind::popupMenu, {0, 0, 200, 72},
                                                        LafTheme::setter,
                                                        [] (PopupMenuLAF& s, bool dark) { s.setDarkUI (dark); })};

// The order is shared with the name table in nameOf. PopupMenuLAF takes two entries because one
// class draws both themes.
enum class Style
{
    general,
    preset,
    menuLight,
    menuDark
};

// Returns a new style that the caller owns and must keep alive for as long as a component uses it.
// The dark theme is set while the pointer still has its concrete type, since setDarkUI is not part
// of LookAndFeel_V4.
std::unique_ptr<juce::LookAndFeel_V4> make (Style s)
{
    switch (s)
    {
    case Style::general:
        return std::make_unique<GeneralComboBoxLAF>();
    case Style::preset:
        return std::make_unique<PresetManagerComboBoxLAF>();
    case Style::menuLight:
    case Style::menuDark:
    {
        auto menu = std::make_unique<PopupMenuLAF>();
        if (s == Style::menuDark)
            menu->setDarkUI (true);
        return menu;
    }
    }
    // Reached just for a value outside the enum, and then gives a null pointer.
    return {};
}

const char* nameOf (Style s)
{
    // Indexed by the enum's value, so a new enumerator needs its name at the same position or the
    // lookup runs past the end.
    const char* names[] = {"general", "preset", "menu light", "menu dark"};
    return names[(int) s];
}

// Draws one item straight through the style, with no menu window. The image reaches to the area's
// right and bottom edges, so pixel coordinates equal item coordinates even for an offset area: {2,
// 2, 18, 24} gives a 20 x 26 image. Note that the flags here are ordered differently from those of
// drawPopupMenuItem.
juce::Image drawItem (juce::LookAndFeel& style, juce::Rectangle<int> area, bool active, bool highlighted, bool ticked,
                      const juce::String& text = {}, bool separator = false, bool subMenu = false,
                      const juce::String& shortcut = {}, const juce::Drawable* icon = nullptr,
                      const juce::Colour* textColour = nullptr)
{
    juce::Image image (juce::Image::ARGB, area.getRight(), area.getBottom(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    style.drawPopupMenuItem (g, area, separator, active, highlighted, ticked, subMenu, text, shortcut, icon,
                             textColour);
    return image;
}

/** A combo box with the style inside a parent, drawn as the window would draw it. */
struct StyledCombo
{
    // The style is set before the bounds, so the resize that follows lays out the label by that
    // style's rules. The style is held by reference and must outlive this object.
    StyledCombo (juce::LookAndFeel& style, int width, int height)
    {
        parent.setSize (width, height);
        box.addItemList ({"Airy Pop", "Warm Radio Vocal"}, 1);
        box.setSelectedId (1, juce::dontSendNotification);
        parent.addAndMakeVisible (box);
        box.setLookAndFeel (&style);
        box.setBounds (0, 0, width, height);
    }
    // Detaches the style before the box goes, because JUCE asserts when a look-and-feel is
    // destroyed while a component still refers to it.
    ~StyledCombo() { box.setLookAndFeel (nullptr); }

    juce::Rectangle<int> labelBounds() const { return box.getChildComponent (0)->getBounds(); }

    // Declared before the box, so the box is destroyed first and takes itself out of a parent that
    // still exists.
    juce::Component parent;
    juce::ComboBox box;
};
} // namespace

// The expected labels follow from fixed margins: the preset style takes 75 off the width and the
// general style 30, and both take 2 off the height. So 262 x 27 gives 187 x 25, while 60 x 1 would
// give -15 x -1 and must be clamped to 0 x 0.
TEST (ComboMenuLayout, LabelPlacementPerStyleNeverNegative)
{
    struct Case
    {
        Style style;
        int w, h;
        juce::Rectangle<int> label;
    } cases[] = {{Style::preset, 262, 27, {25, 1, 187, 25}},
                 {Style::general, 159, 36, {10, 1, 129, 34}},
                 {Style::preset, 60, 1, {25, 1, 0, 0}},
                 {Style::general, 20, 12, {10, 1, 0, 10}}};
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (nameOf (c.style)) + " " + juce::String (c.w) + "x" + juce::String (c.h));
        auto style = make (c.style);
        StyledCombo combo (*style, c.w, c.h);
        EXPECT_EQ (combo.labelBounds(), c.label);
        // Child 0 is taken to be the text label; the cast proves it before its colour is read.
        auto* label = dynamic_cast<juce::Label*> (combo.box.getChildComponent (0));
        ASSERT_NE (label, nullptr);
        EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colour (0xff8f9bac));
    }
}

TEST (ComboMenuLayout, ArrowCornersInTheButtonAreaOrAtTheLeftEnd)
{
    auto expectArrow = [] (const Cm::Arrow& a, juce::Point<float> l, juce::Point<float> r, juce::Point<float> t)
    {
        EXPECT_EQ (a.left, l);
        EXPECT_EQ (a.right, r);
        EXPECT_EQ (a.tip, t);
    };
    // The general box's button area is what lies right of its label (x 139 in a 159 wide box).
    expectArrow (Cm::arrowInButtonArea (139, 0, 20, 36), {139, 18}, {147, 18}, {143, 24});
    // The upper corners sit at half the height, rounded down: 27 gives 13, not 13.5. The tip lies
    // 4 to the right of the left corner and 5 below it, against 6 below in the button area.
    expectArrow (Cm::arrowAtLeftEnd (0, 27), {10, 13}, {18, 13}, {14, 18});
}

TEST (ComboMenuLayout, ItemInsetTickAndTextArea)
{
    // The expected insets fit one pixel per 20 of width, capped at 5: 19 gives 0, 20 gives 1, and
    // both 100 and 300 give 5.
    for (auto [width, inset] : {std::pair{19, 0}, {20, 1}, {100, 5}, {300, 5}})
        EXPECT_EQ (Cm::layoutItem ({0, 0, width, 24}, Cm::TickPlacement::centred).inset, inset) << width;

    // The preset style's dot stays 10 below the inner top whatever the height; the others centre it.
    for (int height : {24, 40, 80})
    {
        // x is 1 for the frame plus the inset of 5, and y is 1 for the frame plus 10.
        EXPECT_EQ (Cm::layoutItem ({0, 0, 200, height}, Cm::TickPlacement::fixedFromTop).tick,
                   juce::Rectangle<float> (6.0f, 11.0f, 5.0f, 5.0f));
        EXPECT_EQ (Cm::layoutItem ({0, 0, 200, height}, Cm::TickPlacement::centred).tick.getCentreY(),
                   (float) height * 0.5f);
    }

    // Inside the 1 px frame the item is 198 x 22. The text starts after the inset of 5 and 15 for
    // the tick, at 21, and loses both insets, the tick space and 3 more at the right, which leaves
    // 170.
    EXPECT_EQ (Cm::layoutItem ({0, 0, 200, 24}, Cm::TickPlacement::centred).textArea,
               juce::Rectangle<int> (1 + 5 + 15, 1, 198 - 10 - 15 - 3, 22));
    // Sweeps the sizes too small to hold inset, tick and text, from an offset origin so that a
    // mix-up of position and size would show.
    for (int width = 0; width <= 60; ++width)
        for (int height : {0, 1, 2, 24})
        {
            const auto layout = Cm::layoutItem ({3, 4, width, height}, Cm::TickPlacement::centred);
            ASSERT_GE (layout.textArea.getWidth(), 0) << width << "x" << height;
            ASSERT_GE (layout.textArea.getHeight(), 0) << width << "x" << height;
            ASSERT_GE (layout.inner.getWidth(), 0);
            // In a very narrow item the text's left edge may already lie beyond the inner area. An
            // empty text area there is accepted, hence the larger of the two limits.
            ASSERT_LE (layout.textArea.getRight(), juce::jmax (layout.inner.getRight(), layout.textArea.getX()));
        }
}

// The dot pixels follow from the layout of a 40 high item: a centred dot covers y 17.5 to 22.5, so
// 19 is inside it, and the fixed one covers 11 to 16, so 13 is inside. Each pixel lies outside the
// other placement's dot, which lets the last check tell the two apart.
TEST (ComboMenuItems, FillAndTextColourOfEveryStateInEveryStyle)
{
    struct Case
    {
        Style style;
        juce::uint32 background, highlightedFill, restingText, text;
        juce::Point<int> dot; // a pixel inside the tick dot of a 200 x 40 item
    } cases[] = {
        {Style::general, 0xff2a303c, 0xff5b5f69, 0xffa8b2bf, 0xff8f9bac, {8, 19}},
        {Style::preset, 0xff2a303c, 0xff5b5f69, 0xffa8b2bf, 0xff8f9bac, {8, 13}},
        {Style::menuLight, 0xff2a303c, 0xff5b5f69, 0xffa8b2bf, 0xff8f9bac, {8, 19}},
        {Style::menuDark, 0xff1f2229, 0xff52555a, 0xffabb1b9, 0xff929aa5, {8, 19}},
    };
    const juce::Rectangle<int> area{0, 0, 200, 40};
    const juce::Point<int> plain{190, 30}; // inside the inner area, clear of dot and text

    for (auto& c : cases)
    {
        SCOPED_TRACE (nameOf (c.style));
        auto style = make (c.style);

        const auto highlighted = drawItem (*style, area, true, true, true);
        EXPECT_EQ (argbAt (highlighted, 0, 0), c.background) << "the 1 px frame keeps the item colour";
        EXPECT_EQ (argbAt (highlighted, plain.x, plain.y), c.highlightedFill);
        EXPECT_EQ (argbAt (highlighted, c.dot.x, c.dot.y), 0xffdadadau);

        const auto resting = drawItem (*style, area, true, false, true);
        EXPECT_EQ (argbAt (resting, plain.x, plain.y), c.background);
        EXPECT_EQ (argbAt (resting, c.dot.x, c.dot.y), c.restingText);

        const auto inactive = drawItem (*style, area, false, false, true);
        EXPECT_EQ (argbAt (inactive, plain.x, plain.y), c.background);
        // An inactive item's dot is the text colour at alpha 0x66, or 40 percent, over the
        // background. In the general style red becomes 42 + 0.4 x (143 - 42), about 82. The
        // comparison allows 1 per channel for rounding in the blend.
        const auto faint =
            juce::Colour (c.background).overlaidWith (juce::Colour (c.text).withAlpha ((juce::uint8) 0x66));
        EXPECT_TRUE (near (argbAt (inactive, c.dot.x, c.dot.y), faint.getARGB(), 1))
            << QOR_ARGB (argbAt (inactive, c.dot.x, c.dot.y)) << " vs " << QOR_ARGB (faint.getARGB());

        // No dot where a ticked item of the other placement would have it.
        const auto other = c.dot.y == 13 ? juce::Point<int> (8, 19) : juce::Point<int> (8, 13);
        EXPECT_EQ (argbAt (resting, other.x, other.y), c.background);
    }
}

TEST (ComboMenuItems, SeparatorsSubMenusShortcutsIconsAndColourOverridesDrawNothingExtra)
{
    // Red is far from the styles' colours, so even one pixel of the icon or of the text colour
    // override would fail the comparison.
    juce::DrawableRectangle icon;
    icon.setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0, 0, 16, 16)));
    icon.setFill (juce::Colours::red);
    const auto red = juce::Colours::red;

    for (auto s : {Style::general, Style::preset, Style::menuLight, Style::menuDark})
    {
        SCOPED_TRACE (nameOf (s));
        auto style = make (s);
        // Sampled from a plain item of the same style, so the test needs no colour table of its
        // own.
        const auto background = argbAt (drawItem (*style, {0, 0, 10, 10}, true, false, false), 0, 0);
        for (auto [separator, subMenu] : {std::pair{true, false}, {false, true}})
        {
            const auto image =
                drawItem (*style, {0, 0, 200, 24}, true, false, false, {}, separator, subMenu, "Ctrl+S", &icon, &red);
            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                    ASSERT_EQ (argbAt (image, x, y), background) << x << "," << y;
        }
    }
}

TEST (ComboMenuItems, NarrowAndEmptyItemsDrawWithoutFailing)
{
    // The loops pass if drawing simply returns. The offset of 2 keeps the image at least 2 x 2
    // when the item itself is empty.
    auto style = make (Style::preset);
    for (int width : {0, 1, 2, 18, 19, 20})
        for (int height : {0, 1, 3, 24})
            drawItem (*style, {2, 2, width, height}, true, true, true, "A long preset name that never fits");
    // With no inset at this width, the inner 16 pixels less 15 for the tick and 3 at the right
    // leave no room for text, yet the highlight must still be filled.
    const auto narrow = drawItem (*style, {0, 0, 18, 24}, true, true, false, "Narrow");
    EXPECT_EQ (argbAt (narrow, 9, 20), 0xff5b5f69u) << "the state fill still covers a narrow item";
}

TEST (ComboBoxBody, ArrowBodyAndDisabledParent)
{
    PresetManagerComboBoxLAF preset;
    GeneralComboBoxLAF general;
    {
        // Pixel (14, 15) lies inside the arrow with corners at x 10 and 18 and its tip at (14,
        // 18). Pixel (240, 13) lies to the right of the label, which ends at 212, where an arrow
        // in the button area would be.
        StyledCombo combo (preset, 262, 27);
        const auto image = render (combo.parent);
        EXPECT_EQ (argbAt (image, 14, 15), 0xff8f9bacu);
        EXPECT_EQ (argbAt (image, 240, 13), 0xff2a303cu);
        EXPECT_EQ (argbAt (image, 150, 2), 0xff2a303cu) << "no outline";

        // Disabling the parent rather than the box checks that the style honours inherited state,
        // as isEnabled() on the box then returns false too. The expected arrow colour equals a 20
        // percent blend over the body: red 42 + 0.2 x (143 - 42) is about 62, or 0x3e.
        combo.parent.setEnabled (false);
        const auto disabled = render (combo.parent);
        EXPECT_TRUE (near (argbAt (disabled, 14, 15), 0xff3e4552u, 1)) << QOR_ARGB (argbAt (disabled, 14, 15));
        EXPECT_EQ (argbAt (disabled, 240, 13), 0xff2a303cu) << "the body stays as it is";
    }
    {
        // The preset arrow stays at the left end in a wider box; the general one follows the button area.
        StyledCombo wide (preset, 400, 27);
        EXPECT_EQ (argbAt (render (wide.parent), 14, 15), 0xff8f9bacu);
        StyledCombo combo (general, 159, 36);
        const auto image = render (combo.parent);
        EXPECT_EQ (argbAt (image, 143, 20), 0xff8f9bacu);
        // A left-end arrow in a 36 high box would cover this pixel, so plain body colour here
        // shows the arrow has moved to the button area.
        EXPECT_EQ (argbAt (image, 14, 20), 0xff2a303cu);
    }
}

TEST (ComboBoxBody, APressedBoxLooksLikeARestingOne)
{
    for (auto s : {Style::general, Style::preset})
    {
        auto style = make (s);
        juce::ComboBox box;
        box.setBounds (0, 0, 159, 36);
        auto draw = [&] (bool down)
        {
            juce::Image image (juce::Image::ARGB, 159, 36, true, juce::SoftwareImageType());
            juce::Graphics g (image);
            // Calls the style directly so that the pressed flag is the one thing that differs
            // between the two pictures. The button area is the 20 wide strip right of the label,
            // from x 139.
            style->drawComboBox (g, 159, 36, down, 139, 0, 20, 36, box);
            return image;
        };
        EXPECT_TRUE (samePixels (draw (true), draw (false))) << nameOf (s);
    }
}

TEST (ComboMenuStyles, FontsAndThemeColours)
{
    // Compares typeface name and style but not height, which is checked separately in points
    // below.
    auto sameFace = [] (const juce::Font& a, const juce::Font& b)
    { return a.getTypefaceName() == b.getTypefaceName() && a.getTypefaceStyle() == b.getTypefaceStyle(); };
    GeneralComboBoxLAF general;
    PresetManagerComboBoxLAF preset;
    PopupMenuLAF menu;
    EXPECT_TRUE (sameFace (general.font, Utility::getInterFont()));
    EXPECT_TRUE (sameFace (preset.font, Utility::getInterFont()));
    EXPECT_TRUE (sameFace (menu.font, Utility::getInterBoldFont()));
    // Guards the checks above: if both fonts fell back to one typeface, they would pass without
    // proving that the menu is bold.
    EXPECT_FALSE (sameFace (menu.font, general.font));
    for (auto* font : {&general.font, &preset.font, &menu.font})
        EXPECT_NEAR (font->getHeightInPoints(), 12.0f, 0.01f);

    EXPECT_EQ (menu.backgroundColour, juce::Colour (0xff2a303c));
    EXPECT_EQ (menu.textColour, juce::Colour (0xff8f9bac));
    menu.setDarkUI (true);
    EXPECT_EQ (menu.backgroundColour, juce::Colour (0xff1f2229));
    EXPECT_EQ (menu.textColour, juce::Colour (0xff929aa5));
    // Switching back must restore both colours, not just leave the fresh object's defaults
    // correct.
    menu.setDarkUI (false);
    EXPECT_EQ (menu.backgroundColour, juce::Colour (0xff2a303c));
    EXPECT_EQ (menu.textColour, juce::Colour (0xff8f9bac));
}
