/*
 * Sets up the power switch, model picker and link rule that the distortion pages inherit. The
 * constructor prepares what needs no page controls; the derived constructor calls finishSetUp()
 * once its own controls exist, which binds the switch and the picker and starts following the
 * bypass. From then on a bypass change runs updateEnablement() over the stored list.
 */
#include "gui/pages/distortion/DistortionPageBase.h"

#include "gui/widgets/Attachments.h"

namespace Gui
{
DistortionPageBase::DistortionPageBase (EditorContext& c, Params::Variant v, bool simple)
    : ModulePageFrame (c, v, Params::ModuleKind::distortion)
    , stylePicker (DistortionPage::modelImages(), c.parameters())
    , linkRule (*this, c, v)
    , simplePage (simple)
{
    bypassButton.setName ("bypassButton");
    bypassButton.setHelpText (DistortionPage::HelpText::bypass);
    stylePicker.activeDotColour = juce::Colour (DistortionLayout::currentChoiceDotArgb);
    // The picker writes the model itself, as one gesture; the page only opens the undo
    // step first, so that one click is one step.
    stylePicker.onBeforeChange = [this] { context.undoManager().beginNewTransaction(); };
}

DistortionPageBase::~DistortionPageBase()
{
    // The follower's callback uses this page and the attachment uses the button, so both end
    // before the members they rely on.
    bypassFollower.reset();
    bypassAttachment.reset();
}

void DistortionPageBase::finishSetUp (juce::Array<juce::Component*> controls)
{
    const auto& rows = EditorContext::sets().distortion;

    addAndMakeVisible (bypassButton);
    Utility::attachButtons (bypassAttachment, idOf (rows.bypass), bypassButton, context.parameters());

    stylePicker.setPresetChoices (context.choiceParameter (rows.model, variant()));
    addAndMakeVisible (stylePicker);

    // The list holds plain pointers, so these controls must live as long as the page can still
    // hear bypass changes.
    bypassedControls = controls;
    bypassedControls.add (&getResetButton());
    bypassedControls.add (&stylePicker);
    bypassedControls.add (&stylePicker.leftArrow);
    bypassedControls.add (&stylePicker.rightArrow);

    // The follower has to exist before the call below, which reads the parameter through it.
    if (auto* bypass = context.parameter (rows.bypass, variant()))
        bypassFollower = follow (*bypass, [this] (float) { updateEnablement(); });
    updateEnablement();
}

void DistortionPageBase::updateEnablement()
{
    const auto* bypass = bypassFollower != nullptr ? &bypassFollower->parameter() : nullptr;
    // A bypass at 1 disables the list; below 0.5, or with no bypass parameter, the controls stay
    // usable.
    const bool enabled = bypass == nullptr || bypass->getValue() < 0.5f;
    for (auto* control : bypassedControls)
        control->setEnabled (enabled);
    // The power switch is how the module comes back: it never greys out.
    bypassButton.setEnabled (true);
    stylePicker.repaint();
}

void DistortionPageBase::resized()
{
    ModulePageFrame::resized();
    stylePicker.setBounds (DistortionLayout::stylePicker());
    bypassButton.setBounds (DistortionLayout::bypassButton());
}

void DistortionPageBase::applyTheme (bool dark)
{
    powerButtonLAF.darkUI = dark;
    powerButtonLAF.onColour = juce::Colour (dark ? 0xff5b6067 : 0x99bbc5d4);
    powerButtonLAF.offColour = juce::Colour (dark ? 0xff929aa5 : 0xff4c596a);
    stylePicker.setDarkUI (dark);
    bypassButton.repaint();
}

} // namespace Gui
