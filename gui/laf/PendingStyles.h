#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Stand-in until the style lands; the lead replaces this line at merge time.
<<<<<<< HEAD
struct TimeMeterSectionDuckSliderLAF : juce::LookAndFeel_V4
{
    bool darkUI = true;
    std::unique_ptr<juce::Drawable> arrows;
    juce::Colour textColour{0xff885f67};
};
// clang-format off
// Styles whose real classes are being built alongside; each line below is a placeholder
// with only the members its owners write, drawing with the plain JUCE style.

// Stand-in until the style lands; the lead replaces this line at merge time.
struct TabbedBarLAF : juce::LookAndFeel_V4 { };

// Stand-in until the style lands; the lead replaces this line at merge time.
struct FigmaSimpleAdvancedButtonLAF : juce::LookAndFeel_V4 { bool darkUI = true; juce::Colour textColour { 0xff555d6a }; };

// Stand-in until the style lands; the lead replaces this line at merge time.
struct FigmaResetButtonLAF : juce::LookAndFeel_V4 { juce::Colour disabledColour { 0xffbbc5d4 }, enabledColour { 0xff4c596a }; bool darkUI = true; };

// Stand-in until the style lands; the lead replaces this line at merge time.
struct AlertWindowLAF : juce::LookAndFeel_V4 { };
// clang-format on
=======
struct FigmaUndoButtonLAF : juce::LookAndFeel_V4
{
};
// Stand-in until the style lands; the lead replaces this line at merge time.
struct FigmaRedoButtonLAF : juce::LookAndFeel_V4
{
};
// Stand-in until the style lands; the lead replaces this line at merge time.
struct FigmaSaveButtonLAF : juce::LookAndFeel_V4
{
};
// Stand-in until the style lands; the lead replaces this line at merge time.
struct PreviousNextButtonLAF : juce::LookAndFeel_V4
{
};
// Stand-in until the style lands; the lead replaces this line at merge time.
struct AlertWindowLAF : juce::LookAndFeel_V4
{
};
>>>>>>> h22
