/*
 * Both toggle styles paint through one shared function and differ only in the curve they pass and
 * in how faint that curve is while the toggle is off. The function reads the state from the
 * button, lays tint, curve and outline over one another in that order, and returns the outline
 * gradient, which the peak style stores and the shelf style drops.
 */
#include "ShelfButtonLAF.h"

#include "BandTypeShapes.h"

namespace Gui
{
juce::ColourGradient drawBandTypeToggle (juce::Graphics& g, const juce::ToggleButton& button, juce::Colour accentColour,
                                         const juce::Path& curve, float offAlpha)
{
    // The box keeps a one pixel margin on each side, so a 40 x 20 button gets a 38 x 18 box; the
    // clamp stops a button under 2 pixels from giving a negative size.
    const auto W = (float) juce::jmax (button.getWidth() - 2, 0);
    const auto H = (float) juce::jmax (button.getHeight() - 2, 0);
    const juce::Rectangle<float> box (1.0f, 1.0f, W, H);
    const auto on = button.getToggleState();

    if (on)
    {
        g.setColour (accentColour.withAlpha (0.1f));
        g.fillRoundedRectangle (box, 3.0f);
    }

    g.setColour (on ? accentColour : accentColour.withAlpha (offAlpha));
    g.strokePath (curve, {1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt},
                  BandTypeShapes::boxToButton (W, H));

    // Grey at the top and white at the bottom reads as a box pressed in; reversed, raised.
    const auto grey = juce::Colours::dimgrey.brighter (0.6f);
    const auto top = on ? grey : juce::Colours::white;
    const auto bottom = on ? juce::Colours::white : grey;
    juce::ColourGradient outline (top, 1.0f + W / 2.0f, 1.0f, bottom, 1.0f + W / 2.0f, 1.0f + H, false);
    g.setGradientFill (outline);
    g.drawRoundedRectangle (box, 3.0f, 1.0f);
    return outline;
}
} // namespace Gui

ShelfButtonLAF::ShelfButtonLAF() = default;
ShelfButtonLAF::~ShelfButtonLAF() = default;

void ShelfButtonLAF::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    Gui::drawBandTypeToggle (g, button, accentColour, Gui::BandTypeShapes::shelf (lowShelf), 0.5f);
}

PeakButtonLAF::PeakButtonLAF() = default;
PeakButtonLAF::~PeakButtonLAF() = default;

void PeakButtonLAF::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    gradient = Gui::drawBandTypeToggle (g, button, accentColour, Gui::BandTypeShapes::bell(), 0.4f);
}
