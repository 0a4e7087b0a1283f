#pragma once

#include "WhiteKnobPainter.h"

namespace Gui
{
/** The small white knob of the module pages: the knob's name under it, and while the
    button is held the value mapped onto the display range as a whole number with its
    unit ("-1dB", "25 ms"). Themed by its owner through darkUI; whiteKnob picks the white
    or the dark face in the light theme. */
class FigmaSliderWhiteSmallLAF : public juce::LookAndFeel_V4
{
public:
    FigmaSliderWhiteSmallLAF (bool whiteKnob, juce::String valueSuffix, float displayMin, float displayMax);
    ~FigmaSliderWhiteSmallLAF() override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    /** Where the knob's parts go in these bounds, in the theme now in force. */
    WhiteKnob::Geometry geometry (juce::Rectangle<float> bounds) const;
    /** The text under the knob: what a user reads with the button held or not. */
    juce::String caption (const juce::Slider& slider, bool held) const;

    /** The owner's theme switch: the colours follow darkUI at the next paint. */
    void setDarkUI (bool dark) { darkUI = dark; }

    bool darkUI = false;
    bool whiteKnob;
    juce::Image shadow;
    std::unique_ptr<juce::Drawable> trackTicks, litTicks, litTicksDark, trackTicksDark;
    juce::String valueSuffix;
    juce::Font font;
    float displayMin, displayMax;
    float tickPadding = WhiteKnob::designTickInset; // design units; the harmony spread knob uses 5
    juce::ColourGradient gradient;                  // the last face gradient drawn

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FigmaSliderWhiteSmallLAF)
};

} // namespace Gui
