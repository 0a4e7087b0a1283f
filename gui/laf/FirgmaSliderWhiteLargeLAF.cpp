/*
 * Sets up the shared white knob with the large row, art and held-percentage caption.
 */
#include "FirgmaSliderWhiteLargeLAF.h"

namespace Gui
{
FirgmaSliderWhiteLargeLAF::FirgmaSliderWhiteLargeLAF()
    : WhiteKnobLAF ({&WhiteKnob::largeRow, "largeKnobShadow_png", "largeKnobDottedLine_svg", 10.0f,
                     WhiteKnobStyle::HeldCaption::percentOfRange})
{
}

} // namespace Gui
