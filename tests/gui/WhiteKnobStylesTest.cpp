// The white rotary knobs: where each class puts its parts, what lights and what colour
// the faces are, and that a real press shows the value and a release the name again.
#include "GuiTestSupport.h"
#include "LafCatalogue.h"

#include "gui/laf/FigmaSliderWhiteMediumLAF.h"
#include "gui/laf/FigmaSliderWhiteSmallLAF.h"
#include "gui/laf/FigmaSliderWhiteSmallWithSmallTextLAF.h"
#include "gui/laf/FigmaVoiceIntervalSliderLAF.h"
#include "gui/laf/FirgmaSliderWhiteLargeLAF.h"
#include "gui/laf/FirgmaSliderWhiteMAINLAF.h"
#include "gui/laf/FirgmaSliderWhiteMediumLAF.h"
#include "gui/laf/LookAndFeelBinding.h"
#include "gui/laf/PointerState.h"

#include <cmath>

using namespace GuiTests;
using namespace Gui;

namespace
{
// Passed to makeLafRow as a plain function pointer for each style, which lets a row change theme
// without knowing the concrete class.
template <typename Style>
void theme (Style& s, bool dark)
{
    s.setDarkUI (dark);
}

// Builds a new slider on each call, with a name for the caption and the value in the middle so
// that lit and unlit ticks both appear. The value is set without notification, as nothing is
// listening yet.
std::unique_ptr<juce::Component> namedKnob()
{
    auto s = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    s->setName ("DRIVE");
    s->setRange (0.0, 1.0);
    s->setValue (0.5, juce::dontSendNotification);
    return s;
}

// Replaces the row's control factory so that all the knob rows are drawn with the same named
// slider.
LafRow knobRow (LafRow row)
{
    row.createControl = namedKnob;
    return row;
}

// The arguments after the theme function go to the style's constructor: whether the face is white,
// the caption's unit, and the numbers shown at the two ends of the travel.
const LafRegistration smallRow{knobRow (
    makeLafRow<FigmaSliderWhiteSmallLAF> ("FigmaSliderWhiteSmallLAF", LafKind::rotary, {0, 0, 60, 80}, LafTheme::owner,
                                          theme<FigmaSliderWhiteSmallLAF>, true, juce::String ("%"), 0.0f, 100.0f))};
const LafRegistration smallTextRow{knobRow (makeLafRow<FigmaSliderWhiteSmallWithSmallTextLAF> (
    "FigmaSliderWhiteSmallWithSmallTextLAF", LafKind::rotary, {0, 0, 60, 80}, LafTheme::owner,
    theme<FigmaSliderWhiteSmallWithSmallTextLAF>, true, juce::String ("dB"), -60.0f, 0.0f))};
// This style and the ones below it take no constructor arguments, so their rows end at the theme
// function.
const LafRegistration voiceRow{
    knobRow (makeLafRow<FigmaVoiceIntervalSliderLAF> ("FigmaVoiceIntervalSliderLAF", LafKind::rotary, {0, 0, 60, 80},
                                                      LafTheme::owner, theme<FigmaVoiceIntervalSliderLAF>))};
const LafRegistration mediumRow{
    knobRow (makeLafRow<FigmaSliderWhiteMediumLAF> ("FigmaSliderWhiteMediumLAF", LafKind::rotary, {0, 0, 100, 110},
                                                    LafTheme::owner, theme<FigmaSliderWhiteMediumLAF>))};
const LafRegistration largeRow{
    knobRow (makeLafRow<FirgmaSliderWhiteLargeLAF> ("FirgmaSliderWhiteLargeLAF", LafKind::rotary, {0, 0, 150, 160},
                                                    LafTheme::owner, theme<FirgmaSliderWhiteLargeLAF>))};
const LafRegistration mainRow{knobRow (makeLafRow<FirgmaSliderWhiteMAINLAF> (
    "FirgmaSliderWhiteMAINLAF", LafKind::rotary, {0, 0, 192, 192}, LafTheme::owner, theme<FirgmaSliderWhiteMAINLAF>))};
const LafRegistration moduleMediumRow{
    knobRow (makeLafRow<FirgmaSliderWhiteMediumLAF> ("FirgmaSliderWhiteMediumLAF", LafKind::rotary, {0, 0, 100, 110},
                                                     LafTheme::owner, theme<FirgmaSliderWhiteMediumLAF>))};

using R = juce::Rectangle<float>;

// Compares side by side with a tolerance, since the expected numbers are rounded decimals of
// products with 192.73 and would not match the floats exactly. The text names the part in the
// failure message.
void expectRect (R actual, R expected, const char* what)
{
    constexpr float tol = 1.0e-3f;
    EXPECT_NEAR (actual.getX(), expected.getX(), tol) << what;
    EXPECT_NEAR (actual.getY(), expected.getY(), tol) << what;
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), tol) << what;
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), tol) << what;
}

/** Every knob class behind one face, for tables over all six (the module medium knob is the medium knob). */
struct AnyKnob
{
    const char* name;
    // Creates a new style each time, so theme or shadow changes made in one test cannot reach
    // another.
    std::function<std::unique_ptr<juce::LookAndFeel_V4>()> make;
    // These functions take the common JUCE base class and cast back to the concrete style inside,
    // so the tables can hold unlike classes in one type.
    std::function<void (juce::LookAndFeel_V4&, bool dark)> setDark;
    std::function<WhiteKnob::Geometry (juce::LookAndFeel_V4&, R)> geometry;
    std::function<void (juce::LookAndFeel_V4&)> dropShadow;
};

// The casts are unchecked: an entry's functions may be given only a style made by the same entry's
// make. The constructor arguments are copied into the maker, so it can be called again later.
template <typename Style, typename... Args>
AnyKnob any (const char* name, Args... args)
{
    return {name, [=] { return std::make_unique<Style> (args...); },
            [] (juce::LookAndFeel_V4& s, bool dark) { static_cast<Style&> (s).setDarkUI (dark); },
            [] (juce::LookAndFeel_V4& s, R b) { return static_cast<Style&> (s).geometry (b); },
            [] (juce::LookAndFeel_V4& s) { static_cast<Style&> (s).shadow = {}; }};
}

// The order matters. The placement table picks entries by index and the inset array in the
// non-square test is read in step with this list, so a new knob must be added to both at the same
// position.
std::vector<AnyKnob> everyKnob()
{
    return {any<FigmaSliderWhiteSmallLAF> ("small", true, juce::String ("%"), 0.0f, 100.0f),
            any<FigmaSliderWhiteSmallWithSmallTextLAF> ("small text", true, juce::String ("%"), 0.0f, 100.0f),
            any<FigmaVoiceIntervalSliderLAF> ("voice"),
            any<FigmaSliderWhiteMediumLAF> ("medium"),
            any<FirgmaSliderWhiteLargeLAF> ("large"),
            any<FirgmaSliderWhiteMAINLAF> ("main")};
}

// A slider bound to a style for as long as the struct lives. The range is 0 to 1, so the value is
// also the share of the travel.
struct KnobUnderTest
{
    juce::Slider slider{juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox};
    KnobUnderTest (juce::LookAndFeel& style, int w, int h, double value, const juce::String& name = "DRIVE")
        : binding (slider, style)
    {
        slider.setName (name);
        slider.setRange (0.0, 1.0);
        slider.setValue (value, juce::dontSendNotification);
        slider.setSize (w, h);
    }
    // Comes after the slider so that it lets go of it before the slider is destroyed.
    Gui::LookAndFeelBinding binding;
};

/** A pixel wholly inside the path, near its middle. */
juce::Point<int> pixelInside (const juce::Path& path)
{
    // Scans row by row from the top of the path's bounds and returns the first pixel whose four
    // corners, each drawn in by 0.05, are inside. Such a pixel has no antialiased edge running
    // through it, so its colour can be compared closely.
    const auto b = path.getBounds();
    for (int y = (int) b.getY(); y <= (int) b.getBottom(); ++y)
        for (int x = (int) b.getX(); x <= (int) b.getRight(); ++x)
            if (path.contains ((float) x + 0.05f, (float) y + 0.05f) &&
                path.contains ((float) x + 0.95f, (float) y + 0.05f) &&
                path.contains ((float) x + 0.05f, (float) y + 0.95f) &&
                path.contains ((float) x + 0.95f, (float) y + 0.95f))
                return {x, y};
    // The path is too thin or too small to hold a whole pixel; callers must check for this before
    // reading the image.
    return {-1, -1};
}
} // namespace

// The family's placements at design size, derived from the bounds as the artwork was
// drawn: tick area T0 = (0, -30, w, h) less 22, knob K0 = 116 square centred 20 above the
// middle.
TEST (WhiteKnobGeometry, EachClassPlacesItsPartsAtDesignSize)
{
    // 192.73 is the design size, at which the scale is 1, so the offsets below appear unscaled.
    const R bounds{0.0f, 0.0f, 192.73f, 192.73f};
    // (0, -30) moved in by 22 gives (22, -8), and 192.73 - 44 = 148.73.
    const R t0{22.0f, -8.0f, 148.73f, 148.73f};
    // The middle is 96.365, so the left edge is 96.365 - 58 = 38.365 and the top is 96.365 - 20 -
    // 58 = 18.365.
    const R k0{38.365f, 18.365f, 116.0f, 116.0f};
    // The text takes the bottom of the bounds from 70, 73 or 55 percent of the height: 0.7 *
    // 192.73 = 134.911, and the remaining 57.819 is its height.
    const R textFrom70{0.0f, 134.911f, 192.73f, 57.819f}, textFrom73{0.0f, 140.6929f, 192.73f, 52.0371f},
        textFrom55{0.0f, 106.0015f, 192.73f, 86.7285f};

    struct Expected
    {
        AnyKnob knob;
        R unlitLight, litLight, unlitDark, litDark, text, shadowLight, shadowDark, knobRect, face;
    };
    const auto k = everyKnob();
    // The first three knobs place everything alike in both themes. The medium and large knobs
    // widen their ring by 3 a side in the light theme only, while the main knob changes just its
    // shadow. The face lies 2 inside the knob's own outline, which some classes first shift
    // slightly: expanded by 0.5 and reduced by 2 is a net inset of 1.5.
    const Expected table[] = {
        {k[0],
         t0.reduced (5),
         t0.reduced (5),
         t0.reduced (5),
         t0.reduced (5),
         textFrom70,
         {1, 7, 190.73f, 190.73f},
         {1, 7, 190.73f, 190.73f},
         k0.reduced (5),
         k0.reduced (5 + 2)},
        {k[1],
         t0.reduced (3),
         t0.reduced (3),
         t0.reduced (3),
         t0.reduced (3),
         textFrom70,
         {-3, 3, 198.73f, 198.73f},
         {-3, 3, 198.73f, 198.73f},
         k0.reduced (3),
         k0.reduced (3.3f + 2)},
        {k[2],
         t0.reduced (3),
         t0.reduced (3),
         t0.reduced (3),
         t0.reduced (3),
         textFrom70,
         {-3, 3, 198.73f, 198.73f},
         {-3, 3, 198.73f, 198.73f},
         k0.reduced (3),
         k0.reduced (3.3f + 2)},
        {k[3],
         t0.expanded (3),
         t0.expanded (3),
         t0,
         t0,
         textFrom73,
         {1, 10, 190.73f, 190.73f},
         {10, 5, 172.73f, 172.73f},
         k0,
         k0.reduced (2)},
        {k[4],
         t0.expanded (3),
         t0.expanded (3),
         t0,
         t0,
         textFrom73,
         {0, 11, 192.73f, 192.73f},
         {9, -1, 174.73f, 174.73f},
         k0,
         k0.expanded (0.5f).reduced (2)},
        {k[5],
         t0,
         t0,
         t0,
         t0,
         textFrom55,
         {5, 13, 182.73f, 182.73f},
         {12, -1, 168.73f, 168.73f},
         k0,
         k0.expanded (0.5f).reduced (2)},
    };
    for (const auto& e : table)
    {
        SCOPED_TRACE (e.knob.name);
        auto style = e.knob.make();
        // The placement depends on the theme, so the light result is taken before the same style
        // is switched to dark.
        e.knob.setDark (*style, false);
        auto light = e.knob.geometry (*style, bounds);
        e.knob.setDark (*style, true);
        auto dark = e.knob.geometry (*style, bounds);
        EXPECT_NEAR (light.scale, 1.0f, 1.0e-6f);
        expectRect (light.unlitTicks, e.unlitLight, "unlit ticks, light");
        expectRect (light.litTicks, e.litLight, "lit ticks, light");
        expectRect (dark.unlitTicks, e.unlitDark, "unlit ticks, dark");
        expectRect (dark.litTicks, e.litDark, "lit ticks, dark");
        expectRect (light.text, e.text, "text");
        expectRect (light.shadow, e.shadowLight, "shadow, light");
        expectRect (dark.shadow, e.shadowDark, "shadow, dark");
        expectRect (light.knob, e.knobRect, "knob");
        expectRect (light.face, e.face, "face");
        // Moving a full-size square up by 20 puts its middle at 96.365 - 20 = 76.365, the knob's
        // own centre.
        expectRect (light.wedge, {0, -20, 192.73f, 192.73f}, "lit wedge");
    }
}

TEST (WhiteKnobGeometry, NonSquareBoundsKeepTheKnobRoundAndCentred)
{
    const R bounds{0.0f, 0.0f, 60.0f, 100.0f};
    // The shorter side sets the scale, here about 0.311; scaling by the height would make the knob
    // too wide for the bounds.
    const float s = 60.0f / 192.73f;
    // How far each knob is drawn in from the 116 square, in the order of everyKnob.
    const float insets[] = {5.0f, 3.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    int i = 0;
    for (const auto& knob : everyKnob())
    {
        SCOPED_TRACE (knob.name);
        auto style = knob.make();
        for (bool dark : {false, true})
        {
            knob.setDark (*style, dark);
            const auto g = knob.geometry (*style, bounds);
            EXPECT_NEAR (g.scale, s, 1.0e-6f);
            EXPECT_FLOAT_EQ (g.knob.getWidth(), g.knob.getHeight());
            // The 116 scales but the inset does not. For the small knob that is 36.1 - 10 = 26.1,
            // where a scaled inset would give about 33.
            EXPECT_NEAR (g.knob.getWidth(), 116.0f * s - 2.0f * insets[i], 1.0e-4f);
            EXPECT_NEAR (g.knob.getCentreX(), 30.0f, 1.0e-4f);
            // The lift of 20 above the middle does scale: 50 - 6.2 = 43.8.
            EXPECT_NEAR (g.knob.getCentreY(), 50.0f - 20.0f * s, 1.0e-4f);
            EXPECT_NEAR (g.faceGradient.getCentreY(), g.knob.getCentreY(), 1.0e-4f);
            EXPECT_NEAR (g.wedge.getCentreY(), g.knob.getCentreY(), 1.0e-4f) << "the lit pie turns about the knob";
            // The ring's area is centred 10s above the knob: the drawing is open at the bottom.
            EXPECT_NEAR (g.unlitTicks.getCentreX(), 30.0f, 1.0e-4f);
            EXPECT_NEAR (g.unlitTicks.getCentreY(), g.knob.getCentreY() - 10.0f * s, 1.0e-4f);
            // The text keeps to the bounds, not to the knob's square: full width and down to the
            // bottom edge.
            EXPECT_FLOAT_EQ (g.text.getBottom(), 100.0f);
            EXPECT_FLOAT_EQ (g.text.getWidth(), 60.0f);
        }
        ++i;
    }

    // The MIX knob's light shadow is the one placement that grows with the knob; the
    // module medium knob's ring area is (22s, -8s, w - 44s, h - 44s), grown by 3 when light.
    FirgmaSliderWhiteMAINLAF mix;
    mix.setDarkUI (false);
    // Offsets and size both shrink with the scale: about (1.6, 4.0) with a size of 56.9 by 96.9.
    expectRect (mix.geometry (bounds).shadow, {5 * s, 13 * s, 60 - 10 * s, 100 - 10 * s}, "MIX shadow");
    FirgmaSliderWhiteMediumLAF moduleMedium;
    moduleMedium.setDarkUI (true);
    expectRect (moduleMedium.geometry (bounds).unlitTicks, {22 * s, -8 * s, 60 - 44 * s, 100 - 44 * s}, "ring");
    moduleMedium.setDarkUI (false);
    // The light theme's 3 a side is not scaled, so the ring's width goes from about 46.3 to 52.3.
    expectRect (moduleMedium.geometry (bounds).litTicks, {22 * s - 3, -8 * s - 3, 66 - 44 * s, 106 - 44 * s}, "ring");
}

TEST (WhiteKnobGeometry, TickPaddingGrowsTheRingButNotTheKnob)
{
    FigmaSliderWhiteSmallLAF normal (true, "%", 0, 100), spread (true, "%", 0, 100);
    // A smaller padding makes a larger ring, since it is the distance the ring's area is drawn in
    // from the bounds.
    spread.tickPadding = 5.0f;
    const R bounds{0, 0, 192.73f, 192.73f};
    // Exact equality is meant here: the padding must not enter the knob's placement at all.
    EXPECT_EQ (spread.geometry (bounds).knob, normal.geometry (bounds).knob);
    // The padding of 5 takes the place of the usual 22 and the small knob's own inset of 5 is
    // added, so the ring's area is 172.73 wide instead of 138.73.
    expectRect (spread.geometry (bounds).unlitTicks, R (0, -30, 192.73f, 192.73f).reduced (5 + 5), "spread ring");

    // In pixels: ticks beyond the normal ring's reach, and the knob itself unchanged.
    normal.shadow = {};
    // Shadows spread beyond the knob and would be counted as ticks outside the ring.
    spread.shadow = {};
    KnobUnderTest a (normal, 192, 192, 0.5), b (spread, 192, 192, 0.5);
    const auto ia = render (a.slider), ib = render (b.slider);
    const auto ga = normal.geometry ({0, 0, 192, 192});
    const auto centre = ga.knob.getCentre();
    // One pixel of margin on each limit keeps antialiased edges out of both counts.
    const float normalReach = ga.unlitTicks.getWidth() * 0.5f + 1.0f, knobRadius = ga.knob.getWidth() * 0.5f - 1.0f;
    int outside = 0, knobDiffers = 0;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 192; ++x)
        {
            // Half a pixel is added so that the distance is measured from the pixel's centre.
            const auto d = centre.getDistanceFrom ({x + 0.5f, y + 0.5f});
            // Stops above the text, whose glyphs would otherwise count, and skips pixels that are
            // half transparent or fainter.
            if (d > normalReach && y < (int) ga.text.getY() && juce::Colour (argbAt (ib, x, y)).getAlpha() > 0x80)
                ++outside;
            if (d < knobRadius && argbAt (ia, x, y) != argbAt (ib, x, y))
                ++knobDiffers;
        }
    EXPECT_GT (outside, 20);
    // Both knobs show the same value, so not one pixel of the knob may differ.
    EXPECT_EQ (knobDiffers, 0);
}

// At the minimum no tick is lit; at the maximum every tick in the travel is.
TEST (WhiteKnobPixels, TicksLightFromTheStartToTheValue)
{
    struct Colours
    {
        juce::uint32 lit, track;
    };
    // 0xffbfc8d4 marks unlit ticks in the light theme and lit ones in the dark theme, so the pair
    // has to be chosen by theme.
    const Colours light{0xff555d6a, 0xffbfc8d4}, dark{0xffbfc8d4, 0xff5b6067};
    for (const auto& knob : everyKnob())
        for (bool isDark : {false, true})
        {
            SCOPED_TRACE (juce::String (knob.name) + (isDark ? " dark" : " light"));
            auto style = knob.make();
            knob.setDark (*style, isDark);
            // A shadow would blend with the ticks and shift their colours out of tolerance.
            knob.dropShadow (*style);
            const auto c = isDark ? dark : light;
            const auto g = knob.geometry (*style, {0, 0, 192, 192});
            const auto centre = g.knob.getCentre();
            // Leaves out the knob itself, because the pointer on a white face has the same colour
            // as a lit tick in the light theme and would be counted at the minimum.
            const float inner = g.knob.getWidth() * 0.5f + 2.0f;

            for (double value : {0.0, 1.0})
            {
                // The slider is new for each value while the style, with its theme set and its
                // shadow cleared, is reused.
                KnobUnderTest k (*style, 192, 192, value);
                const auto image = render (k.slider);
                int lit = 0, track = 0;
                // Ends at the top of the text so that the caption's letters are not taken for
                // ticks.
                for (int y = 0; y < (int) g.text.getY(); ++y)
                    for (int x = 0; x < 192; ++x)
                    {
                        if (centre.getDistanceFrom ({x + 0.5f, y + 0.5f}) < inner)
                            continue;
                        const auto p = argbAt (image, x, y);
                        // Counts pixels, not ticks. Blended edge pixels mostly fall outside the
                        // tolerance, so 30 is a loose lower limit that shows the ring was drawn at
                        // all.
                        lit += near (p, c.lit, 6) ? 1 : 0;
                        track += near (p, c.track, 6) ? 1 : 0;
                    }
                if (value == 0.0)
                {
                    // No allowance here: a single lit pixel at the start of the travel is a
                    // failure, and so is a single unlit one at the end.
                    EXPECT_EQ (lit, 0) << "lit ticks at the minimum";
                    EXPECT_GT (track, 30);
                }
                else
                {
                    EXPECT_EQ (track, 0) << "unlit ticks at the maximum";
                    EXPECT_GT (lit, 30);
                }
            }
        }
}

TEST (WhiteKnobPixels, LightThemeWithoutWhiteKnobDrawsTheDarkFaceAndALightPointer)
{
    // False asks for the dark face even though the theme set next is light.
    FigmaSliderWhiteSmallLAF style (false, "%", 0, 100);
    style.setDarkUI (false);
    KnobUnderTest k (style, 192, 192, 0.5);
    const auto image = render (k.slider, 2.0f);
    const auto g = style.geometry ({0, 0, 192, 192});

    // Face gradient 0xff555d6a -> 0xff1f2229 at the middle, sampled at the face's centre.
    const auto c = g.faceGradient.getCentre() * 2.0f;
    // The expected colour is the mean of the two ends in each channel, for example (0x55 + 0x1f) /
    // 2 = 0x3a for red. The render is at scale 2, so the centre was doubled.
    EXPECT_TRUE (near (argbAt (image, (int) c.x, (int) c.y), 0xff3a3f49, 4))
        << QOR_ARGB (argbAt (image, (int) c.x, (int) c.y));

    // Takes the pointer's outline from the same function family the geometry comes from and scales
    // it to the image. The 0.0f goes with the slider's middle value of 0.5.
    auto pointer = WhiteKnob::pointerPath (WhiteKnob::smallRow(), g, 0.0f);
    pointer.applyTransform (juce::AffineTransform::scale (2.0f));
    const auto p = pixelInside (pointer);
    // A failed search gives -1, which would read outside the image, so the test has to stop.
    ASSERT_GE (p.x, 0);
    EXPECT_TRUE (near (argbAt (image, p.x, p.y), 0xffced6e0, 3)) << QOR_ARGB (argbAt (image, p.x, p.y));

    // The white face for comparison: the same pixel is light.
    FigmaSliderWhiteSmallLAF white (true, "%", 0, 100);
    // Differs from the first knob only in the face flag, so the same two pixels can be read again
    // and must be light where they were dark and dark where they were light.
    KnobUnderTest w (white, 192, 192, 0.5);
    const auto whiteImage = render (w.slider, 2.0f);
    EXPECT_TRUE (near (argbAt (whiteImage, (int) c.x, (int) c.y), 0xffd9e0ea, 4));
    EXPECT_TRUE (near (argbAt (whiteImage, p.x, p.y), 0xff555d6a, 3));
}

TEST (WhiteKnobPixels, MixKnobFaceIsTheThemesGradientAtItsCentre)
{
    for (bool dark : {false, true})
    {
        FirgmaSliderWhiteMAINLAF style;
        style.setDarkUI (dark);
        KnobUnderTest k (style, 192, 192, 0.5, "MIX");
        // (96, 76) is the knob's centre at this size: the scale is 192 / 192.73, so the lift is
        // 19.9 and the centre lies at about y = 76.1.
        const auto pixel = argbAt (render (k.slider), 96, 76);
        const juce::uint32 expected = dark ? 0xff32363d : 0xffd9e0ea; // midpoints of the face gradients
        EXPECT_TRUE (near (pixel, expected, 3)) << (dark ? "dark " : "light ") << QOR_ARGB (pixel);
    }
}

// The text under a knob is chosen at each paint by whether the button is held: pinned
// by a board, or live through the window's peer.
TEST (WhiteKnobMouse, PressingShowsTheValueAndReleasingTheName)
{
    if (! hasDisplay())
        GTEST_SKIP() << "no display";
    FigmaSliderWhiteSmallLAF style (true, "%", 0, 100);
    // Three sliders share one style, size, value and name, so only the button state can make their
    // pictures differ.
    KnobUnderTest live (style, 100, 130, 0.37, "BIAS"), pinnedHeld (style, 100, 130, 0.37, "BIAS"),
        pinnedRest (style, 100, 130, 0.37, "BIAS");
    PointerState::show (pinnedHeld.slider, PointerState::held());
    PointerState::show (pinnedRest.slider, {});
    // 0.37 of the way from 0 to 100 with the unit appended.
    EXPECT_EQ (style.caption (pinnedHeld.slider, true), "37%");
    const auto held = render (pinnedHeld.slider), rest = render (pinnedRest.slider);
    // Without a visible difference between the two references, the live comparisons below would
    // prove nothing.
    ASSERT_FALSE (samePixels (held, rest));

    OnDesktop desktop (live.slider);
    // The pointer now rests on the knob with no button down, and the picture must equal the
    // resting one: hovering alone does not change this style.
    desktop.move ({50.0f, 50.0f});
    EXPECT_TRUE (samePixels (render (live.slider), rest));
    desktop.press ({50.0f, 50.0f});
    EXPECT_TRUE (live.slider.isMouseButtonDown());
    EXPECT_TRUE (samePixels (render (live.slider), held)) << "the value shows while the button is held";
    // Released at the point of the press, so the slider sees no movement and the value can be
    // compared exactly at the end.
    desktop.release ({50.0f, 50.0f});
    EXPECT_TRUE (samePixels (render (live.slider), rest)) << "the name is back after the release";
    EXPECT_DOUBLE_EQ (live.slider.getValue(), 0.37) << "a press without a drag changes nothing";
}
