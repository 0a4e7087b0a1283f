#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Stand-in until the style lands; the lead replaces this line at merge time.
struct TimeMeterSectionDuckSliderLAF : juce::LookAndFeel_V4
{
    bool darkUI = true;
    std::unique_ptr<juce::Drawable> arrows;
    juce::Colour textColour{0xff885f67};
};
