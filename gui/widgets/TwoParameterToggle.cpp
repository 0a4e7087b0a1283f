/*
 * Keeps one button and two parameters in step. A click runs buttonClicked(), which writes both
 * parameters; a change heard by either follower runs show(), which sets the button from bothOn().
 * The writing flag holds show() back while a click is half done.
 */
#include "gui/widgets/TwoParameterToggle.h"

namespace Gui
{
namespace
{
bool isOn (const juce::RangedAudioParameter& parameter) noexcept
{
    return parameter.getValue() >= 0.5f;
}
} // namespace

TwoParameterToggle::TwoParameterToggle (juce::Button& b, juce::RangedAudioParameter& a, juce::RangedAudioParameter& c,
                                        juce::UndoManager* undoManager)
    : button (&b)
    , first (a)
    , second (c)
    , undo (undoManager)
    , firstFollower (a, [this] (float) { show(); })
    , secondFollower (c, [this] (float) { show(); })
{
    // The button flips itself before buttonClicked() runs, so that method reads the new state.
    b.setClickingTogglesState (true);
    b.setToggleState (bothOn(), juce::dontSendNotification);
    b.addListener (this);
}

TwoParameterToggle::~TwoParameterToggle()
{
    // The SafePointer is null once the button is deleted, so either may go first.
    if (button != nullptr)
        button->removeListener (this);
}

bool TwoParameterToggle::bothOn() const noexcept
{
    return isOn (first) && isOn (second);
}

void TwoParameterToggle::buttonClicked (juce::Button* clicked)
{
    const bool on = clicked->getToggleState();
    if (undo != nullptr)
        undo->beginNewTransaction();
    {
        // Between the two writes the pair is mixed: show only the settled state.
        const juce::ScopedValueSetter<bool> settling (writing, true);
        // With first on and second off the button shows off, so a click writes 1.0 to both.
        write (first, on);
        write (second, on);
    }
    // Any show() during the writes returned early, so this call reports the result.
    show();
}

void TwoParameterToggle::write (juce::RangedAudioParameter& parameter, bool on)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (on ? 1.0f : 0.0f);
    parameter.endChangeGesture();
}

void TwoParameterToggle::show()
{
    if (button == nullptr || writing)
        return;
    const bool on = bothOn();
    // No click notification: listeners (this one too) hear only what the user does.
    button->setToggleState (on, juce::dontSendNotification);
    if (onStateShown)
        onStateShown (on);
}

} // namespace Gui
