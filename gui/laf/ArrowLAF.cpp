#include "ArrowLAF.h"

namespace Gui
{
ArrowLAF::ArrowLAF() = default;
ArrowLAF::~ArrowLAF() = default;

juce::Point<float> ArrowLAF::tipFor (int width, int height)
{
    // Centred in the button less a 1-px rim and the 26-px caption strip at its bottom.
    const auto cx = 1.0f + (float) juce::jmax (width - 2, 0) / 2.0f;
    const auto cy = 1.0f + (float) juce::jmax (juce::jmax (height - 2, 0) - 26, 0) / 2.0f;
    return {cx, cy};
}

void ArrowLAF::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool down)
{
    const auto tip = tipFor (button.getWidth(), button.getHeight());
    const auto openEnd = pointsLeft ? tip.x + 5.0f : tip.x - 5.0f;
    const auto d = down ? 1.0f : 0.0f;

    g.setColour (juce::Colour (chevronArgb));
    g.drawLine (openEnd, tip.y - 5.0f + d, tip.x, tip.y + 0.5f + d, 2.0f);
    g.drawLine (openEnd, tip.y + 5.0f + d, tip.x, tip.y - 0.5f + d, 2.0f);
}

} // namespace Gui
