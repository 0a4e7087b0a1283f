/*
 * Paints a slider in layers: a rounded track, a value line, a shadow and a thumb. setDarkUI picks
 * the two line colours, while the pictures are chosen from darkUI during the paint. Thumb and
 * shadow are both placed by subtracting a share of the slider's width from the slider position, so
 * they travel together.
 */
#include "HorizontalFigmaSliderLAF.h"

#include "EmbeddedArt.h"

HorizontalFigmaSliderLAF::HorizontalFigmaSliderLAF()
    : thumb (Gui::EmbeddedArt::loadDrawable ("sliderTHumb_svg"))
    , thumbDark (Gui::EmbeddedArt::loadDrawable ("thumbPNGDARK_horizontal_slider_svg"))
    , shadowLight (Gui::EmbeddedArt::loadImage ("mainSliderKnobShadow_png"))
    , shadowDark (Gui::EmbeddedArt::loadImage ("mainSliderKnobShadow_DARK_png"))
{
}

HorizontalFigmaSliderLAF::~HorizontalFigmaSliderLAF() = default;

void HorizontalFigmaSliderLAF::setDarkUI (bool dark)
{
    // The two themes use the same pair of greys with the roles of track and value line exchanged.
    darkUI = dark;
    trackColour = juce::Colour (dark ? 0xff555d6a : 0xffbfc8d4);
    valueColour = juce::Colour (dark ? 0xffbfc8d4 : 0xff555d6a);
}

// For position 100 on a slider 200 wide, the left edge is 100 - 22 = 78 and the box is 116 wide.
// The cast truncates toward zero, so a negative edge such as -11.5 moves right to -11.
juce::Rectangle<float> HorizontalFigmaSliderLAF::thumbBox (int y, int width, int height, float sliderPos)
{
    // Whole pixels on the left edge keep the thumb's bar crisp at 1x.
    const auto tx = static_cast<int> (static_cast<double> (sliderPos) - 0.11 * width);
    return {(float) tx, (float) y, (float) juce::jmax (width - 84, 0), (float) height};
}

void HorizontalFigmaSliderLAF::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                                 float sliderPos, float minSliderPos, float,
                                                 juce::Slider::SliderStyle style, juce::Slider&)
{
    const auto horizontal = style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearBar ||
                            style == juce::Slider::TwoValueHorizontal || style == juce::Slider::ThreeValueHorizontal;
    const auto fx = (float) x, fy = (float) y, fw = (float) width, fh = (float) height;
    const auto midY = fy + 0.5f * fh;

    // A quarter of the slider's thickness, capped at 5: a height of 16 gives 4, and 20 or more
    // gives 5.
    const auto trackWidth = juce::jmin (0.25f * (horizontal ? fh : fw), 5.0f);
    juce::Path track;
    if (horizontal)
        track.startNewSubPath (fx, midY), track.lineTo (fx + fw, midY);
    else
        track.startNewSubPath (fx + 0.5f * fw, fy + fh), track.lineTo (fx + 0.5f * fw, fy);
    g.setColour (trackColour);
    g.strokePath (track, {trackWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded});

    // The owners set this style on horizontal sliders only: the value line, shadow and
    // thumb take the slider position as a horizontal one.
    juce::Path value;
    value.startNewSubPath (minSliderPos, midY);
    value.lineTo (sliderPos, midY);
    g.setColour (valueColour);
    g.strokePath (value, {2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded});

    // Width 200, height 40 and position 100 put the shadow at x 10, 13 below the top, 188 wide and
    // 28 high. The size is floored at 0, so tiny sliders don't produce negative rectangles.
    const auto shadowX = static_cast<float> (static_cast<double> (sliderPos) - 0.45 * width);
    Gui::EmbeddedArt::draw (
        darkUI ? shadowDark : shadowLight, g,
        {shadowX, fy + 13.0f, (float) juce::jmax (width - 12, 0), (float) juce::jmax (height - 12, 0)});

    // Drawn last so that the thumb covers the value line's end and the shadow.
    Gui::EmbeddedArt::draw (darkUI ? thumbDark.get() : thumb.get(), g, thumbBox (y, width, height, sliderPos));
}
