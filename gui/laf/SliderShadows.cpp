/*
 * Places a slider's shadow picture at the height of the slider's value; the caller's rectangle
 * moves even when there is no picture to draw.
 */
#include "gui/laf/SliderShadows.h"

namespace Utility
{
void drawVerticalSliderShadows (juce::Graphics& g, juce::Rectangle<int>& bounds, juce::Image& shadowImage,
                                juce::Slider& slider, float topInset, float bottomInset)
{
    const auto value = slider.getValue();
    const auto minimum = slider.getMinimum();
    const auto maximum = slider.getMaximum();

    const auto top = (double) bounds.getY() + (double) topInset;
    const auto bottom = (double) bounds.getY() + (double) bounds.getHeight() - (double) bottomInset;

    // A slider without travel sits at the bottom instead of dividing by zero.
    const auto proportion = maximum > minimum ? (value - minimum) / (maximum - minimum) : 0.0;
    // With y 10, height 100 and insets 5 and 15 the travel runs from 95 up to 15, so a quarter of
    // the range gives 75.
    bounds.setY ((int) (bottom + (top - bottom) * proportion));

    if (shadowImage.isValid())
        g.drawImage (shadowImage, bounds.toFloat(), juce::RectanglePlacement::centred, false);
}
} // namespace Utility
