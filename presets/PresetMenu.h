#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace Service
{
/** One listed preset file: the item's text and the preset path that loads exactly it. */
struct PresetMenuItem
{
    juce::String name;
    juce::String path;
};

/** One sub-menu of the preset menu: its label, its items and, for "Major" and "Minor",
    its key sub-menus. The menu order is the order of previous and next. */
struct PresetMenuSection
{
    juce::String label;
    std::vector<PresetMenuItem> items;
    std::vector<PresetMenuSection> subSections;
};
} // namespace Service
