#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The low-cut and phone-frequency sliders: a thin track, a value line from the left
    end and a pill-shaped thumb with a soft shadow. */
class HorizontalFigmaSliderLAF : public juce::LookAndFeel_V4
{
public:
    HorizontalFigmaSliderLAF();
    ~HorizontalFigmaSliderLAF() override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    /** Writes the theme column the owners give this style. */
    void setDarkUI (bool dark);

    /** The box the thumb drawing is fitted into: empty for sliders 84 pixels wide or less. */
    static juce::Rectangle<float> thumbBox (int y, int width, int height, float sliderPos);

    bool darkUI = false;
    std::unique_ptr<juce::Drawable> thumb, thumbDark;
    juce::Image shadowLight, shadowDark;
    juce::Colour trackColour{0xffbfc8d4};
    juce::Colour valueColour{0xff555d6a};
};
