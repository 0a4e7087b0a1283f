// The icon button styles: cog with caption, the round tab knobs, the recoloured
// reset / undo / redo / save drawings and the bold preset-bar captions.
#include "DrawableColours.h"
#include "GuiTestSupport.h"
#include "LafCatalogue.h"

#include "gui/laf/AddRemoveTabButtonLAF.h"
#include "gui/laf/CogWheelLAF.h"
#include "gui/laf/LookAndFeelBinding.h"
#include "gui/laf/PresetPanelButtonLAFs.h"
#include "gui/laf/ResetButtonLAFs.h"

using namespace GuiTests;
using namespace Gui;

namespace
{
// Checks button styles without a window: a style is bound to a temporary button, painted into an
// image, and the result is judged by its pixels or by the state the paint left in the style. The
// namespace-scope registrations describe the same styles as catalogue rows, with their class name,
// size and theme switch. For styles that recolour a stored drawing, the colours sit in the
// drawable itself, so those tests paint first and inspect the drawable afterwards. Tests of hover
// and press set the button state directly instead of sending mouse events.
template <typename Style>
void setTheme (Style& style, bool dark)
{
    // Each instantiation is a plain function, so a LafTheme::owner row can carry it as its theme
    // switch; LafTheme::none rows pass nullptr in that place.
    style.setDarkUI (dark);
}

std::function<std::unique_ptr<juce::Component>()> textButton (const juce::String& text)
{
    // The text is captured by value, so the returned factory stays valid after the caller's string
    // is gone, and each call makes a new button.
    return [text] { return std::make_unique<juce::TextButton> (text); };
}

// The lambda runs at once so that createControl can be replaced on the finished row while the
// registration itself stays const.
const LafRegistration cogRow{
    []
    {
        auto row = makeLafRow<CogWheelLAF> ("CogWheelLAF", LafKind::button, {0, 0, 87, 35}, LafTheme::none, nullptr);
        row.createControl = textButton ("SETTINGS");
        return row;
    }()};
const LafRegistration addTabRow{makeLafRow<AddTabButtonLAF> ("AddTabButtonLAF", LafKind::button, {0, 0, 55, 55},
                                                             LafTheme::owner, setTheme<AddTabButtonLAF>)};
const LafRegistration removeTabRow{makeLafRow<RemoveTabButtonLAF> (
    "RemoveTabButtonLAF", LafKind::button, {0, 0, 55, 55}, LafTheme::owner, setTheme<RemoveTabButtonLAF>)};
const LafRegistration resetRow{makeLafRow<FigmaResetButtonLAF> ("FigmaResetButtonLAF", LafKind::button, {0, 0, 30, 25},
                                                                LafTheme::owner, setTheme<FigmaResetButtonLAF>)};
const LafRegistration resetAllRow{makeLafRow<FigmaResetALLButtonLAF> ("FigmaResetALLButtonLAF", LafKind::button,
                                                                      {0, 0, 101, 35}, LafTheme::none, nullptr)};
const LafRegistration undoRow{
    makeLafRow<FigmaUndoButtonLAF> ("FigmaUndoButtonLAF", LafKind::button, {0, 0, 27, 27}, LafTheme::none, nullptr)};
const LafRegistration redoRow{
    makeLafRow<FigmaRedoButtonLAF> ("FigmaRedoButtonLAF", LafKind::button, {0, 0, 27, 27}, LafTheme::none, nullptr)};
const LafRegistration saveRow{
    makeLafRow<FigmaSaveButtonLAF> ("FigmaSaveButtonLAF", LafKind::button, {0, 0, 27, 27}, LafTheme::none, nullptr)};
// Built in a lambda for the same reason as the cog row: the button needs its own caption, here the
// "<" that this style draws.
const LafRegistration previousNextRow{[]
                                      {
                                          auto row = makeLafRow<PreviousNextButtonLAF> ("PreviousNextButtonLAF",
                                                                                        LafKind::button, {0, 0, 20, 27},
                                                                                        LafTheme::none, nullptr);
                                          row.createControl = textButton ("<");
                                          return row;
                                      }()};

/** A text button of that size drawn by the style, in the given state. */
juce::Image drawButton (juce::LookAndFeel& style, int w, int h,
                        juce::Button::ButtonState state = juce::Button::buttonNormal,
                        const juce::String& text = "Button")
{
    juce::TextButton button (text);
    // Declared after the button, so it is destroyed before it. The style belongs to the caller and
    // outlives both, as JUCE requires of a look-and-feel in use.
    const LookAndFeelBinding binding (button, style);
    button.setBounds (0, 0, w, h);
    // Sets the hover or pressed look directly, so the picture does not depend on where a real
    // mouse is.
    button.setState (state);
    return render (button);
}

/** The colour of the most opaque pixel: the ink colour of a caption's stems. */
juce::uint32 inkOf (const juce::Image& image)
{
    // Only the top 8 bits, the alpha, are compared, because anti-aliased edges are less opaque
    // than the stems. The strict comparison keeps the first of equally opaque pixels, and a fully
    // transparent image returns 0.
    juce::uint32 best = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (auto argb = argbAt (image, x, y); (argb >> 24) > (best >> 24))
                best = argb;
    return best;
}

// Even the faintest anti-aliased pixel counts as ink. The right and bottom edges of the allowed
// area are exclusive, so a width of 83 from 0 covers columns 0 to 82, and an empty rectangle
// allows no ink at all.
bool inkOutside (const juce::Image& image, juce::Rectangle<int> allowed)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (! allowed.contains (x, y) && (argbAt (image, x, y) >> 24) != 0)
                return true;
    return false;
}
} // namespace

// Cog wheel ----------------------------------------------------------------------------

TEST (CogWheelStyle, CogOutlineIsA257PointWaveBetweenFourFifthsAndFullRadiusWithAHole)
{
    CogWheelLAF style;
    const juce::Rectangle<float> box (65.5f, 10.0f, 15.0f, 15.0f);
    const auto path = style.createCogPath (box, 8, 0.2f, 0.34f);
    const auto centre = box.getCentre();
    // Half the 15 px box. The limits checked below follow from it: the rim runs between 0.8 * 7.5
    // = 6.0 and 7.5, and the hole has radius 0.34 * 7.5 = 2.55.
    const auto R = 7.5f;

    // Collects the end point of each path element, grouped by sub-path. A curve's end point is its
    // last coordinate pair, so cubics use x3, y3 and quadratics x2, y2; control points are left
    // out because they need not lie on the outline. Close elements carry no point and are skipped.
    std::vector<std::vector<juce::Point<float>>> subPaths;
    for (juce::Path::Iterator it (path); it.next();)
    {
        using E = juce::Path::Iterator::PathElementType;
        if (it.elementType == E::startNewSubPath)
            subPaths.push_back ({{it.x1, it.y1}});
        else if (it.elementType == E::lineTo)
            subPaths.back().push_back ({it.x1, it.y1});
        else if (it.elementType == E::cubicTo)
            subPaths.back().push_back ({it.x3, it.y3});
        else if (it.elementType == E::quadraticTo)
            subPaths.back().push_back ({it.x2, it.y2});
    }
    // An ASSERT, because the code below indexes both sub-paths and must not run without them.
    ASSERT_EQ (subPaths.size(), 2u) << "rim and hole";

    const auto& rim = subPaths[0];
    // 257 points make 256 steps, with the last point landing on the first; the next check confirms
    // that the wave closes on itself.
    ASSERT_EQ (rim.size(), 257u);
    EXPECT_LT (rim.front().getDistanceFrom (rim.back()), 1.0e-4f);
    float smallest = R, largest = 0.0f;
    for (auto p : rim)
    {
        smallest = juce::jmin (smallest, p.getDistanceFrom (centre));
        largest = juce::jmax (largest, p.getDistanceFrom (centre));
    }
    // The first pair of checks keeps each rim point inside the band, with a small allowance for
    // float rounding. The second pair shows that the band is really used: a plain circle of radius
    // 7 would pass the first pair and fail the second.
    EXPECT_GE (smallest, 0.8f * R - 1.0e-4f);
    EXPECT_LE (largest, R + 1.0e-4f);
    EXPECT_NEAR (smallest, 0.8f * R, 0.01f) << "teeth reach down to 0.8 R";
    EXPECT_NEAR (largest, R, 0.01f) << "and up to R";

    for (auto p : subPaths[1])
        EXPECT_NEAR (p.getDistanceFrom (centre), 0.34f * R, 1.0e-3f);
}

TEST (CogWheelStyle, CogAndCaptionBoxesFollowTheButtonSize)
{
    // The editor's 87 x 35 button.
    EXPECT_EQ (CogWheelLAF::cogBoxFor ({0, 0, 87, 35}), (juce::Rectangle<float> (65.5f, 10.0f, 15.0f, 15.0f)));
    // The numbers fit a 28 px icon cell at the right edge: its centre is 87 - 14 = 73, and the
    // cog's side is the smaller of cell width and height less 13, so 28 - 13 = 15. For the 20 px
    // button below, the cell is 20 wide and the side 20 - 13 = 7.
    EXPECT_EQ (CogWheelLAF::cogBoxFor ({0, 0, 87, 35}).getCentre(), (juce::Point<float> (73.0f, 17.5f)));
    EXPECT_EQ (CogWheelLAF::captionBoxFor ({0, 0, 87, 35}), (juce::Rectangle<int> (0, 0, 72, 35)));

    // Narrower than 72: the caption takes the whole width, under the cog.
    EXPECT_EQ (CogWheelLAF::captionBoxFor ({0, 0, 60, 35}), (juce::Rectangle<int> (0, 0, 60, 35)));
    // Narrower than 28: the whole width is the icon cell.
    EXPECT_EQ (CogWheelLAF::cogBoxFor ({0, 0, 20, 35}), (juce::Rectangle<float> (6.5f, 14.0f, 7.0f, 7.0f)));

    // A side of 13 or less leaves a cog box of side 0: every point at its centre.
    CogWheelLAF style;
    // One size per direction: the first is limited by its height of 13, the second by its width of
    // 13, and both leave 13 - 13 = 0.
    for (auto size : {juce::Rectangle<int> (0, 0, 87, 13), juce::Rectangle<int> (0, 0, 13, 35)})
    {
        const auto box = CogWheelLAF::cogBoxFor (size);
        EXPECT_EQ (box.getWidth(), 0.0f);
        // With radius 0 the outline must collapse to the centre without producing NaN; a NaN
        // coordinate would fail the comparison below, since it equals nothing. Only lines and
        // starts are compared, because x1, y1 is the end point for those two alone.
        const auto path = style.createCogPath (box, 8, 0.2f, 0.34f);
        for (juce::Path::Iterator it (path); it.next();)
            if (it.elementType == juce::Path::Iterator::lineTo ||
                it.elementType == juce::Path::Iterator::startNewSubPath)
                EXPECT_EQ (juce::Point<float> (it.x1, it.y1), box.getCentre());
    }
}

TEST (CogWheelStyle, DrawsTheCogInsideItsBoxAndDimsWhenDisabled)
{
    CogWheelLAF style;
    juce::TextButton button ("SETTINGS");
    const LookAndFeelBinding binding (button, style);
    button.setBounds (0, 0, 87, 35);

    const auto image = render (button);
    // Right of the cog (box right edge 80.5, half-pixel stroke, anti-aliasing) nothing is drawn.
    EXPECT_FALSE (inkOutside (image, {0, 0, 83, 35}));
    // The cog box starts at x = 65.5, so ink is expected from column 65 onwards.
    EXPECT_TRUE (inkOutside (image, {0, 0, 65, 35})) << "the cog is drawn";
    EXPECT_EQ (style.iconColour.getAlpha(), 0xcc);

    button.setEnabled (false);
    // The picture is dropped; the paint is needed because iconColour is read as it stands after
    // painting. Alpha goes from 0xcc (80%) to 0x99 (60%), and the next check shows that the red,
    // green and blue parts keep their values.
    render (button);
    EXPECT_EQ (style.iconColour.getAlpha(), 0x99);
    EXPECT_EQ (style.iconColour.withAlpha (1.0f).getARGB(), 0xff929aa5u);

    // Enabling again must bring the full alpha back, so the dimming may not build up from one
    // paint to the next.
    button.setEnabled (true);
    render (button);
    EXPECT_EQ (style.iconColour.getAlpha(), 0xcc);
}

// Add / Remove tab knobs -----------------------------------------------------------

struct KnobCase
{
    const char* name;
    bool add;
};

class TabKnobs : public ::testing::TestWithParam<KnobCase>
{
protected:
    // Makes a new style for each picture, so no theme or colour carries over from an earlier one.
    juce::Image draw (bool dark, juce::Button::ButtonState state = juce::Button::buttonNormal)
    {
        if (GetParam().add)
        {
            AddTabButtonLAF style;
            style.setDarkUI (dark);
            return drawButton (style, 55, 55, state);
        }
        RemoveTabButtonLAF style;
        style.setDarkUI (dark);
        return drawButton (style, 55, 55, state);
    }
};

TEST_P (TabKnobs, SignSitsAtTheCentreAndSinksWithTheMouse)
{
    const auto add = GetParam().add;
    const auto dark = draw (true);
    EXPECT_EQ (argbAt (dark, 27, 27), 0xff929aa5u) << "horizontal bar of the sign";
    // Three pixels above the centre lies on the plus's vertical bar but clear of the minus, so the
    // comparison must be true exactly when the parameter says add.
    EXPECT_EQ (argbAt (dark, 27, 24) == 0xff929aa5u, add) << "only the plus has a vertical bar";

    const auto light = draw (false);
    EXPECT_EQ (argbAt (light, 27, 27), 0xff646464u);

    const auto hovered = draw (true, juce::Button::buttonOver);
    const auto pressed = draw (true, juce::Button::buttonDown);
    // The sign is sampled 1 px lower when hovered and 3 px lower when pressed.
    EXPECT_EQ (argbAt (hovered, 27, 28), 0xff929aa5u);
    EXPECT_EQ (argbAt (pressed, 27, 30), 0xff929aa5u);
    // Column 23 is on the left arm of the horizontal bar. At column 27 the plus's vertical bar
    // could still cover row 27 after sinking, so only a point off that bar shows that the sign has
    // moved.
    EXPECT_EQ (argbAt (dark, 23, 27), 0xff929aa5u);
    EXPECT_NE (argbAt (pressed, 23, 27), 0xff929aa5u) << "the sign left its resting place";
}

TEST_P (TabKnobs, PressedShadowSinksWhileTheGradientsStayPut)
{
    for (auto dark : {false, true})
    {
        SCOPED_TRACE (dark ? "dark" : "light");
        const auto rest = draw (dark);
        // Rows 49 to 51 at rest are compared with rows 52 to 54 here, and 54 is the last row of
        // the 55 px picture. The face is compared row for row instead: had its gradient sunk too,
        // row 20 would show the resting colour of row 17.
        const auto pressed = draw (dark, juce::Button::buttonDown);

        // Below the knob only the shadow shows: the pressed picture is the resting one 3 px lower.
        for (int y = 49; y <= 51; ++y)
            for (int x = 0; x < 55; ++x)
                ASSERT_EQ (argbAt (pressed, x, y + 3), argbAt (rest, x, y)) << x << "," << y;

        // Inside the face of both, a row has the same colour: the gradient did not move.
        for (int y = 20; y <= 24; y += 2)
            EXPECT_EQ (argbAt (pressed, 18, y), argbAt (rest, 18, y)) << "row " << y;
    }
}

// The generator puts "Add" and "Remove" into the test names; GoogleTest needs these to be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P (AddAndRemove, TabKnobs, ::testing::Values (KnobCase{"Add", true}, KnobCase{"Remove", false}),
                          [] (const auto& info) { return std::string (info.param.name); });

// Recoloured drawings ----------------------------------------------------------------

TEST (PresetPanelIcons, OneColourAtRestAndUnderTheMouseAfterTheFirstPaint)
{
    FigmaUndoButtonLAF undo;
    FigmaRedoButtonLAF redo;
    FigmaSaveButtonLAF save;

    // As stored, the undo drawing has a pale arrow in a dark frame.
    EXPECT_EQ (solidColoursOf (undo.icon.get()), (std::set<juce::uint32>{0xff4c596a, 0xffbbc5d4}));

    // Gives the three styles one shape for the loop. drawIcon is wrapped in a function because it
    // cannot be called through the LookAndFeel base, and the drawing pointer does not own its
    // drawable.
    struct Icon
    {
        juce::LookAndFeel& style;
        juce::Drawable* drawing;
        std::function<void (juce::Graphics&, bool)> drawIcon;
    };
    // Only a target for the direct drawIcon calls; its pixels are never read.
    juce::Image scratch (juce::Image::ARGB, 27, 27, true);
    juce::Graphics g (scratch);
    const Icon icons[] = {
        {undo, undo.icon.get(),
         [&] (juce::Graphics& gr, bool h) {
             undo.drawIcon (gr, {27, 27}, h);
         }},
        {redo, redo.icon.get(),
         [&] (juce::Graphics& gr, bool h) {
             redo.drawIcon (gr, {27, 27}, h);
         }},
        {save, save.icon.get(),
         [&] (juce::Graphics& gr, bool h) {
             save.drawIcon (gr, {27, 27}, h);
         }},
    };
    for (const auto& icon : icons)
    {
        // The first paint must bring the whole drawing to one colour. The direct calls then switch
        // it to the hover colour and back, which shows that the recolouring still finds its parts
        // once the original two colours have merged.
        drawButton (icon.style, 27, 27);
        EXPECT_EQ (solidColoursOf (icon.drawing), only (0xff4c596a));
        icon.drawIcon (g, true);
        EXPECT_EQ (solidColoursOf (icon.drawing), only (0xffbbc5d4));
        icon.drawIcon (g, false);
        EXPECT_EQ (solidColoursOf (icon.drawing), only (0xff4c596a));
    }
}

TEST (ResetButtonStyle, WholeDrawingInTheEnablementColourOfTheTheme)
{
    struct Case
    {
        bool dark, enabled;
        juce::uint32 expected;
    };
    const Case cases[] = {
        {false, true, 0xff4c596a},
        {false, false, 0xffbbc5d4},
        {true, true, 0xff929aa5},
        {true, false, 0xff555d6a},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.dark ? "dark" : "light") + (c.enabled ? " enabled" : " disabled"));
        // A new style per case, so the drawing starts from its stored colours and not from those
        // of the previous case.
        FigmaResetButtonLAF style;
        style.setDarkUI (c.dark);
        juce::Component page;
        juce::TextButton button;
        page.addAndMakeVisible (button);
        const LookAndFeelBinding binding (button, style);
        page.setBounds (0, 0, 30, 25);
        button.setBounds (0, 0, 30, 25);
        page.setEnabled (c.enabled); // a disabled parent disables the button
        render (button);
        EXPECT_EQ (solidColoursOf (c.dark ? style.iconDark.get() : style.icon.get()), only (c.expected));
    }
}

TEST (ResetButtonStyle, ThemeSwitchWhileDisabledShowsTheOtherThemesDisabledColour)
{
    // Unlike the table test above, one style and one button are kept throughout, so colours left
    // by earlier paints are part of what is tested.
    FigmaResetButtonLAF style;
    juce::TextButton button;
    const LookAndFeelBinding binding (button, style);
    button.setBounds (0, 0, 30, 25);
    button.setEnabled (false);

    style.setDarkUI (true);
    render (button);
    EXPECT_EQ (solidColoursOf (style.iconDark.get()), only (0xff555d6a));

    style.setDarkUI (false);
    render (button);
    EXPECT_EQ (solidColoursOf (style.icon.get()), only (0xffbbc5d4));

    // The dark drawing was last painted in its disabled colour, 0xff555d6a, so this step shows
    // that it is recoloured again on return.
    button.setEnabled (true);
    style.setDarkUI (true);
    render (button);
    EXPECT_EQ (solidColoursOf (style.iconDark.get()), only (0xff929aa5));
}

TEST (PreviousNextStyle, CaptionOnlyBrighterWhenHoveredOrPressed)
{
    PreviousNextButtonLAF style;
    // With an empty caption any ink would have to come from a background, and the pressed state is
    // where one would be most expected.
    const auto blank = drawButton (style, 20, 27, juce::Button::buttonDown, "");
    EXPECT_FALSE (inkOutside (blank, {})) << "no background at all";

    // The expected values have alpha 0xff, so at least one pixel must be fully covered by the
    // glyph; partly covered edges would give another value.
    EXPECT_EQ (inkOf (drawButton (style, 20, 27, juce::Button::buttonNormal, "<")), 0xff8f9bacu);
    EXPECT_EQ (inkOf (drawButton (style, 20, 27, juce::Button::buttonOver, ">")), 0xffb4bcc7u);
    EXPECT_EQ (inkOf (drawButton (style, 20, 27, juce::Button::buttonDown, ">")), 0xffb4bcc7u);
}
