#pragma once

#include "WhiteKnobPainter.h"

namespace Gui
{
/** The harmony voice-interval knob: the small knob showing the interval chosen
    ("- 6ths" .. "+ 6ths") whether held or not. Starts dark with the white face. */
class FigmaVoiceIntervalSliderLAF : public juce::LookAndFeel_V4
{
public:
    FigmaVoiceIntervalSliderLAF();
    ~FigmaVoiceIntervalSliderLAF() override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    /** Where the knob's parts go in these bounds, in the theme now in force. */
    WhiteKnob::Geometry geometry (juce::Rectangle<float> bounds) const;
    /** The text under the knob: what a user reads with the button held or not. */
    juce::String caption (const juce::Slider& slider, bool held) const;

    void setDarkUI (bool dark) { darkUI = dark; }

    bool darkUI = true;
    bool whiteKnob = true;
    juce::Image shadow;
    std::unique_ptr<juce::Drawable> trackTicks, litTicks, litTicksDark, trackTicksDark;
    juce::Font font;
    juce::ColourGradient gradient; // the last face gradient drawn

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FigmaVoiceIntervalSliderLAF)
};

} // namespace Gui
