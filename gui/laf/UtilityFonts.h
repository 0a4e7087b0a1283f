#pragma once

#include "CustomTypefaces.h"

/* The font getters over the shared typeface cache. Each holds its own
   function-local shared pointer, so the cache is made by the first call of any
   getter and lives until the plug-in's code is unloaded: opening and closing
   editors never parses the font files again. The fonts come at the default
   height; callers set the point height and kerning (see Gui::FontOptions). */
namespace Utility
{
namespace Detail
{
/** A font on the typeface, or the default face when the typeface did not load. */
inline juce::Font fontOn (const juce::Typeface::Ptr& typeface)
{
    return typeface != nullptr ? juce::Font (typeface) : juce::Font();
}
} // namespace Detail

inline juce::Font getBaiJamjureeBold()
{
    static juce::SharedResourcePointer<CustomTypefaces> typefaces;
    return Detail::fontOn (typefaces->baiJamjureeBold);
}

inline juce::Font getInterFont()
{
    static juce::SharedResourcePointer<CustomTypefaces> typefaces;
    return Detail::fontOn (typefaces->interRegular);
}

inline juce::Font getInterBoldFont()
{
    static juce::SharedResourcePointer<CustomTypefaces> typefaces;
    return Detail::fontOn (typefaces->interBold);
}

inline juce::Font getInterSemiBoldFont()
{
    static juce::SharedResourcePointer<CustomTypefaces> typefaces;
    return Detail::fontOn (typefaces->interSemiBold);
}

inline juce::Font getInterMediumFont()
{
    static juce::SharedResourcePointer<CustomTypefaces> typefaces;
    return Detail::fontOn (typefaces->interMedium);
}

inline juce::Typeface::Ptr getInterTypeface()
{
    static juce::SharedResourcePointer<CustomTypefaces> typefaces;
    return typefaces->interRegular;
}
} // namespace Utility
