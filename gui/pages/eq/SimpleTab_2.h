#pragma once

#include "gui/laf/FigmaSliderWhiteMediumLAF.h"
#include "gui/pages/eq/EqPageBase.h"
#include "gui/widgets/ResponseCurve.h"

/** The simple page of the EQ module, for the main chain, the extra tab or the EQ module
    by its variant: the style picker, the EQ's response curve, the MASTER knob, the
    low-cut slider and the power switch. The curve repaints only when the settings the
    EQ filters with have changed, so a page at rest costs no drawing. */
class SimpleTab_2 : public Gui::EqPageBase
{
public:
    SimpleTab_2 (Gui::EditorContext& context, Params::Variant variant);
    ~SimpleTab_2() override;

    void resized() override;

    Gui::ResponseCurve responseCurve;
    Gui::FigmaSliderWhiteMediumLAF masterKnobLAF;
    juce::Slider masterKnob;

protected:
    void applyTheme (bool dark) override;
    bool refreshCurve() override;

private:
    Gui::LookAndFeelBinding masterStyle{masterKnob, masterKnobLAF};
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> masterAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimpleTab_2)
};
