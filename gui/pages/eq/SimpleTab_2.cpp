/*
 * Puts one MASTER knob and a response curve on the shared EQ page. The knob writes its parameter
 * through an attachment, and the curve is brought up to date from the base class's ticker through
 * refreshCurve(), not from the knob directly.
 */
#include "gui/pages/eq/SimpleTab_2.h"

#include "gui/widgets/Attachments.h"

SimpleTab_2::SimpleTab_2 (Gui::EditorContext& c, Params::Variant v)
    : EqPageBase (c, v)
    , responseCurve (c, v)
{
    addAndMakeVisible (responseCurve);

    masterKnob.setName ("MASTER");
    masterKnob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    masterKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    // JUCE takes this as the drag distance in pixels that covers the knob's whole range.
    masterKnob.setMouseDragSensitivity (500);
    masterKnob.setHelpText (Gui::EqPage::HelpText::master);
    addAndMakeVisible (masterKnob);
    Utility::attachSliders (masterAttachment, idOf (Gui::EditorContext::sets().eq.master), masterKnob,
                            context.parameters());

    finishSetUp ({&masterKnob});
}

SimpleTab_2::~SimpleTab_2()
{
    masterAttachment.reset();
}

void SimpleTab_2::resized()
{
    EqPageBase::resized();
    responseCurve.setBounds (Gui::EqPage::Layout::curve());
    masterKnob.setBounds (Gui::EqPage::Layout::masterKnob());
}

bool SimpleTab_2::refreshCurve()
{
    // The result goes back to the ticker, so false must mean that nothing changed.
    if (! responseCurve.updateResponseCurve())
        return false;
    responseCurve.repaint();
    return true;
}

void SimpleTab_2::applyTheme (bool dark)
{
    EqPageBase::applyTheme (dark);
    masterKnobLAF.setDarkUI (dark);
    responseCurve.setDarkUI (dark);
    masterKnob.repaint();
}
