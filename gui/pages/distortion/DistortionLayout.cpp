/*
 * Loads the four model pictures in the order of the model choices, so index 2 is the Tube picture,
 * and gives rotary knobs their shared drag behaviour.
 */
#include "gui/pages/distortion/DistortionLayout.h"

#include "gui/laf/EmbeddedArt.h"

namespace Gui::DistortionPage
{
std::vector<juce::Image> modelImages()
{
    return {EmbeddedArt::loadImage ("distTape_png"), EmbeddedArt::loadImage ("distSoftClip_png"),
            EmbeddedArt::loadImage ("distTube_png"), EmbeddedArt::loadImage ("distFuzz_png")};
}

void setUpKnob (juce::Slider& knob)
{
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    knob.setMouseDragSensitivity (500);
}
} // namespace Gui::DistortionPage
