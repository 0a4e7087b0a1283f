/*
 * Configures the shared boxed readout with fixed numbers, a colour and a formatter that turns the
 * value into decibel text.
 */
#include "SliderWithScrollingTextLAF.h"

#include "KnobTexts.h"

namespace Gui
{
SliderWithScrollingTextLAF::SliderWithScrollingTextLAF (bool horizontal)
    : BoxedReadoutLAF ({9.0f, 53.0f, juce::Colour (0xff4c596a), &SliderWithScrollingTextLAF::valueText}, horizontal)
{
}

juce::String SliderWithScrollingTextLAF::valueText (double value)
{
    return KnobText::decibelReadout (value);
}

} // namespace Gui
