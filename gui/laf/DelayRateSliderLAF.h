#pragma once

#include "ValueReadoutPainter.h"

namespace Gui
{
/** The delay "Rate" readout: the name, and the note value of the sync choice ("1/8",
    "1/16d") in the box; otherwise as SliderWithScrollingTextLAF. */
class DelayRateSliderLAF : public juce::LookAndFeel_V4
{
public:
    explicit DelayRateSliderLAF (bool horizontalLayout);
    ~DelayRateSliderLAF() override;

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
    juce::Colour textColour{0xff885f67}; // both texts and the box outline
    bool horizontalLayout;
    juce::Font font;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DelayRateSliderLAF)
};

} // namespace Gui
