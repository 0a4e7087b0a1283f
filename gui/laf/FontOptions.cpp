/*
 * Builds up a font description by value and turns it into a juce::Font at the end. The setters
 * change a copy, so calls chain and the original stays as it was; toFont then decides which
 * settings win.
 */
#include "FontOptions.h"

namespace Gui
{
FontOptions::FontOptions (juce::Typeface::Ptr t)
    : typeface (std::move (t))
{
}

FontOptions::FontOptions (const juce::Font& font)
    : typeface (font.getTypefacePtr())
{
}

FontOptions FontOptions::withTypeface (juce::Typeface::Ptr newTypeface) const
{
    auto copy = *this;
    copy.typeface = std::move (newTypeface);
    return copy;
}

FontOptions FontOptions::withName (const juce::String& typefaceName) const
{
    auto copy = *this;
    // Cleared because toFont prefers a typeface to a name.
    copy.typeface = nullptr;
    copy.name = typefaceName;
    return copy;
}

FontOptions FontOptions::withStyle (const juce::String& typefaceStyle) const
{
    auto copy = *this;
    copy.style = typefaceStyle;
    return copy;
}

FontOptions FontOptions::withHeight (float newHeight) const
{
    auto copy = *this;
    copy.height = newHeight;
    // A height of -1 counts as unset, so the last of the two height setters decides the size.
    copy.pointHeight = -1.0f;
    return copy;
}

FontOptions FontOptions::withPointHeight (float newPointHeight) const
{
    auto copy = *this;
    copy.pointHeight = newPointHeight;
    copy.height = -1.0f;
    return copy;
}

FontOptions FontOptions::withKerningFactor (float kerningFactor) const
{
    auto copy = *this;
    copy.kerning = kerningFactor;
    return copy;
}

juce::Font FontOptions::toFont() const
{
    // A typeface beats a name, and with a typeface the style is ignored. The 14 below is a
    // placeholder, replaced when the size is applied.
    juce::Font font;
    if (typeface != nullptr)
        font = juce::Font (typeface);
    else if (name.isNotEmpty())
        font = juce::Font (name, style.isNotEmpty() ? style : juce::String ("Regular"), 14.0f);
    else if (style.isNotEmpty())
        font.setTypefaceStyle (style);

    // A point height of 0 or less falls through to the plain height, where the -1 left by
    // withPointHeight becomes 0.
    font = pointHeight > 0.0f ? font.withPointHeight (pointHeight) : font.withHeight (juce::jmax (0.0f, height));
    return font.withExtraKerningFactor (kerning);
}

} // namespace Gui
