#pragma once

#include "WhiteKnobLAF.h"

namespace Gui
{
/** The main editor's MIX knob: the name, and while held the value itself (0..100) as a
    whole percentage. Owner-themed like the medium knob. */
class FirgmaSliderWhiteMAINLAF : public WhiteKnobLAF
{
public:
    FirgmaSliderWhiteMAINLAF();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirgmaSliderWhiteMAINLAF)
};

} // namespace Gui
