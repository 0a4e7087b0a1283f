/*
 * Configures BoxedReadoutLAF with fixed numbers, a colour and valueText, which gets its wording
 * from KnobText::delayNote.
 */
#include "DelayRateSliderLAF.h"

#include "KnobTexts.h"

namespace Gui
{
DelayRateSliderLAF::DelayRateSliderLAF (bool horizontal)
    : BoxedReadoutLAF ({10.0f, 50.0f, juce::Colour (0xff885f67), &DelayRateSliderLAF::valueText}, horizontal)
{
}

juce::String DelayRateSliderLAF::valueText (double value)
{
    return KnobText::delayNote (value);
}

} // namespace Gui
