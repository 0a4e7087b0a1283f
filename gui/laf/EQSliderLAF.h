#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The vertical band, level and threshold sliders: a track with a value line (or, in
    meter mode, a level meter) and a small pill knob with its shadow. */
class EQSliderLAF : public juce::LookAndFeel_V4
{
public:
    /** meterMode: the track shows `levelDb` instead of the value line. */
    explicit EQSliderLAF (bool meterMode);
    ~EQSliderLAF() override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    /** Writes the theme column the owners give this style. */
    void setDarkUI (bool dark);

    /** Where the meter line of a track from y to y + height ends for a level: the level is
        limited to -60..0 dB, anything not finite counting as -60. The bottom of the track
        (no line) at -60 dB, its top at 0 dB and above. */
    static float meterTop (float levelDb, float y, float height);
    /** The box the knob artwork is fitted into. */
    static juce::Rectangle<float> knobBox (int x, int width, int height, float sliderPos);

    bool darkUI = false;
    std::unique_ptr<juce::Drawable> knob;
    juce::Image knobDark, shadowLight, shadowDark;
    juce::Colour trackColour{0xffbbc5d4};
    juce::Colour fillColour{0xff4c596a};
    juce::Colour spareColour{0xff8f9bac};
    float levelDb = -60.0f;
    bool meterMode;
};
