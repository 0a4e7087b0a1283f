#pragma once

#include "gui/laf/FirgmaSliderWhiteLargeLAF.h"
#include "gui/pages/distortion/DistortionPageBase.h"

/** The simple page of the distortion module, for the main chain, the extra tab or the
    module plug-in by its variant: the model picker, one large DRIVE knob and the power
    switch. The output has no control here; with Link on it follows the drive all the
    same (DistortionLinkRule). */
class SimpleTab_3 : public Gui::DistortionPageBase
{
public:
    SimpleTab_3 (Gui::EditorContext& context, Params::Variant variant);
    ~SimpleTab_3() override;

    void resized() override;

    Gui::FirgmaSliderWhiteLargeLAF knobLAF;
    juce::Slider driveSlider;

protected:
    void applyTheme (bool dark) override;

private:
    Gui::LookAndFeelBinding driveStyle{driveSlider, knobLAF};
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> driveAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimpleTab_3)
};
