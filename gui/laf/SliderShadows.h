#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Utility
{
/** Moves the top edge of bounds to the height of the slider's value within its travel
    (insets from the top and bottom of bounds) and draws shadowImage, centred and
    scaled to fit, into the moved rectangle. bounds is changed for the caller. */
void drawVerticalSliderShadows (juce::Graphics& g, juce::Rectangle<int>& bounds, juce::Image& shadowImage,
                                juce::Slider& slider, float topInset, float bottomInset);
} // namespace Utility
