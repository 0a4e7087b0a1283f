#pragma once

#include <juce_core/juce_core.h>

namespace Gui
{
/** The texts the knob and readout styles print, as pure functions of a control's value,
    range and name, so that what a user reads can be checked without drawing.

    Every whole number here is the value truncated toward zero. A value that is not a
    finite number, or one beyond the range of an int, never reaches the conversion to
    int (that would be undefined): it is shown as 0 or pinned to the int range. */
namespace KnobText
{
/** trunc(v) as an int, pinned to the int range; 0 for NaN. */
int truncated (double v) noexcept;

/** The slider's range [min, max] mapped linearly onto [displayMin, displayMax], truncated,
    followed directly by the suffix ("-1dB", "25 ms"). An empty range (min = max) shows
    displayMin. */
juce::String mappedValue (double value, double min, double max, float displayMin, float displayMax,
                          const juce::String& suffix);

/** The position in the range as a whole percentage, "37%"; "0%" for an empty range. */
juce::String percentOfRange (double value, double min, double max);

/** The value itself truncated, with "%" ("73%"): the MIX knob runs 0 to 100. */
juce::String wholePercent (double value);

/** The harmony interval chosen by an exact index 0..5; empty for anything else. */
juce::String voiceInterval (double value);

/** A gain-reduction limit readout: "-10dB", "0dB". */
juce::String decibelReadout (double value);

/** The delay's note value for a sync choice index: "1/2", "1/8d", "1/16t"; indices above
    11 keep only the variant letter. */
juce::String delayNote (double value);

/** A duck readout: name, ": ", the ducking amount as a positive whole number and "dB"
    ("Duck: 12dB" for -12). */
juce::String duckLine (const juce::String& name, double value);

/** The value text of the general knob while dragged, chosen by the slider's range:
    " ms" with one decimal, a percentage, " dB" with one decimal, " Hz", or a bare number. */
juce::String generalValue (double value, double rangeStart, double rangeEnd);
} // namespace KnobText

} // namespace Gui
