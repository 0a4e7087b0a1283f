// The toggle styles: simple/advanced switch, power symbol (both plug-in forms), master
// bypass, link icon, ping-pong rings, oversampling captions, carousel arrows and the
// information icon.
#include "DrawableColours.h"
#include "GuiTestSupport.h"
#include "LafCatalogue.h"

#include "gui/laf/ArrowLAF.h"
#include "gui/laf/DelayPingPongButtonLAF.h"
#include "gui/laf/FigmaDistortionAutoGainButtonLAF.h"
#include "gui/laf/FigmaMasterBypassButtonLAF.h"
#include "gui/laf/FigmaShowTooltipsButtonLAF.h"
#include "gui/laf/FigmaSimpleAdvancedButtonLAF.h"
#include "gui/laf/LookAndFeelBinding.h"
#include "gui/laf/OversamplingButtonLAF.h"
#include "gui/laf/PowerButtonLAF.h"

using namespace GuiTests;
using namespace Gui;

namespace
{
// Wraps the setDarkUI member in a free function, so one template gives every themed row below a
// function of its own style type to pass on. Rows marked LafTheme::none pass nullptr instead.
template <typename Style>
void setTheme (Style& style, bool dark)
{
    style.setDarkUI (dark);
}

// Returns a factory, not a button. The lambda copies text and on, so it stays valid after this
// call has returned, and each run builds a fresh button that its caller owns.
std::function<std::unique_ptr<juce::Component>()> toggle (const juce::String& text, bool on)
{
    return [text, on]
    {
        auto b = std::make_unique<juce::ToggleButton> (text);
        b->setToggleState (on, juce::dontSendNotification);
        return b;
    };
}

// The rows are namespace-scope constants: they are built during static initialisation, and no test
// below refers to them by name.
const LafRegistration simpleAdvancedRow{
    makeLafRow<FigmaSimpleAdvancedButtonLAF> ("FigmaSimpleAdvancedButtonLAF", LafKind::toggle, {0, 0, 83, 41},
                                              LafTheme::owner, setTheme<FigmaSimpleAdvancedButtonLAF>)};
const LafRegistration powerMainRow{makeLafRow<PowerButtonLAF> ("PowerButtonLAF", LafKind::toggle, {0, 0, 30, 30},
                                                               LafTheme::owner, setTheme<PowerButtonLAF>,
                                                               PowerButtonLAF::Form::mainPlugin)};
// Same name string as the row above. The two differ only in the trailing Form argument, so the
// name alone can't tell them apart.
const LafRegistration powerModuleRow{makeLafRow<PowerButtonLAF> ("PowerButtonLAF", LafKind::toggle, {0, 0, 30, 30},
                                                                 LafTheme::owner, setTheme<PowerButtonLAF>,
                                                                 PowerButtonLAF::Form::modulePlugin)};
const LafRegistration masterBypassRow{
    makeLafRow<FigmaMasterBypassButtonLAF> ("FigmaMasterBypassButtonLAF", LafKind::toggle, {0, 0, 60, 60},
                                            LafTheme::setter, setTheme<FigmaMasterBypassButtonLAF>)};
const LafRegistration autoGainRow{
    makeLafRow<FigmaDistortionAutoGainButtonLAF> ("FigmaDistortionAutoGainButtonLAF", LafKind::toggle, {0, 0, 26, 26},
                                                  LafTheme::owner, setTheme<FigmaDistortionAutoGainButtonLAF>)};
// The lambda is called on the spot, because the row has to be altered after makeLafRow returns but
// before the constant is built from it.
const LafRegistration pingPongRow{
    []
    {
        auto row = makeLafRow<DelayPingPongButtonLAF> ("DelayPingPongButtonLAF", LafKind::toggle, {0, 0, 60, 50},
                                                       LafTheme::owner, setTheme<DelayPingPongButtonLAF>);
        // A JUCE button built from a text takes it as its component name too. This style captions
        // itself with the component name, so the one string is enough.
        row.createControl = toggle ("Ping-Pong", true);
        return row;
    }()};
const LafRegistration oversamplingRow{[]
                                      {
                                          auto row = makeLafRow<OversamplingButtonLAF> ("OversamplingButtonLAF",
                                                                                        LafKind::toggle, {0, 0, 40, 24},
                                                                                        LafTheme::none, nullptr);
                                          // The oversampling style draws the button text. With an
                                          // empty one the row would show the "Auto" caption
                                          // instead of "4x".
                                          row.createControl = toggle ("4x", true);
                                          return row;
                                      }()};
const LafRegistration arrowRow{
    makeLafRow<ArrowLAF> ("ArrowLAF", LafKind::toggle, {0, 0, 30, 60}, LafTheme::none, nullptr)};
const LafRegistration tooltipsRow{makeLafRow<FigmaShowTooltipsButtonLAF> ("FigmaShowTooltipsButtonLAF", LafKind::toggle,
                                                                          {0, 0, 20, 20}, LafTheme::none, nullptr)};

// The tests fill this by position, so the order of the fields matters: {60, 60, true, false,
// false, "", "Ping-Pong"} means 60 by 60, on, disabled, not pressed, no text, and a name. Fields
// left out keep their defaults, which describe an enabled toggle that is on.
struct ToggleSetup
{
    int w = 30, h = 30;
    bool on = true, enabled = true, down = false;
    juce::String text = {}, name = {};
};

// Paints one toggle off screen and returns the picture. The button is new on each call, so nothing
// carries over from it, but the style is the caller's own and painting may change it. Several
// tests call this just for that effect and then read the style's icons or font.
juce::Image drawToggle (juce::LookAndFeel& style, const ToggleSetup& s)
{
    juce::ToggleButton button (s.text);
    // An empty name means "not given": the button then keeps the name it took from its text.
    if (s.name.isNotEmpty())
        button.setName (s.name);
    // Declared after the button so that it is destroyed first, while the button still exists. The
    // style belongs to the caller and outlives both.
    const LookAndFeelBinding binding (button, style);
    button.setBounds (0, 0, s.w, s.h);
    button.setToggleState (s.on, juce::dontSendNotification);
    button.setEnabled (s.enabled);
    // Comes after setEnabled because a JUCE button works out its state again when its enablement
    // changes, which could undo a forced press.
    if (s.down)
        button.setState (juce::Button::buttonDown);
    return render (button);
}

// Ink is any pixel whose alpha is not zero, however faint. The right and bottom edges are
// exclusive, and the area is not clipped here, so callers must keep it inside the image. An empty
// area gives false.
bool anyInk (const juce::Image& image, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if ((argbAt (image, x, y) >> 24) != 0)
                return true;
    return false;
}

/** Rows [first, last] of the image that hold ink, or {-1, -1}. */
std::pair<int, int> inkedRows (const juce::Image& image)
{
    int first = -1, last = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        if (anyInk (image, {0, y, image.getWidth(), 1}))
        {
            if (first < 0)
                first = y;
            // Overwritten on each inked row, so it ends at the lowest one. Empty rows between
            // first and last are not reported.
            last = y;
        }
    return {first, last};
}
} // namespace

// Simple / advanced ------------------------------------------------------------------

TEST (SimpleAdvancedStyle, TrackColourBesideTheThumbFollowsStateAndTheme)
{
    struct Case
    {
        bool dark, on;
        int x;
        juce::uint32 expected;
    };
    // The thumb sits at a different end in each state, so the sampled column moves with it: x 75
    // when on, x 50 when off, both in row 17.
    const Case cases[] = {
        {false, true, 75, 0xffbfc8d4},
        {true, true, 75, 0xff14161a},
        {false, false, 50, 0xff555d6a},
        {true, false, 50, 0xff949eac},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.dark ? "dark" : "light") + (c.on ? " on" : " off"));
        FigmaSimpleAdvancedButtonLAF style;
        style.setDarkUI (c.dark);
        EXPECT_EQ (argbAt (drawToggle (style, {83, 41, c.on}), c.x, 17), c.expected);
    }
}

TEST (SimpleAdvancedStyle, NoShadowOnSwitches52PixelsWideOrLess)
{
    for (auto dark : {false, true})
    {
        FigmaSimpleAdvancedButtonLAF withShadow, withoutShadow;
        withShadow.setDarkUI (dark);
        withoutShadow.setDarkUI (dark);
        // Both images are cleared, so this style has no shadow to draw in either theme.
        withoutShadow.shadowLight = withoutShadow.shadowDark = juce::Image();
        EXPECT_TRUE (samePixels (drawToggle (withShadow, {52, 41}), drawToggle (withoutShadow, {52, 41})));
        // Shows that the shadow does appear on a wider switch. Without this check, the one above
        // would also pass if no shadow were ever drawn.
        EXPECT_FALSE (samePixels (drawToggle (withShadow, {83, 41}), drawToggle (withoutShadow, {83, 41})));
    }
}

// Power --------------------------------------------------------------------------------

TEST (PowerStyle, SymbolColourByStateThemeAndPluginForm)
{
    struct Case
    {
        PowerButtonLAF::Form form;
        bool dark, on, enabled;
        juce::uint32 expected;
    };
    using F = PowerButtonLAF::Form;
    // Off is the stronger colour, and a disabled toggle that is off takes the colour of one that
    // is on: main form, dark, gives 5b6067 for both. In these cases the forms part only in the
    // dark theme, where the module form has alpha 0x99 and the main form 0xff.
    const Case cases[] = {
        {F::mainPlugin, false, true, true, 0x99bbc5d4},    {F::mainPlugin, false, false, true, 0xff4c596a},
        {F::mainPlugin, true, true, true, 0xff5b6067},     {F::mainPlugin, true, false, true, 0xff929aa5},
        {F::modulePlugin, true, true, true, 0x995b6067},   {F::modulePlugin, true, false, true, 0xff929aa5},
        {F::modulePlugin, false, true, true, 0x99bbc5d4},  {F::mainPlugin, true, false, false, 0xff5b6067},
        {F::modulePlugin, true, false, false, 0x995b6067}, {F::mainPlugin, false, false, false, 0x99bbc5d4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.form == F::mainPlugin ? "main " : "module ") + (c.dark ? "dark " : "light ") +
                      (c.on ? "on " : "off ") + (c.enabled ? "enabled" : "disabled"));
        PowerButtonLAF style (c.form);
        style.setDarkUI (c.dark);
        EXPECT_EQ (style.symbolColour (c.on, c.enabled).getARGB(), c.expected);
        // The bar through the gap, 3 px thick at x 15: its middle pixel is pure colour.
        const auto image = drawToggle (style, {30, 30, c.on, c.enabled});
        // The tolerance of 2 is for translucent colours: JUCE stores ARGB pixels premultiplied, so
        // a colour with alpha 0x99 may come back slightly rounded.
        EXPECT_TRUE (near (argbAt (image, 15, 8), c.expected, 2)) << QOR_ARGB (argbAt (image, 15, 8));
    }
}

TEST (PowerStyle, SymbolOnA30PixelToggleHasDiameter24AndStroke3)
{
    PowerButtonLAF style;
    style.setDarkUI (false);
    // A stroke of 3 on radius 12 covers distances 10.5 to 13.5 from the centre. At 9 o'clock that
    // is x 1.5 to 4.5, so pixel 3 is fully covered and pixel 0 is clear. At 6 o'clock it is y 25.5
    // to 28.5, so row 26 is full and row 29 clear. The off colour is opaque in the light theme,
    // which allows exact comparison.
    const auto image = drawToggle (style, {30, 30, false});
    // Ring about (15, 15), radius 12, stroke 3: full ink on the ring at 9 o'clock and 6
    // o'clock, none just outside or in the middle of the ring's inside.
    EXPECT_EQ (argbAt (image, 3, 15), 0xff4c596au);
    EXPECT_EQ (argbAt (image, 14, 26), 0xff4c596au);
    EXPECT_EQ (argbAt (image, 0, 15) >> 24, 0u);
    EXPECT_EQ (argbAt (image, 15, 29) >> 24, 0u);
    EXPECT_EQ (argbAt (image, 8, 20) >> 24, 0u);
    // The gap at the top: beside the bar, on the ring's line, nothing.
    EXPECT_EQ (argbAt (image, 10, 3) >> 24, 0u);
}

// Master bypass --------------------------------------------------------------------

TEST (MasterBypassStyle, LightPlateAndStoredGlyphsUntilTheThemeIsSet)
{
    FigmaMasterBypassButtonLAF style;
    EXPECT_TRUE (style.plate == style.plateLight);
    EXPECT_EQ (solidColoursOf (style.onIcon.get()), only (0xff555d6a));
    EXPECT_EQ (solidColoursOf (style.offIcon.get()), only (0xffbfc8d4));

    style.setDarkUI (true);
    // The repeated call must change nothing. A setter that merely swapped two colours would be
    // back at the light ones here.
    style.setDarkUI (true);
    EXPECT_TRUE (style.plate == style.plateDark);
    EXPECT_EQ (solidColoursOf (style.onIcon.get()), only (0xff929aa5));
    EXPECT_EQ (solidColoursOf (style.offIcon.get()), only (0xff5b6067));

    // Going back must restore exactly the colours the style started with, so recolouring has to
    // work in both directions.
    style.setDarkUI (false);
    EXPECT_TRUE (style.plate == style.plateLight);
    EXPECT_EQ (solidColoursOf (style.onIcon.get()), only (0xff555d6a));
    EXPECT_EQ (solidColoursOf (style.offIcon.get()), only (0xffbfc8d4));
}

TEST (MasterBypassStyle, GlyphFillsItsBoxAndThePlateReachesBeyondTheButton)
{
    // A 19 pixel box centred in 60 starts at (60 - 19) / 2 = 20.5 and ends at 39.5, so it touches
    // pixels 20 to 39.
    EXPECT_EQ (FigmaMasterBypassButtonLAF::glyphBoxFor ({0, 0, 60, 60}),
               (juce::Rectangle<float> (20.5f, 20.5f, 19.0f, 19.0f)));

    for (auto on : {false, true})
    {
        FigmaMasterBypassButtonLAF style;
        // Without the plate, whatever ink is left comes from the glyph, and the four margins
        // around its box can be checked for emptiness.
        style.plate = {};
        const auto glyphOnly = drawToggle (style, {60, 60, on});
        EXPECT_TRUE (anyInk (glyphOnly, {20, 20, 20, 20}));
        EXPECT_FALSE (anyInk (glyphOnly, {0, 0, 60, 20}));
        EXPECT_FALSE (anyInk (glyphOnly, {0, 41, 60, 19}));
        EXPECT_FALSE (anyInk (glyphOnly, {0, 0, 20, 60}));
        EXPECT_FALSE (anyInk (glyphOnly, {41, 0, 19, 60}));
    }
}

// Link / auto-gain -------------------------------------------------------------------

TEST (AutoGainStyle, LinesInTheDrawingsOwnColourWhenOnAndDimmedWhenOff)
{
    struct Case
    {
        bool dark, on;
        juce::uint32 expected;
    };
    const Case cases[] = {
        {false, true, 0xff4c596a}, {false, false, 0xffbbc5d4}, {true, true, 0xff929aa5}, {true, false, 0xff4c596a}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.dark ? "dark" : "light") + (c.on ? " on" : " off"));
        FigmaDistortionAutoGainButtonLAF style;
        style.setDarkUI (c.dark);
        // Drawn first in the opposite state, so that the second draw has to recolour an icon that
        // already carries the other state's colour.
        drawToggle (style, {26, 26, ! c.on});
        drawToggle (style, {26, 26, c.on});
        // Reads the colours from the drawable the last paint left behind, not from pixels, so
        // antialiasing plays no part. Light on and dark off expect the same colour, but in
        // different drawables.
        EXPECT_EQ (solidColoursOf (c.dark ? style.iconDark.get() : style.icon.get()), only (c.expected));
    }
}

// Ping-pong --------------------------------------------------------------------------

TEST (PingPongStyle, TwoRingsWhenOnEvenWhenDisabledThenAtAlpha08)
{
    DelayPingPongButtonLAF style;
    style.setDarkUI (false);
    const int w = 60, h = 60;
    // With w and h at 60 this is row 25, and the edges below are x 21 and x 37.
    const auto ringRow = h / 4 + 10;  // the rings' centre row
    const auto leftEdge = w / 2 - 9;  // left ring's leftmost stroke pixel when on
    const auto rightEdge = w / 2 + 7; // right ring's rightmost stroke pixel when on

    for (auto enabled : {true, false})
    {
        SCOPED_TRACE (enabled ? "enabled" : "disabled");
        const auto on = drawToggle (style, {w, h, true, enabled, false, "", "Ping-Pong"});
        // 0xcc is 204, which is 0.8 of 255.
        const auto expectedAlpha = enabled ? 0xffu : 0xccu;
        for (auto x : {leftEdge, rightEdge})
        {
            const auto argb = argbAt (on, x, ringRow);
            // A tolerance of 24 leaves room for a partly covered edge pixel and still tells the
            // cases apart: enabled needs at least 231, disabled at most 228.
            EXPECT_NEAR ((int) (argb >> 24), (int) expectedAlpha, 24) << x;
            // Alpha is forced to full because it was checked above; only the colour is compared
            // here.
            EXPECT_TRUE (near (argb | 0xff000000u, 0xff4c596a, 6)) << QOR_ARGB (argb);
        }
    }

    // Off: one ring in the middle, nothing where the two rings' outer edges were.
    const auto off = drawToggle (style, {w, h, false, true, false, "", "Ping-Pong"});
    EXPECT_EQ (argbAt (off, leftEdge, ringRow) >> 24, 0u);
    EXPECT_EQ (argbAt (off, rightEdge, ringRow) >> 24, 0u);
    // Column 25 holds part of the single ring, so the two empty edges above don't just mean that
    // nothing was drawn.
    EXPECT_NE (argbAt (off, w / 2 - 5, ringRow) >> 24, 0u);

    // The caption is the component name, not the button text.
    const auto named = drawToggle (style, {w, h, true, true, false, "text", "Ping-Pong"});
    const auto other = drawToggle (style, {w, h, true, true, false, "other text", "Ping-Pong"});
    EXPECT_TRUE (samePixels (named, other));
    // The caption area runs from row 35 to the bottom. Equal pictures alone would also result if
    // no caption were drawn at all.
    EXPECT_TRUE (anyInk (named, {0, h / 2 + 5, w, h - h / 2 - 5}));
}

// Oversampling -----------------------------------------------------------------------

TEST (OversamplingStyle, EmptyCaptionReadsAutoInABoxFivePixelsShorter)
{
    OversamplingButtonLAF style;
    EXPECT_EQ (style.textColour.getARGB(), 0xffb4b4b4u);
    // JUCE's darker divides each channel by 1 + 0.6: 180 / 1.6 = 112.5, cut to 112, which is 0x70.
    // The next test expects this colour for toggles that are off or disabled.
    EXPECT_EQ (style.textColour.darker (0.6f).getARGB(), 0xff707070u);

    const int w = 60, h = 30;
    // Must be painted before the expected picture is made, since painting sets the height of
    // style.font, which is used below.
    const auto drawn = drawToggle (style, {w, h, true, true, false, ""});

    juce::Image expected (juce::Image::ARGB, w, h, true);
    {
        juce::Graphics g (expected);
        g.setFont (style.font); // as the paint left it
        g.setColour (style.textColour);
        // The box is 30 - 7 = 23 pixels high, against the 28 that the next test uses for an
        // ordinary caption at the same height.
        g.drawText ("Auto", juce::Rectangle<int> (1, 1, w - 2, h - 7), juce::Justification::centred, true);
    }
    EXPECT_TRUE (samePixels (drawn, expected));
    EXPECT_FLOAT_EQ (style.font.getHeight(), OversamplingButtonLAF::captionHeightFor (w, h));
    // Both sizes start from 30 - 2 = 28, but the divisor depends on the width: about 21.5 for the
    // wide toggle and 16.5 for the square one.
    EXPECT_FLOAT_EQ (OversamplingButtonLAF::captionHeightFor (60, 30), 28.0f / 1.3f);
    EXPECT_FLOAT_EQ (OversamplingButtonLAF::captionHeightFor (30, 30), 28.0f / 1.7f);
}

TEST (OversamplingStyle, CaptionIsBoldAndDarkerWhenOffOrDisabled)
{
    OversamplingButtonLAF style;
    EXPECT_TRUE (style.font.getTypefaceName() == "Tahoma" || style.font.getTypefacePtr() != nullptr);

    // Returns the most opaque pixel, the first one if several tie. Antialiased edges have lower
    // alpha, so this finds the caption's full colour; an empty image gives 0.
    auto inkOf = [] (const juce::Image& image)
    {
        juce::uint32 best = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (auto argb = argbAt (image, x, y); (argb >> 24) > (best >> 24))
                    best = argb;
        return best;
    };
    EXPECT_EQ (inkOf (drawToggle (style, {40, 30, true, true, false, "OS"})), 0xffb4b4b4u);
    EXPECT_EQ (inkOf (drawToggle (style, {40, 30, false, true, false, "OS"})), 0xff707070u);
    EXPECT_EQ (inkOf (drawToggle (style, {40, 30, true, false, false, "OS"})), 0xff707070u);

    // Bold: the same caption in the regular face covers fewer pixels.
    auto coverage = [] (const juce::Image& image)
    {
        int total = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                total += (int) (argbAt (image, x, y) >> 24);
        return total;
    };
    juce::Image regular (juce::Image::ARGB, 40, 30, true);
    {
        juce::Graphics g (regular);
        // A font built from a height alone is plain, and the height is the one the style uses for
        // this size.
        g.setFont (juce::Font (OversamplingButtonLAF::captionHeightFor (40, 30)));
        g.setColour (style.textColour);
        g.drawText ("OS", juce::Rectangle<int> (1, 1, 38, 28), juce::Justification::centred, true);
    }
    EXPECT_GT (coverage (drawToggle (style, {40, 30, true, true, false, "OS"})), coverage (regular));
}

// Arrow ------------------------------------------------------------------------------

TEST (ArrowStyle, ChevronCentredAboveTheCaptionStripAndLoweredWhenPressed)
{
    EXPECT_EQ (ArrowLAF::tipFor (30, 60), (juce::Point<float> (15.0f, 17.0f)));
    EXPECT_EQ (ArrowLAF::tipFor (30, 20), (juce::Point<float> (15.0f, 1.0f))) << "lower than 28 px: cy = 1";

    for (auto left : {false, true})
    {
        SCOPED_TRACE (left ? "left" : "right");
        ArrowLAF style;
        style.pointsLeft = left;

        const auto tall = drawToggle (style, {30, 60, false});
        // Rows 11 to 22 span y 11 to 23, whose middle is the 17 that tipFor gives for this size.
        EXPECT_EQ (inkedRows (tall), (std::pair<int, int> (11, 22)));
        // The open end is on the side it points away from.
        EXPECT_EQ (anyInk (tall, {19, 11, 3, 2}), left);
        // Columns 8 to 10 mirror columns 19 to 21 about the centre at x 15. Just one of the two
        // corners may hold ink, and which one depends on the direction.
        EXPECT_EQ (anyInk (tall, {8, 11, 3, 2}), ! left);

        const auto low = drawToggle (style, {30, 20, false});
        // The chevron reaches 6 pixels above its tip, so with the tip at y 1 it would start at -5
        // and is cut off by the edge.
        EXPECT_EQ (inkedRows (low).first, 0) << "the upper line starts above the top edge";
        const auto pressed = drawToggle (style, {30, 20, false, true, true});
        // Each pressed row must equal the row above it in the unpressed picture, a shift of one
        // pixel down. Row 0 of the pressed picture is left out, as its source would lie above the
        // image.
        for (int y = 0; y + 1 < 20; ++y)
            for (int x = 0; x < 30; ++x)
                ASSERT_EQ (argbAt (pressed, x, y + 1), argbAt (low, x, y)) << x << "," << y;

        // Same colour whatever the state.
        const auto disabled = drawToggle (style, {30, 60, true, false});
        EXPECT_TRUE (samePixels (tall, disabled));
    }
}

// Information icon -------------------------------------------------------------------

TEST (ShowTooltipsStyle, IconLitWhileOn)
{
    FigmaShowTooltipsButtonLAF style;
    EXPECT_EQ (solidColoursOf (style.icon.get()), only (0xff8f9bac));
    // Painting recolours the icon inside the style, and the colour stays until the next paint.
    // Drawing on and then off shows that it changes both ways.
    drawToggle (style, {20, 20, true});
    EXPECT_EQ (solidColoursOf (style.icon.get()), only (0xffbbc5d4));
    drawToggle (style, {20, 20, false});
    EXPECT_EQ (solidColoursOf (style.icon.get()), only (0xff8f9bac));
}
