/*
 * Paints a toggle as a plate picture with one of two glyphs on top. All artwork is loaded at
 * construction; setDarkUI then picks the plate and recolours both glyphs in place, so painting
 * just chooses the glyph by toggle state.
 */
#include "FigmaMasterBypassButtonLAF.h"

#include "EmbeddedArt.h"

namespace Gui
{
FigmaMasterBypassButtonLAF::FigmaMasterBypassButtonLAF()
    : onIcon (EmbeddedArt::loadDrawable ("masterBypassOn_svg"))
    , offIcon (EmbeddedArt::loadDrawable ("masterBypassButton_OFF_svg"))
    , plateLight (EmbeddedArt::loadImage ("bypass_shadow_png"))
    , plateDark (EmbeddedArt::loadImage ("bypass_button_DARK_bg_png"))
{
    // Until the editor applies its theme the plate is the light one (shared, not decoded twice).
    plate = plateLight;
}

FigmaMasterBypassButtonLAF::~FigmaMasterBypassButtonLAF() = default;

void FigmaMasterBypassButtonLAF::setDarkUI (bool dark)
{
    const juce::Colour processingLight (processingLightArgb), processingDark (processingDarkArgb);
    const juce::Colour bypassedLight (bypassedLightArgb), bypassedDark (bypassedDarkArgb);
    plate = dark ? plateDark : plateLight;
    // Matching is by exact colour, so each call looks for the other theme's colour. A glyph
    // already in the requested theme has none of it and stays unchanged.
    EmbeddedArt::replaceColour (onIcon.get(), dark ? processingLight : processingDark,
                                dark ? processingDark : processingLight);
    EmbeddedArt::replaceColour (offIcon.get(), dark ? bypassedLight : bypassedDark,
                                dark ? bypassedDark : bypassedLight);
    darkUI = dark;
}

juce::Rectangle<float> FigmaMasterBypassButtonLAF::glyphBoxFor (juce::Rectangle<int> b)
{
    // A margin of 20.5 on each side: a 60 x 60 button gets a 19 x 19 glyph. At 41 or less the box
    // is empty and the plate is drawn alone.
    return {20.5f, 20.5f, (float) juce::jmax (b.getWidth() - 41, 0), (float) juce::jmax (b.getHeight() - 41, 0)};
}

void FigmaMasterBypassButtonLAF::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    EmbeddedArt::draw (plate, g, button.getLocalBounds().expanded (5).toFloat());
    EmbeddedArt::draw (button.getToggleState() ? offIcon.get() : onIcon.get(), g,
                       glyphBoxFor (button.getLocalBounds()));
}

} // namespace Gui
