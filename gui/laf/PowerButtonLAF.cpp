/*
 * Draws a toggle as a stroked power symbol fitted to the button's size. setDarkUI stores the
 * theme's colour pair, and each paint asks symbolColour which of the two fits the toggle's state.
 */
#include "PowerButtonLAF.h"

#include "Palette.h"

namespace Gui
{
PowerButtonLAF::PowerButtonLAF (Form f)
    : form (f)
{
}

PowerButtonLAF::~PowerButtonLAF() = default;

void PowerButtonLAF::setDarkUI (bool dark)
{
    darkUI = dark;
    onColour = juce::Colour (dark ? 0xff5b6067 : 0x99bbc5d4);
    offColour = juce::Colour (dark ? Palette::darkThemeTextArgb : Palette::lightDarkGreyArgb);
}

juce::Colour PowerButtonLAF::symbolColour (bool on, bool enabled) const
{
    // Being disabled outranks the toggle: a disabled button takes onColour even when it is off.
    if (enabled && ! on)
        return offColour;
    // withAlpha replaces the alpha, so the dark 0xff5b6067 becomes 0x995b6067.
    return form == Form::modulePlugin ? onColour.withAlpha ((juce::uint8) 0x99) : onColour;
}

void PowerButtonLAF::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const auto aw = juce::jmax (button.getWidth() - 6, 0);
    const auto ah = juce::jmax (button.getHeight() - 6, 0);
    // A 40 by 40 button leaves 34 by 34, giving min(4.25, 4.86) = 4.25.
    const auto thickness = juce::jmin ((float) ah / 8.0f, (float) aw / 7.0f);
    const auto s = juce::jmin (aw, ah);
    const juce::Rectangle<float> square (3.0f + (float) (aw - s) / 2.0f, 3.0f + (float) (ah - s) / 2.0f, (float) s,
                                         (float) s);
    const auto r = (float) s / 2.0f;
    const auto centre = square.getCentre();

    juce::Path symbol;
    // Angles run clockwise from the top, so 30 to 330 degrees leaves a 60 degree gap for the bar.
    symbol.addCentredArc (centre.x, centre.y, r, r, 0.0f, juce::MathConstants<float>::pi / 6.0f,
                          11.0f * juce::MathConstants<float>::pi / 6.0f, true);
    symbol.startNewSubPath (centre.x, square.getY() - 1.0f);
    symbol.lineTo (centre);

    g.setColour (symbolColour (button.getToggleState(), button.isEnabled()));
    g.strokePath (symbol, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
}

} // namespace Gui
