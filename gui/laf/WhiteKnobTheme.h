#pragma once

#include "Palette.h"

namespace Gui
{
/** The two colour sets the owners give the knobs whose colours they write (medium, large,
    MIX and the module plug-ins' medium knob): one table, so the four stay alike. */
struct WhiteKnobTheme
{
    juce::Colour outerTop, outerBottom; // rim disc gradient, top to bottom
    juce::Colour pointer;
    juce::Colour innerTop, innerBottom; // face gradient, top to bottom
    juce::Colour text;
    juce::Colour background; // kept by the module plug-ins' medium knob, not drawn
    bool darkUI = false;

    static const WhiteKnobTheme& forTheme (bool dark)
    {
        static const WhiteKnobTheme light{
            juce::Colour (0xfff2f8ff), juce::Colour (0xff949eac), Palette::lightThemeText(), juce::Colour (0xffe5ebf4),
            juce::Colour (0xffced6e0), Palette::lightThemeText(), juce::Colour (0xffffffff), false};
        static const WhiteKnobTheme darkSet{
            Palette::darkThemeText(),  juce::Colour (0xff1f2229), Palette::darkThemeText(),  juce::Colour (0xff434951),
            juce::Colour (0xff212429), Palette::darkThemeText(),  juce::Colour (0xff15181d), true};
        return dark ? darkSet : light;
    }

    /** The text colour the owner-themed knobs are built with, before any theme is applied. */
    static juce::Colour initialText() { return juce::Colour (0xff49525f); }
};

} // namespace Gui
