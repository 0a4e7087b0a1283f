/*
 * Splits a slider's bounds into areas for its name, value and chevrons, and paints them at resting
 * or emphasised strength. Callers get a layout from one of the two layout functions and pass it to
 * the matching paint function; the struct is all the two steps share, so a layout can be computed
 * without a graphics context. The theme function stands apart and changes the caller's flag,
 * colour and drawing in place.
 */
#include "ValueReadoutPainter.h"

#include "EmbeddedArt.h"
#include "Palette.h"

namespace Gui::ValueReadout
{
namespace
{
// The area is a copy, so cutting from its right leaves the caller's rectangle whole. A box 24 high
// leaves 12 for the chevrons.
juce::Rectangle<float> chevronArea (juce::Rectangle<float> area, float width)
{
    return area.removeFromRight (juce::jmin (area.getWidth(), width))
        .withTrimmedTop (chevronsVerticalInset)
        .withTrimmedBottom (chevronsVerticalInset);
}

bool visible (juce::Rectangle<float> r)
{
    return r.getWidth() > 0.0f && r.getHeight() > 0.0f;
}
} // namespace

Layout boxed (juce::Rectangle<float> bounds, bool horizontal, float boxWidth)
{
    Layout l;
    auto b = bounds.reduced (0.5f);
    // Cutting the box out of b leaves the name's area: horizontal bounds of 100 x 30 with a
    // boxWidth of 53 give a box 53 wide and a name 46 wide.
    if (horizontal)
        l.box = b.removeFromRight (juce::jmin (b.getWidth(), boxWidth));
    else
        l.box = b.removeFromTop (juce::jmin (b.getHeight(), boxHeight));
    l.name = b;
    // The plate pictures are drawn for the box grown by 7; whole pixels keep them crisp.
    const auto grown = l.box.expanded (platePadding);
    l.plate = {(float) (int) grown.getX(), (float) (int) grown.getY(), (float) (int) grown.getWidth(),
               (float) (int) grown.getHeight()};
    l.value = l.box.withTrimmedRight (valueTextRightGap);
    l.chevrons = chevronArea (l.box, boxChevronsWidth);
    return l;
}

Layout line (juce::Rectangle<float> bounds)
{
    Layout l;
    l.name = bounds;
    l.chevrons = chevronArea (bounds, lineChevronsWidth);
    return l;
}

void applyTheme (bool dark, bool& darkUI, juce::Colour& textColour, juce::Drawable* arrows)
{
    // The drawing keeps its colour between calls, so each branch looks for the other theme's text
    // colour and swaps in its own.
    darkUI = dark;
    textColour = Palette::text (dark);
    if (dark)
        EmbeddedArt::replaceColour (arrows, Palette::lightThemeText(), Palette::darkThemeText());
    else
        EmbeddedArt::replaceColour (arrows, Palette::darkThemeText(), Palette::lightThemeText());
}

void paintBoxed (juce::Graphics& g, const Layout& l, bool horizontal, const juce::Image* plate,
                 const juce::Drawable* arrows, const juce::Font& font, juce::Colour textColour, bool emphasised,
                 const juce::String& name, const juce::String& value)
{
    g.setFont (font);
    if (plate != nullptr)
        EmbeddedArt::draw (*plate, g, l.plate);

    g.setColour (textColourFor (textColour, emphasised));
    if (name.isNotEmpty() && visible (l.name))
        g.drawText (name, l.name, horizontal ? juce::Justification::left : juce::Justification::centred, true);
    if (visible (l.value))
        g.drawText (value, l.value, juce::Justification::centred, true);

    EmbeddedArt::draw (arrows, g, l.chevrons, juce::RectanglePlacement::centred, emphasised ? 1.0f : 0.5f);

    // The outline comes last, over plate and chevrons.
    if (visible (l.box))
    {
        g.setColour (emphasised ? textColour : textColour.withAlpha (restingOutlineAlpha));
        g.drawRoundedRectangle (l.box, outlineCorner, 1.0f);
    }
}

void paintLine (juce::Graphics& g, const Layout& l, const juce::Drawable* arrows, const juce::Font& font,
                juce::Colour textColour, bool emphasised, const juce::String& text)
{
    g.setFont (font);
    g.setColour (textColourFor (textColour, emphasised));
    if (visible (l.name))
        g.drawText (text, l.name, juce::Justification::centredLeft, true);
    EmbeddedArt::draw (arrows, g, l.chevrons, juce::RectanglePlacement::xRight, emphasised ? 1.0f : 0.5f);
}

} // namespace Gui::ValueReadout
