/*
 * Formats a number as caption text, reading NaN and infinity as 0.
 */
#include "gui/widgets/ValueText.h"

#include <cmath>

namespace Gui
{
juce::String wholeValueWithUnit (double value, const juce::String& unit)
{
    // 1e9 fits a 32-bit int, so the cast stays defined.
    const auto limited = std::isfinite (value) ? juce::jlimit (-1.0e9, 1.0e9, value) : 0.0;
    return juce::String (static_cast<int> (std::trunc (limited))) + unit;
}
} // namespace Gui
