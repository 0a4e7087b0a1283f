#pragma once

#include "WhiteKnobLAF.h"

namespace Gui
{
/** The large knob of the simple distortion and FX pages: as the medium knob with its
    own ring, shadow and a larger pointer. */
class FirgmaSliderWhiteLargeLAF : public WhiteKnobLAF
{
public:
    FirgmaSliderWhiteLargeLAF();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirgmaSliderWhiteLargeLAF)
};

} // namespace Gui
