#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** Sets a style on a control for as long as the binding lives, and takes it off again
    before the style can go. Declare it after both the control and the style, so that
    it is destroyed first: JUCE asserts (and a control would keep a dangling style)
    when a look-and-feel in use is deleted. */
class LookAndFeelBinding
{
public:
    LookAndFeelBinding (juce::Component& controlToStyle, juce::LookAndFeel& style)
        : control (&controlToStyle)
    {
        control->setLookAndFeel (&style);
    }

    ~LookAndFeelBinding()
    {
        if (control != nullptr)
            control->setLookAndFeel (nullptr);
    }

    LookAndFeelBinding (const LookAndFeelBinding&) = delete;
    LookAndFeelBinding& operator= (const LookAndFeelBinding&) = delete;

private:
    juce::Component::SafePointer<juce::Component> control;
};

} // namespace Gui
