/*
 * Turns control values into display strings without keeping any state. The whole-number texts go
 * through truncated, which makes the conversion to int well defined for every double; the
 * range-based ones first scale the value in single precision. generalValue stands apart: it
 * formats with a number of decimals and infers the unit from the range.
 */
#include "KnobTexts.h"

#include <cmath>
#include <limits>

namespace Gui::KnobText
{
int truncated (double v) noexcept
{
    // Tested first because NaN compares false with everything and would slip past both limit
    // checks to the cast.
    if (std::isnan (v))
        return 0;
    constexpr auto lowest = (double) std::numeric_limits<int>::min();
    constexpr auto highest = (double) std::numeric_limits<int>::max();
    if (v <= lowest)
        return std::numeric_limits<int>::min();
    if (v >= highest)
        return std::numeric_limits<int>::max();
    return (int) v;
}

juce::String mappedValue (double value, double min, double max, float displayMin, float displayMax,
                          const juce::String& suffix)
{
    // Single precision, as the owners' display ranges were tuned against it: 25.9 on a
    // 15..40 range must stay 25, not creep to 26 through a wider intermediate.
    const auto v = (float) value, lo = (float) min, hi = (float) max;
    // Compared after narrowing to float, so bounds that differ only beyond float precision also
    // count as an empty range and never cause a division by zero.
    if (! (hi != lo))
        return juce::String (truncated (displayMin)) + suffix;
    // A value of 0.5 on 0..1 shown as -20..0 gives 0.5 * 20 / 1 - 20 = -10. Values outside the
    // range are not clamped and extrapolate.
    const float mapped = ((v - lo) * (displayMax - displayMin)) / (hi - lo) + displayMin;
    return juce::String (truncated (mapped)) + suffix;
}

juce::String percentOfRange (double value, double min, double max)
{
    const auto v = (float) value, lo = (float) min, hi = (float) max;
    if (! (hi != lo))
        return "0%";
    return juce::String (truncated (((v - lo) * 100.0f) / (hi - lo))) + "%";
}

juce::String wholePercent (double value)
{
    return juce::String (truncated ((float) value)) + "%";
}

juce::String voiceInterval (double value)
{
    static const char* const texts[] = {"- 6ths", "- 5ths", "- 3rds", "+ 3rds", " +5ths", "+ 6ths"};
    // Exact comparison: 2.0 gives "- 3rds", while 2.5, -1 and NaN match nothing.
    for (int i = 0; i < 6; ++i)
        if (value == (double) i)
            return texts[i];
    return {};
}

juce::String decibelReadout (double value)
{
    return juce::String (truncated (value)) + "dB";
}

juce::String delayNote (double value)
{
    // Each note covers three consecutive indices and the remainder picks the variant: 7 falls in
    // 6..8 and 7 % 3 is 1, giving "1/8d".
    const int n = truncated (value);
    const char* note = n <= 2 ? "1/2" : n <= 5 ? "1/4" : n <= 8 ? "1/8" : n <= 11 ? "1/16" : "";
    const int variant = n % 3; // truncating remainder: negative indices give no letter
    return juce::String (note) + (variant == 1 ? "d" : variant == 2 ? "t" : "");
}

juce::String duckLine (const juce::String& name, double value)
{
    // Negated in 64 bits: the lowest int has no positive counterpart.
    const auto amount = -(juce::int64) truncated (value);
    return name + ": " + juce::String (amount) + "dB";
}

juce::String generalValue (double value, double rangeStart, double rangeEnd)
{
    // The order matters below: a range ending at 1 or less also passes the 72 test, so the
    // percentage case must come first. A range of -60..0 fails it on its start and gets " dB".
    if (rangeEnd > 72.0 && rangeEnd < 2000.0)
        return juce::String (value, 1) + " ms";
    if (rangeEnd <= 1.0 && rangeStart >= -1.0)
        return juce::String (value * 100.0, 0) + "%";
    if (rangeEnd <= 72.0)
        return juce::String (value, 1) + " dB";
    if (rangeEnd > 2000.0)
        return juce::String (value, 0) + " Hz";
    if (rangeEnd == 2000.0)
        return juce::String (value, 1);
    // Reached only when rangeEnd is NaN, since the tests above cover every other end.
    return {};
}

} // namespace Gui::KnobText
