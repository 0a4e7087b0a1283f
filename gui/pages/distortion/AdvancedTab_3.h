#pragma once

#include "gui/laf/FigmaSliderWhiteMediumLAF.h"
#include "gui/laf/FigmaSliderWhiteSmallLAF.h"
#include "gui/pages/distortion/DistortionPageBase.h"

/** The advanced page of the distortion module, for the main chain, the extra tab or the
    module plug-in by its variant: the model picker, DRIVE and OUTPUT joined by the Link
    switch, BIAS, TONE and MIX, and the power switch. While Link is on the OUTPUT knob
    shows minus the drive; a drag of it snaps back when the drag ends. */
class AdvancedTab_3 : public Gui::DistortionPageBase
{
public:
    AdvancedTab_3 (Gui::EditorContext& context, Params::Variant variant);
    ~AdvancedTab_3() override;

    void resized() override;

    Gui::FigmaSliderWhiteMediumLAF knobLAF;
    Gui::FigmaSliderWhiteSmallLAF biasLAF{true, "%", 0.0f, 100.0f};
    Gui::FigmaSliderWhiteSmallLAF mixLAF{false, "%", 0.0f, 100.0f};
    Gui::FigmaSliderWhiteSmallLAF toneLAF{true, "dB", -2.0f, 2.0f};
    Gui::FigmaDistortionAutoGainButtonLAF autoGainLAF;

    juce::Slider driveSlider, mixSlider, toneSlider, outputSlider, biasSlider;
    juce::ToggleButton autoGainButton;

    /** The lines that join the Link switch to the two large knobs; empty when a drawing
        did not load (then nothing is placed or shown). */
    std::unique_ptr<juce::Drawable> makeupLineLeft, makeupLineRight;

protected:
    void applyTheme (bool dark) override;

private:
    Gui::LookAndFeelBinding driveStyle{driveSlider, knobLAF}, outputStyle{outputSlider, knobLAF},
        biasStyle{biasSlider, biasLAF}, toneStyle{toneSlider, toneLAF}, mixStyle{mixSlider, mixLAF},
        autoGainStyle{autoGainButton, autoGainLAF};

    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> driveAttachment, outputAttachment,
        mixAttachment, biasAttachment, toneAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> autoGainAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdvancedTab_3)
};
