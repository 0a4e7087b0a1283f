/*
 * Paints two reset buttons from embedded vector drawings. The first keeps one drawing per theme
 * and recolours the current one at each paint, using the pair that setDarkUI stored; the second
 * paints its single drawing unchanged.
 */
#include "ResetButtonLAFs.h"

#include "EmbeddedArt.h"
#include "Palette.h"

namespace Gui
{
FigmaResetButtonLAF::FigmaResetButtonLAF()
    : icon (EmbeddedArt::loadDrawable ("resetIcon_svg"))
    , iconDark (EmbeddedArt::loadDrawable ("resetIcon_DARK_svg"))
{
}

FigmaResetButtonLAF::~FigmaResetButtonLAF() = default;

void FigmaResetButtonLAF::setDarkUI (bool dark)
{
    darkUI = dark;
    // replaceColour finds parts by their present colour, so each pair has to match what its
    // theme's drawing contains.
    disabledColour = juce::Colour (dark ? Palette::lightThemeTextArgb : 0xffbbc5d4);
    enabledColour = juce::Colour (dark ? Palette::darkThemeTextArgb : Palette::lightDarkGreyArgb);
}

void FigmaResetButtonLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                bool)
{
    auto* drawing = darkUI ? iconDark.get() : icon.get();
    // The swap runs both ways because the previous paint's colour stays in the drawing.
    if (button.isEnabled())
        EmbeddedArt::replaceColour (drawing, disabledColour, enabledColour);
    else
        EmbeddedArt::replaceColour (drawing, enabledColour, disabledColour);
    EmbeddedArt::draw (drawing, g, button.getLocalBounds().toFloat());
}

void FigmaResetButtonLAF::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

FigmaResetALLButtonLAF::FigmaResetALLButtonLAF()
    : icon (EmbeddedArt::loadDrawable ("resetAllButton_svg"))
{
}

FigmaResetALLButtonLAF::~FigmaResetALLButtonLAF() = default;

void FigmaResetALLButtonLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                   bool)
{
    // Neither the enabled state nor the mouse flags are consulted.
    EmbeddedArt::draw (icon.get(), g, button.getLocalBounds().toFloat());
}

// Left empty so that the button's own text is not painted over the artwork.
void FigmaResetALLButtonLAF::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

} // namespace Gui
