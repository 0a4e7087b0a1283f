#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Stand-in until the style lands; the lead replaces this line at merge time.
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

// Stand-in until the style lands; the lead replaces this line at merge time.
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
struct CogWheelLAF : juce::LookAndFeel_V4
{
    juce::Colour iconColour{0xff929aa5};
};
// Stand-in until the style lands; the lead replaces this line at merge time.
struct AddTabButtonLAF : juce::LookAndFeel_V4
{
    bool darkUI = true;
    juce::Colour outerTopColour{0xfff2f8ff}, outerBottomColour{0xff949eac}, signColour{0xff555d6a},
        innerTopColour{0xffe5ebf4}, innerBottomColour{0xffced6e0};
};
// Stand-in until the style lands; the lead replaces this line at merge time.
struct RemoveTabButtonLAF : juce::LookAndFeel_V4
{
    bool darkUI = true;
    juce::Colour outerTopColour{0xfff2f8ff}, outerBottomColour{0xff949eac}, signColour{0xff555d6a},
        innerTopColour{0xffe5ebf4}, innerBottomColour{0xffced6e0};
};
// Stand-in until the style lands; the lead replaces this line at merge time.
struct FigmaResetALLButtonLAF : juce::LookAndFeel_V4
{
};
// Stand-in until the style lands; the lead replaces this line at merge time.
struct FigmaMasterBypassButtonLAF : juce::LookAndFeel_V4
{
    bool darkUI = true;
    void setDarkUI (bool dark) { darkUI = dark; }
};
// Stand-in until the style lands; the lead replaces this line at merge time.
struct ViewPortLAF : juce::LookAndFeel_V4
{
    bool darkUI = true;
    void setDarkUI (bool dark) { darkUI = dark; }
};
