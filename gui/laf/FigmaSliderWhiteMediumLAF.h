#pragma once

#include "WhiteKnobLAF.h"

namespace Gui
{
/** The medium knob (effect levels, drive and output, the simple EQ's master), in the
    main plug-in and, under the name FirgmaSliderWhiteMediumLAF, in the module plug-ins:
    the knob's name, and while held the position in the range as a whole percentage. */
class FigmaSliderWhiteMediumLAF : public WhiteKnobLAF
{
public:
    FigmaSliderWhiteMediumLAF();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FigmaSliderWhiteMediumLAF)
};

} // namespace Gui
