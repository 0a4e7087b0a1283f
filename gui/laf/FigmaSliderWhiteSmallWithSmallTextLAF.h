#pragma once

#include "WhiteKnobPainter.h"

namespace Gui
{
/** The small white knob with a smaller, lighter caption (Inter SemiBold 9) and slightly
    tighter insets; otherwise as FigmaSliderWhiteSmallLAF. */
class FigmaSliderWhiteSmallWithSmallTextLAF : public juce::LookAndFeel_V4
{
public:
    FigmaSliderWhiteSmallWithSmallTextLAF (bool whiteKnob, juce::String valueSuffix, float displayMin,
                                           float displayMax);
    ~FigmaSliderWhiteSmallWithSmallTextLAF() override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    /** Where the knob's parts go in these bounds, in the theme now in force. */
    WhiteKnob::Geometry geometry (juce::Rectangle<float> bounds) const;
    /** The text under the knob: what a user reads with the button held or not. */
    juce::String caption (const juce::Slider& slider, bool held) const;

    void setDarkUI (bool dark) { darkUI = dark; }

    bool darkUI = false;
    bool whiteKnob;
    juce::Image shadow;
    std::unique_ptr<juce::Drawable> trackTicks, litTicks, litTicksDark, trackTicksDark;
    juce::String valueSuffix;
    float displayMin, displayMax;
    juce::Font font;
    juce::ColourGradient gradient; // the last face gradient drawn

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FigmaSliderWhiteSmallWithSmallTextLAF)
};

} // namespace Gui
