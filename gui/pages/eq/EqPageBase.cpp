#include "gui/pages/eq/EqPageBase.h"

#include "gui/widgets/Attachments.h"

namespace Gui
{
EqPageBase::EqPageBase (EditorContext& c, Params::Variant v)
    : ModulePageFrame (c, v, Params::ModuleKind::eq)
    , stylePicker (EqPage::styleImages(), c.parameters())
    , ticker (
          *this, [this] { return refreshCurve(); }, c.telemetry().host)
{
    // The curve draws what the EQ's parameters say.
    ticker.follow (c.parameters(), EditorContext::sets().eq, v);
    bypassButton.setName ("bypassButton");
    bypassButton.setHelpText (EqPage::HelpText::bypass);
    lowCutSlider.setHelpText (EqPage::HelpText::lowCut);
    stylePicker.activeDotColour = juce::Colour (EqPage::Layout::currentChoiceDotArgb);

    // The picker writes the style itself, as one gesture: the page only opens the undo
    // step before it and shows the new curve after it.
    stylePicker.onBeforeChange = [this] { context.undoManager().beginNewTransaction(); };
    stylePicker.onChoiceChanged = [this] (int) { styleChanged(); };
}

EqPageBase::~EqPageBase()
{
    ticker.stop();
    bypassButton.removeListener (this);
    getResetButton().removeListener (this);
    bypassAttachment.reset();
    lowCutAttachment.reset();
}

void EqPageBase::finishSetUp (juce::Array<juce::Component*> controls)
{
    const auto& rows = EditorContext::sets().eq;
    auto& parameters = context.parameters();

    addAndMakeVisible (lowCutSlider);
    Utility::attachSliders (lowCutAttachment, idOf (rows.lowCut), lowCutSlider.slider, parameters);

    addAndMakeVisible (bypassButton);
    Utility::attachButtons (bypassAttachment, idOf (rows.bypass), bypassButton, parameters);
    // JUCE calls the newest listener first: added after the attachment, the page opens
    // the undo step before the attachment writes the click's value.
    bypassButton.addListener (this);
    getResetButton().addListener (this);

    stylePicker.setPresetChoices (context.choiceParameter (rows.style, variant()));
    addAndMakeVisible (stylePicker);

    bypassedControls = controls;
    bypassedControls.add (&lowCutSlider);
    bypassedControls.add (&getResetButton());
    bypassedControls.add (&stylePicker);
    bypassedControls.add (&stylePicker.leftArrow);
    bypassedControls.add (&stylePicker.rightArrow);
    updateEnablement();
}

void EqPageBase::buttonClicked (juce::Button* button)
{
    if (button == &bypassButton)
        updateEnablement();

    // Also when the click changes nothing, and when the host's bypass reaches the
    // switch: what follows is a new undo step.
    context.undoManager().beginNewTransaction();
}

void EqPageBase::updateEnablement()
{
    const bool enabled = ! bypassButton.getToggleState();
    for (auto* control : bypassedControls)
        control->setEnabled (enabled);
    // The power switch is how the EQ comes back: it never greys out.
    bypassButton.setEnabled (true);
    stylePicker.repaint();
}

void EqPageBase::resized()
{
    ModulePageFrame::resized();
    bypassButton.setBounds (EqPage::Layout::bypassButton());
    stylePicker.setBounds (EqPage::Layout::stylePicker());
    lowCutSlider.setBounds (EqPage::Layout::lowCutSlider());
}

void EqPageBase::visibilityChanged()
{
    updateTimer();
}

void EqPageBase::parentHierarchyChanged()
{
    updateTimer();
}

void EqPageBase::updateTimer()
{
    if (isShowing())
    {
        if (! ticker.isRunning())
            ticker.start();
    }
    else
    {
        ticker.stop();
    }
}

void EqPageBase::applyTheme (bool dark)
{
    powerButtonLAF.setDarkUI (dark);
    stylePicker.setDarkUI (dark);
    lowCutSlider.setDarkUI (dark);
    bypassButton.repaint();
}

} // namespace Gui
