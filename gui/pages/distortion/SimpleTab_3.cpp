/*
 * Adds the single drive knob to the shared distortion page, binds it to the drive parameter and
 * passes it to finishSetUp() as the only control of its own for a bypass to grey out.
 */
#include "gui/pages/distortion/SimpleTab_3.h"

#include "gui/widgets/Attachments.h"

SimpleTab_3::SimpleTab_3 (Gui::EditorContext& c, Params::Variant v)
    : DistortionPageBase (c, v, true)
{
    driveSlider.setName ("DRIVE");
    Gui::DistortionPage::setUpKnob (driveSlider);
    driveSlider.setHelpText (Gui::DistortionPage::HelpText::drive);
    addAndMakeVisible (driveSlider);
    Utility::attachSliders (driveAttachment, idOf (Gui::EditorContext::sets().distortion.drive), driveSlider,
                            context.parameters());

    finishSetUp ({&driveSlider});
}

SimpleTab_3::~SimpleTab_3()
{
    driveAttachment.reset();
}

void SimpleTab_3::resized()
{
    DistortionPageBase::resized();
    // A page 188 wide gives a square of 130, and at 58 or less the square is empty.
    driveSlider.setBounds (Gui::DistortionLayout::simpleDrive (getWidth()));
}

void SimpleTab_3::applyTheme (bool dark)
{
    DistortionPageBase::applyTheme (dark);
    knobLAF.setDarkUI (dark);
    driveSlider.repaint();
}
