#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** What the pointer is doing to a control, as far as a style's drawing cares: a button
    held on it, the pointer over it (or dragging it), the main thumb being dragged.

    Styles read it with of(), which asks the control itself. A sample board or a test
    can pin a state on a control with show(): the control then paints as if the pointer
    did that, so a held knob or a hovered readout can be pictured without a mouse. */
struct PointerState
{
    bool buttonDown = false;        // juce::Component::isMouseButtonDown
    bool overOrDragging = false;    // juce::Component::isMouseOverOrDragging
    bool over = false;              // juce::Component::isMouseOver
    bool draggingMainThumb = false; // juce::Slider::getThumbBeingDragged() == 0

    /** The state shown on the control: the pinned one if any, else the live one. */
    static PointerState of (const juce::Component& control);

    /** Pins a state on the control until clearShown; repaints it. */
    static void show (juce::Component& control, PointerState state);
    static void clearShown (juce::Component& control);

    /** Shorthands for the states boards show. */
    static PointerState held() { return {true, true, true, true}; }
    static PointerState hovered() { return {false, true, true, false}; }
};

} // namespace Gui
