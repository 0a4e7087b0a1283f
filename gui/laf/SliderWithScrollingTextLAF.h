#pragma once

#include "ValueReadoutPainter.h"

namespace Gui
{
/** The compressor's and de-esser's "Range" readout: the name, and the value as a whole
    number of dB in a rounded box on a soft plate; name left of the box (horizontalLayout)
    or under it. */
class SliderWithScrollingTextLAF : public juce::LookAndFeel_V4
{
public:
    explicit SliderWithScrollingTextLAF (bool horizontalLayout);
    ~SliderWithScrollingTextLAF() override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    /** Where the box, plate, texts and chevrons go in these bounds. */
    ValueReadout::Layout layout (juce::Rectangle<float> bounds) const;
    /** The value as the readout prints it. */
    static juce::String valueText (double value);

    /** The owners' theme column: darkUI, textColour and the chevrons' colour. */
    void setDarkUI (bool dark) { ValueReadout::applyTheme (dark, darkUI, textColour, arrows.get()); }

    bool darkUI = true; // picks the glow plate
    std::unique_ptr<juce::Drawable> arrows;
    juce::Image backgroundLight, backgroundDark;
    juce::Colour textColour{0xff4c596a}; // both texts and the box outline
    bool horizontalLayout;
    juce::Font font;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderWithScrollingTextLAF)
};

} // namespace Gui
