#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Keeps a dragged tab on its row and wholly inside its bar: the proposed bounds keep
    the previous y, and x is held between the area's left edge and its right edge minus
    the item's width (the left edge wins when the item is wider than the area). Both
    rectangles are asked for at every move, so a bar that changes width is followed. */
class HorizontalConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    HorizontalConstrainer (std::function<juce::Rectangle<int>()> areaToStayIn,
                           std::function<juce::Rectangle<int>()> currentItemBounds);
    ~HorizontalConstrainer() override;

    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous,
                      const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                      bool isStretchingBottom, bool isStretchingRight) override;

private:
    std::function<juce::Rectangle<int>()> getArea;
    std::function<juce::Rectangle<int>()> getItemBounds;
};
