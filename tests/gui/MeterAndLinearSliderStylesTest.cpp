// The meter faders' handle, the three-position selectors, the horizontal slider and the
// vertical EQ slider: geometry read from what a real juce::Slider asks its style to draw,
// and the few pixels that show the themes' colours.
#include "GuiTestSupport.h"
#include "LafCatalogue.h"
#include "RecordingGraphics.h"

#include "gui/laf/EQSliderLAF.h"
#include "gui/laf/FigmaTimeConstantSliderLAF.h"
#include "gui/laf/HorizontalFigmaSliderLAF.h"
#include "gui/laf/LinearSliderMeterLAF.h"
#include "gui/laf/LookAndFeelBinding.h"

#include <cmath>
#include <limits>
#include <optional>

using namespace GuiTests;

namespace
{
// A hundredth of a pixel: the expected rectangles below are written to two decimals at most, so a
// coordinate such as 49.76 still matches the unrounded 49.7647 the style computes.
constexpr float tolerance = 0.01f;

// Compares the four values with EXPECT, not ASSERT, so one wrong edge doesn't hide the others.
// Each failure prints the whole actual rectangle.
void expectRect (juce::Rectangle<float> actual, juce::Rectangle<float> expected, float tol = tolerance)
{
    EXPECT_NEAR (actual.getX(), expected.getX(), tol) << actual.toString();
    EXPECT_NEAR (actual.getY(), expected.getY(), tol) << actual.toString();
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), tol) << actual.toString();
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), tol) << actual.toString();
}

/** A meter's fader: vertical, no text box, a parent at the meter's place of it (x 0). */
struct MeterFader
{
    MeterFader (int width, int height, double value)
    {
        // The extra 40 pixels leave room for the fader, which starts at y 15: 15 above it and 25
        // below.
        meter.setSize (width, height + 40);
        meter.addAndMakeVisible (fader);
        fader.setBounds (0, 15, width, height);
        fader.setRange (0.0, 1.0);
        // The range has no interval, so values such as 0.6 or 54 / 102 are kept as given instead
        // of being snapped to a step. The range has to be set first, because setValue limits the
        // value to it.
        fader.setValue (value, juce::dontSendNotification);
    }
    juce::Component meter;
    juce::Slider fader{juce::Slider::LinearVertical, juce::Slider::NoTextBox};
    // Filled by the test once it has picked a style. Declared last so that it is destroyed first,
    // while the fader is still alive; the style must outlive this struct for the same reason.
    std::optional<Gui::LookAndFeelBinding> binding;
};

// Builds a selector's slider, whose values 0, 1 and 2 stand for the three segments. With the
// default interval JUCE snaps the value to one of them; pass 0.0 to hold a value between two
// steps. It is returned by pointer because a juce::Slider can't be copied or moved.
std::unique_ptr<juce::Slider> selectorSlider (int width, int height, double value, double interval = 1.0)
{
    auto s = std::make_unique<juce::Slider> (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    s->setRange (0.0, 2.0, interval);
    s->setValue (value, juce::dontSendNotification);
    s->setSize (width, height);
    return s;
}

// Every class registers with the catalogue of all styles.
juce::Rectangle<int> sized (int w, int h)
{
    return {0, 0, w, h};
}

// Returns a factory rather than a slider, so that every call hands out a fresh control owned by
// the caller. The arguments are captured by value, since the factory is called long after this
// function has returned. The slider gets no size here.
std::function<std::unique_ptr<juce::Component>()> sliderOf (juce::Slider::SliderStyle style, double min, double max,
                                                            double interval, double value)
{
    return [=]
    {
        auto s = std::make_unique<juce::Slider> (style, juce::Slider::NoTextBox);
        s->setRange (min, max, interval);
        s->setValue (value, juce::dontSendNotification);
        return std::unique_ptr<juce::Component> (std::move (s));
    };
}

// Takes the row by value, replaces its control factory and returns it, which lets a const
// registration be written as one expression.
LafRow withControl (LafRow row, std::function<std::unique_ptr<juce::Component>()> control)
{
    row.createControl = std::move (control);
    return row;
}

// The namespace-scope registrations are built during static initialisation, so their lambdas
// capture nothing and depend on no other object of this file. The size, 54 x 244, is that of the
// dual meter's geometry cases below.
const LafRegistration dualMeterRow{
    makeLafRow<LinearSliderMeterLAF> ("LinearSliderMeterLAF", LafKind::linear, sized (54, 244), LafTheme::owner,
                                      [] (LinearSliderMeterLAF& s, bool dark) { s.setDarkUI (dark); })};
const LafRegistration compressorMeterRow{makeLafRow<CompressorLinearSliderMeterLAF> (
    "CompressorLinearSliderMeterLAF", LafKind::linear, sized (50, 126), LafTheme::owner,
    [] (CompressorLinearSliderMeterLAF& s, bool dark) { s.setDarkUI (dark); })};
// Value 1 is an exact step, so the middle segment is selected and the row shows a thumb and its
// shadow. A value between steps would leave the bare strip.
const LafRegistration timeConstantRow{withControl (
    makeLafRow<FigmaTimeConstantSliderLAF> ("FigmaTimeConstantSliderLAF", LafKind::linear, sized (95, 24),
                                            LafTheme::owner,
                                            [] (FigmaTimeConstantSliderLAF& s, bool dark) { s.setDarkUI (dark); }),
    sliderOf (juce::Slider::LinearHorizontal, 0.0, 2.0, 1.0, 1.0))};
const LafRegistration scaleRow{withControl (
    makeLafRow<FigmaScaleSliderLAF> ("FigmaScaleSliderLAF", LafKind::linear, sized (149, 24), LafTheme::owner,
                                     [] (FigmaScaleSliderLAF& s, bool dark) { s.setDarkUI (dark); }),
    sliderOf (juce::Slider::LinearHorizontal, 0.0, 2.0, 1.0, 2.0))};
const LafRegistration horizontalRow{withControl (
    makeLafRow<HorizontalFigmaSliderLAF> ("HorizontalFigmaSliderLAF", LafKind::linear, sized (180, 36), LafTheme::owner,
                                          [] (HorizontalFigmaSliderLAF& s, bool dark) { s.setDarkUI (dark); }),
    sliderOf (juce::Slider::LinearHorizontal, 20.0, 300.0, 0.0, 120.0))};
// The trailing false is the style's meter mode: this row shows the slider's value, the next one a
// level.
const LafRegistration eqValueRow{withControl (makeLafRow<EQSliderLAF> (
                                                  "EQSliderLAF", LafKind::linear, sized (40, 150), LafTheme::owner,
                                                  [] (EQSliderLAF& s, bool dark) { s.setDarkUI (dark); }, false),
                                              sliderOf (juce::Slider::LinearVertical, -12.0, 12.0, 0.0, 3.0))};
// An immediately called lambda, because this row needs a second change after withControl: its
// style factory is replaced too.
const LafRegistration eqMeterRow{
    []
    {
        auto row = withControl (makeLafRow<EQSliderLAF> (
                                    "EQSliderLAF", LafKind::linear, sized (40, 150), LafTheme::owner,
                                    [] (EQSliderLAF& s, bool dark) { s.setDarkUI (dark); }, true),
                                sliderOf (juce::Slider::LinearVertical, -60.0, 0.0, 0.0, -20.0));
        // A meter-mode style draws its line from levelDb, not from the slider's value. -12 lies
        // between the meter's limits of -60 and 0, so the row has a level line to show.
        row.create = []() -> std::unique_ptr<juce::LookAndFeel_V4>
        {
            auto s = std::make_unique<EQSliderLAF> (true);
            s->levelDb = -12.0f;
            return s;
        };
        return row;
    }()};
} // namespace

//==============================================================================
struct FaderCase
{
    const char* name;
    bool compressor;
    int width, height;
    double value;
    bool dark;
    juce::Rectangle<float> shadow, grip; // as drawn: the pictures after fitting
    // The two themes use pictures of different sizes, 84 x 56 for dark and 68 x 47 for light. The
    // size is how the test recognises the picture among the recorded operations, so it also proves
    // which theme was used.
    int shadowW, shadowH;                // the shadow picture of the theme
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FaderCase. Without it a failing case would be printed as raw bytes.
void PrintTo (const FaderCase& c, std::ostream* os)
{
    *os << c.name;
}

class MeterFaderGeometry : public ::testing::TestWithParam<FaderCase>
{
};

// Paints a real slider into a recorder, so JUCE itself works out the slider position and passes it
// to the style. The pictures are then picked out by their pixel size and compared with the case's
// rectangles.
TEST_P (MeterFaderGeometry, HandleSitsOnTheSliderPosition)
{
    const auto& c = GetParam();
    LinearSliderMeterLAF dual;
    CompressorLinearSliderMeterLAF compressor;
    dual.setDarkUI (c.dark);
    compressor.setDarkUI (c.dark);
    // The casts give both branches of the conditional one type, the shared base. Both styles are
    // declared before the fader, so whichever is bound is still alive when the binding is
    // destroyed.
    juce::LookAndFeel& style = c.compressor ? (juce::LookAndFeel&) compressor : (juce::LookAndFeel&) dual;

    MeterFader m (c.width, c.height, c.value);
    m.binding.emplace (m.fader, style);
    const auto ops = recordPaint (m.fader);

    const auto shadows = imagesOfSize (ops, c.shadowW, c.shadowH);
    // ASSERT rather than EXPECT, because the next line indexes the vector and must not run on an
    // empty one.
    ASSERT_EQ (shadows.size(), 1u);
    expectRect (shadows[0].bounds, c.shadow);

    const auto grips = imagesOfSize (ops, 168, 56);
    ASSERT_EQ (grips.size(), 1u);
    expectRect (grips[0].bounds, c.grip);

    // Shadow first, grip over it, and nothing else: the meter paints the rest.
    ASSERT_EQ (ops.size(), 2u);
    // Checks the order: the second operation is the 168 wide grip, so the shadow was painted
    // before it and can't cover it.
    EXPECT_EQ (ops[1].image.getWidth(), 168);
}

// JUCE's vertical position runs downwards from 12: dual 12 + (1 - 0.6) * 220 = 100, compressor 12
// + (1 - 54 / 102) * 102 = 60. Shadows are fitted to a width with their proportions kept: 84 x 56
// at 72 wide is 48 high, 68 x 47 at 72 wide is 49.76 high. Both dual shadows are centred at y
// 118.8, so their tops differ: 118.8 - 24 = 94.8 and 118.8 - 24.88 = 93.92.
INSTANTIATE_TEST_SUITE_P (
    Meters, MeterFaderGeometry,
    ::testing::Values (
        // 54 x 244 at 0.6: JUCE asks for height 220 at sliderPos 100.
        FaderCase{
            "DualDark", false, 54, 244, 0.6, true, {-9.0f, 94.8f, 72.0f, 48.0f}, {3.0f, 92.2f, 48.0f, 16.0f}, 84, 56},
        FaderCase{"DualLight",
                  false,
                  54,
                  244,
                  0.6,
                  false,
                  {-9.0f, 93.92f, 72.0f, 49.76f},
                  {3.0f, 92.2f, 48.0f, 16.0f},
                  68,
                  47},
        // 50 x 126 (a 50 x 164 compressor meter): height 102; sliderPos 60 at 54 / 102.
        FaderCase{"CompressorDark",
                  true,
                  50,
                  126,
                  54.0 / 102.0,
                  true,
                  {-8.0f, 56.98f, 66.0f, 44.0f},
                  {4.0f, 53.86f, 42.0f, 14.0f},
                  84,
                  56}),
    [] (const ::testing::TestParamInfo<FaderCase>& param) { return std::string (param.param.name); });

// Pins the width at which the grip disappears. In the geometry cases the grip is 8 narrower than
// the compressor fader (50 to 42) and 6 narrower than the dual one (54 to 48). Widths 8 and 6
// therefore leave nothing to draw, while 9 and 7 leave a grip one pixel wide.
TEST (MeterFaderStyles, NarrowFadersDrawTheShadowButNoGrip)
{
    struct Case
    {
        bool compressor;
        int width;
        bool grip;
    };
    for (auto c : {Case{true, 8, false}, Case{true, 9, true}, Case{false, 6, false}, Case{false, 7, true}})
    {
        SCOPED_TRACE ((c.compressor ? "compressor " : "dual ") + std::to_string (c.width));
        LinearSliderMeterLAF dual;
        CompressorLinearSliderMeterLAF compressor;
        juce::LookAndFeel& style = c.compressor ? (juce::LookAndFeel&) compressor : (juce::LookAndFeel&) dual;
        MeterFader m (c.width, 200, 0.5);
        m.binding.emplace (m.fader, style);
        const auto ops = recordPaint (m.fader);
        // The theme is never set in this test, so the 84 x 56 picture also relies on both styles
        // starting out dark.
        EXPECT_EQ (imagesOfSize (ops, 84, 56).size(), 1u);
        EXPECT_EQ (imagesOfSize (ops, 168, 56).size(), c.grip ? 1u : 0u);
    }
}

TEST (MeterFaderStyles, GripBarTakesTheThemeColourUnderTheSliderPosition)
{
    LinearSliderMeterLAF style;
    MeterFader m (54, 244, 0.6);
    m.binding.emplace (m.fader, style);
    for (auto [dark, bar] : {std::pair{true, 0xff35393du}, std::pair{false, 0xff555d6au}})
    {
        style.setDarkUI (dark);
        EXPECT_TRUE (near (argbAt (render (m.fader), 27, 100), bar)) << QOR_ARGB (argbAt (render (m.fader), 27, 100));
    }
}

//==============================================================================
TEST (SegmentedSelectors, StripIsCutIntoThreeSegmentsAndOnlyExactStepsSelect)
{
    // The strip is 95 - 2 = 93 wide, which gives three segments of 31 starting at 1, 32 and 63.
    // The thumb is the selected segment less one pixel on each side: 31 x 20 becomes 29 x 18.
    const auto g = Gui::SegmentedSelector::geometry (FigmaTimeConstantSliderLAF::look, 95, 24, 1.0);
    expectRect (g.strip, {1, 1, 93, 20});
    expectRect (g.segments[0], {1, 1, 31, 20});
    expectRect (g.segments[1], {32, 1, 31, 20});
    expectRect (g.segments[2], {63, 1, 31, 20});
    EXPECT_EQ (g.selected, 1);
    expectRect (g.thumb, {33, 2, 29, 18});
    // W 93: the shadow is centred under the selected segment.
    EXPECT_NEAR (g.shadow.getCentreX(), g.segments[1].getCentreX(), tolerance);

    // A selection of -1 means no segment. Values are not rounded, so even 2.0001 selects nothing,
    // and neither do values outside 0 to 2 or NaN, which equals no step.
    for (auto v : {-1.0, 0.5, 1.5, 2.0001, 3.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ (Gui::SegmentedSelector::geometry (FigmaTimeConstantSliderLAF::look, 95, 24, v).selected, -1) << v;
    for (auto v : {0.0, 1.0, 2.0})
        EXPECT_EQ (Gui::SegmentedSelector::geometry (FigmaScaleSliderLAF::look, 149, 24, v).selected, (int) v);
}

TEST (SegmentedSelectors, LowSelectorsFillTheReducedHeightAndKeepTheShadowSize)
{
    // 22 high: s = H = 20, so the shadow destination is 18 (time constant) or 34 (scale)
    // high, starting 16 or 26 pixels above the bottom edge of the strip.
    const auto t = Gui::SegmentedSelector::geometry (FigmaTimeConstantSliderLAF::look, 95, 22, 0.0);
    // The scale selector differs from the time constant one in its look and width; the strip rules
    // are shared.
    const auto s = Gui::SegmentedSelector::geometry (FigmaScaleSliderLAF::look, 149, 22, 0.0);
    EXPECT_FLOAT_EQ (t.strip.getHeight(), 20.0f);
    EXPECT_FLOAT_EQ (t.shadow.getHeight(), 18.0f);
    EXPECT_FLOAT_EQ (s.shadow.getHeight(), 34.0f);
    EXPECT_FLOAT_EQ (t.strip.getBottom() - t.shadow.getY(), 16.0f);
    EXPECT_FLOAT_EQ (s.strip.getBottom() - s.shadow.getY(), 26.0f);
    // The first segment is used on purpose. When the middle one is selected, its centre is also
    // the strip's centre, so a shadow wrongly centred on the strip would go unnoticed there.
    EXPECT_NEAR (s.shadow.getCentreX(), s.segments[0].getCentreX(), tolerance); // W 147
}

// Both pixels are at y 11, the middle of a strip that runs from 1 to 21. With the value at 1, x 3
// lies in the unselected first segment and shows the strip, while x 34 is just inside the thumb,
// which starts at 33.
TEST (SegmentedSelectors, StripAndThumbTakeTheThemeColours)
{
    FigmaTimeConstantSliderLAF style;
    auto sliderOwner = selectorSlider (95, 24, 1.0);
    auto& slider = *sliderOwner;
    // Declared after the style and the slider, so it is destroyed before either of them.
    const Gui::LookAndFeelBinding binding (slider, style);
    struct Case
    {
        bool dark;
        juce::uint32 strip, thumb;
    };
    for (auto c : {Case{false, 0xffbfc8d4, 0xffe5ebf4}, Case{true, 0xff14161a, 0xff949eac}})
    {
        style.setDarkUI (c.dark);
        const auto image = render (slider);
        EXPECT_TRUE (near (argbAt (image, 3, 11), c.strip)) << QOR_ARGB (argbAt (image, 3, 11));
        EXPECT_TRUE (near (argbAt (image, 34, 11), c.thumb)) << QOR_ARGB (argbAt (image, 34, 11));
    }
}

// Tells the two layers of text apart by glyph colour. All three labels are drawn in the label
// colour, then the selected one once more on top, so "Minor" is counted in both totals.
TEST (SegmentedSelectors, SelectedLabelIsDrawnAgainOverTheThumbInTheSelectedColour)
{
    FigmaScaleSliderLAF style;
    auto sliderOwner = selectorSlider (149, 24, 1.0);
    auto& slider = *sliderOwner;
    const Gui::LookAndFeelBinding binding (slider, style);
    const auto segment = Gui::SegmentedSelector::geometry (FigmaScaleSliderLAF::look, 149, 24, 1.0).segments[1];
    for (auto dark : {false, true})
    {
        style.setDarkUI (dark);
        // In the dark theme the selected text takes the track's colour; in the light theme it has
        // a colour of its own. It is read after setDarkUI, because the style's colour fields
        // follow the theme.
        const auto selectedColour = dark ? style.trackColour : style.selectedTextColour;
        int labelGlyphs = 0, selectedGlyphs = 0;
        for (auto& op : recordPaint (slider))
        {
            if (op.kind != DrawOp::Kind::glyph)
                continue;
            if (op.fill.colour == style.labelColour)
                ++labelGlyphs;
            else if (op.fill.colour == selectedColour)
            {
                ++selectedGlyphs;
                // Tests where the glyph starts, not its whole outline, with one pixel of slack
                // around the middle segment.
                EXPECT_TRUE (segment.expanded (1.0f).contains (op.bounds.getPosition()));
            }
        }
        EXPECT_EQ (selectedGlyphs, 5);      // "Minor" again
        EXPECT_EQ (labelGlyphs, 5 + 5 + 7); // "Major", "Minor", "H. Minor" (the space draws nothing)
    }
}

TEST (SegmentedSelectors, BetweenStepsNeitherThumbNorShadowIsDrawn)
{
    FigmaTimeConstantSliderLAF style;
    style.setDarkUI (true);
    // The interval of 0.0 matters: with the default of 1.0 the slider would snap 1.5 to a whole
    // step and a segment would be selected.
    auto sliderOwner = selectorSlider (95, 24, 1.5, 0.0);
    auto& slider = *sliderOwner;
    const Gui::LookAndFeelBinding binding (slider, style);
    const auto ops = recordPaint (slider);
    EXPECT_TRUE (imagesOfSize (ops, 68, 47).empty());
    EXPECT_TRUE (fillsOfColour (ops, style.thumbColour).empty());
    EXPECT_EQ (fillsOfColour (ops, style.trackColour).size(), 1u); // the strip alone

    // The counterpart of the checks above. Moving the same slider to an exact step must bring up
    // one shadow and one thumb, which shows that the earlier searches looked for the right picture
    // size and colour. The selector uses the 68 x 47 shadow in the dark theme too.
    slider.setValue (2.0, juce::dontSendNotification);
    const auto selected = recordPaint (slider);
    EXPECT_EQ (imagesOfSize (selected, 68, 47).size(), 1u);
    EXPECT_EQ (fillsOfColour (selected, style.thumbColour).size(), 1u);
}

//==============================================================================
TEST (HorizontalFigmaSlider, NarrowSlidersLoseTheThumbButKeepTrackValueAndShadow)
{
    // 84 is a width at which the thumb is dropped, 200 one at which it is kept. The value 160 is
    // the middle of 20 to 300, so the value bar has a length to draw at either width.
    for (auto dark : {false, true})
        for (auto width : {84, 200})
        {
            SCOPED_TRACE (juce::String (dark ? "dark " : "light ") + juce::String (width));
            HorizontalFigmaSliderLAF style;
            style.setDarkUI (dark);
            juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
            slider.setRange (20.0, 300.0);
            slider.setValue (160.0, juce::dontSendNotification);
            slider.setSize (width, 36);
            const Gui::LookAndFeelBinding binding (slider, style);
            const auto ops = recordPaint (slider);

            EXPECT_EQ (fillsOfColour (ops, style.trackColour).size(), 1u);
            EXPECT_EQ (fillsOfColour (ops, style.valueColour).size(), 1u);
            // Unlike the selectors, this slider changes its shadow picture with the theme.
            EXPECT_EQ (imagesOfSize (ops, dark ? 84 : 68, dark ? 56 : 47).size(), 1u);

            // The thumb is found by elimination: every fill that is not plain track or value
            // colour counts as part of it. Gradient fills are kept because isColour() is false for
            // them. A new fill elsewhere in the style would therefore be counted as thumb.
            std::vector<DrawOp> thumbFills;
            for (auto& op : ops)
                if (op.kind == DrawOp::Kind::fill && ! (op.fill.isColour() && (op.fill.colour == style.trackColour ||
                                                                               op.fill.colour == style.valueColour)))
                    thumbFills.push_back (op);
            EXPECT_EQ (thumbFills.empty(), width <= 84);
            if (! thumbFills.empty())
            {
                // The box is computed from the position JUCE reports for the value, so the test
                // follows JUCE's layout rather than a fixed number. One pixel of slack is allowed
                // around it.
                const auto box = HorizontalFigmaSliderLAF::thumbBox (0, width, 36, slider.getPositionOfValue (160.0));
                EXPECT_TRUE (box.expanded (1.0f).contains (unionOf (thumbFills))) << unionOf (thumbFills).toString();
            }
        }
}

//==============================================================================
TEST (EQSliderMeter, LevelIsLimitedAndUnmeasurableLevelsShowNothing)
{
    // A track from y 10 to 130. -60 dB is its bottom and 0 dB its top, so -30 dB falls halfway, at
    // 10 + 60 = 70.
    const float y = 10.0f, h = 120.0f, bottom = y + h;
    struct Case
    {
        float levelDb, top;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Finite levels beyond the ends are limited: -80 stays at the bottom and 3 at the top. Levels
    // that are not finite count as no level, so plus infinity gives the bottom, not the top.
    for (auto c : {Case{-80.0f, bottom}, Case{-60.0f, bottom}, Case{-inf, bottom}, Case{inf, bottom},
                   Case{std::numeric_limits<float>::quiet_NaN(), bottom}, Case{-30.0f, y + h / 2.0f}, Case{0.0f, y},
                   Case{3.0f, y}})
        EXPECT_FLOAT_EQ (EQSliderLAF::meterTop (c.levelDb, y, h), c.top) << c.levelDb;
}

namespace
{
// An EQ slider with its style bound, in either mode. The slider's value is 3 in both, so a test of
// meter mode can tell a line drawn from levelDb from one drawn from the value.
struct EqSliderFixture
{
    explicit EqSliderFixture (bool meterMode, bool dark = false)
        : style (meterMode)
    {
        style.setDarkUI (dark);
        slider.setRange (-12.0, 12.0);
        slider.setValue (3.0, juce::dontSendNotification);
        slider.setSize (40, 150);
    }
    /** The track as JUCE laid it out, from its stroke (5 thick, round caps). */
    juce::Rectangle<float> track (const std::vector<DrawOp>& ops) const
    {
        // A round-capped stroke reaches half its thickness past its path on all sides. Taking 2.5
        // off the recorded bounds leaves the path itself, a rectangle of practically no width.
        const auto fills = fillsOfColour (ops, style.trackColour);
        EXPECT_EQ (fills.size(), 1u);
        // EXPECT lets the function go on after a failure, and ASSERT can't be used in a function
        // that returns a value, so an empty list needs its own answer here.
        return fills.empty() ? juce::Rectangle<float>() : fills[0].bounds.reduced (2.5f);
    }
    EQSliderLAF style;
    juce::Slider slider{juce::Slider::LinearVertical, juce::Slider::NoTextBox};
    // Must remain the last member: its initialiser uses the style and the slider, and it has to be
    // destroyed before them. The constructor body runs afterwards, so the theme and range are set
    // on a slider that is already bound.
    Gui::LookAndFeelBinding binding{slider, style};
};
} // namespace

// Levels at or below the bottom of the scale must draw no line at all, not even a dot from the
// round caps. The slider's value of 3 would give a visible line if the style used it.
TEST (EQSliderMeter, MeterModeDrawsTheLevelAndNeverTheValueLine)
{
    struct Case
    {
        float levelDb;
        bool line;
    };
    for (auto c : {Case{-80.0f, false}, Case{-std::numeric_limits<float>::infinity(), false}, Case{3.0f, true}})
    {
        SCOPED_TRACE (c.levelDb);
        EqSliderFixture f (true, true); // the light knob's bar has the light fill colour
        f.style.levelDb = c.levelDb;
        const auto ops = recordPaint (f.slider);
        const auto track = f.track (ops);
        const auto lines = fillsOfColour (ops, f.style.fillColour);
        // Stops here on a wrong count, since lines[0] is read next.
        ASSERT_EQ (lines.size(), c.line ? 1u : 0u);
        if (c.line) // +3 dB reaches the top of the track (2 thick, round caps)
            expectRect (lines[0].bounds.reduced (1.0f), track);
    }
}

// The recorded line is 2 thick with round caps, so its bounds reach one pixel beyond each end of
// its path. That pixel is added at the top and taken off at the bottom before comparing with the
// slider position and the end of the track.
TEST (EQSliderMeter, ValueModeLineEndsAtTheSliderPositionAndTheKnobIsCentredJustBelowIt)
{
    EqSliderFixture f (false, true);
    const auto ops = recordPaint (f.slider);
    const auto track = f.track (ops);
    const auto sliderPos = f.slider.getPositionOfValue (3.0);

    const auto lines = fillsOfColour (ops, f.style.fillColour);
    ASSERT_EQ (lines.size(), 1u);
    EXPECT_NEAR (lines[0].bounds.getY() + 1.0f, sliderPos, tolerance);
    EXPECT_NEAR (lines[0].bounds.getBottom() - 1.0f, track.getBottom(), tolerance);

    const auto knobs = imagesOfSize (ops, 43, 34);
    ASSERT_EQ (knobs.size(), 1u);
    EXPECT_NEAR (knobs[0].bounds.getWidth(), 15.0f, tolerance);
    // Half a pixel of play is allowed sideways, whereas the vertical check below is exact to the
    // usual tolerance.
    EXPECT_NEAR (knobs[0].bounds.getCentreX(), track.getCentreX(), 0.5f);
    // The knob's centre is expected one hundredth of the track's height below the slider position,
    // so the offset grows with the slider.
    EXPECT_NEAR (knobs[0].bounds.getCentreY(), sliderPos + 0.01f * track.getHeight(), tolerance);
}
