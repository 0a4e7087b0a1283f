#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** The drawing behind the value readouts: a rotary slider shown as text (its name and its
    value in a rounded box on a soft plate, or one plain line), with up/down chevrons at
    the right. Quiet at rest (text at alpha 0xcc, chevrons at half strength, a faint
    outline), full strength while the pointer is on it. */
namespace ValueReadout
{
constexpr float boxHeight = 24.0f;
constexpr float platePadding = 7.0f;
constexpr float valueTextRightGap = 10.0f;
constexpr float boxChevronsWidth = 17.0f, lineChevronsWidth = 12.0f, chevronsVerticalInset = 6.0f;
constexpr float outlineCorner = 8.0f;
constexpr juce::uint8 restingTextAlpha = 0xcc, restingOutlineAlpha = 0x66;

struct Layout
{
    juce::Rectangle<float> box;      // the value box (empty for a line readout)
    juce::Rectangle<float> name;     // the name's area (the whole line for a line readout)
    juce::Rectangle<float> plate;    // where the glow plate is fitted, whole pixels
    juce::Rectangle<float> value;    // the value text
    juce::Rectangle<float> chevrons; // the up/down arrows fit here
};

/** Name and value box: the box takes the right boxWidth pixels (horizontal) or the top 24
    (vertical) of the bounds less half a pixel, or all of them when they are smaller. */
Layout boxed (juce::Rectangle<float> bounds, bool horizontal, float boxWidth);

/** One line of text over the whole bounds, chevrons at the right. */
Layout line (juce::Rectangle<float> bounds);

/** The text colour for the emphasis now. */
inline juce::Colour textColourFor (juce::Colour textColour, bool emphasised)
{
    return emphasised ? textColour : textColour.withAlpha (restingTextAlpha);
}

/** The owners' theme column, shared by every readout: the flag, the text colour and the
    chevrons recoloured (they are stored in the light colour, so light only undoes dark). */
void applyTheme (bool dark, bool& darkUI, juce::Colour& textColour, juce::Drawable* arrows);

/** Plate, name, value, chevrons, outline. */
void paintBoxed (juce::Graphics& g, const Layout& layout, bool horizontal, const juce::Image* plate,
                 const juce::Drawable* arrows, const juce::Font& font, juce::Colour textColour, bool emphasised,
                 const juce::String& name, const juce::String& value);

/** The line and its chevrons; no plate, no outline. */
void paintLine (juce::Graphics& g, const Layout& layout, const juce::Drawable* arrows, const juce::Font& font,
                juce::Colour textColour, bool emphasised, const juce::String& text);
} // namespace ValueReadout

} // namespace Gui
