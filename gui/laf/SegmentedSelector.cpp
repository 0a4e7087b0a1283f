#include "SegmentedSelector.h"

#include "EmbeddedArt.h"

namespace Gui
{
SegmentedSelector::Geometry SegmentedSelector::geometry (const Look& look, int width, int height, double value)
{
    const auto W = (float) juce::jmax (width - 2, 0);
    const auto H = (float) juce::jmax (height - 2, 0);
    const auto s = juce::jmin (H, 20.0f);
    const auto t = W / 3.0f;

    Geometry g;
    g.strip = {1.0f, 1.0f, W, s};
    g.segments = {juce::Rectangle<float>{1.0f, 1.0f, t, s}, juce::Rectangle<float>{1.0f + t, 1.0f, t, s},
                  juce::Rectangle<float>{1.0f + 2.0f * t, 1.0f, W - 2.0f * t, s}};

    // Only an exact step selects: a slider that is not stepped to whole numbers shows
    // no segment between two positions rather than the nearer one.
    for (int k = 0; k < 3; ++k)
        if (value == (double) k)
            g.selected = k;

    if (g.selected >= 0)
    {
        const auto& seg = g.segments[(size_t) g.selected];
        g.shadow = {seg.getX() + look.shadowX, s + look.shadowY, W + look.shadowGrow, H - s + look.shadowGrow};
        g.thumb = seg.reduced (1.0f);
    }
    return g;
}

void SegmentedSelector::draw (juce::Graphics& g, const Look& look, const Geometry& geometry, const Paint& paint)
{
    g.setColour (paint.trackColour);
    g.fillRoundedRectangle (geometry.strip, 8.0f);

    g.setFont (paint.font);
    g.setColour (paint.labelColour);
    for (size_t k = 0; k < 3; ++k)
        g.drawFittedText (look.labels[k], geometry.segments[k].toNearestInt(), juce::Justification::centred, 1);

    if (geometry.selected < 0)
        return;

    const auto k = (size_t) geometry.selected;
    EmbeddedArt::draw (paint.shadow, g, geometry.shadow);

    g.setColour (paint.thumbColour);
    g.fillRoundedRectangle (geometry.thumb, 8.0f);

    // In the dark theme the selected label is cut out of the pale thumb in the strip's colour.
    g.setColour (paint.darkUI ? paint.trackColour : paint.selectedTextColour);
    g.drawFittedText (look.labels[k], geometry.segments[k].toNearestInt(), juce::Justification::centred, 1);
}

} // namespace Gui
