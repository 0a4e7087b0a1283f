#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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
struct AlertWindowLAF : juce::LookAndFeel_V4
{
};
