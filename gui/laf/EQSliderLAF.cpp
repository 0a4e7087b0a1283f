/*
 * Paints a vertical slider in layers: track, then a line rising from the bottom, then the knob's
 * shadow and the knob. The line ends at the slider position or, in meter mode, at the height
 * meterTop gives for levelDb; the knob follows the slider position in both modes. Artwork is
 * loaded once at construction, and setDarkUI changes the colours and which pictures the next paint
 * uses.
 */
#include "EQSliderLAF.h"

#include "EmbeddedArt.h"

#include <cmath>

EQSliderLAF::EQSliderLAF (bool meterModeToUse)
    : knob (Gui::EmbeddedArt::loadDrawable ("eqKnobVertical_svg"))
    , knobDark (Gui::EmbeddedArt::loadImage ("eqKnobVertical_Dark_png"))
    , shadowLight (Gui::EmbeddedArt::loadImage ("eqKnobVertical_shadow_png"))
    , shadowDark (Gui::EmbeddedArt::loadImage ("eqKnobVertical_shadow_DARK_png"))
    , meterMode (meterModeToUse)
{
}

EQSliderLAF::~EQSliderLAF() = default;

void EQSliderLAF::setDarkUI (bool dark)
{
    darkUI = dark;
    trackColour = juce::Colour (dark ? 0xff555d6a : 0xffbfc8d4);
    fillColour = juce::Colour (dark ? 0xffbfc8d4 : 0xff555d6a);
    spareColour = juce::Colour (0xff555d6a);
}

float EQSliderLAF::meterTop (float level, float y, float height)
{
    // A level the meter's owner could not measure (silence as -inf, a NaN from a broken
    // block) shows as no level rather than a line through the whole track.
    const auto limited = std::isfinite (level) ? juce::jlimit (-60.0f, 0.0f, level) : -60.0f;
    // The 60 dB range is spread evenly over the height: with y 10 and height 120, a level of -15
    // dB ends at 130 - 120 * 45 / 60 = 40.
    const auto bottom = y + height;
    return juce::jlimit (y, bottom, bottom - height * (limited + 60.0f) / 60.0f);
}

juce::Rectangle<float> EQSliderLAF::knobBox (int x, int width, int height, float sliderPos)
{
    // The box is as tall as the track and moves with the slider, its middle 1% of the height below
    // sliderPos: at height 100 and position 60 it runs from 11 to 111.
    const auto kh = static_cast<float> (0.49 * height);
    const auto kx = (float) (x + width / 2) - 7.5f;
    return {kx, sliderPos - kh, 15.0f, (float) height};
}

void EQSliderLAF::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float,
                                    float, juce::Slider::SliderStyle, juce::Slider&)
{
    const auto cx = (float) x + 0.5f * (float) width;
    const auto bottom = (float) (y + height);
    const juce::PathStrokeType roundStroke (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path track;
    track.startNewSubPath (cx, bottom);
    track.lineTo (cx, (float) y);
    g.setColour (trackColour);
    g.strokePath (track, {5.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded});

    const auto lineTop = meterMode ? meterTop (levelDb, (float) y, (float) height) : sliderPos;
    // At -60 dB the top equals the bottom and meter mode skips the line; value mode draws it even
    // at the lowest position.
    if (lineTop < bottom || ! meterMode)
    {
        juce::Path line;
        line.startNewSubPath (cx, bottom);
        line.lineTo (cx, lineTop);
        g.setColour (fillColour);
        g.strokePath (line, roundStroke);
    }

    const auto sy = static_cast<float> (static_cast<double> (sliderPos) - 0.33 * height);
    const auto box = knobBox (x, width, height, sliderPos);
    if (darkUI)
    {
        Gui::EmbeddedArt::draw (
            shadowDark, g,
            {(float) x + 3.0f, sy, (float) juce::jmax (width - 6, 0), (float) juce::jmax (height - 6, 0)});
        Gui::EmbeddedArt::draw (knobDark, g, box);
    }
    else
    {
        // A width or height of 20 or less leaves an empty area here, which EmbeddedArt::draw
        // skips, so the knob appears without a shadow.
        Gui::EmbeddedArt::draw (
            shadowLight, g,
            {(float) x + 10.0f, sy, (float) juce::jmax (width - 20, 0), (float) juce::jmax (height - 20, 0)});
        Gui::EmbeddedArt::draw (knob.get(), g, box);
    }
}
