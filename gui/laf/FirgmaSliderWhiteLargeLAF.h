#pragma once

#include "Palette.h"
#include "WhiteKnobPainter.h"
#include "WhiteKnobTheme.h"

namespace Gui
{
/** The large knob of the simple distortion and FX pages: as the medium knob with its
    own ring, shadow and a larger pointer. */
class FirgmaSliderWhiteLargeLAF : public juce::LookAndFeel_V4
{
public:
    FirgmaSliderWhiteLargeLAF();
    ~FirgmaSliderWhiteLargeLAF() override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    /** Where the knob's parts go in these bounds, in the theme now in force. */
    WhiteKnob::Geometry geometry (juce::Rectangle<float> bounds) const;
    /** The text under the knob: what a user reads with the button held or not. */
    juce::String caption (const juce::Slider& slider, bool held) const;

    /** Writes the owners' theme column: colours, shadow and darkUI. */
    void setDarkUI (bool dark);

    juce::Image shadow; // the one drawn: the owner assigns shadowLight or shadowDark
    juce::Image shadowLight, shadowDark;
    std::unique_ptr<juce::Drawable> litTicksDark, trackTicksDark, trackTicks, litTicks;
    juce::Colour outerTopColour{0xfff2f8ff}, outerBottomColour{0xff949eac}; // rim disc, top to bottom
    juce::Colour pointerColour{Palette::lightThemeTextArgb};
    juce::Colour innerTopColour{0xffe5ebf4}, innerBottomColour{0xffced6e0}; // face, top to bottom
    juce::Colour textColour = WhiteKnobTheme::initialText();
    bool darkUI = true; // picks the tick drawings and where the shadow goes
    juce::Font font;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirgmaSliderWhiteLargeLAF)
};

} // namespace Gui
