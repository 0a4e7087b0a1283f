/*
 * Sets up the shared white knob with the medium row, art and held-percentage caption.
 */
#include "FigmaSliderWhiteMediumLAF.h"

namespace Gui
{
FigmaSliderWhiteMediumLAF::FigmaSliderWhiteMediumLAF()
    : WhiteKnobLAF ({&WhiteKnob::mediumRow, "medium_slider_shadows_png", "mediumSlider_Lines_svg", 10.0f,
                     WhiteKnobStyle::HeldCaption::percentOfRange})
{
}

} // namespace Gui
