/*
 * Paints a scroll bar as its thumb alone: three rounded rectangles, each a pixel further in and
 * laid over the one before, so the outer two show as thin rims around the core. The colours are
 * members that the theme setter overwrites as a set; until its first call they keep their initial
 * values.
 */
#include "ViewPortLAF.h"

namespace Gui
{
ViewPortLAF::ViewPortLAF() = default;
ViewPortLAF::~ViewPortLAF() = default;

void ViewPortLAF::setDarkUI (bool dark)
{
    darkUI = dark;
    outerTopColour = juce::Colour (dark ? 0xff5c5c5c : 0xffffffff);
    outerBottomColour = juce::Colour (dark ? 0xff1f2225 : 0xff949eac);
    coreColour = juce::Colour (dark ? 0xff232628 : 0xff555d6a);
    innerTopColour = juce::Colour (dark ? 0xff58606e : 0xffe5ebf4);
    innerBottomColour = juce::Colour (dark ? 0xff3c424c : 0xffced6e0);
}

void ViewPortLAF::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int x, int y, int width, int height,
                                 bool vertical, int thumbStart, int thumbSize, bool, bool)
{
    const auto thumb = vertical ? juce::Rectangle<int> (x, thumbStart, width, thumbSize)
                                : juce::Rectangle<int> (thumbStart, y, thumbSize, height);

    // Shaded top to bottom on both bars; the right 7 px are left to the panel.
    const auto cx = (float) (thumb.getX() + thumb.getWidth() / 2);
    // Both gradients span the thumb's full height rather than their own layer's, so the inner one
    // starts a pixel into its ramp.
    const auto top = (float) thumb.getY();
    const auto bottom = (float) thumb.getBottom();
    // A thumb of 16 x 40 gives layers of 9 x 40, 7 x 38 and 5 x 36. At 11 pixels wide or less the
    // core is empty and is skipped.
    auto layer = [&thumb] (int inset)
    {
        return juce::Rectangle<float> ((float) (thumb.getX() + inset), (float) (thumb.getY() + inset),
                                       (float) juce::jmax (thumb.getWidth() - 7 - 2 * inset, 0),
                                       (float) juce::jmax (thumb.getHeight() - 2 * inset, 0));
    };

    const auto outer = layer (0);
    const auto inner = layer (1);
    const auto core = layer (2);

    if (! outer.isEmpty())
    {
        g.setGradientFill (juce::ColourGradient (outerTopColour, cx, top, outerBottomColour, cx, bottom, false));
        g.fillRoundedRectangle (outer, 4.0f);
    }
    if (! inner.isEmpty())
    {
        g.setGradientFill (juce::ColourGradient (innerTopColour, cx, top, innerBottomColour, cx, bottom, false));
        g.fillRoundedRectangle (inner, 4.0f);
    }
    if (! core.isEmpty())
    {
        g.setColour (coreColour);
        g.fillRoundedRectangle (core, 3.0f);
    }
}

} // namespace Gui
