/*
 * Computes the rectangles of the gain sliders and their shadows from the page width alone, and
 * loads the style pictures. Both rows are cut by slice() into quarters by integer division, and
 * widths are clamped so that a narrow page gives empty rectangles, not negative ones.
 */
#include "gui/pages/eq/EqPageLayout.h"

#include "gui/laf/EmbeddedArt.h"

namespace Gui::EqPage
{
namespace
{
/** Slice k of a strip cut into pieces `q` wide from the left, never wider than what is left. */
juce::Rectangle<int> slice (juce::Rectangle<int> strip, int k, int q) noexcept
{
    const auto x = juce::jmin (strip.getX() + k * q, strip.getRight());
    return {x, strip.getY(), juce::jmin (q, strip.getRight() - x), strip.getHeight()};
}
} // namespace

juce::Rectangle<int> Layout::gainStrip (int w, Params::Variant variant) noexcept
{
    if (variant == Params::Variant::module)
        return {27, 298, juce::jmax (w - 54, 0), 119};
    return {26, 298, juce::jmax (w - 52, 0), 119};
}

juce::Rectangle<int> Layout::gainSlider (int k, int w, Params::Variant variant) noexcept
{
    const auto strip = gainStrip (w, variant);
    return slice (strip, k, strip.getWidth() / 4);
}

juce::Rectangle<int> Layout::gainShadow (int k, int w) noexcept
{
    const auto strip = juce::Rectangle<int> (27, 253, juce::jmax (w - 54, 0), 119);
    const auto q = strip.getWidth() / 4;
    if (k < numGainSliders - 1)
        return slice (strip, k, q);

    // The last shadow takes the division remainder. At w = 190 the strip is 136 wide and q is 34,
    // so it starts at 129 and is 163 - 129 - 2 = 32 wide.
    const auto x = strip.getX() + 3 * q;
    return {x, strip.getY(), juce::jmax (strip.getRight() - x - 2, 0), strip.getHeight()};
}

std::vector<juce::Image> styleImages()
{
    return {EmbeddedArt::loadImage ("eqClassic_png"), EmbeddedArt::loadImage ("eqPop_png"),
            EmbeddedArt::loadImage ("eqModern_png"), EmbeddedArt::loadImage ("eqVintage_png")};
}
} // namespace Gui::EqPage
