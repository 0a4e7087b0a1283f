/*
 * Limits a proposed drag position with bounds fetched through two callbacks, leaving the limits
 * and stretch arguments unused.
 */
#include "gui/editors/HorizontalConstrainer.h"

HorizontalConstrainer::HorizontalConstrainer (std::function<juce::Rectangle<int>()> areaToStayIn,
                                              std::function<juce::Rectangle<int>()> currentItemBounds)
    : getArea (std::move (areaToStayIn))
    , getItemBounds (std::move (currentItemBounds))
{
}

HorizontalConstrainer::~HorizontalConstrainer() = default;

void HorizontalConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous,
                                         const juce::Rectangle<int>&, bool, bool, bool, bool)
{
    bounds.setY (previous.getY());

    const auto area = getArea ? getArea() : bounds;
    const auto item = getItemBounds ? getItemBounds() : bounds;
    const int lowest = area.getX();
    const int highest = area.getX() + area.getWidth() - item.getWidth();
    // With an area starting at 0 and 600 wide and an item 200 wide, highest is 400: a proposed 450
    // becomes 400, and -20 becomes 0.
    bounds.setX (bounds.getX() < lowest ? lowest : juce::jmin (bounds.getX(), highest));
}
