#pragma once

#include "FigmaSliderWhiteMediumLAF.h"

namespace Gui
{
/** The module plug-ins' name for the medium knob: the same class, the same drawing. */
using FirgmaSliderWhiteMediumLAF = FigmaSliderWhiteMediumLAF;
} // namespace Gui
