#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The settings panel's style: switches drawn as a rounded outline with a dot and a
    label, a close button showing a bare "X", and a thin outlined slider whose caption
    turns into its value in milliseconds while hovered. The theme does not reach it.

    Two forms: the main editor's panel, whose switches follow their place in the panel,
    and the module editors' theme toggle, drawn at fixed coordinates with the module's
    accent on the dot. */
class AdvancedSettingsPanelLAF : public juce::LookAndFeel_V4
{
public:
    enum class Form
    {
        mainEditor,
        moduleEditor
    };

    /** The main editor's form; a module editor passes Form::moduleEditor and then writes
        its accent into `accentColour`. */
    explicit AdvancedSettingsPanelLAF (Form form = Form::mainEditor);
    ~AdvancedSettingsPanelLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    /** Where a switch is drawn, in the toggle's own coordinates, for a toggle at
        `positionInParent` (read by the main form only). */
    struct SwitchLayout
    {
        juce::Rectangle<float> outline, onDot, offDot, label;
        juce::Point<float> gradientStart, gradientEnd;
    };
    SwitchLayout switchLayout (juce::Point<int> positionInParent) const;

    /** The slider caption: its value followed by "ms" (six significant digits, point as
        separator, no trailing zeros). */
    static juce::String millisecondsCaption (double value);

    static constexpr juce::uint32 brightArgb = 0xffd8dce3;
    static constexpr juce::uint32 dimArgb = 0xffb4b7bd;
    static constexpr juce::uint32 gradientStartArgb = 0xff9fa8b5;

    const Form form;
    juce::Font font;
    /** The dot of a switch that is on: the main editor's orange, or the module's accent
        (Distortion's green until the module editor writes its own). */
    juce::Colour accentColour;
};
