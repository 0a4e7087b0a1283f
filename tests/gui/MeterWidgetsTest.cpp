// The level and gain-reduction bars, the fader strips built on them and the release
// factor their owners compute: bars read from painted pixels, strips from their labels,
// ticks from a recorded paint, and the fader driven by real mouse events.
#include "GuiTestSupport.h"
#include "RecordingGraphics.h"

#include "gui/widgets/LevelMeters.h"
#include "gui/widgets/MeterStrips.h"
#include "gui/widgets/ReleaseCoefficient.h"

#include <cmath>
#include <limits>

using namespace GuiTests;

namespace
{
// The colours a bar paints with until an owner sets others. The same pair appears as the light
// theme's track and bars in ThemeSwitchRecoloursEverythingButTheReductionBar.
constexpr juce::uint32 barArgb = 0xff4c596a, trackArgb = 0xffbbc5d4;

/** Paints the bar once (as one timer tick's repaint does) and returns the picture. */
juce::Image paintOnce (juce::Component& bar)
{
    // Painting changes the bar's state: the limited level is written back, the smoothing advances
    // a step and the peak hold counts one paint. An extra render between two checks therefore
    // shifts the results of the tests that count paints.
    return render (bar);
}
} // namespace

//==============================================================================
TEST (LevelBar, LevelsAreLimitedAndFillTheirSpanOfTheTrack)
{
    Gui::LinearGainMeter bar;
    bar.setSize (6, 100);
    // One pixel right of the bar's left edge, so the sampled column lies inside the bar, which is
    // 2 wide and starts at x 2.
    const int h = bar.getHeight(), x = static_cast<int> (bar.barX) + 1;

    // Above the 0 dB ceiling, so the paint has to limit it to 0 and write that back to the field.
    bar.level = 3.5f;
    auto image = paintOnce (bar);
    EXPECT_EQ (bar.level, 0.0f);
    // Rows 4 and h-5 (second and last but one of the bar) lie in its rounded ends and are
    // mostly covered; the middle fully.
    EXPECT_PRED3 (near, argbAt (image, x, 4), barArgb, 12) << QOR_ARGB (argbAt (image, x, 4));
    EXPECT_PRED3 (near, argbAt (image, x, h - 5), barArgb, 12) << QOR_ARGB (argbAt (image, x, h - 5));
    EXPECT_PRED3 (near, argbAt (image, x, h / 2), barArgb, 2);
    // Rows 1 and 2 lie above the bar's top at y 3, and row h-2 = 98 below its foot at 97, so even
    // a full bar leaves track there.
    EXPECT_PRED3 (near, argbAt (image, x, 1), trackArgb, 2) << QOR_ARGB (argbAt (image, x, 1));
    EXPECT_PRED3 (near, argbAt (image, x, 2), trackArgb, 2);
    EXPECT_PRED3 (near, argbAt (image, x, h - 2), trackArgb, 2);
    // recordPaint paints the bar again, now from the limited level of 0, so the full span is
    // expected: 100 - 6 = 94 high from y 3.
    const auto bars = fillsOfColour (recordPaint (bar), juce::Colour (barArgb));
    ASSERT_EQ (bars.size(), 1u);
    EXPECT_EQ (bars[0].bounds, juce::Rectangle<float> (2.0f, 3.0f, 2.0f, static_cast<float> (h - 6)));
    bar.level = 0.0f; // the recording painted once more

    // Falling to nothing at once (no release): no bar is drawn at all.
    bar.level = -80.0f;
    image = paintOnce (bar);
    // The floor is -60 dB, and a level below it is written back as the floor just as one above 0
    // is.
    EXPECT_EQ (bar.level, -60.0f);
    for (int y = 1; y < h - 1; ++y)
        EXPECT_PRED3 (near, argbAt (image, x, y), trackArgb, 2) << "y " << y;

    // Half scale reaches half of the 3..h-3 span.
    bar.level = -30.0f;
    image = paintOnce (bar);
    // The span is 94 rows, so half scale fills 47 and the bar's top comes to y 97 - 47 = 50. Row
    // 52 is filled and row 47 is still track.
    EXPECT_PRED3 (near, argbAt (image, x, h / 2 + 2), barArgb, 2);
    EXPECT_PRED3 (near, argbAt (image, x, h / 2 - 3), trackArgb, 2);
}

TEST (LevelBar, OwnersNonFiniteLevelsCountAsSilence)
{
    Gui::LinearGainMeter bar;
    bar.setSize (6, 100);
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()})
    {
        // A visible level first, so that a bad value which was merely ignored would leave the bar
        // standing at -6 and fail the checks below.
        bar.level = -6.0f;
        paintOnce (bar);
        bar.level = bad;
        const auto image = paintOnce (bar);
        EXPECT_EQ (bar.level, -60.0f);
        // The displayed level is fed into the next paint's smoothing, so a NaN that got into it
        // would stay. EXPECT_EQ fails on a NaN, so this rules that out as well.
        EXPECT_EQ (bar.displayLevel, -60.0f);
        // At -6 dB the bar covers nine tenths of its span and so row 50; track there shows that
        // the bar has gone.
        EXPECT_PRED3 (near, argbAt (image, 3, 50), trackArgb, 2);
    }
    // Positive infinity is silence too, unlike the finite 3.5 in the test above, which is limited
    // to 0 dB.
    bar.level = std::numeric_limits<float>::infinity();
    paintOnce (bar);
    EXPECT_EQ (bar.displayLevel, -60.0f);
}

TEST (LevelBar, FallsWithTheReleaseRisesAtOnceAndHoldsItsPeakForSixtyPaints)
{
    Gui::LinearGainMeter bar;
    bar.setSize (6, 100);
    // With a release of 0.9 a falling level moves a tenth of the way per paint: 0.9 * 0 + 0.1 *
    // -60 = -6. The -3 that follows is higher than -6 and is taken without smoothing.
    bar.releaseCoefficient = 0.9f;
    bar.level = 0.0f;
    paintOnce (bar);
    bar.level = -60.0f;
    paintOnce (bar);
    EXPECT_NEAR (bar.displayLevel, -6.0f, 1.0e-4f);
    bar.level = -3.0f;
    paintOnce (bar);
    EXPECT_EQ (bar.displayLevel, -3.0f);

    // The first paint takes -12 as the peak. Painting the same level again does not renew the
    // hold, because only a higher one would: 59 such paints keep the peak, the 60th drops it to
    // the -60 floor, and the paint after that takes -12 afresh.
    Gui::LinearGainMeter steady;
    steady.setSize (6, 100);
    steady.level = -12.0f;
    paintOnce (steady);
    EXPECT_EQ (steady.peakLevel, -12.0f);
    for (int paintWithoutRenewal = 1; paintWithoutRenewal <= 60; ++paintWithoutRenewal)
    {
        steady.level = -12.0f;
        paintOnce (steady);
        if (paintWithoutRenewal < 60)
        {
            ASSERT_EQ (steady.peakLevel, -12.0f) << "paint " << paintWithoutRenewal;
        }
    }
    // On the paint that lets go, the peak falls to the floor even though the level is still -12;
    // the current level is not taken until the next paint.
    EXPECT_EQ (steady.peakLevel, -60.0f);
    steady.level = -12.0f;
    paintOnce (steady);
    EXPECT_EQ (steady.peakLevel, -12.0f);
}

TEST (ReductionBar, HangsFromTheTopScaledToItsFullScaleAndHoldsTheRawDepth)
{
    Gui::LinearGainReductionMeter bar;
    bar.fullScaleReduction = -60.0f;
    bar.barColour = juce::Colour (0xfff35b04);
    bar.setSize (6, 110);

    bar.gainReduction = -4.0f;
    auto bars = fillsOfColour (recordPaint (bar), juce::Colour (0xfff35b04));
    ASSERT_EQ (bars.size(), 1u);
    EXPECT_NEAR (bars[0].bounds.getY(), 3.0f, 1.0e-3f);
    // The length is measured on the component's whole height and not on the 104 rows between the
    // rounded ends: 110 * 4 / 60 = 7.333. The bar then runs from y 3 to about 10.3, so row 12
    // below is track.
    EXPECT_NEAR (bars[0].bounds.getHeight(), 7.333f, 1.0e-2f);
    EXPECT_NEAR (bars[0].bounds.getX(), 2.0f, 1.0e-3f);
    auto image = paintOnce (bar);
    EXPECT_PRED3 (near, argbAt (image, 3, 12), trackArgb, 2) << QOR_ARGB (argbAt (image, 3, 12));
    EXPECT_PRED3 (near, argbAt (image, 3, 1), trackArgb, 2);

    // Recovery is smoothed, the held depth stays for 59 paints and is then let go.
    Gui::LinearGainReductionMeter held;
    // This bar keeps its default full scale, since the checks on it read the held and smoothed
    // values and no pixels.
    held.setSize (6, 110);
    held.gainReduction = -4.0f;
    paintOnce (held);
    for (int paint = 1; paint <= 59; ++paint)
    {
        held.gainReduction = -1.0f;
        paintOnce (held);
        ASSERT_EQ (held.maxGainReduction, -4.0f) << "paint " << paint;
    }
    // The display starts 3 dB away from -1 and must come within 0.01 dB of it in 59 paints, while
    // the held depth has not moved at all.
    EXPECT_GT (held.displayGainReduction, -1.01f);
    held.gainReduction = -1.0f;
    paintOnce (held);
    // Letting go resets the held depth to no reduction, not to the -1 that is being painted at
    // that moment.
    EXPECT_EQ (held.maxGainReduction, 0.0f);

    // Deeper than full scale, so it is limited to -60. By the height rule the bar would be 110
    // long, but it is cut to the 104 rows of its span and ends at y 107, which leaves row 108 as
    // track.
    bar.gainReduction = -75.0f;
    image = paintOnce (bar);
    EXPECT_EQ (bar.gainReduction, -60.0f);
    EXPECT_PRED3 (near, argbAt (image, 3, 55), 0xfff35b04, 2);
    EXPECT_PRED3 (near, argbAt (image, 3, 108), trackArgb, 2);
    bars = fillsOfColour (recordPaint (bar), juce::Colour (0xfff35b04));
    ASSERT_EQ (bars.size(), 1u);
    EXPECT_NEAR (bars[0].bounds.getHeight(), 104.0f, 1.0e-3f);

    // A non-finite reduction is no reduction; a full scale that is not a reduction draws nothing.
    bar.gainReduction = std::numeric_limits<float>::quiet_NaN();
    paintOnce (bar);
    EXPECT_EQ (bar.gainReduction, 0.0f);
    // Recovery is smoothed from the previous displayed value, so one NaN kept here would spoil the
    // paints after it.
    EXPECT_TRUE (std::isfinite (bar.displayGainReduction));
    bar.fullScaleReduction = 0.0f;
    // barLength is asked directly, because the length is a ratio to the full scale and a full
    // scale of 0 would otherwise be divided by. The answer has to be 0, not infinite or NaN.
    EXPECT_EQ (bar.barLength (-30.0f, 110.0f), 0.0f);
}

// The factor is exp (-1024 / (rate * seconds)). For 48000 Hz and 0.5 s that is exp (-1024 / 24000)
// = exp (-0.04267) = 0.95823. A rate or time that gives no usable quotient yields 0, which makes a
// bar fall at once.
TEST (ReleaseCoefficient, FollowsTheWholeSampleRateInBlocksOf1024)
{
    struct Case
    {
        double rate;
        float seconds, expected;
    };
    for (const auto& c : {Case{48000.0, 0.5f, 0.95823f}, Case{44100.0, 0.5f, 0.95462f}, Case{44100.9, 0.5f, 0.95462f},
                          Case{0.0, 0.5f, 0.0f}, Case{0.5, 0.5f, 0.0f}, Case{48000.0, 0.0f, 0.0f},
                          Case{std::numeric_limits<double>::quiet_NaN(), 0.5f, 0.0f}})
        EXPECT_NEAR (Gui::Meters::releaseCoefficient (c.seconds, c.rate), c.expected, 1.0e-5f)
            << c.rate << " Hz, " << c.seconds << " s";
}

//==============================================================================
namespace
{
void expectBounds (const juce::Component& c, juce::Rectangle<int> expected, const char* what)
{
    EXPECT_EQ (c.getBounds(), expected) << what << ": " << c.getBounds().toString();
}

/** The y of every tick drawn at the inset, from the recorded paint. */
std::vector<float> tickCentres (const std::vector<DrawOp>& ops, juce::Colour colour, float left, float right)
{
    std::vector<float> ys;
    // Both edges have to match, which tells the left ticks from the right ones and leaves out
    // other fills of the same colour.
    for (const auto& op : fillsOfColour (ops, colour))
        if (std::abs (op.bounds.getX() - left) < 0.01f && std::abs (op.bounds.getRight() - right) < 0.01f)
            ys.push_back (op.bounds.getCentreY());
    // The order of painting is not part of the expectation; expectTicks compares by index from the
    // top down.
    std::sort (ys.begin(), ys.end());
    return ys;
}

// Expects count ticks, 2.75 wide, on each side of the strip, evenly spread from top to bottom with
// both ends included. There are count - 1 gaps, so count must be at least 2. With 11 ticks from 28
// to 132 the step is 10.4 rows, or 6 dB of a 60 dB scale.
void expectTicks (juce::Component& strip, juce::Colour colour, float inset, int count, float top, float bottom)
{
    const auto ops = recordPaint (strip);
    const auto w = static_cast<float> (strip.getWidth());
    // The right side mirrors the left: for a width of 50 and an inset of 9 the ticks span 9 to
    // 11.75 and 38.25 to 41.
    for (const auto& side : {std::make_pair (inset, inset + 2.75f), std::make_pair (w - inset - 2.75f, w - inset)})
    {
        const auto ys = tickCentres (ops, colour, side.first, side.second);
        // Stops here on a wrong number, because the loop below indexes ys up to count.
        ASSERT_EQ (static_cast<int> (ys.size()), count) << "side at " << side.first;
        for (int i = 0; i < count; ++i)
            EXPECT_NEAR (ys[static_cast<size_t> (i)], top + (bottom - top) * static_cast<float> (i) / (count - 1),
                         0.01f)
                << "tick " << i;
    }
}
} // namespace

TEST (MeterStrips, LayoutTables)
{
    LinearDualMeterWithSlider in ("IN");
    // Two bars of 6 with a gap of 2 sit centred in the width of 54, spanning 20 to 34.
    in.setSize (54, 284);
    expectBounds (in.leftMeter, {20, 25, 6, 229}, "left bar");
    expectBounds (in.rightMeter, {28, 25, 6, 229}, "right bar");
    expectBounds (in.slider, {0, 20, 54, 244}, "slider");
    expectBounds (in.nameLabel, {0, 263, 54, 20}, "name");
    expectBounds (in.readoutLabel, {0, 0, 54, 20}, "readout");
    // Lower than the readout band: the band takes all of it, the fader none.
    in.setSize (54, 12);
    expectBounds (in.slider, {0, 12, 54, 0}, "short slider");
    // The bar keeps its length of 229 whatever the strip's height and starts 5 below the readout
    // band: 12 + 5 here, 20 + 5 above.
    expectBounds (in.leftMeter, {20, 17, 6, 229}, "short left bar");

    CompressorGainandGRMeter comp ("COMP");
    comp.setSize (50, 164);
    expectBounds (comp.gainMeter, {18, 25, 6, 110}, "level bar");
    expectBounds (comp.gainReductionMeter, {26, 25, 6, 110}, "reduction bar");
    expectBounds (comp.slider, {0, 15, 50, 126}, "slider");
    expectBounds (comp.nameLabel, {0, 143, 50, 20}, "name");
    expectBounds (comp.readoutLabel, {5, -2, 39, 25}, "readout");
    comp.setSize (50, 30);
    // At a height of 164 the fader leaves 38 rows to the rest. A strip of 30 has fewer than that,
    // so the height stops at 0 instead of going negative, and the top stays at 15.
    expectBounds (comp.slider, {0, 15, 50, 0}, "short slider");

    // The fader lies over everything else; the style is the strip's and reaches the fader.
    EXPECT_EQ (in.getChildComponent (in.getNumChildComponents() - 1), &in.slider);
    EXPECT_EQ (&in.slider.getLookAndFeel(), &in.laf);
    EXPECT_EQ (&comp.slider.getLookAndFeel(), &comp.laf);
    EXPECT_EQ (in.slider.getSliderStyle(), juce::Slider::LinearVertical);
    // The strip is itself a juce::Slider around the fader, so its own text box has to be switched
    // off.
    EXPECT_EQ (in.getTextBoxPosition(), juce::Slider::NoTextBox);
}

TEST (MeterStrips, ReadoutsShowTheHeldValues)
{
    struct DualCase
    {
        float left, right;
        const char* text;
    };
    // The readout takes the lower of the two held peaks and cuts it towards zero: -3 and -20 give
    // -20dB, -58.6 gives -58dB, -0.4 gives 0dB. From -59 downwards it reads -inf.
    for (const auto& c :
         {DualCase{-3.0f, -20.0f, "-20dB"}, DualCase{-59.0f, -59.0f, "-inf"}, DualCase{-58.6f, -58.6f, "-58dB"},
          DualCase{0.0f, -0.4f, "0dB"}, DualCase{-80.0f, -2.0f, "-inf"}})
    {
        // A new strip for each case, since a peak held from one case would hide a quieter one
        // after it.
        LinearDualMeterWithSlider strip ("OUT");
        strip.setSize (54, 284);
        strip.leftMeter.level = c.left;
        strip.rightMeter.level = c.right;
        // JUCE paints a parent before its children, so the strip sees the peaks its bars took in
        // the paint before. One render alone would leave the readout a step behind.
        render (strip); // the bars take their peaks
        render (strip); // the strip reads them
        EXPECT_EQ (strip.readoutLabel.getText(), c.text) << c.left << " / " << c.right;
        EXPECT_EQ (strip.nameLabel.getText(), "OUT");
    }

    struct CompressorCase
    {
        float reduction;
        const char* text;
    };
    // The same cut towards zero applies to the held reduction: -12.9 reads -12dB, and -0.7 reads
    // 0dB without a minus sign.
    for (const auto& c : {CompressorCase{0.0f, "0dB"}, CompressorCase{-4.0f, "-4dB"}, CompressorCase{-0.7f, "0dB"},
                          CompressorCase{-12.9f, "-12dB"}})
    {
        CompressorGainandGRMeter strip ("COMP");
        strip.setSize (50, 164);
        strip.gainReductionMeter.gainReduction = c.reduction;
        render (strip);
        render (strip);
        EXPECT_EQ (strip.readoutLabel.getText(), c.text) << c.reduction;
    }
}

TEST (MeterStrips, TicksFollowTheReferenceBarsSpan)
{
    CompressorGainandGRMeter comp ("COMP");
    // The 0 and -60 dB marks follow the bar's rounded ends, 3 rows inside the component: 25 + 3 =
    // 28 and 25 + 110 - 3 = 132. The taller bar of the dual strip gives 25 + 229 - 3 = 251.
    comp.setSize (50, 164);
    // Level bar (18, 25, 6, 110): 0 dB at y 28, -60 dB at y 132.
    expectTicks (comp, comp.themeColours[1].withAlpha ((juce::uint8) 0xb2), 9.0f, 11, 28.0f, 132.0f);

    LinearDualMeterWithSlider in ("IN");
    in.setSize (54, 284);
    // The dark theme's bar colour, bfc8d4, at alpha 0xb2 is the tick colour expected below.
    in.setDarkUI (true);
    // Left bar (20, 25, 6, 229): 0 dB at y 28, -60 dB at y 251.
    expectTicks (in, juce::Colour (0xb2bfc8d4), 8.0f, 21, 28.0f, 251.0f);

    // The readout box is centred on the strip, 39 x 16 from y 2.
    const auto boxes = fillsOfColour (recordPaint (in), in.themeColours[2]);
    ASSERT_FALSE (boxes.empty());
    // The box is the first fill of its colour in paint order; x is (54 - 39) / 2 = 7.5.
    EXPECT_EQ (boxes.front().bounds, juce::Rectangle<float> (7.5f, 2.0f, 39.0f, 16.0f));
}

TEST (MeterStrips, ThemeSwitchRecoloursEverythingButTheReductionBar)
{
    struct Theme
    {
        bool dark;
        juce::uint32 track, bars, box, text;
    };
    for (const auto& t : {Theme{true, 0xff555d6a, 0xffbfc8d4, 0xff555d6a, 0xff929aa5},
                          Theme{false, 0xffbbc5d4, 0xff4c596a, 0xffccd5e0, 0xff555d6a}})
    {
        CompressorGainandGRMeter comp ("DS");
        LinearDualMeterWithSlider in ("IN");
        // Switched to the opposite theme first, so the next call is a real change. The other strip
        // goes straight from its initial theme to the one under test.
        comp.setDarkUI (! t.dark);
        comp.setDarkUI (t.dark);
        in.setDarkUI (t.dark);

        for (auto* strip : std::initializer_list<Gui::Detail::MeterFaderStrip*>{&comp, &in})
        {
            EXPECT_EQ (strip->themeColours[0].getARGB(), t.track);
            EXPECT_EQ (strip->themeColours[1].getARGB(), t.bars);
            EXPECT_EQ (strip->themeColours[2].getARGB(), t.box);
            EXPECT_EQ (strip->themeColours[3].getARGB(), t.text);
        }
        for (auto* label : {&comp.nameLabel, &comp.readoutLabel, &in.nameLabel, &in.readoutLabel})
            EXPECT_EQ (label->findColour (juce::Label::textColourId).getARGB(), t.text) << t.dark;
        for (auto* bar : {&comp.gainMeter, &in.leftMeter, &in.rightMeter})
        {
            EXPECT_EQ (bar->backgroundColour.getARGB(), t.track);
            EXPECT_EQ (bar->barColour.getARGB(), t.bars);
        }
        EXPECT_EQ (comp.gainReductionMeter.backgroundColour.getARGB(), t.track);
        // The reduction bar keeps its orange in both themes; only its track follows the switch.
        EXPECT_EQ (comp.gainReductionMeter.barColour.getARGB(), 0xfff35b04u);
        EXPECT_EQ (comp.laf.darkUI, t.dark);
        EXPECT_EQ (in.laf.darkUI, t.dark);

        // The painted track takes the theme.
        comp.setSize (50, 164);
        const auto image = render (comp);
        // The level bar's component starts at (18, 25), so this pixel is its local (1, 1), above
        // the rows the bar can fill, and shows the track.
        EXPECT_PRED3 (near, argbAt (image, 19, 26), t.track, 2) << QOR_ARGB (argbAt (image, 19, 26));
    }
}

TEST (MeterStrips, HeldFaderShowsItsValueInTheNameAndTheNameComesBackOnRelease)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display";

    CompressorGainandGRMeter strip ("COMP");
    strip.setSize (50, 164);
    // The step of 0.1 makes -17.9 a value the fader can land on exactly, which the tight tolerance
    // below relies on.
    strip.slider.setRange (-60.0, 0.0, 0.1);
    strip.slider.setValue (-30.0, juce::dontSendNotification);
    OnDesktop desktop (strip);

    // Turns a value into a point on the strip: getPositionOfValue is relative to the fader, so the
    // fader's own y is added. 25 is the middle of the 50 wide strip.
    const auto at = [&strip] (double value)
    {
        return juce::Point<float> (25.0f, static_cast<float> (strip.slider.getY()) +
                                              static_cast<float> (strip.slider.getPositionOfValue (value)));
    };
    // The press lands where the value already is, so the change comes from the drag.
    desktop.press (at (-30.0));
    desktop.dragTo (at (-17.9));
    runMessageLoop (60);
    EXPECT_NEAR (strip.slider.getValue(), -17.9, 1.0e-6);
    // The name shows the held value cut towards zero, as the readouts do: -17.9 becomes -17dB.
    EXPECT_EQ (strip.nameLabel.getText(), "-17dB");
    // The base is never dragged.
    EXPECT_EQ (strip.getValue(), 0.0);

    desktop.release (at (-17.9));
    runMessageLoop (60);
    EXPECT_EQ (strip.nameLabel.getText(), "COMP");
    EXPECT_NEAR (strip.slider.getValue(), -17.9, 1.0e-6);
}

//==============================================================================
TEST (SliderWithMeter, LayoutCaptionAndPressedValue)
{
    LinearSliderWithMeter widget ("DS");
    widget.setSize (50, 115);
    // The caption takes the bottom 12 rows, 115 - 103. At a height of 8 it takes all there is and
    // the slider gets none, as the two checks after the next resize show.
    EXPECT_EQ (widget.slider.getBounds(), juce::Rectangle<int> (0, 0, 50, 103));
    EXPECT_EQ (&widget.slider.getLookAndFeel(), &widget.laf);
    EXPECT_TRUE (widget.laf.meterMode);
    widget.setSize (50, 8);
    EXPECT_EQ (widget.slider.getBounds(), juce::Rectangle<int> (0, 0, 50, 0));
    EXPECT_EQ (LinearSliderWithMeter::layoutFor (50, 8).caption, juce::Rectangle<int> (0, 0, 50, 8));

    widget.setMeterLevel (-18.0f);
    EXPECT_EQ (widget.laf.levelDb, -18.0f);
    widget.setDarkUI (true);
    EXPECT_TRUE (widget.isDarkUI);
    EXPECT_TRUE (widget.laf.darkUI);

    // A plain return and not GTEST_SKIP, so the checks above still count as a passed test on a
    // machine without a display.
    if (! hasDisplay())
        return;
    widget.setSize (50, 115);
    widget.slider.setRange (-60.0, 0.0);
    widget.slider.setValue (-20.0);
    OnDesktop desktop (widget);
    desktop.press ({25.0f, 110.0f}); // on the caption: the value shows, nothing moves
    EXPECT_TRUE (widget.isMouseDown);
    EXPECT_EQ (widget.slider.getValue(), -20.0);
    desktop.release ({25.0f, 110.0f});
    EXPECT_FALSE (widget.isMouseDown);
    // The value is not checked here, because a press on the slider itself may move it; what
    // matters is that a press on the child also sets the widget's flag.
    desktop.press ({25.0f, 50.0f}); // on the slider: it counts too
    EXPECT_TRUE (widget.isMouseDown);
    desktop.release ({25.0f, 50.0f});
    EXPECT_FALSE (widget.isMouseDown);
}
