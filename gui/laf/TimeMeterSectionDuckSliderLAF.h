#pragma once

#include "ValueReadoutPainter.h"

namespace Gui
{
/** The "Duck" readout of the time meter sections: one line, name + ": " + the ducking
    amount in dB ("Duck: 12dB"), with chevrons at the right; emphasised only while the
    pointer is over it, so a drag that leaves it goes quiet. */
class TimeMeterSectionDuckSliderLAF : public juce::LookAndFeel_V4
{
public:
    TimeMeterSectionDuckSliderLAF();
    ~TimeMeterSectionDuckSliderLAF() override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    ValueReadout::Layout layout (juce::Rectangle<float> bounds) const;
    /** The line as the readout prints it. */
    static juce::String lineText (const juce::String& name, double value);

    /** The owners' theme column: darkUI, textColour and the chevrons' colour. */
    void setDarkUI (bool dark) { ValueReadout::applyTheme (dark, darkUI, textColour, arrows.get()); }

    bool darkUI = true; // kept for the owners; the line looks the same on both themes' backgrounds
    std::unique_ptr<juce::Drawable> arrows;
    juce::Colour textColour{0xff885f67};
    juce::Font font;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimeMeterSectionDuckSliderLAF)
};

} // namespace Gui
