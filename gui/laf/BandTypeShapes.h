#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Gui
{
/** The filter shapes the EQ band-type toggles show, in box units (0..1 across and down
    the toggle's inner box), so that one shape serves every toggle size. */
struct BandTypeShapes
{
    /** A flat line at mid height that splits at the knee into a boost and a cut branch;
        the low shelf has its knee on the right, the high shelf is its mirror image. */
    static juce::Path shelf (bool lowShelf);
    /** A smooth bell rising from the lower left and falling to the lower right. */
    static juce::Path bell();
    /** From box units to the toggle's coordinates: the box is (1, 1, W, H). */
    static juce::AffineTransform boxToButton (float boxWidth, float boxHeight);
};

} // namespace Gui
