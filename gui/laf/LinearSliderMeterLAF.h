#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The IN and OUT gain faders of the main editor's dual meters: only the handle is
    drawn (a shadow with a flat grip on top), so it is seen sliding over the meter
    bars that the meter widget paints. The widget sets the style on itself; its child
    fader has no style of its own and draws with it. */
class LinearSliderMeterLAF : public juce::LookAndFeel_V4
{
public:
    LinearSliderMeterLAF();
    ~LinearSliderMeterLAF() override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    /** What the owner writes when the editor's theme changes (the pictures follow at the next paint). */
    void setDarkUI (bool dark) { darkUI = dark; }

    bool darkUI = true;
    juce::Image thumbDark, thumbLight, shadowLight, shadowDark;
};

/** The threshold fader of the compressor and de-esser meters: the same handle as the
    dual meters' faders with its own insets. */
class CompressorLinearSliderMeterLAF : public juce::LookAndFeel_V4
{
public:
    CompressorLinearSliderMeterLAF();
    ~CompressorLinearSliderMeterLAF() override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    void setDarkUI (bool dark) { darkUI = dark; }

    bool darkUI = true;
    juce::Image thumbDark, thumbLight, shadowLight, shadowDark;
};
