#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The viewport around the module tabs. The tab area never scrolls by the wheel (it
    scrolls by its bar or by dragging a tab), and a wheel event that reaches it goes no
    further up: a knob on a page that ignores the wheel must not move the window. */
class CustomViewport : public juce::Viewport
{
public:
    using juce::Viewport::Viewport;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
};
