#pragma once

#include "gui/widgets/ParameterFollower.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Gui
{
/** One toggle button for two bool parameters (a module's power button that bypasses
    both of its processors). The button shows on while both parameters are on, and
    follows a change of either from anywhere (host, preset, undo, another control). A
    click writes the new state to both, as one gesture each and one undo step.

    Building it writes nothing: two ordinary button attachments on one button would
    each push their parameter's state through the button into the other parameter, so
    opening an editor would switch a parameter that differed. Message thread only. */
class TwoParameterToggle final : private juce::Button::Listener
{
public:
    /** Called after every change the button shows (a click or a parameter change),
        with the state shown; e.g. to enable or disable the controls it governs. */
    std::function<void (bool on)> onStateShown;

    TwoParameterToggle (juce::Button& button, juce::RangedAudioParameter& first, juce::RangedAudioParameter& second,
                        juce::UndoManager* undoManager);
    ~TwoParameterToggle() override;

    /** Whether both parameters are on now. */
    bool bothOn() const noexcept;

    TwoParameterToggle (const TwoParameterToggle&) = delete;
    TwoParameterToggle& operator= (const TwoParameterToggle&) = delete;

private:
    void buttonClicked (juce::Button*) override;
    void show();
    static void write (juce::RangedAudioParameter& parameter, bool on);

    juce::Component::SafePointer<juce::Button> button;
    juce::RangedAudioParameter& first;
    juce::RangedAudioParameter& second;
    juce::UndoManager* undo;
    bool writing = false;
    ParameterFollower firstFollower, secondFollower;
};

} // namespace Gui
