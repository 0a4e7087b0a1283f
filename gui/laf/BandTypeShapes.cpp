/*
 * Builds the band shapes as open lines in a unit box and supplies the transform into a toggle.
 * Transform a path before stroking it, or the line's thickness is scaled too.
 */
#include "BandTypeShapes.h"

namespace Gui
{
juce::Path BandTypeShapes::shelf (bool lowShelf)
{
    // Written for the low shelf; the high shelf is the same shape mirrored about x = 0.5.
    const auto px = [lowShelf] (float fx) { return lowShelf ? fx : 1.0f - fx; };
    juce::Path p;
    p.startNewSubPath (px (0.9f), 0.5f);
    p.lineTo (px (0.6f), 0.5f);
    p.lineTo (px (0.4f), 0.2f);
    p.lineTo (px (0.1f), 0.2f);
    // Starts again at the knee, so the flat part is not drawn twice.
    p.startNewSubPath (px (0.6f), 0.5f);
    p.lineTo (px (0.4f), 0.8f);
    p.lineTo (px (0.1f), 0.8f);
    return p;
}

juce::Path BandTypeShapes::bell()
{
    juce::Path p;
    p.startNewSubPath (0.08f, 0.74f);
    p.quadraticTo (0.30f, 0.58f, 0.34f, 0.32f);
    p.cubicTo (0.42f, 0.16f, 0.58f, 0.16f, 0.66f, 0.32f);
    p.quadraticTo (0.70f, 0.58f, 0.92f, 0.74f);
    return p;
}

juce::AffineTransform BandTypeShapes::boxToButton (float boxWidth, float boxHeight)
{
    // Scaling comes first, so the offset stays 1 px: in a 30 by 20 box, (0.5, 0.5) lands on (16,
    // 11).
    return juce::AffineTransform::scale (boxWidth, boxHeight).translated (1.0f, 1.0f);
}

} // namespace Gui
