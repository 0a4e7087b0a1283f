// The EQ band-type toggles, the harmony voice switches and the settings panel's style:
// shapes checked as paths, placement and colours read from what a paint asks for, and
// hover and clicks through a real window.
#include "GuiTestSupport.h"

#include <cstdlib>
#include "LafCatalogue.h"
#include "RecordingGraphics.h"

#include "gui/laf/AdvancedSettingsPanelLAF.h"
#include "gui/laf/BandTypeShapes.h"
#include "gui/laf/HarmonizerBypassButtonLAF.h"
#include "gui/laf/LookAndFeelBinding.h"
#include "gui/laf/Palette.h"
#include "gui/laf/ShelfButtonLAF.h"

#include <set>

using namespace GuiTests;

namespace
{
// Default slack, in pixels, for the comparisons in expectRect; callers checking the drawn bounds
// of a round dot pass a looser 0.05.
constexpr float tolerance = 0.01f;

// Compares the four values one by one with non-fatal checks, so one run reports each value that is
// off, and each message carries the complete actual rectangle.
void expectRect (juce::Rectangle<float> actual, juce::Rectangle<float> expected, float tol = tolerance)
{
    EXPECT_NEAR (actual.getX(), expected.getX(), tol) << actual.toString();
    EXPECT_NEAR (actual.getY(), expected.getY(), tol) << actual.toString();
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), tol) << actual.toString();
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), tol) << actual.toString();
}

// A copy of one step of a path. The JUCE iterator overwrites its public fields at each next(), so
// a step has to be copied before it can be compared later.
struct PathElement
{
    juce::Path::Iterator::PathElementType type;
    std::vector<float> points;
};

// Unrolls a path into a list whose entries hold just the coordinates that their element type uses:
// one point for a move or line, two for a quadratic, three for a cubic, none for a close.
std::vector<PathElement> elementsOf (const juce::Path& path)
{
    std::vector<PathElement> out;
    juce::Path::Iterator i (path);
    while (i.next())
    {
        PathElement e{i.elementType, {}};
        switch (i.elementType)
        {
        // For moves and lines only x1 and y1 carry meaning; the iterator's other coordinates must
        // not be copied, or two equal paths could compare as different.
        case juce::Path::Iterator::startNewSubPath:
        case juce::Path::Iterator::lineTo:
            e.points = {i.x1, i.y1};
            break;
        case juce::Path::Iterator::quadraticTo:
            e.points = {i.x1, i.y1, i.x2, i.y2};
            break;
        case juce::Path::Iterator::cubicTo:
            e.points = {i.x1, i.y1, i.x2, i.y2, i.x3, i.y3};
            break;
        case juce::Path::Iterator::closePath:
            break;
        }
        out.push_back (e);
    }
    return out;
}

// Demands the same steps in the same order, not merely the same outline: a path drawn from its
// other end would fail. The ASSERTs keep the indexing in range, but they leave only this helper,
// so the calling test carries on after a mismatch in length.
void expectSameElements (const std::vector<PathElement>& actual, const std::vector<PathElement>& expected)
{
    ASSERT_EQ (actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
    {
        // Adds the element's index to a failure message, which would otherwise show only the two
        // values.
        SCOPED_TRACE (i);
        EXPECT_EQ (actual[i].type, expected[i].type);
        ASSERT_EQ (actual[i].points.size(), expected[i].points.size());
        for (size_t k = 0; k < actual[i].points.size(); ++k)
            EXPECT_NEAR (actual[i].points[k], expected[i].points[k], 1.0e-6f);
    }
}

// Builds a detached toggle ready to paint. The state is set without notification, so no listener
// or click handler runs, and the size is set here because a component without an area has nothing
// to draw.
std::unique_ptr<juce::ToggleButton> toggle (bool on, int w, int h, const juce::String& text = {})
{
    auto b = std::make_unique<juce::ToggleButton> (text);
    b->setToggleState (on, juce::dontSendNotification);
    b->setSize (w, h);
    return b;
}

/** The main editor's settings panel as far as its style sees it: two switches and a
    close button at the panel's layout, the style set on the panel and the switches. */
class SettingsPanelSample : public juce::Component
{
public:
    // The style is held by reference through the bindings, so it has to outlive the sample. The
    // initialisers can name the two switches because these are declared before the bindings. The
    // close button gets no binding and finds the style through its parent, as JUCE components do.
    explicit SettingsPanelSample (AdvancedSettingsPanelLAF& style)
        : panelBinding (*this, style)
        , darkBinding (darkTheme, style)
        , tooltipsBinding (showTooltips, style)
    {
        addAndMakeVisible (showTooltips);
        addAndMakeVisible (darkTheme);
        addAndMakeVisible (close);
        // Triggers resized(), which places the three children.
        setSize (171, 95);
    }
    void resized() override
    {
        // The two switches overlap: this one covers y 17 to 42 and the other y 35 to 80. Tests
        // that hover one of them must pick a point outside the shared band.
        darkTheme.setBounds (41, 17, 100, 25);
        showTooltips.setBounds (41, 35, 130, 45);
        // Right-aligned 30 by 30 box, which shrinks with a panel smaller than that. At the default
        // width of 171 it starts at x 141.
        close.setBounds (getWidth() - juce::jmin (getWidth(), 30), 0, juce::jmin (getWidth(), 30),
                         juce::jmin (getHeight(), 30));
    }
    juce::ToggleButton showTooltips{"SHOW TOOLTIPS"}, darkTheme{"DARK THEME"};
    juce::TextButton close{"X"};

private:
    // Declared after the buttons so that the bindings are destroyed first, while the components
    // they refer to still exist.
    Gui::LookAndFeelBinding panelBinding, darkBinding, tooltipsBinding;
};

// Keeps one entry per drawn glyph, in paint order. Tests therefore use the size of the result as
// the number of characters drawn, as well as checking the colours.
std::vector<juce::Colour> glyphColours (const std::vector<DrawOp>& ops)
{
    std::vector<juce::Colour> colours;
    for (auto& op : ops)
        if (op.kind == DrawOp::Kind::glyph)
            colours.push_back (op.fill.colour);
    return colours;
}

// The check for an empty list matters: without it, a paint that drew no text would pass, since the
// loop would have nothing to compare.
void expectAllGlyphs (const std::vector<DrawOp>& ops, juce::uint32 argb)
{
    const auto colours = glyphColours (ops);
    EXPECT_FALSE (colours.empty());
    for (auto c : colours)
        EXPECT_EQ (c.getARGB(), argb) << QOR_ARGB (c.getARGB());
}

// Plain function that lets the catalogue row below switch the theme; it is the only row here that
// supplies one, the others pass nullptr.
void applyVoiceTheme (HarmonizerBypassButtonLAF& s, bool dark)
{
    s.setDarkUI (dark);
}

// Registry rows: every class, both settings forms.
const LafRegistration lowShelfRow{
    makeLafRow<ShelfButtonLAF> ("ShelfButtonLAF", LafKind::toggle, {0, 0, 32, 22}, LafTheme::none, nullptr)};
// The high shelf differs from the low one by a field set after construction, so the row's create
// function is replaced. The lambda is called on the spot, which lets the row be edited before it
// initialises the constant.
const LafRegistration highShelfRow{[]
                                   {
                                       auto row = makeLafRow<ShelfButtonLAF> ("ShelfButtonLAF", LafKind::toggle,
                                                                              {0, 0, 32, 22}, LafTheme::none, nullptr);
                                       // The return type is spelled out because the body returns a
                                       // pointer to the derived class, while the row deals in
                                       // LookAndFeel_V4 pointers.
                                       row.create = []() -> std::unique_ptr<juce::LookAndFeel_V4>
                                       {
                                           auto s = std::make_unique<ShelfButtonLAF>();
                                           s->lowShelf = false;
                                           return s;
                                       };
                                       return row;
                                   }()};
const LafRegistration peakRow{
    makeLafRow<PeakButtonLAF> ("PeakButtonLAF", LafKind::toggle, {0, 0, 32, 22}, LafTheme::none, nullptr)};
const LafRegistration voiceRow{makeLafRow<HarmonizerBypassButtonLAF> (
    "HarmonizerBypassButtonLAF", LafKind::toggle, {0, 0, 22, 31}, LafTheme::owner, applyVoiceTheme, 1)};
const LafRegistration settingsMainRow{
    []
    {
        // Although the kind is toggle, the area is that of the entire panel, 171 by 95, because
        // createControl below supplies a panel instead of a single switch.
        auto row = makeLafRow<AdvancedSettingsPanelLAF> ("AdvancedSettingsPanelLAF", LafKind::toggle, {0, 0, 171, 95},
                                                         LafTheme::none, nullptr);
        // The switches draw from their place in the panel.
        row.createControl = []
        {
            // Sets no style on itself or its children. One switch is on and the other is left off,
            // so a single picture covers both states.
            struct Panel : juce::Component
            {
                Panel()
                {
                    dark.setToggleState (true, juce::dontSendNotification);
                    addAndMakeVisible (tooltips);
                    addAndMakeVisible (dark);
                    addAndMakeVisible (close);
                }
                void resized() override
                {
                    // Same rectangles as in SettingsPanelSample. They must stay in step, because
                    // this form of the style derives its drawing from a switch's position.
                    dark.setBounds (41, 17, 100, 25);
                    tooltips.setBounds (41, 35, 130, 45);
                    close.setBounds (getWidth() - 30, 0, 30, 30);
                }
                juce::ToggleButton tooltips{"SHOW TOOLTIPS"}, dark{"DARK THEME"};
                juce::TextButton close{"Close"};
            };
            return std::unique_ptr<juce::Component> (std::make_unique<Panel>());
        };
        return row;
    }()};
const LafRegistration settingsModuleRow{[]
                                        {
                                            auto row = makeLafRow<AdvancedSettingsPanelLAF> (
                                                "AdvancedSettingsPanelLAF", LafKind::toggle, {0, 0, 140, 35},
                                                LafTheme::none, nullptr, AdvancedSettingsPanelLAF::Form::moduleEditor);
                                            // The cast is unchecked and relies on this row's
                                            // control being a ToggleButton, in contrast to the
                                            // main form's row, whose control is a panel.
                                            row.prepareControl = [] (juce::Component& c)
                                            { static_cast<juce::ToggleButton&> (c).setButtonText ("DARK THEME"); };
                                            return row;
                                        }()};
} // namespace

//==============================================================================
TEST (BandTypeShapes, ShelvesSplitAtTheKneeAndTheHighShelfMirrorsTheLow)
{
    using T = juce::Path::Iterator;
    // In the unit box, with y growing downwards, the first sub-path runs from the right to the
    // knee at (0.6, 0.5) and on to the upper left. The second starts again at the knee and takes
    // the lower branch, which is why the knee appears twice.
    expectSameElements (elementsOf (Gui::BandTypeShapes::shelf (true)), {{T::startNewSubPath, {0.9f, 0.5f}},
                                                                         {T::lineTo, {0.6f, 0.5f}},
                                                                         {T::lineTo, {0.4f, 0.2f}},
                                                                         {T::lineTo, {0.1f, 0.2f}},
                                                                         {T::startNewSubPath, {0.6f, 0.5f}},
                                                                         {T::lineTo, {0.4f, 0.8f}},
                                                                         {T::lineTo, {0.1f, 0.8f}}});

    // The transform maps x to 1 - x, so the knee at 0.6 moves to 0.4 and the right end at 0.9 to
    // 0.1. Since elements are compared in order, the high shelf must also be built in the same
    // sequence as the low one.
    auto mirrored = Gui::BandTypeShapes::shelf (true);
    mirrored.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (1.0f, 0.0f));
    expectSameElements (elementsOf (Gui::BandTypeShapes::shelf (false)), elementsOf (mirrored));
}

// The points are symmetric about x = 0.5: 0.08 pairs with 0.92, 0.30 with 0.70 and 0.34 with 0.66.
// The flanks meet the top at y 0.32 without starting a new sub-path.
TEST (BandTypeShapes, BellIsTwoQuadraticFlanksAroundACubicTop)
{
    using T = juce::Path::Iterator;
    expectSameElements (elementsOf (Gui::BandTypeShapes::bell()),
                        {{T::startNewSubPath, {0.08f, 0.74f}},
                         {T::quadraticTo, {0.30f, 0.58f, 0.34f, 0.32f}},
                         {T::cubicTo, {0.42f, 0.16f, 0.58f, 0.16f, 0.66f, 0.32f}},
                         {T::quadraticTo, {0.70f, 0.58f, 0.92f, 0.74f}}});

    // 30 by 20 is the box left in a 32 by 22 toggle after a one pixel margin on each side, so the
    // unit corners must land on (1, 1) and (31, 21).
    const auto t = Gui::BandTypeShapes::boxToButton (30.0f, 20.0f);
    EXPECT_EQ (juce::Point<float> (0.0f, 0.0f).transformedBy (t), juce::Point<float> (1.0f, 1.0f));
    EXPECT_EQ (juce::Point<float> (1.0f, 1.0f).transformedBy (t), juce::Point<float> (31.0f, 21.0f));
}

// One toggle in one state with the colours its paint should ask for. curveAlpha runs from 0 to
// 255, and the outline values are the ARGB colours at the two ends of the gradient.
struct BandToggleCase
{
    const char* name;
    bool peak, on;
    juce::uint8 curveAlpha;
    juce::uint32 outlineTop, outlineBottom;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo (const BandToggleCase& c, std::ostream* os)
{
    *os << c.name;
}

class BandTypeToggle : public ::testing::TestWithParam<BandToggleCase>
{
};

TEST_P (BandTypeToggle, TintCurveAndOutlineShowTheState)
{
    const auto& c = GetParam();
    ShelfButtonLAF shelf;
    PeakButtonLAF peak;
    // Both sides are cast to the base class because the conditional operator needs a common type.
    // Both styles live until the test ends, and only the chosen one is bound.
    juce::LookAndFeel& style = c.peak ? (juce::LookAndFeel&) peak : (juce::LookAndFeel&) shelf;
    const auto accent = juce::Colour (0xff885f67);
    auto button = toggle (c.on, 32, 22);
    // Declared after the button and the styles, so it is released before any of them.
    const Gui::LookAndFeelBinding binding (*button, style);
    const auto ops = recordPaint (*button);

    // Painted as tint (on only), curve, outline.
    ASSERT_EQ (ops.size(), c.on ? 3u : 2u);
    // Index of the curve: 0 when off, 1 when on, because the tint then comes first. The outline
    // follows the curve in both cases.
    size_t next = 0;
    if (c.on)
    {
        // An alpha of 26 out of 255 is about a tenth, so the tint is a faint wash over the box
        // inside the one pixel margin.
        EXPECT_EQ (ops[0].fill.colour, accent.withAlpha ((juce::uint8) 26));
        expectRect (ops[0].bounds, {1, 1, 30, 20});
        next = 1;
    }
    const auto& curve = ops[next];
    EXPECT_EQ (curve.fill.colour, accent.withAlpha (c.curveAlpha));
    EXPECT_TRUE (juce::Rectangle<float> (1, 1, 30, 20).contains (curve.bounds)) << curve.bounds.toString();

    const auto& outline = ops[next + 1];
    // Has to be fatal, since the next line dereferences the gradient, which is null for a plain
    // colour.
    ASSERT_TRUE (outline.fill.isGradient());
    const auto& g = *outline.fill.gradient;
    // The gradient runs straight down the middle of the toggle, from the box's top edge at y 1 to
    // its bottom edge at y 21. Turning a toggle on swaps the two end colours: grey on top when on,
    // white on top when off.
    EXPECT_EQ (g.point1, juce::Point<float> (16.0f, 1.0f));
    EXPECT_EQ (g.point2, juce::Point<float> (16.0f, 21.0f));
    EXPECT_EQ (g.getColourAtPosition (0.0).getARGB(), c.outlineTop);
    EXPECT_EQ (g.getColourAtPosition (1.0).getARGB(), c.outlineBottom);
    if (c.peak)
    {
        // The peak style also exposes its gradient as a field; after the paint it must agree with
        // the one that was drawn.
        EXPECT_EQ (peak.gradient.getColourAtPosition (0.0).getARGB(), c.outlineTop);
    }
}

// The last argument turns each case's name into the test's suffix, so the names must be unique and
// made of letters, digits or underscores. The Toggles prefix keeps these cases apart from the
// plain TESTs that share the BandTypeToggle name.
INSTANTIATE_TEST_SUITE_P (Toggles, BandTypeToggle,
                          ::testing::Values (BandToggleCase{"ShelfOn", false, true, 255, 0xffa1a1a1, 0xffffffff},
                                             BandToggleCase{"ShelfOff", false, false, 128, 0xffffffff, 0xffa1a1a1},
                                             BandToggleCase{"PeakOn", true, true, 255, 0xffa1a1a1, 0xffffffff},
                                             BandToggleCase{"PeakOff", true, false, 102, 0xffffffff, 0xffa1a1a1}),
                          [] (const ::testing::TestParamInfo<BandToggleCase>& param)
                          { return std::string (param.param.name); });

TEST (BandTypeToggle, HighShelfDrawsTheMirrorImageOfTheLowShelf)
{
    ShelfButtonLAF low, high;
    high.lowShelf = false;
    auto a = toggle (true, 32, 22), b = toggle (true, 32, 22);
    const Gui::LookAndFeelBinding bindA (*a, low), bindB (*b, high);
    auto lowImage = render (*a);
    const auto highImage = render (*b);
    // Without this, a picture that is its own mirror image, drawn by both styles alike, would pass
    // the comparison below.
    EXPECT_FALSE (samePixels (lowImage, highImage));
    // Mirrored about the box's vertical centre line (x = 16 in a 32 wide toggle); the
    // outline is symmetric, so the whole picture mirrors.
    juce::Image flipped (juce::Image::ARGB, 32, 22, true);
    {
        // The inner block ends the drawing before the pixels are read back.
        juce::Graphics g (flipped);
        // Maps x to 32 - x, so column 0 lands on column 31.
        g.drawImageTransformed (lowImage, juce::AffineTransform::scale (-1.0f, 1.0f).translated (32.0f, 0.0f));
    }
    // Counts the pixels, out of 704, that differ by more than the allowance of 8 given to near().
    int differing = 0;
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 32; ++x)
            differing += near (argbAt (flipped, x, y), argbAt (highImage, x, y), 8) ? 0 : 1;
    EXPECT_LE (differing, 4); // antialiasing of a stroke is not exactly symmetric
}

//==============================================================================
namespace
{
/** The thumb is the only part of the switch filled with a gradient. */
juce::Rectangle<float> thumbOf (const std::vector<DrawOp>& ops)
{
    // The gradient fills are gathered and merged, so the result still spans the thumb if it takes
    // more than one of them.
    std::vector<DrawOp> gradients;
    for (auto& op : ops)
        if (op.kind == DrawOp::Kind::fill && op.fill.isGradient())
            gradients.push_back (op);
    return unionOf (gradients);
}

// A shadow is recognised by the size of the image drawn, not by its place. The two sizes must stay
// in step with the style's images, since a test for no shadow would also pass if the image had
// some other size.
bool drawsShadow (const std::vector<DrawOp>& ops)
{
    return ! imagesOfSize (ops, 38, 36).empty() || ! imagesOfSize (ops, 37, 35).empty();
}

/** Fills lying in the icon area above the switch strip. */
int iconFills (const std::vector<DrawOp>& ops, float stripTop)
{
    // A fill counts only if it ends at or above the strip's top, so one that reaches into the
    // strip is left out. For a 31 high switch the callers pass 19, which leaves 12 pixels for the
    // strip.
    int n = 0;
    for (auto& op : ops)
        if (op.kind == DrawOp::Kind::fill && op.bounds.getBottom() <= stripTop)
            ++n;
    return n;
}
} // namespace

// Runs the four combinations of theme and state. On a 22 wide switch the thumb's centre is 5
// pixels either side of the middle: x 6 when on and 16 when off. Its vertical centre is the
// strip's top at 19 plus half the strip's 12, so 25.
TEST (VoiceSwitch, ThumbSitsLeftWhenOnAndRightWhenOffWithoutShadowOnNarrowSwitches)
{
    for (auto dark : {false, true})
        for (auto on : {true, false})
        {
            // Names the combination in failure messages, since the four share the same checks.
            SCOPED_TRACE (juce::String (dark ? "dark " : "light ") + (on ? "on" : "off"));
            HarmonizerBypassButtonLAF style (1);
            style.setDarkUI (dark);
            auto button = toggle (on, 22, 31);
            const Gui::LookAndFeelBinding binding (*button, style);
            const auto ops = recordPaint (*button);
            const auto thumb = thumbOf (ops);
            EXPECT_NEAR (thumb.getCentreX(), on ? 6.0f : 16.0f, 0.5f) << thumb.toString();
            EXPECT_NEAR (thumb.getCentreY(), 19.0f + 6.0f, 0.5f);
            EXPECT_FALSE (drawsShadow (ops));
            EXPECT_GT (iconFills (ops, 19.0f), 0);
        }
}

// On a 60 wide switch the 37 by 35 image is scaled into a 16 by 12 box that starts at y 25, the
// middle of the strip. When off, the box spans x 52 to 68 and so runs past the button's right edge
// at 60.
TEST (VoiceSwitch, WideSwitchesDrawTheShadowRightOfTheThumb)
{
    for (auto on : {true, false})
    {
        HarmonizerBypassButtonLAF style (2);
        auto button = toggle (on, 60, 31);
        const Gui::LookAndFeelBinding binding (*button, style);
        const auto shadows = imagesOfSize (recordPaint (*button), 37, 35);
        ASSERT_EQ (shadows.size(), 1u);
        expectRect (shadows[0].bounds, {on ? 33.0f : 52.0f, 25.0f, 16.0f, 12.0f});
    }
}

TEST (VoiceSwitch, OtherVoicesAndLowButtonsDrawTheSwitchAlone)
{
    {
        // Voice 3 must draw nothing above the strip, and the second check makes sure that this is
        // not because the paint drew nothing.
        HarmonizerBypassButtonLAF style (3);
        auto button = toggle (true, 22, 31);
        const Gui::LookAndFeelBinding binding (*button, style);
        const auto ops = recordPaint (*button);
        EXPECT_EQ (iconFills (ops, 19.0f), 0);
        EXPECT_FALSE (ops.empty());
    }
    {
        // 10 high: the strip is the whole button and the icon area has no height.
        HarmonizerBypassButtonLAF style (1);
        auto button = toggle (false, 22, 10);
        const Gui::LookAndFeelBinding binding (*button, style);
        const auto ops = recordPaint (*button);
        ASSERT_FALSE (ops.empty());
        // The thumb box overhangs the bottom by a pixel, where the button clips it.
        EXPECT_TRUE (juce::Rectangle<float> (0, 0, 22, 11).expanded (0.5f).contains (unionOf (ops)))
            << unionOf (ops).toString();
        // The icon area must stop at zero: taking the usual 12 pixel strip from a height of 10
        // would give -2.
        EXPECT_EQ (HarmonizerBypassButtonLAF::layout (22, 10, false, true).icon.getHeight(), 0.0f);
    }
}

TEST (VoiceSwitch, IconsFollowTheThemeAndRepeatedWritesChangeNothing)
{
    // Paints a fresh toggle with the given style and returns the distinct solid colours above the
    // strip. Gradients and fully transparent fills are skipped. A set with one entry thus means
    // that the visible solid icon fills share one colour.
    const auto iconColours = [] (HarmonizerBypassButtonLAF& style)
    {
        auto button = toggle (true, 22, 31);
        const Gui::LookAndFeelBinding binding (*button, style);
        std::set<juce::uint32> colours;
        for (auto& op : recordPaint (*button))
            if (op.kind == DrawOp::Kind::fill && op.bounds.getBottom() <= 19.0f && op.fill.isColour() &&
                ! op.fill.colour.isTransparent())
                colours.insert (op.fill.colour.getARGB());
        return colours;
    };
    struct Case
    {
        // Values passed to setDarkUI in turn before the paint. An empty list checks the state the
        // style is constructed in, which is the light one.
        std::vector<bool> writes;
        juce::uint32 colour;
    };
    // The last write decides the colour: after true, false, true it is the dark theme's
    // 0xff929aa5, the same as after a single true. The repeated values check that writing the
    // current theme again leaves the colour alone.
    for (const auto& c :
         {Case{{}, 0xff555d6a}, Case{{true}, 0xff929aa5}, Case{{true, true}, 0xff929aa5},
          Case{{true, false}, 0xff555d6a}, Case{{false, false}, 0xff555d6a}, Case{{true, false, true}, 0xff929aa5}})
        for (auto voice : {1, 2})
        {
            HarmonizerBypassButtonLAF style (voice);
            for (auto dark : c.writes)
                style.setDarkUI (dark);
            EXPECT_EQ (iconColours (style), std::set<juce::uint32> ({c.colour}))
                << "voice " << voice << " after " << c.writes.size() << " writes";
            // The field must agree with the painted colour. empty() is tested before back(), which
            // may not be called on an empty vector.
            EXPECT_EQ (style.iconColour.getARGB(), c.writes.empty() || ! c.writes.back() ? 0xff555d6au : 0xff929aa5u);
        }
}

//==============================================================================
TEST (SettingsPanelStyle, MainSwitchesFollowTheirPlaceInThePanel)
{
    // A switch's position in its parent affects where its box lands inside it. Both sit at x 41,
    // but the one at y 17 has its dot at local y 12 and the one at y 35 at local y 30.
    AdvancedSettingsPanelLAF style;
    SettingsPanelSample panel (style);
    for (auto* t : {&panel.darkTheme, &panel.showTooltips})
    {
        // The pixel row through the dot's middle. A dot is 9 high and starts 4 above it, so row 12
        // belongs to a dot that covers y 8 to 17.
        const auto dotY = t == &panel.darkTheme ? 12 : 30;
        t->setToggleState (true, juce::dontSendNotification);
        EXPECT_EQ (argbAt (render (*t), 16, dotY), 0xffd35500u) << t->getButtonText();

        t->setToggleState (false, juce::dontSendNotification);
        const auto ops = recordPaint (*t);
        // Guards the access to ops[1], which is the dot in the off state.
        ASSERT_GE (ops.size(), 2u);
        EXPECT_TRUE (ops[1].fill.isGradient());
        expectRect (ops[1].bounds, {5.0f, (float) dotY - 4.0f, 9.0f, 9.0f}, 0.05f);
    }

    // Moved to x 51: the box moves with it, the on-dot keeps its x of 12.
    panel.darkTheme.setTopLeftPosition (51, 17);
    panel.darkTheme.setToggleState (true, juce::dontSendNotification);
    // Takes the position in the parent, so it has to be asked after the move. The off-dot goes
    // from x 5 to 15, following the 10 pixel shift, whereas column 16 still hits the on-dot, which
    // spans x 12 to 21.
    const auto layout = style.switchLayout (panel.darkTheme.getPosition());
    expectRect (layout.outline, {12, 5, 24, 15});
    expectRect (layout.onDot, {12, 8, 9, 9});
    expectRect (layout.offDot, {15, 8, 9, 9});
    EXPECT_EQ (argbAt (render (panel.darkTheme), 16, 12), 0xffd35500u);
}

// Counterpart to the main form: here the parent position must have no influence. The last place,
// (41, 17), is where the main panel keeps its dark theme switch, so a mix-up of the two forms
// would show there.
TEST (SettingsPanelStyle, ModuleSwitchDrawsTheSameWhereverItSitsWithTheModulesAccent)
{
    for (auto accent : {Gui::Palette::dynamicsAccent(), Gui::Palette::eqAccent(), Gui::Palette::distortionAccent(),
                        Gui::Palette::timeAccent(), Gui::Palette::fxAccent()})
    {
        AdvancedSettingsPanelLAF style (AdvancedSettingsPanelLAF::Form::moduleEditor);
        // The distortion accent is deliberately not assigned, which makes that round a check of
        // the style's default accent.
        if (accent != Gui::Palette::distortionAccent())
            style.accentColour = accent;
        juce::Component editor;
        editor.setSize (400, 300);
        auto t = toggle (true, 140, 35, "DARK THEME");
        editor.addAndMakeVisible (*t);
        const Gui::LookAndFeelBinding binding (*t, style);
        for (auto place : {juce::Point<int> (0, 0), juce::Point<int> (250, 37), juce::Point<int> (41, 17)})
        {
            t->setTopLeftPosition (place);
            t->setToggleState (true, juce::dontSendNotification);
            // The on-dot is sampled at one fixed pixel for all three places; the off-dot below
            // must likewise keep its bounds of (3, 13, 9, 9).
            EXPECT_EQ (argbAt (render (*t), 16, 17), accent.getARGB()) << place.toString();
            t->setToggleState (false, juce::dontSendNotification);
            const auto ops = recordPaint (*t);
            ASSERT_GE (ops.size(), 2u);
            expectRect (ops[1].bounds, {3, 13, 9, 9}, 0.05f);
        }
    }
}

// The button's text has several letters, yet the paint may hold a single glyph, which shows that
// the style draws its own mark and ignores the text.
TEST (SettingsPanelStyle, TextButtonsShowAnXWithoutBackground)
{
    AdvancedSettingsPanelLAF style;
    juce::TextButton close ("Close panel");
    close.setSize (30, 30);
    const Gui::LookAndFeelBinding binding (close, style);
    const auto ops = recordPaint (close);
    ASSERT_EQ (ops.size(), 1u); // one glyph, no fill
    EXPECT_EQ (ops[0].kind, DrawOp::Kind::glyph);
    expectAllGlyphs (ops, AdvancedSettingsPanelLAF::dimArgb);

    // Forces the hover state directly, so this needs no window or pointer.
    close.setState (juce::Button::buttonOver);
    expectAllGlyphs (recordPaint (close), AdvancedSettingsPanelLAF::brightArgb);
}

// Up to six significant digits are kept, without trailing zeros: 250.0 gives 250, and 1234567
// turns into 1.23457e+06. Negative values pass through unclamped.
TEST (SettingsPanelStyle, SliderCaptionIsTheValueInMilliseconds)
{
    for (auto [value, text] : {std::pair{250.0, "250ms"}, std::pair{12.5, "12.5ms"}, std::pair{0.1, "0.1ms"},
                               std::pair{-3.0, "-3ms"}, std::pair{1234567.0, "1.23457e+06ms"}})
        EXPECT_EQ (AdvancedSettingsPanelLAF::millisecondsCaption (value), juce::String (text));
}

// The same slider is painted enabled and then disabled. With no pointer over it the caption is its
// name, so the paint holds three shapes and one glyph for each of the four letters.
TEST (SettingsPanelStyle, DisabledSliderDimsLineThumbAndCaptionButNotTheOutline)
{
    AdvancedSettingsPanelLAF style;
    juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    slider.setName ("Hold");
    slider.setRange (0.0, 500.0);
    slider.setValue (250.0, juce::dontSendNotification);
    slider.setSize (200, 40);
    const Gui::LookAndFeelBinding binding (slider, style);
    for (auto enabled : {true, false})
    {
        slider.setEnabled (enabled);
        const auto ops = recordPaint (slider);
        const auto colour = enabled ? AdvancedSettingsPanelLAF::brightArgb : AdvancedSettingsPanelLAF::dimArgb;
        ASSERT_EQ (ops.size(), 3u + 4u); // outline, line, thumb, "Hold"
        // The outline is compared with the bright colour in both rounds, whereas the line, thumb
        // and caption follow the enabled state.
        EXPECT_EQ (ops[0].fill.colour.getARGB(), AdvancedSettingsPanelLAF::brightArgb);
        EXPECT_EQ (ops[1].fill.colour.getARGB(), colour);
        EXPECT_EQ (ops[2].fill.colour.getARGB(), colour);
        expectAllGlyphs (ops, colour);
    }
}

//==============================================================================
// Through a real window: hover and clicks as a user makes them.
TEST (SettingsPanelStyle, HoveringASwitchBrightensItsLabelAndTheSliderShowsItsValue)
{
    if (! hasDisplay())
        GTEST_SKIP() << "no display";
    AdvancedSettingsPanelLAF style;
    SettingsPanelSample panel (style);
    // Makes the panel taller to hold the slider at y 95 to 135. The width stays at 171, so the
    // switches and the close button keep their places.
    panel.setSize (171, 140);
    juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    slider.setName ("Hold");
    slider.setRange (0.0, 500.0);
    slider.setValue (250.0, juce::dontSendNotification);
    panel.addAndMakeVisible (slider);
    slider.setBounds (0, 95, 171, 40);
    const Gui::LookAndFeelBinding sliderBinding (slider, style);

    OnDesktop desktop (panel);
    // Moves the pointer off first, so the dim colours and the name caption are checked from a
    // known state without hover.
    desktop.leave();
    expectAllGlyphs (recordPaint (panel.darkTheme), AdvancedSettingsPanelLAF::dimArgb);
    EXPECT_EQ (glyphColours (recordPaint (slider)).size(), 4u); // "Hold"

    // Inside the dark theme switch, which covers x 41 to 141 and y 17 to 42, and above y 35, where
    // the tooltips switch begins. That is why the other label must stay dim.
    desktop.move ({60.0f, 29.0f});
    EXPECT_TRUE (panel.darkTheme.isOver());
    expectAllGlyphs (recordPaint (panel.darkTheme), AdvancedSettingsPanelLAF::brightArgb);
    expectAllGlyphs (recordPaint (panel.showTooltips), AdvancedSettingsPanelLAF::dimArgb);

    // The middle of the slider. Hovering replaces the name with the value, so the glyph count goes
    // from four to five, and leaving brings the name back.
    desktop.move ({85.0f, 115.0f});
    EXPECT_EQ (glyphColours (recordPaint (slider)).size(), 5u); // "250ms"
    desktop.leave();
    EXPECT_EQ (glyphColours (recordPaint (slider)).size(), 4u);
}

// Needs both a display and the environment variable, and is skipped if either is absent.
TEST (BandTypeToggle, ClicksChangeTheDrawingAtTheNextPaint)
{
    // Moves the display's real pointer: runs alone (ctest gui_pointer_live sets QOR_SERIAL_DISPLAY).
    if (! hasDisplay() || std::getenv ("QOR_SERIAL_DISPLAY") == nullptr)
        GTEST_SKIP() << "runs serially on a display (QOR_SERIAL_DISPLAY=1)";
    ShelfButtonLAF shelf;
    PeakButtonLAF peak;
    HarmonizerBypassButtonLAF voice (1);
    voice.setDarkUI (true);
    juce::Component page;
    page.setSize (200, 60);
    juce::ToggleButton shelfToggle, peakToggle, voiceToggle;
    page.addAndMakeVisible (shelfToggle);
    page.addAndMakeVisible (peakToggle);
    page.addAndMakeVisible (voiceToggle);
    shelfToggle.setBounds (10, 10, 32, 22);
    peakToggle.setBounds (60, 10, 32, 22);
    voiceToggle.setBounds (110, 10, 22, 31);
    // Declared last, so the styles are detached before the toggles, the page and the styles
    // themselves are destroyed.
    const Gui::LookAndFeelBinding b1 (shelfToggle, shelf), b2 (peakToggle, peak), b3 (voiceToggle, voice);

    OnDesktop desktop (page);
    for (auto* t : {&shelfToggle, &peakToggle, &voiceToggle})
    {
        const auto before = render (*t);
        const auto wasOn = t->getToggleState();
        // The toggles are direct children of the page shown on the desktop, so their bounds are
        // already in the coordinates that click() is given here.
        desktop.click (t->getBounds().getCentre().toFloat());
        EXPECT_NE (t->getToggleState(), wasOn);
        // The pointer leaves before the second picture is taken, so a hover effect cannot account
        // for the difference and only the new toggle state can.
        desktop.leave();
        EXPECT_FALSE (samePixels (before, render (*t)));
    }
}
