#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** The general slider style, all vector shapes: a flat disc knob with a rounded pointer,
    a thin value arc and a caption; a vertical fader whose track shows a level (levelDb);
    a two-handle horizontal range. Other slider styles are drawn by the base style.

    The level scale spans 60 dB (the Time Module's build passes 72). */
class QORVocal_Slider_LAF : public juce::LookAndFeel_V4
{
public:
    static constexpr float mainLevelScaleDb = 60.0f;
    static constexpr float timeModuleLevelScaleDb = 72.0f;

    explicit QORVocal_Slider_LAF (float levelScaleDb = mainLevelScaleDb);
    ~QORVocal_Slider_LAF() override;

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    /** Where the knob's parts go for these integer bounds. */
    struct KnobGeometry
    {
        int radius = 0; // the disc's diameter, half the smaller side
        juce::Point<float> centre;
        juce::Rectangle<float> disc, rim, arcSquare, caption;
        float arcInnerRadius = 0.0f, arcOuterRadius = 0.0f;
        bool hasArc = false;
    };
    static KnobGeometry knobGeometry (int x, int y, int width, int height);

    /** The level, limited to the scale; silence (or anything not a number) is the bottom. */
    float shownLevelDb() const;
    /** The height of the fader's track the level fills, as a proportion 0..1. */
    float levelProportion() const;

    juce::Colour accentColour{0xff885f67};
    juce::Colour bodyColour = juce::Colours::lightgrey.brighter (0.2f);
    juce::Colour pointerColour{0xff885f67};
    juce::Colour disabledColour = juce::Colours::grey;
    float levelDb;
    const float levelScaleDb;

private:
    void drawFader (juce::Graphics&, int x, int y, int width, int height, float sliderPos, juce::Slider&);
    void drawRange (juce::Graphics&, int x, int y, int width, int height, float minSliderPos, float maxSliderPos,
                    juce::Slider&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QORVocal_Slider_LAF)
};

} // namespace Gui
