#pragma once

#include "Palette.h"
#include "WhiteKnobPainter.h"
#include "WhiteKnobTheme.h"

namespace Gui
{
/** The module plug-ins' medium knob: drawn exactly as FigmaSliderWhiteMediumLAF (the
    same painter and constants), with the members the module pages write. */
class FirgmaSliderWhiteMediumLAF : public juce::LookAndFeel_V4
{
public:
    FirgmaSliderWhiteMediumLAF();
    ~FirgmaSliderWhiteMediumLAF() override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    /** Where the knob's parts go in these bounds, in the theme now in force. */
    WhiteKnob::Geometry geometry (juce::Rectangle<float> bounds) const;
    /** The text under the knob: what a user reads with the button held or not. */
    juce::String caption (const juce::Slider& slider, bool held) const;

    /** Writes the owners' theme column, backgroundColour included. */
    void setDarkUI (bool dark);

    juce::Image shadowImage; // the one drawn: the owner assigns one of the next two
    juce::Image lightShadowImage, darkShadowImage;
    std::unique_ptr<juce::Drawable> scaleLinesLight, valueLinesLight, valueLinesDark, scaleLinesDark;
    juce::Colour backgroundColour{0xffffffff}; // a theme field the pages keep; the knob does not draw it
    juce::Colour knobTopColour{0xfff2f8ff}, knobBottomColour{0xff949eac};
    juce::Colour pointerColour{Palette::lightThemeTextArgb};
    juce::Colour faceTopColour{0xffe5ebf4}, faceBottomColour{0xffced6e0};
    juce::Colour textColour = WhiteKnobTheme::initialText();
    juce::Font captionFont;
    bool darkMode = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirgmaSliderWhiteMediumLAF)
};

} // namespace Gui
