#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Gui
{
/** Where the module tab bar puts things: one table that the bar, its tab buttons and
    the tests read. Positions are in a tab button's own coordinates. */
struct TabLayout
{
    /** Width of a module tab; neighbours sit one pixel apart. */
    static constexpr int tabWidth = 188;
    static constexpr int fiveTabBarWidth = 946;
    static constexpr int sixTabBarWidth = 1140;
    /** Pages start this far below the tab's top edge, under the grip. */
    static constexpr int pageTop = 11;

    /** Presses here drag the tab (both edges included: 47..139 by 10..41). */
    static juce::Rectangle<int> gripZone() noexcept { return {47, 10, 93, 32}; }
    static juce::Rectangle<int> advancedSwitch() noexcept { return {51, 511, 83, 41}; }

    static constexpr int barWidthFor (int numTabs) noexcept { return numTabs == 6 ? sixTabBarWidth : fiveTabBarWidth; }

    static juce::Rectangle<int> pageArea (juce::Rectangle<int> tab) noexcept
    {
        return {0, pageTop, tab.getWidth(), juce::jmax (tab.getHeight() - pageTop, 0)};
    }
};
} // namespace Gui
