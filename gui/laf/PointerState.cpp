/*
 * Reads how the pointer stands to a control, or stores a chosen state in the control's own
 * property set as a small bit mask. A stored mask replaces the live mouse queries entirely until
 * it is removed.
 */
#include "PointerState.h"

namespace Gui
{
namespace
{
const juce::Identifier pinnedStateId ("qorPinnedPointerState");

// The bit values must mirror unpack: held() packs to 15, hovered() to 2 + 4 = 6.
int pack (PointerState s)
{
    return (s.buttonDown ? 1 : 0) | (s.overOrDragging ? 2 : 0) | (s.over ? 4 : 0) | (s.draggingMainThumb ? 8 : 0);
}

PointerState unpack (int bits)
{
    return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
}
} // namespace

PointerState PointerState::of (const juce::Component& control)
{
    if (const auto* pinned = control.getProperties().getVarPointer (pinnedStateId))
        return unpack ((int) *pinned);

    PointerState s;
    s.buttonDown = control.isMouseButtonDown();
    s.overOrDragging = control.isMouseOverOrDragging();
    s.over = control.isMouseOver();
    // Thumb 0 is the main one; JUCE gives -1 when none is dragged.
    if (auto* slider = dynamic_cast<const juce::Slider*> (&control))
        s.draggingMainThumb = slider->getThumbBeingDragged() == 0;
    return s;
}

void PointerState::show (juce::Component& control, PointerState state)
{
    control.getProperties().set (pinnedStateId, pack (state));
    control.repaint();
}

void PointerState::clearShown (juce::Component& control)
{
    control.getProperties().remove (pinnedStateId);
    control.repaint();
}

} // namespace Gui
