#pragma once

#include <juce_core/juce_core.h>

namespace Gui
{
/** A value as the sliders' captions and the meter strips' readouts show it: truncated
    toward zero to a whole number (so -0.4 reads 0, with no minus sign), then the unit with
    no space: "119Hz", "-3dB". Values beyond any control's range are limited first. */
juce::String wholeValueWithUnit (double value, const juce::String& unit);
} // namespace Gui
