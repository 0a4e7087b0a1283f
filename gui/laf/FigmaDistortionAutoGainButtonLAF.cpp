/*
 * Paints a toggle from one drawing per theme, recolouring its lines to match the toggle state just
 * before drawing.
 */
#include "FigmaDistortionAutoGainButtonLAF.h"

#include "EmbeddedArt.h"
#include "Palette.h"

namespace Gui
{
FigmaDistortionAutoGainButtonLAF::FigmaDistortionAutoGainButtonLAF()
    : icon (EmbeddedArt::loadDrawable ("distMakeupButton_svg"))
    , iconDark (EmbeddedArt::loadDrawable ("distMakeupButton_DARK_svg"))
{
}

FigmaDistortionAutoGainButtonLAF::~FigmaDistortionAutoGainButtonLAF() = default;

void FigmaDistortionAutoGainButtonLAF::setDarkUI (bool dark)
{
    darkUI = dark;
}

juce::Colour FigmaDistortionAutoGainButtonLAF::lineColour (bool on, bool dark)
{
    if (dark)
        return on ? Palette::darkThemeText() : Palette::lightDarkGrey();
    return on ? Palette::lightDarkGrey() : juce::Colour (0xffbbc5d4);
}

void FigmaDistortionAutoGainButtonLAF::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    auto* drawing = darkUI ? iconDark.get() : icon.get();
    const auto on = button.getToggleState();
    // The drawing still has the colour of whichever toggle was painted last, so the opposite
    // state's colour is swapped for this one's. If it already matches, nothing is found to
    // replace. This lets buttons in different states share one instance.
    EmbeddedArt::replaceColour (drawing, lineColour (! on, darkUI), lineColour (on, darkUI));
    EmbeddedArt::draw (drawing, g, button.getLocalBounds().toFloat());
}

} // namespace Gui
