#include "gui/pages/fx/FxPageBase.h"

#include "gui/widgets/Attachments.h"

namespace Gui
{
namespace
{
bool monoOutput (const EditorContext& c)
{
    const auto* host = c.telemetry().host;
    return host != nullptr && host->numOutputChannels() == 1;
}
} // namespace

FxPageBase::FxPageBase (EditorContext& c, Params::Variant v)
    : ModulePageFrame (c, v, Params::ModuleKind::fx)
    , stylePicker (FxPage::effectImages(), c.parameters())
    , choiceID (EditorContext::sets().fx.model.id (v))
    , mono (monoOutput (c))
{
    bypassButton.setHelpText (FxPage::HelpText::bypass);
    getResetButton().setHelpText (FxPage::HelpText::reset);
    keyComboBox.setHelpText (FxPage::HelpText::key);
    stylePicker.activeDotColour = juce::Colour (FxPage::Shared::currentChoiceDotArgb);
    // The picker writes the choice itself, as one gesture; the page only opens the undo
    // step first so that one click is one step. Which controls show follows the
    // parameter's notification, after the picker has stepped.
    stylePicker.onBeforeChange = [this] { context.undoManager().beginNewTransaction(); };
    // The write above already brought the controls along; a click shows the choice even
    // when no notification came (the parameter held that index already).
    stylePicker.onChoiceChanged = [this] (int)
    {
        cancelPendingUpdate();
        updateVisibleControls();
    };

    scaleSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    scaleSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    scaleSlider.setMouseDragSensitivity (500);
}

FxPageBase::~FxPageBase()
{
    stopFollowing();
    bypassFollower.reset();
    bypassAttachment.reset();
    keyAttachment.reset();
    scaleAttachment.reset();
}

void FxPageBase::stopFollowing()
{
    if (following)
    {
        // Removal waits for a notification under way on another thread; only then is
        // there certainly nothing left to cancel.
        context.parameters().removeParameterListener (choiceID, this);
        following = false;
    }
    cancelPendingUpdate();
}

void FxPageBase::fillComboBox (juce::ComboBox& box, const Params::ParameterRow& row, const juce::String& emptyText)
{
    addAndMakeVisible (box);
    box.setTextWhenNothingSelected (emptyText);
    if (auto* choice = context.choiceParameter (row, variant()))
        box.addItemList (choice->choices, 1);
}

void FxPageBase::finishSetUp (juce::Array<juce::Slider*> sliders, juce::Array<juce::Button*> buttons,
                              juce::Array<juce::Component*> stereoOnly)
{
    const auto& rows = EditorContext::sets().fx;

    addAndMakeVisible (bypassButton);
    Utility::attachButtons (bypassAttachment, idOf (rows.bypass), bypassButton, context.parameters());
    // Registered after the attachments: JUCE calls the newest listener first, so the
    // undo step opens before the attachment writes.
    for (auto* b : buttons)
        b->addListener (this);
    bypassButton.addListener (this);

    context.parameters().addParameterListener (choiceID, this);
    following = true;

    stylePicker.setPresetChoices (context.choiceParameter (rows.model, variant()));
    addAndMakeVisible (stylePicker);

    for (auto* s : sliders)
        bypassedControls.add (s);
    for (auto* b : buttons)
        bypassedControls.add (b);
    bypassedControls.add (&getResetButton());
    bypassedControls.add (&stylePicker);
    bypassedControls.add (&stylePicker.leftArrow);
    bypassedControls.add (&stylePicker.rightArrow);
    stereoControls = stereoOnly;

    if (auto* bypass = context.parameter (rows.bypass, variant()))
        bypassFollower = follow (*bypass, [this] (float) { updateEnablement(); });
    updateEnablement();
}

void FxPageBase::updateEnablement()
{
    const auto* bypass = bypassFollower != nullptr ? &bypassFollower->parameter() : nullptr;
    const bool enabled = bypass == nullptr || bypass->getValue() < 0.5f;
    for (auto* control : bypassedControls)
        control->setEnabled (enabled);
    // Stereo-only controls stay off on a mono processor, whatever the power switch did.
    if (mono)
        for (auto* control : stereoControls)
            control->setEnabled (false);
    // The power switch is how the module comes back: it never greys out.
    bypassButton.setEnabled (true);
    stylePicker.repaint();
}

juce::String FxPageBase::currentChoiceText() const
{
    auto* choice = context.choiceParameter (EditorContext::sets().fx.model, variant());
    if (choice == nullptr)
        return {};
    const auto& ranged = static_cast<const juce::RangedAudioParameter&> (*choice);
    const auto index = juce::roundToInt (ranged.convertFrom0to1 (ranged.getValue()));
    return FxPage::choiceTextAt (choice->choices, index);
}

FxPage::Effect FxPageBase::currentEffect() const
{
    return FxPage::effectOf (currentChoiceText());
}

void FxPageBase::parameterChanged (const juce::String& parameterID, float)
{
    if (parameterID != choiceID)
        return;
    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        cancelPendingUpdate();
        updateVisibleControls();
    }
    else
    {
        triggerAsyncUpdate();
    }
}

void FxPageBase::handleAsyncUpdate()
{
    updateVisibleControls();
}

void FxPageBase::buttonClicked (juce::Button*)
{
    context.undoManager().beginNewTransaction();
}

void FxPageBase::resized()
{
    ModulePageFrame::resized();
    bypassButton.setBounds (FxPage::Shared::bypassButton());
    stylePicker.setBounds (FxPage::Shared::stylePicker());
}

void FxPageBase::applyTheme (bool dark)
{
    powerButtonLAF.darkUI = dark;
    powerButtonLAF.onColour = juce::Colour (dark ? 0xff5b6067 : 0x99bbc5d4);
    powerButtonLAF.offColour = juce::Colour (dark ? 0xff929aa5 : 0xff4c596a);
    stylePicker.setDarkUI (dark);
    scaleSliderLAF.setDarkUI (dark);
    bypassButton.repaint();
    scaleSlider.repaint();
}

} // namespace Gui
