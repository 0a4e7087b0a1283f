/*
 * Sets up the shared white knob with the main row, art and whole-percent held caption.
 */
#include "FirgmaSliderWhiteMAINLAF.h"

namespace Gui
{
FirgmaSliderWhiteMAINLAF::FirgmaSliderWhiteMAINLAF()
    : WhiteKnobLAF ({&WhiteKnob::mainRow, "mainSlider_shadow_png", "knob_dotted_lines_svg", 11.0f,
                     WhiteKnobStyle::HeldCaption::wholePercent})
{
}

} // namespace Gui
