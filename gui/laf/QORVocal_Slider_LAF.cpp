/*
 * Draws sliders from paths and fills, sized from the bounds JUCE passes in. drawLinearSlider sends
 * vertical sliders to drawFader and two-value horizontal ones to drawRange, while rotary sliders
 * take their layout from knobGeometry. The fader also reads levelDb, which is separate from the
 * slider's value: shownLevelDb limits it and levelProportion turns it into a track height. Setting
 * levelDb does not repaint, so whoever changes it must see to that.
 */
#include "QORVocal_Slider_LAF.h"

#include "KnobTexts.h"
#include "PointerState.h"

#include <cmath>

namespace Gui
{
namespace
{
// Rounded caps reach half the stroke width beyond each end of a line.
juce::PathStrokeType strokeOf (float width)
{
    return juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
}

void strokeLine (juce::Graphics& g, juce::Line<float> line, float width)
{
    juce::Path p;
    p.startNewSubPath (line.getStart());
    p.lineTo (line.getEnd());
    g.strokePath (p, strokeOf (width));
}

// Radius is half the smaller side in whole pixels, so a 62 pixel knob has an arc and a 61 pixel
// one (radius 30) does not.
constexpr int minimumRadiusForArc = 31;
} // namespace

// The sign of scaleDb is ignored: 72 and -72 both start the level at -72, the bottom of the scale.
// The fallback keeps levelScaleDb above zero, which levelProportion needs because it divides by
// it.
QORVocal_Slider_LAF::QORVocal_Slider_LAF (float scaleDb)
    : levelDb (-std::abs (scaleDb))
    , levelScaleDb (std::abs (scaleDb) > 0.0f ? std::abs (scaleDb) : mainLevelScaleDb)
{
}

QORVocal_Slider_LAF::~QORVocal_Slider_LAF() = default;

float QORVocal_Slider_LAF::shownLevelDb() const
{
    // NaN has to be caught first: its comparisons are all false, so jlimit would pass it through.
    // Minus infinity needs no such care and is limited to the bottom.
    if (std::isnan (levelDb))
        return -levelScaleDb;
    return juce::jlimit (-levelScaleDb, 0.0f, levelDb);
}

float QORVocal_Slider_LAF::levelProportion() const
{
    // On the 60 dB scale, -15 dB gives (-15 + 60) / 60 = 0.75.
    return (shownLevelDb() + levelScaleDb) / levelScaleDb;
}

void QORVocal_Slider_LAF::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                            float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                            juce::Slider& slider)
{
    if (style == juce::Slider::LinearVertical)
        drawFader (g, x, y, width, height, sliderPos, slider);
    else if (style == juce::Slider::TwoValueHorizontal)
        drawRange (g, x, y, width, height, minSliderPos, maxSliderPos, slider);
    else // a style it has no drawing of still shows, in the base look
        juce::LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style,
                                                slider);
}

void QORVocal_Slider_LAF::drawFader (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                     juce::Slider& slider)
{
    // A quarter of the width, at most 6: a 16 pixel fader gets a 4 pixel track, and 24 pixels or
    // more get 6.
    const float t = juce::jmin (0.25f * (float) width, 6.0f);
    const float cx = (float) x + 0.5f * (float) width;
    const auto bottom = (float) (y + height), top = (float) y;
    if (t <= 0.0f)
        return;

    g.setColour (bodyColour.brighter (0.5f));
    strokeLine (g, {cx, bottom, cx, top}, t);

    // The track is a meter: the level lights it from the bottom, never past either end.
    const float levelY = bottom + levelProportion() * (top - bottom);
    // With the track from 100 up to 0, a proportion of 0.75 puts levelY at 25. At the bottom the
    // line is skipped, since its rounded caps could otherwise leave a lit dot for silence.
    if (levelY < bottom)
    {
        g.setColour (accentColour.withAlpha ((juce::uint8) 0x66));
        strokeLine (g, {cx, bottom, cx, levelY}, t);
    }

    // The thumb radius serves as the circle's full diameter, so half of it lies on each side of
    // sliderPos.
    const auto d = (float) getSliderThumbRadius (slider);
    g.setColour (slider.isEnabled() ? accentColour : disabledColour);
    g.fillEllipse (cx - d / 2.0f, sliderPos - d / 2.0f, d, d);
}

void QORVocal_Slider_LAF::drawRange (juce::Graphics& g, int x, int y, int width, int height, float minSliderPos,
                                     float maxSliderPos, juce::Slider& slider)
{
    const float t = juce::jmin (0.25f * (float) height, 6.0f);
    if (t <= 0.0f)
        return;
    const float cy = (float) y + (float) height / 2.0f;

    // Both track colours are looked up through the slider, so a colour set on one slider takes
    // effect, unlike in drawFader.
    g.setColour (slider.findColour (juce::Slider::backgroundColourId));
    strokeLine (g, {(float) x, cy, (float) (x + width), cy}, t);
    g.setColour (slider.findColour (juce::Slider::trackColourId));
    strokeLine (g, {minSliderPos, cy, maxSliderPos, cy}, t);

    // The handles keep the accent when disabled: the range stays readable.
    g.setColour (accentColour);
    // Handles are four track widths tall. As t is at most a quarter of the height, they fit: a
    // height of 16 gives t = 4 and handles of 16.
    for (auto pos : {minSliderPos, maxSliderPos})
        g.fillRoundedRectangle (pos - t / 2.0f, cy - 2.0f * t, t, 4.0f * t, 2.0f);
}

QORVocal_Slider_LAF::KnobGeometry QORVocal_Slider_LAF::knobGeometry (int x, int y, int width, int height)
{
    KnobGeometry k;
    // Integer halves, clamped so that negative bounds give 0. For 80 by 100 the radius is 40, the
    // disc is 40 across, and the arc runs from 26 to 28.6 pixels off the centre.
    k.radius = juce::jmax (0, juce::jmin (width / 2, height / 2));
    const auto r = (float) k.radius;
    k.centre = {(float) x + 0.5f * (float) width, (float) y + 0.5f * (float) height};
    const auto cx = k.centre.x, cy = k.centre.y;
    k.disc = {cx - r / 2.0f, cy - r / 2.0f, r, r};
    k.rim = {cx - 0.4875f * r, cy - 0.4875f * r, 0.975f * r, 0.975f * r};
    k.hasArc = k.radius >= minimumRadiusForArc;
    k.arcSquare = {cx - 0.65f * r, cy - 0.65f * r, 1.3f * r, 1.3f * r};
    k.arcInnerRadius = 0.65f * r;
    // The factor 1.1 must match the one passed to addPieSegment in drawRotarySlider, or this
    // radius no longer describes the painted arc.
    k.arcOuterRadius = 0.65f * r * 1.1f;
    const auto h = (float) height;
    // The caption takes the top fifth of the bounds, so a height of 100 gives it 20.
    k.caption = {(float) x, (float) y, (float) width, juce::jmax (0.0f, juce::jmin (h, (float) (0.2 * height)))};
    return k;
}

void QORVocal_Slider_LAF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                            float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                                            juce::Slider& slider)
{
    const auto k = knobGeometry (x, y, width, height);
    const auto r = (float) k.radius;
    const bool enabled = slider.isEnabled();

    if (k.radius > 0)
    {
        g.setColour (bodyColour);
        g.fillEllipse (k.disc);

        g.setGradientFill (juce::ColourGradient (juce::Colours::white, k.centre.x, (float) y + 0.4f * (float) height,
                                                 juce::Colours::black.brighter (0.2f).withAlpha ((juce::uint8) 0x80),
                                                 k.centre.x, (float) (y + height), false));
        g.drawEllipse (k.rim, 1.0f);

        const float angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
        // A position or angle that is not finite drops the pointer and arc, but the disc and
        // caption still appear.
        if (std::isfinite (angle))
        {
            juce::Path pointer;
            // Built upright around the origin, from 0.1r to 0.4r above it. It must be rotated
            // before it is moved to the centre, or it would swing around the component's origin
            // instead.
            pointer.addRoundedRectangle (-0.0375f * r, -0.4f * r, 0.075f * r, 0.3f * r, 0.03f * r);
            pointer.applyTransform (juce::AffineTransform::rotation (angle).translated (k.centre.x, k.centre.y));
            g.setColour (enabled ? pointerColour : disabledColour);
            g.fillPath (pointer);

            if (k.hasArc)
            {
                juce::Path track;
                // An inner proportion above 1 puts the second edge outside arcSquare, so the ring
                // grows outwards from the square's circle.
                track.addPieSegment (k.arcSquare, rotaryStartAngle, rotaryEndAngle, 1.1f);
                g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x1a));
                g.fillPath (track);

                // At the start angle there is no value to show, so no empty segment is built.
                if (angle != rotaryStartAngle)
                {
                    juce::Path value;
                    value.addPieSegment (k.arcSquare, rotaryStartAngle, angle, 1.1f);
                    g.setColour (enabled ? accentColour : disabledColour);
                    g.fillPath (value);
                }
            }
        }
    }

    if (k.caption.getWidth() > 0.0f && k.caption.getHeight() > 0.0f)
    {
        // Asking PointerState rather than the slider lets a pinned state show the value text too.
        // Without a drag the caption is the slider's name.
        const auto text = PointerState::of (slider).draggingMainThumb
                              ? KnobText::generalValue (slider.getValue(), slider.getMinimum(), slider.getMaximum())
                              : slider.getName();
        g.setColour (juce::Colours::grey);
        g.drawText (text, k.caption, juce::Justification::centredBottom, true);
    }
}

} // namespace Gui
