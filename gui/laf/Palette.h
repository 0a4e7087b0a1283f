#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Gui
{
/** The colours every style shares: the text and icon greys of both themes, the light
    theme's pale and dark greys, and each module's accent. Styles take their own
    colours from here where they are these values, so a palette change reaches them all. */
struct Palette
{
    static constexpr juce::uint32 darkThemeTextArgb = 0xff929aa5;
    static constexpr juce::uint32 lightThemeTextArgb = 0xff555d6a;
    static constexpr juce::uint32 lightPaleGreyArgb = 0xffbfc8d4;
    static constexpr juce::uint32 lightDarkGreyArgb = 0xff4c596a;

    static constexpr juce::uint32 dynamicsAccentArgb = 0xffd35500;
    static constexpr juce::uint32 eqAccentArgb = 0xfff19901;
    static constexpr juce::uint32 distortionAccentArgb = 0xff88c565;
    static constexpr juce::uint32 timeAccentArgb = 0xff3aa3ff;
    static constexpr juce::uint32 fxAccentArgb = 0xffc45eff;

    static juce::Colour darkThemeText() { return juce::Colour (darkThemeTextArgb); }
    static juce::Colour lightThemeText() { return juce::Colour (lightThemeTextArgb); }
    /** The text and icon colour of the theme in force. */
    static juce::Colour text (bool dark) { return dark ? darkThemeText() : lightThemeText(); }
    static juce::Colour lightPaleGrey() { return juce::Colour (lightPaleGreyArgb); }
    static juce::Colour lightDarkGrey() { return juce::Colour (lightDarkGreyArgb); }

    static juce::Colour dynamicsAccent() { return juce::Colour (dynamicsAccentArgb); }
    static juce::Colour eqAccent() { return juce::Colour (eqAccentArgb); }
    static juce::Colour distortionAccent() { return juce::Colour (distortionAccentArgb); }
    static juce::Colour timeAccent() { return juce::Colour (timeAccentArgb); }
    static juce::Colour fxAccent() { return juce::Colour (fxAccentArgb); }
};

} // namespace Gui
