#pragma once

#include "SegmentedSelector.h"

/** The compressor's time-constant choice drawn as a three-segment selector
    ("Fast", "Slow", "Auto"). */
class FigmaTimeConstantSliderLAF : public juce::LookAndFeel_V4
{
public:
    FigmaTimeConstantSliderLAF();
    ~FigmaTimeConstantSliderLAF() override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    /** Writes the theme column the owning page gives both selector styles. */
    void setDarkUI (bool dark);

    static const Gui::SegmentedSelector::Look look;

    bool darkUI = true;
    juce::Colour trackColour{0xffbfc8d4};
    juce::Colour thumbColour{0xffe5ebf4};
    juce::Colour selectedTextColour{0xff555d6a};
    juce::Colour labelColour{0xff949eac};
    juce::Font font;
    juce::Image shadow;
};

/** The harmony scale choice drawn as a three-segment selector ("Major", "Minor",
    "H. Minor"): the time-constant selector's drawing with a larger font and a shadow
    placed for its wider strip. */
class FigmaScaleSliderLAF : public juce::LookAndFeel_V4
{
public:
    FigmaScaleSliderLAF();
    ~FigmaScaleSliderLAF() override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    void setDarkUI (bool dark);

    static const Gui::SegmentedSelector::Look look;

    bool darkUI = true;
    juce::Colour trackColour{0xffbfc8d4};
    juce::Colour thumbColour{0xffe5ebf4};
    juce::Colour selectedTextColour{0xff555d6a};
    juce::Colour labelColour{0xff949eac};
    juce::Font font;
    juce::Image shadow;
};
