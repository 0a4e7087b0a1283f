#pragma once

#include "ValueReadoutPainter.h"

namespace Gui
{
/** A rotary slider drawn as a value readout: its name, and its value in a rounded box on a
    soft plate; name left of the box (horizontalLayout) or under it. The readouts that look
    like this differ only in their Style, so each is a subclass that picks one. */
class BoxedReadoutLAF : public juce::LookAndFeel_V4
{
public:
    struct Style
    {
        float fontPointHeight;
        float boxWidth;
        juce::Colour textColour; // the light theme's; setDarkUI() moves it
        juce::String (*valueText) (double value);
    };

    BoxedReadoutLAF (const Style& style, bool horizontalLayout);
    ~BoxedReadoutLAF() override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    /** Where the box, plate, texts and chevrons go in these bounds. */
    ValueReadout::Layout layout (juce::Rectangle<float> bounds) const;

    /** The owners' theme column: darkUI, textColour and the chevrons' colour. */
    void setDarkUI (bool dark) { ValueReadout::applyTheme (dark, darkUI, textColour, arrows.get()); }

    bool darkUI = true; // picks the glow plate
    std::unique_ptr<juce::Drawable> arrows;
    juce::Image backgroundLight, backgroundDark;
    juce::Colour textColour; // both texts and the box outline
    bool horizontalLayout;
    juce::Font font;

private:
    const float boxWidth;
    juce::String (*const printValue) (double);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BoxedReadoutLAF)
};

} // namespace Gui
