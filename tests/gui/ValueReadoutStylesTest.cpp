// The value readouts: box, plate and name placement; quiet at rest and full strength
// under the pointer; chevrons following the theme; real hover and drag through a window.
#include "GuiTestSupport.h"
#include "LafCatalogue.h"

#include "gui/laf/DelayRateSliderLAF.h"
#include "gui/laf/LookAndFeelBinding.h"
#include "gui/laf/PointerState.h"
#include "gui/laf/SliderWithScrollingTextLAF.h"
#include "gui/laf/TimeMeterSectionDuckSliderLAF.h"

#include <cstdlib>

using namespace GuiTests;
using namespace Gui;

namespace
{
// Handed to makeLafRow as a function pointer, one instantiation per style, so a row can switch the
// theme without knowing the style's type. A style fits as long as it has setDarkUI (bool).
template <typename Style>
void theme (Style& s, bool dark)
{
    s.setDarkUI (dark);
}

// Returns a factory, not a slider, so each call builds a fresh control with the same range and
// value. The lambda copies the name as a bare pointer, so pass string literals or other text that
// outlives the row.
std::function<std::unique_ptr<juce::Component>()> readout (const char* name, double min, double max, double value)
{
    return [=]
    {
        auto s = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
        s->setName (name);
        s->setRange (min, max);
        s->setValue (value, juce::dontSendNotification);
        return std::unique_ptr<juce::Component> (std::move (s));
    };
}

// Takes the row by value and swaps in its own control factory, so a makeLafRow result can be
// wrapped in place within a registration.
LafRow withControl (LafRow row, std::function<std::unique_ptr<juce::Component>()> control)
{
    row.createControl = std::move (control);
    return row;
}

// The rows are namespace-scope objects built during static initialisation, so nothing in this file
// calls them. The last argument of makeLafRow goes to the style's constructor, where true is the
// layout with the name beside the box.
const LafRegistration rangeRow{
    withControl (makeLafRow<SliderWithScrollingTextLAF> ("SliderWithScrollingTextLAF", LafKind::rotary, {0, 0, 100, 25},
                                                         LafTheme::owner, theme<SliderWithScrollingTextLAF>, true),
                 readout ("Range", -40, 0, -20))};
// False is the stacked layout, hence the narrower and taller area. At this size the delay rate
// style built with false puts a 24 high box above a 20 high name.
const LafRegistration rangeVerticalRow{
    withControl (makeLafRow<SliderWithScrollingTextLAF> ("SliderWithScrollingTextLAF", LafKind::rotary, {0, 0, 60, 45},
                                                         LafTheme::owner, theme<SliderWithScrollingTextLAF>, false),
                 readout ("Range", -20, 0, -10))};
const LafRegistration rateRow{
    withControl (makeLafRow<DelayRateSliderLAF> ("DelayRateSliderLAF", LafKind::rotary, {0, 0, 100, 25},
                                                 LafTheme::owner, theme<DelayRateSliderLAF>, true),
                 readout ("Rate", 0, 11, 7))};
const LafRegistration duckRow{withControl (
    makeLafRow<TimeMeterSectionDuckSliderLAF> ("TimeMeterSectionDuckSliderLAF", LafKind::rotary, {0, 0, 90, 20},
                                               LafTheme::owner, theme<TimeMeterSectionDuckSliderLAF>),
    readout ("Duck", -20, 0, -12))};

// A slider set up like the readouts in the rows but held by value. The style is passed by
// reference and has to outlive this struct, so the tests declare the style first.
struct ReadoutUnderTest
{
    juce::Slider slider{juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox};
    ReadoutUnderTest (juce::LookAndFeel& style, int w, int h, const juce::String& name, double min, double max,
                      double value)
        : binding (slider, style)
    {
        slider.setName (name);
        slider.setRange (min, max);
        slider.setValue (value, juce::dontSendNotification);
        // 500 pixels of drag cover the whole range, so short drags give small changes: 35 pixels
        // on a range of 20 is 35 / 500 * 20 = 1.4.
        slider.setMouseDragSensitivity (500);
        slider.setSize (w, h);
    }
    // Declared after the slider so that it is constructed after it and destroyed before it; the
    // other order would leave the binding holding a dead slider.
    Gui::LookAndFeelBinding binding;
};

/** The strongest alpha in an area of the image, and the colour of that pixel. */
juce::Colour strongest (const juce::Image& image, juce::Rectangle<int> area)
{
    // An empty or fully transparent area returns this colour, with alpha 0. The area is in image
    // pixels, so a render at scale 2 needs doubled coordinates.
    juce::Colour best = juce::Colours::transparentBlack;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const juce::Colour c (argbAt (image, x, y));
            // The strict comparison keeps the first pixel found when several share the highest
            // alpha.
            if (c.getAlpha() > best.getAlpha())
                best = c;
        }
    return best;
}
} // namespace

TEST (ValueReadoutGeometry, HorizontalBoxPlateAndName)
{
    SliderWithScrollingTextLAF range (true);
    const auto l = range.layout ({0, 0, 100, 25});
    // Half a pixel is kept free at each edge: the box ends at 46.5 + 53 = 99.5 and the name fills
    // the 46 to its left.
    EXPECT_EQ (l.box, juce::Rectangle<float> (46.5f, 0.5f, 53.0f, 24.0f));
    // The plate reaches past the box by 7.5 on the left and below and by 6.5 above and on the
    // right, so it also leaves the slider's own bounds.
    EXPECT_EQ (l.plate, juce::Rectangle<float> (39.0f, -6.0f, 67.0f, 38.0f));
    EXPECT_EQ (l.name, juce::Rectangle<float> (0.5f, 0.5f, 46.0f, 24.0f));
    // The value ends at 89.5, ten short of the box's right edge, while the chevrons start at 82.5
    // and end flush with the box. The two areas therefore overlap by 7.
    EXPECT_EQ (l.value, juce::Rectangle<float> (46.5f, 0.5f, 43.0f, 24.0f));
    EXPECT_EQ (l.chevrons, juce::Rectangle<float> (82.5f, 6.5f, 17.0f, 12.0f));

    DelayRateSliderLAF rate (true), rateVertical (false);
    // Same rule as the range style with a box of 50 instead of 53, so its left edge moves to 99.5
    // - 50 = 49.5.
    EXPECT_EQ (rate.layout ({0, 0, 100, 25}).box, juce::Rectangle<float> (49.5f, 0.5f, 50.0f, 24.0f));
    const auto v = rateVertical.layout ({0, 0, 60, 45});
    // Stacked, the box takes the full 59 of width and the top 24 of height. The name gets the
    // rest: 45 less the two half pixels less 24 is 20.
    EXPECT_EQ (v.box, juce::Rectangle<float> (0.5f, 0.5f, 59.0f, 24.0f));
    EXPECT_EQ (v.name, juce::Rectangle<float> (0.5f, 24.5f, 59.0f, 20.0f));

    // Too small for the box: the box takes everything and the name has no room.
    const auto tiny = range.layout ({0, 0, 30, 25});
    // A width of 30 leaves 29 after the margins, short of the 53 the box has at full size.
    EXPECT_EQ (tiny.box, juce::Rectangle<float> (0.5f, 0.5f, 29.0f, 24.0f));
    EXPECT_TRUE (tiny.name.isEmpty());

    TimeMeterSectionDuckSliderLAF duck;
    const auto line = duck.layout ({0, 0, 90, 20});
    // The duck line has no box. Its name covers the whole line, chevrons included, and the edges
    // sit on whole pixels without the half pixel margin.
    EXPECT_EQ (line.name, juce::Rectangle<float> (0, 0, 90, 20));
    EXPECT_EQ (line.chevrons, juce::Rectangle<float> (78, 6, 12, 8));
    EXPECT_TRUE (line.box.isEmpty());
}

// At rest: texts at alpha 0xcc, chevrons at half strength, outline at 0x66; hovered,
// all three at full strength.
TEST (ValueReadoutPixels, QuietAtRestFullUnderThePointer)
{
    SliderWithScrollingTextLAF style (true);
    style.setDarkUI (false);
    style.backgroundLight = {}; // the plate would tint every pixel measured here
    ReadoutUnderTest r (style, 100, 25, "Range", -20, 0, 0);
    // Areas in pixels of the doubled 200 by 50 image. The name area stops at 92, just before the
    // box's left edge at 93; the chevron area stops at 196, short of the right outline at 199; the
    // outline strip holds the top edge, which lands at y = 1.
    const juce::Rectangle<int> nameArea (0, 0, 92, 50), chevronArea (168, 13, 28, 24), outlineTop (100, 0, 60, 2);

    for (bool hovered : {false, true})
    {
        SCOPED_TRACE (hovered ? "hovered" : "at rest");
        PointerState::show (r.slider, hovered ? PointerState::hovered() : PointerState{});
        const auto image = render (r.slider, 2.0f);
        const auto name = strongest (image, nameArea);
        EXPECT_NEAR (name.getAlpha(), hovered ? 0xff : 0xcc, 2);
        // Alpha is forced to full so that this compares the colour alone: it must be the same in
        // both rounds, with the emphasis carried by alpha.
        EXPECT_TRUE (near (name.withAlpha (1.0f).getARGB(), 0xff555d6a, 2));
        EXPECT_NEAR (strongest (image, chevronArea).getAlpha(), hovered ? 0xff : 0x80, 2);
        const auto outline = strongest (image, outlineTop);
        EXPECT_NEAR (outline.getAlpha(), hovered ? 0xff : 0x66, 2);
    }
}

TEST (ValueReadoutPixels, ChevronsFollowTheTheme)
{
    SliderWithScrollingTextLAF style (true);
    // Both plates are cleared because the test visits both themes.
    style.backgroundLight = style.backgroundDark = {};
    ReadoutUnderTest r (style, 100, 25, "Range", -20, 0, 0);
    // Hovered chevrons are fully opaque, so their pixels can be compared with plain 0xff colours.
    PointerState::show (r.slider, PointerState::hovered());
    const juce::Rectangle<int> chevronArea (168, 13, 28, 24);
    // Renders anew on each call, so the result belongs to the theme set just before it.
    auto chevronColour = [&] { return strongest (render (r.slider, 2.0f), chevronArea).getARGB(); };

    style.setDarkUI (true);
    // Setting the same theme twice must change nothing; a setter that toggled or shaded the
    // colours again would show up here.
    style.setDarkUI (true);
    EXPECT_TRUE (near (chevronColour(), 0xff929aa5, 2)) << QOR_ARGB (chevronColour());
    style.setDarkUI (false);
    EXPECT_TRUE (near (chevronColour(), 0xff555d6a, 2)) << QOR_ARGB (chevronColour());
    style.setDarkUI (false);
    EXPECT_TRUE (near (chevronColour(), 0xff555d6a, 2));
}

// Hovering a readout emphasises it; a drag keeps a boxed readout emphasised even off the
// control, while the duck line goes quiet as soon as the pointer leaves it.
TEST (ValueReadoutMouse, HoverEmphasisesAndADragLeavingTheDuckLineDropsIt)
{
    // Moves the display's real pointer: runs alone (ctest gui_pointer_live sets QOR_SERIAL_DISPLAY).
    if (! hasDisplay() || std::getenv ("QOR_SERIAL_DISPLAY") == nullptr)
        GTEST_SKIP() << "runs serially on a display (QOR_SERIAL_DISPLAY=1)";
    // Declared before the sliders so that it outlives them. It shows them as children but does not
    // own them.
    juce::Component holder;
    holder.setSize (300, 120);
    SliderWithScrollingTextLAF rangeStyle (true);
    TimeMeterSectionDuckSliderLAF duckStyle;
    ReadoutUnderTest range (rangeStyle, 100, 25, "Range", -40, 0, -20), duck (duckStyle, 90, 20, "Duck", -20, 0, -12);
    holder.addAndMakeVisible (range.slider);
    holder.addAndMakeVisible (duck.slider);
    range.slider.setTopLeftPosition (10, 10);
    duck.slider.setTopLeftPosition (10, 60);

    // Reference sliders with a pinned pointer state, kept out of the window. They share the style
    // objects with the live ones, so a difference in pixels comes from the pointer state or the
    // value.
    ReadoutUnderTest rangeRest (rangeStyle, 100, 25, "Range", -40, 0, -20),
        rangeHover (rangeStyle, 100, 25, "Range", -40, 0, -20), duckRest (duckStyle, 90, 20, "Duck", -20, 0, -12),
        duckHover (duckStyle, 90, 20, "Duck", -20, 0, -12);
    PointerState::show (rangeRest.slider, {});
    PointerState::show (rangeHover.slider, PointerState::hovered());
    PointerState::show (duckRest.slider, {});
    PointerState::show (duckHover.slider, PointerState::hovered());
    // If rest and hover looked alike, the comparisons below would pass whatever the live sliders
    // did, so the test stops here.
    ASSERT_FALSE (samePixels (render (rangeRest.slider), render (rangeHover.slider)));
    ASSERT_FALSE (samePixels (render (duckRest.slider), render (duckHover.slider)));

    OnDesktop desktop (holder);
    EXPECT_TRUE (samePixels (render (range.slider), render (rangeRest.slider)));
    desktop.move ({60.0f, 22.0f});
    EXPECT_TRUE (samePixels (render (range.slider), render (rangeHover.slider))) << "hover emphasises";

    // Dragging the boxed readout off itself keeps it emphasised while the drag lasts.
    desktop.press ({60.0f, 22.0f});
    // The slider spans y 10 to 35 in the holder, so 45 is below it and still above the duck line
    // at 60.
    desktop.dragTo ({60.0f, 45.0f});
    EXPECT_FALSE (range.slider.isMouseOver());
    // The drag moved the value and with it the text, so the references take the new value; then
    // the emphasis is all that can differ.
    rangeHover.slider.setValue (range.slider.getValue(), juce::dontSendNotification);
    rangeRest.slider.setValue (range.slider.getValue(), juce::dontSendNotification);
    EXPECT_TRUE (samePixels (render (range.slider), render (rangeHover.slider)));
    desktop.release ({60.0f, 45.0f});
    EXPECT_TRUE (samePixels (render (range.slider), render (rangeRest.slider)));

    // isMouseOver asks the display where the pointer really is, so the duck line is driven
    // with the display's own pointer and button (XTest, through xdotool).
    if (std::system ("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is missing";
    // The point matters only for mousemove, where it is converted to screen coordinates; other
    // verbs carry their argument in the string. The message loop runs after each command so that
    // the window handles the events before the next check.
    auto xdo = [&] (const juce::String& verb, juce::Point<int> local = {})
    {
        const auto at = holder.localPointToGlobal (local);
        const auto command =
            "xdotool " + verb +
            (verb == "mousemove" ? " --sync " + juce::String (at.x) + " " + juce::String (at.y) : juce::String());
        EXPECT_EQ (std::system (command.toRawUTF8()), 0) << command;
        runMessageLoop (80);
    };
    xdo ("mousemove", {40, 70});
    EXPECT_TRUE (duck.slider.isMouseOver());
    EXPECT_TRUE (samePixels (render (duck.slider), render (duckHover.slider))) << "hover emphasises";
    xdo ("mousedown 1");
    // The line ends at y = 80, so both moves are outside it with the button still down.
    xdo ("mousemove", {40, 85});
    xdo ("mousemove", {40, 105});
    EXPECT_TRUE (duck.slider.isMouseButtonDown());
    EXPECT_FALSE (duck.slider.isMouseOver());
    const auto dragged = duck.slider.getValue();
    EXPECT_NE (dragged, -12.0) << "the drag changed the amount";
    duckRest.slider.setValue (dragged, juce::dontSendNotification);
    EXPECT_TRUE (samePixels (render (duck.slider), render (duckRest.slider))) << "off the line, no emphasis";
    // The display's pointer outlives the test, so the button is let go and the pointer parked away
    // from both sliders.
    xdo ("mouseup 1");
    xdo ("mousemove", {290, 5});
}
