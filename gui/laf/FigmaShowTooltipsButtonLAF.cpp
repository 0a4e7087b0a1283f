/*
 * Draws a toggle as one icon whose colour shows its state: drawToggleButton works out whether it
 * is lit, and drawIcon recolours the one drawable and paints it.
 */
#include "FigmaShowTooltipsButtonLAF.h"

#include "EmbeddedArt.h"

namespace Gui
{
FigmaShowTooltipsButtonLAF::FigmaShowTooltipsButtonLAF()
    : icon (EmbeddedArt::loadDrawable ("showTooltips_svg"))
{
}

FigmaShowTooltipsButtonLAF::~FigmaShowTooltipsButtonLAF() = default;

void FigmaShowTooltipsButtonLAF::drawIcon (juce::Graphics& g, juce::Rectangle<float> area, bool lit)
{
    // The drawable keeps the colour of the previous paint, so both directions are needed; without
    // the else branch it would stay lit.
    if (lit)
        EmbeddedArt::replaceColour (icon.get(), juce::Colour (restArgb), juce::Colour (litArgb));
    else
        EmbeddedArt::replaceColour (icon.get(), juce::Colour (litArgb), juce::Colour (restArgb));
    EmbeddedArt::draw (icon.get(), g, area);
}

void FigmaShowTooltipsButtonLAF::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    drawIcon (g, button.getLocalBounds().toFloat(), button.getToggleState() || button.isMouseOver());
}

} // namespace Gui
