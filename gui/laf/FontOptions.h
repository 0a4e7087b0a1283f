#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Gui
{
/** How the editors describe a font: a typeface (or a typeface name), a height given
    either as a plain height or as a point height, a style and an extra kerning
    factor, turned into a juce::Font when used.

    Mirrors the part of JUCE 8's juce::FontOptions the editors use, on JUCE 7:
    setting a point height clears a plain height and the other way round, and the
    last one set decides the size. A null typeface gives the default sans-serif face
    instead of a font that would follow a null pointer. */
class FontOptions
{
public:
    FontOptions() = default;
    explicit FontOptions (juce::Typeface::Ptr typeface);
    /** Takes the typeface of an existing font (the Utility font getters return fonts). */
    explicit FontOptions (const juce::Font& font);

    [[nodiscard]] FontOptions withTypeface (juce::Typeface::Ptr newTypeface) const;
    [[nodiscard]] FontOptions withName (const juce::String& typefaceName) const;
    [[nodiscard]] FontOptions withStyle (const juce::String& typefaceStyle) const;
    [[nodiscard]] FontOptions withHeight (float height) const;
    [[nodiscard]] FontOptions withPointHeight (float pointHeight) const;
    [[nodiscard]] FontOptions withKerningFactor (float kerningFactor) const;

    float getHeight() const { return height; }           // -1 when a point height is set
    float getPointHeight() const { return pointHeight; } // -1 when a plain height is set
    float getKerningFactor() const { return kerning; }
    juce::Typeface::Ptr getTypeface() const { return typeface; }

    juce::Font toFont() const;
    operator juce::Font() const { return toFont(); }

private:
    juce::Typeface::Ptr typeface;
    juce::String name, style;
    float height = 14.0f, pointHeight = -1.0f, kerning = 0.0f;
};

} // namespace Gui
