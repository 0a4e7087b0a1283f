#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// clang-format off
// Stand-in until the style lands; the lead replaces this line at merge time.
struct ArrowLAF : juce::LookAndFeel_V4 { bool pointsLeft = false; };
// clang-format on
