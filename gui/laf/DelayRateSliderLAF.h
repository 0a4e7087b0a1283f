#pragma once

#include "BoxedReadoutLAF.h"

namespace Gui
{
/** The delay "Rate" readout: the name, and the note value of the sync choice ("1/8",
    "1/16d") in the box; otherwise as SliderWithScrollingTextLAF. */
class DelayRateSliderLAF : public BoxedReadoutLAF
{
public:
    explicit DelayRateSliderLAF (bool horizontalLayout);

    /** The value as the readout prints it. */
    static juce::String valueText (double value);
};

} // namespace Gui
