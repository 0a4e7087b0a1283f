#include "gui/pages/time/TimePageBase.h"

#include "gui/widgets/Attachments.h"

#include <cmath>

namespace Gui
{
TimePageBase::TimePageBase (EditorContext& c, Params::Variant v, bool simple)
    : ModulePageFrame (c, v, Params::ModuleKind::time)
    , rateLAF (simple)
    , stylePicker (TimePage::reverbImages(), c.parameters())
    , simplePage (simple)
{
    bypassButton.setName ("bypassButton");
    bypassButton.setHelpText (TimePage::HelpText::bypass);
    reverbSlider.setHelpText (TimePage::HelpText::reverb);
    delaySlider.setHelpText (TimePage::HelpText::delay);
    rateSlider.setName ("Rate");
    rateSlider.setHelpText (TimePage::HelpText::rate);
    for (auto* knob : {&reverbSlider, &delaySlider, &rateSlider})
        TimePage::setUpKnob (*knob);
    stylePicker.activeDotColour = juce::Colour (TimeLayout::currentChoiceDotArgb);

    // The picker writes the type itself, as one gesture, and only then tells the page:
    // the page opens the undo step before and closes it after, so the type and the knob
    // values it writes are one step.
    stylePicker.onBeforeChange = [this] { context.undoManager().beginNewTransaction(); };
    stylePicker.onChoiceChanged = [this] (int)
    {
        reloadReverbValues();
        updateEnablement();
    };
}

TimePageBase::~TimePageBase()
{
    // A page's own buttons are gone by now (they belong to the derived page, and tell
    // nobody once destroyed); these two outlive this destructor.
    bypassButton.removeListener (this);
    getResetButton().removeListener (this);
    rateAttachment.reset();
    delayAttachment.reset();
    reverbAttachment.reset();
    bypassAttachment.reset();
}

void TimePageBase::finishSetUp (juce::Array<juce::Component*> bypassed, juce::Array<juce::Button*> listened)
{
    const auto& rows = EditorContext::sets().time;
    auto& tree = context.parameters();

    for (auto* control : std::initializer_list<juce::Component*>{&reverbSlider, &delaySlider, &rateSlider,
                                                                 &bypassButton, &stylePicker, &meterStrip()})
        addAndMakeVisible (control);

    auto& strip = meterStrip();
    strip.reverbDuckSlider.setHelpText (TimePage::HelpText::reverbDuck);
    strip.delayDuckSlider.setHelpText (TimePage::HelpText::delayDuck);

    // The rate knob's range (0 .. n - 1 in steps of one) comes from its choice parameter
    // through the attachment, which also carries host changes to the message thread.
    Utility::attachButtons (bypassAttachment, idOf (rows.bypass), bypassButton, tree);
    Utility::attachSliders (reverbAttachment, idOf (rows.reverbLevel), reverbSlider, tree);
    Utility::attachSliders (delayAttachment, idOf (rows.delayLevel), delaySlider, tree);
    Utility::attachSliders (rateAttachment, idOf (rows.delaySync), rateSlider, tree);
    stylePicker.setPresetChoices (context.choiceParameter (rows.reverbType, variant()));

    bypassedControls = bypassed;
    bypassedControls.addArray (juce::Array<juce::Component*>{&reverbSlider, &delaySlider, &rateSlider,
                                                             &getResetButton(), &stylePicker, &stylePicker.leftArrow,
                                                             &stylePicker.rightArrow});

    listened.addArray (juce::Array<juce::Button*>{&bypassButton, &getResetButton()});
    for (auto* button : listened)
        button->addListener (this);

    building = false;
    updateEnablement();
}

bool TimePageBase::isMonoTrack() const noexcept
{
    const auto* host = context.telemetry().host;
    return host != nullptr && host->numOutputChannels() <= 1;
}

void TimePageBase::updateEnablement()
{
    const bool enabled = ! isBypassedByToggle();
    for (auto* control : bypassedControls)
        control->setEnabled (enabled);
    // The power switch is how the module comes back: it never greys out.
    bypassButton.setEnabled (true);
    stylePicker.repaint();
}

void TimePageBase::buttonClicked (juce::Button*)
{
    if (building)
        return;
    // The button attachments deliver host, preset, undo and reset changes of the toggles
    // as clicks too (on the message thread), so the enabling follows them all.
    context.undoManager().beginNewTransaction();
    updateEnablement();
}

void TimePageBase::reloadReverbValues()
{
    // The type has written its four knob values as the picker wrote it (on this thread):
    // the tree takes them now, so the type and its values are this click's one undo step
    // (its own timer would take them later, into a step a quick next click opens).
    context.parameters().copyState();
}

void TimePageBase::resized()
{
    ModulePageFrame::resized();
    bypassButton.setBounds (TimeLayout::bypassButton());
    stylePicker.setBounds (TimeLayout::stylePicker());
}

void TimePageBase::applyTheme (bool dark)
{
    powerButtonLAF.setDarkUI (dark);
    rateLAF.setDarkUI (dark);
    stylePicker.setDarkUI (dark);
    meterStrip().setDarkUI (dark);
    for (auto* control : std::initializer_list<juce::Component*>{&bypassButton, &rateSlider})
        control->repaint();
}

} // namespace Gui
