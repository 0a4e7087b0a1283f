#include "MeterFaderHandle.h"

#include "EmbeddedArt.h"

namespace Gui
{
MeterFaderHandle::Targets MeterFaderHandle::targets (const Insets& insets, int sliderX, int sliderWidth,
                                                     int sliderHeight, float sliderPos, int height)
{
    // The vertical positions are computed in double precision: at the meters' sizes the
    // float products would move the pictures by a visible fraction of a pixel at 2x.
    const auto shadowY = static_cast<float> (static_cast<double> (sliderPos) - 0.51 * height);
    const auto gripY = static_cast<float> (static_cast<double> (sliderPos) - insets.gripYFactor * (double) height);

    const auto clampSize = [] (float size) { return juce::jmax (size, 0.0f); };

    Targets t;
    t.shadow = {(float) sliderX + insets.shadowX, shadowY,
                clampSize ((float) sliderWidth + insets.shadowWidthInset) + insets.shadowWidthExtra,
                clampSize ((float) sliderHeight + insets.shadowWidthInset) + insets.shadowWidthExtra};
    t.grip = {(float) sliderX + insets.gripX, gripY, clampSize ((float) sliderWidth + insets.gripSizeInset),
              clampSize ((float) sliderHeight + insets.gripSizeInset)};
    return t;
}

void MeterFaderHandle::draw (juce::Graphics& g, const Targets& targets, const juce::Image& shadow,
                             const juce::Image& grip)
{
    EmbeddedArt::draw (shadow, g, targets.shadow);
    EmbeddedArt::draw (grip, g, targets.grip);
}

} // namespace Gui
