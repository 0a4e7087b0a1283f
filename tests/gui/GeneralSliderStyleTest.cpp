// The general slider style: knob geometry, the fader's level track (limited to its
// scale), the range slider, disabled colours, and the fallback for other styles.
#include "GuiTestSupport.h"
#include "LafCatalogue.h"

#include "gui/laf/LookAndFeelBinding.h"
#include "gui/laf/PointerState.h"
#include "gui/laf/QORVocal_Slider_LAF.h"

#include <limits>

using namespace GuiTests;
using namespace Gui;

namespace
{
// Builds a catalogue row for this style without a theme. The knob and fader rows leave the control
// factory empty; the range row supplies its own slider.
LafRow generalRow (LafKind kind, juce::Rectangle<int> nominal,
                   std::function<std::unique_ptr<juce::Component>()> control = {})
{
    auto row = makeLafRow<QORVocal_Slider_LAF> ("QORVocal_Slider_LAF", kind, nominal, LafTheme::none, nullptr);
    row.createControl = std::move (control);
    return row;
}

const LafRegistration knobRow{generalRow (LafKind::rotary, {0, 0, 100, 100})};
const LafRegistration faderRow{generalRow (LafKind::linear, {0, 0, 30, 200})};
const LafRegistration rangeRow{generalRow (LafKind::linear, {0, 0, 200, 30},
                                           []
                                           {
                                               auto s = std::make_unique<juce::Slider> (
                                                   juce::Slider::TwoValueHorizontal, juce::Slider::NoTextBox);
                                               s->setRange (0.0, 1.0);
                                               s->setMinAndMaxValues (0.25, 0.75, juce::dontSendNotification);
                                               return std::unique_ptr<juce::Component> (std::move (s));
                                           })};

/** Draws the fader straight through the style into a 40 x 220 picture, the track from
    y = 10 to 210, the thumb out of sight. */
juce::Image fader (QORVocal_Slider_LAF& style, float levelDb, bool enabled = true)
{
    juce::Slider slider (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    slider.setSize (40, 220);
    slider.setEnabled (enabled);
    // The level is written into the caller's style and stays there after the call, so the style
    // carries it into whatever is drawn next.
    style.levelDb = levelDb;
    juce::Image image (juce::Image::ARGB, 40, 220, true);
    juce::Graphics g (image);
    // Thumb position 500 lies below the 220-pixel picture, so the thumb is clipped away and column
    // 20 shows only the track.
    style.drawLinearSlider (g, 0, 10, 40, 200, 500.0f, 0.0f, 0.0f, juce::Slider::LinearVertical, slider);
    return image;
}

constexpr juce::uint32 trackOnly = 0xffe6e6e6; // body colour brightened twice
} // namespace

TEST (GeneralSliderGeometry, KnobPartsFollowTheSmallerSide)
{
    // Half the smaller side gives the radius, 50. The disc is one radius wide and centred, hence
    // 25 to 75, and the rim sits 0.625 inside it. The arc runs from 0.65 of the radius, 32.5, to
    // 1.1 times that, 35.75.
    const auto k = QORVocal_Slider_LAF::knobGeometry (0, 0, 100, 100);
    EXPECT_EQ (k.radius, 50);
    EXPECT_EQ (k.disc, juce::Rectangle<float> (25, 25, 50, 50));
    EXPECT_EQ (k.rim, juce::Rectangle<float> (25.625f, 25.625f, 48.75f, 48.75f));
    EXPECT_TRUE (k.hasArc);
    EXPECT_FLOAT_EQ (k.arcInnerRadius, 32.5f);
    EXPECT_FLOAT_EQ (k.arcOuterRadius, 35.75f);
    EXPECT_EQ (k.caption, juce::Rectangle<float> (0, 0, 100, 20));

    const auto narrow = QORVocal_Slider_LAF::knobGeometry (0, 0, 60, 100);
    EXPECT_EQ (narrow.radius, 30);
    EXPECT_FALSE (narrow.hasArc);
    EXPECT_EQ (narrow.disc, juce::Rectangle<float> (15, 35, 30, 30));
    // The limit for the arc lies between these sizes: radius 30 has none, radius 31 has one.
    EXPECT_TRUE (QORVocal_Slider_LAF::knobGeometry (0, 0, 62, 62).hasArc);
}

TEST (GeneralSliderPixels, KnobDrawsItsArcBandAndDisabledColours)
{
    QORVocal_Slider_LAF style;
    juce::Slider knob (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    // Declared after the style and the knob, so it is destroyed first, while both still exist.
    const Gui::LookAndFeelBinding binding (knob, style);
    knob.setRange (0.0, 1.0);
    knob.setValue (1.0, juce::dontSendNotification);
    knob.setSize (100, 100);

    // The travel is open at the bottom: sample the band at the top, 34 px above the centre.
    auto image = render (knob);
    // With radius 50, a distance of 34 lies inside the band of 32.5 to 35.75, 38 lies beyond it,
    // and 30 falls in the gap between the disc's edge at 25 and the band.
    EXPECT_TRUE (near (argbAt (image, 50, 50 - 34), 0xff885f67, 3)) << QOR_ARGB (argbAt (image, 50, 16));
    EXPECT_EQ (juce::Colour (argbAt (image, 50, 50 - 38)).getAlpha(), 0) << "nothing outside the band";
    EXPECT_EQ (argbAt (image, 50, 50 - 30), 0u) << "nothing between the disc and the band";

    knob.setEnabled (false);
    image = render (knob);
    EXPECT_TRUE (near (argbAt (image, 50, 16), juce::Colours::grey.getARGB(), 3));

    // The narrow knob has no band at all.
    knob.setEnabled (true);
    knob.setSize (60, 100);
    image = render (knob);
    // Column 30 is the knob's centre line. The wide tolerance makes this check stricter, because
    // even a shade merely close to the band's colour would fail it.
    for (int y = 0; y < 100; ++y)
        EXPECT_FALSE (near (argbAt (image, 30, y), 0xff885f67, 20)) << y;
}

TEST (GeneralSliderPixels, CaptionShowsTheValueOnlyWhileTheMainThumbIsDragged)
{
    QORVocal_Slider_LAF style;
    juce::Slider dragged (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox),
        named (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    const Gui::LookAndFeelBinding bd (dragged, style), bn (named, style);
    for (auto* s : {&dragged, &named})
    {
        // Both knobs share range, value and size, so only the caption and the pointer state can
        // make their pictures differ.
        s->setRange (-60.0, 0.0);
        s->setValue (-12.34, juce::dontSendNotification);
        s->setSize (100, 100);
    }
    dragged.setName ("Gain");
    named.setName ("-12.3 dB"); // what the drag must show
    PointerState::show (dragged, {true, true, true, true});
    PointerState::show (named, {});
    // Equality shows two things: the caption became the value at one decimal, -12.34 as -12.3 with
    // its unit, and the pointer flags change nothing else in the picture.
    EXPECT_TRUE (samePixels (render (dragged), render (named)));
    PointerState::show (dragged, {true, true, true, false}); // a button held, no thumb dragged
    EXPECT_FALSE (samePixels (render (dragged), render (named)));
}

TEST (GeneralSliderPixels, FaderTrackShowsTheLevelWithinItsScale)
{
    QORVocal_Slider_LAF style;
    // The default scale spans 60 dB over the 200-pixel track, so -30 dB lights the 100 pixels from
    // y = 110 down to 210. Rows 160 and 60 are the middles of the two halves.
    const auto half = fader (style, -30.0f);
    EXPECT_FALSE (near (argbAt (half, 20, 160), trackOnly, 3)) << "the lower half is lit";
    EXPECT_TRUE (near (argbAt (half, 20, 60), trackOnly, 1)) << "the upper half is not";

    const auto full = fader (style, 0.0f);
    EXPECT_FALSE (near (argbAt (full, 20, 20), trackOnly, 3));
    EXPECT_TRUE (near (argbAt (full, 20, 20), argbAt (half, 20, 160), 1)) << "one level colour";

    const auto bottom = fader (style, -60.0f);
    const auto silence = fader (style, -std::numeric_limits<float>::infinity());
    // Not-a-number fails every ordered comparison, so a plain clamp may let it through; the track
    // must stay unlit as for silence.
    const auto noNumber = fader (style, std::numeric_limits<float>::quiet_NaN());
    // Rows 14 to 206 stay clear of the track's ends at 10 and 210.
    for (int y = 14; y < 207; y += 8)
    {
        EXPECT_TRUE (near (argbAt (bottom, 20, y), trackOnly, 1)) << y;
        EXPECT_TRUE (near (argbAt (silence, 20, y), trackOnly, 1)) << y;
        EXPECT_TRUE (near (argbAt (noNumber, 20, y), trackOnly, 1)) << y;
    }
    EXPECT_TRUE (samePixels (bottom, silence));

    // Beyond the scale the track stays the track: nothing above its top or below its foot.
    const auto loud = fader (style, 12.0f);
    EXPECT_TRUE (samePixels (loud, full));
    EXPECT_EQ (argbAt (loud, 20, 2), 0u);
    EXPECT_TRUE (samePixels (fader (style, -90.0f), bottom));
}

TEST (GeneralSliderPixels, TimeModuleScaleSpans72Decibels)
{
    QORVocal_Slider_LAF timeStyle (QORVocal_Slider_LAF::timeModuleLevelScaleDb);
    EXPECT_FLOAT_EQ (timeStyle.levelDb, -72.0f);
    const auto half = fader (timeStyle, -36.0f);
    EXPECT_FALSE (near (argbAt (half, 20, 160), trackOnly, 3));
    EXPECT_TRUE (near (argbAt (half, 20, 60), trackOnly, 1));
    timeStyle.levelDb = -30.0f;
    // (-30 + 72) / 72 is about 0.583, while a 60 dB scale would give 0.5, so this ratio tells the
    // two scales apart.
    EXPECT_NEAR (timeStyle.levelProportion(), 42.0f / 72.0f, 1.0e-6f);
}

TEST (GeneralSliderPixels, RangeHandlesKeepTheAccentAndOtherStylesFallBack)
{
    QORVocal_Slider_LAF style;
    juce::Slider range (juce::Slider::TwoValueHorizontal, juce::Slider::NoTextBox);
    const Gui::LookAndFeelBinding binding (range, style);
    range.setSize (200, 30);
    // Disabled on purpose: the knob's arc turns grey in this state, but the handles must keep the
    // accent.
    range.setEnabled (false);
    juce::Image image (juce::Image::ARGB, 200, 30, true);
    {
        juce::Graphics g (image);
        style.drawLinearSlider (g, 0, 0, 200, 30, 0.0f, 50.0f, 150.0f, juce::Slider::TwoValueHorizontal, range);
    }
    // Handles 6 wide, 24 high, centred on 50 and 150.
    EXPECT_TRUE (near (argbAt (image, 50, 5), 0xff885f67, 2));
    EXPECT_TRUE (near (argbAt (image, 150, 25), 0xff885f67, 2));
    // Row 5 is within the handles' height, y = 3 to 27, but above the track, so midway between the
    // handles it must be empty.
    EXPECT_EQ (argbAt (image, 100, 5), 0u);

    // A horizontal fader is not one of its own styles: the base style still shows it.
    juce::Slider horizontal (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    const Gui::LookAndFeelBinding hb (horizontal, style);
    horizontal.setSize (200, 30);
    const auto shown = render (horizontal);
    int ink = 0;
    for (int x = 0; x < 200; ++x)
        ink += juce::Colour (argbAt (shown, x, 15)).getAlpha() > 0 ? 1 : 0;
    // Only the middle row is counted. More than half of its 200 pixels must be covered, which
    // leaves the exact look to the base style.
    EXPECT_GT (ink, 100);
}
