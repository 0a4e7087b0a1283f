#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The viewport around the module tabs. The tab area never scrolls by the wheel (it
    scrolls by its bar or by dragging a tab), and a wheel event that reaches it goes no
    further up: a knob on a page that ignores the wheel must not move the window. */
class CustomViewport : public juce::Viewport
{
public:
    using juce::Viewport::Viewport;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}

    /** Called whenever the part of the tab bar in view changes (a scroll, the bar's size). */
    std::function<void()> onVisibleAreaChanged;
    void visibleAreaChanged (const juce::Rectangle<int>&) override
    {
        if (onVisibleAreaChanged != nullptr)
            onVisibleAreaChanged();
    }
};
