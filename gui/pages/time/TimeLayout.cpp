/*
 * Computes where a vertical slider's shadow is drawn, loads the reverb pictures and gives knobs
 * their common set-up.
 */
#include "gui/pages/time/TimeLayout.h"

#include "gui/laf/EmbeddedArt.h"

namespace Gui
{
juce::Rectangle<int> TimeLayout::Advanced::shadowAt (juce::Rectangle<int> area, double proportion) noexcept
{
    // The same arithmetic as Utility::drawVerticalSliderShadows, which draws it.
    const auto top = (double) area.getY() + (double) shadowTopInset;
    const auto bottom = (double) area.getBottom() - (double) shadowBottomInset;
    // For reverbShadow(), top is 125 + 24 = 149 and bottom is 125 + 90 = 215, so a proportion of
    // 0.5 gives y = 182. A proportion outside 0 to 1 is held at the nearer end.
    return area.withY ((int) (bottom + (top - bottom) * juce::jlimit (0.0, 1.0, proportion)));
}

namespace TimePage
{
std::vector<juce::Image> reverbImages()
{
    return {EmbeddedArt::loadImage ("revRoom_png"),      EmbeddedArt::loadImage ("revHall_png"),
            EmbeddedArt::loadImage ("revChamber_png"),   EmbeddedArt::loadImage ("revSmall_png"),
            EmbeddedArt::loadImage ("revMedium_png"),    EmbeddedArt::loadImage ("revLarge_png"),
            EmbeddedArt::loadImage ("revOuterSpace_png")};
}

void setUpKnob (juce::Slider& knob)
{
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    knob.setMouseDragSensitivity (500);
}
} // namespace TimePage
} // namespace Gui
