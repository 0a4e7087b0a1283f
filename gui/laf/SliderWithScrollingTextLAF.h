#pragma once

#include "BoxedReadoutLAF.h"

namespace Gui
{
/** The compressor's and de-esser's "Range" readout: the name, and the value as a whole
    number of dB in the box. */
class SliderWithScrollingTextLAF : public BoxedReadoutLAF
{
public:
    explicit SliderWithScrollingTextLAF (bool horizontalLayout);

    /** The value as the readout prints it. */
    static juce::String valueText (double value);
};

} // namespace Gui
