/*
 * Turns the EQ's parameter values into a response line and paints it over a themed picture.
 * refresh() reads the values through currentSettings() and calls rebuild() when the result or the
 * size changed; drawLine() then only fills the outline kept from that build. The picture goes
 * through a similar cache, refilled inside drawBackground(). The owner therefore calls refresh()
 * before painting and repaints when it returns true.
 */
#include "gui/widgets/EqCurvePanel.h"

#include "gui/laf/EmbeddedArt.h"
#include "params/EffectValueRows.h"

#include <cmath>

namespace Gui
{
namespace
{
juce::Image panelPicture (const char* symbol)
{
    int size = 0;
    if (const auto* data = EmbeddedArt::find (symbol, size))
        return juce::ImageCache::getFromMemory (data, size); // shared by every panel
    // An invalid image makes drawBackground() return without drawing.
    return {};
}
} // namespace

EqCurvePanel::EqCurvePanel (const EditorContext& context, Params::Variant variant, SettingsEdit edit)
    : readings (context.telemetry().of (variant).eq)
    , editSettings (edit)
    , backgroundLight (panelPicture ("freqAnalyzerBG_PNG_png"))
    , backgroundDark (panelPicture ("freqAnalyzerBG_PNG_DARK_png"))
{
    // The pointers are looked up once and read at every refresh, so the tree must outlive this
    // panel.
    for (const auto& entry : Params::eqValues)
        if (entry.row.has (variant))
            values[static_cast<size_t> (entry.value)] =
                context.parameters().getRawParameterValue (entry.row.id (variant));
}

float EqCurvePanel::yForLevel (float levelDb, int analysisHeight) noexcept
{
    const auto h = (float) analysisHeight;
    // Linear and not clamped: with a height of 200, +24 dB gives 0, 0 dB gives 100 and -100 dB
    // gives about 517, below the panel, where the clip cuts it off.
    return h + (levelDb + 24.0f) * (0.0f - h) / 48.0f;
}

bool EqCurvePanel::refresh (int width, int height)
{
    const auto settings = currentSettings();
    if (! settings.has_value())
    {
        // Forgetting the settings makes the next successful refresh rebuild, even when it finds
        // the same values as before.
        curvePath.clear();
        strokedLine.clear();
        lineSettings.reset();
        return false;
    }

    if (lineSettings.has_value() && *lineSettings == *settings && width == lineWidth && height == lineHeight)
        return false;

    rebuild (*settings, width, height);
    return true;
}

std::optional<EqFilterSettings> EqCurvePanel::currentSettings() const
{
    if (readings == nullptr)
        return std::nullopt;

    EqValues plain{};
    for (size_t i = 0; i < plain.size(); ++i)
    {
        // Every EQ build has every EQ parameter; one missing leaves no line to draw.
        if (values[i] == nullptr)
            return std::nullopt;
        plain[i] = values[i]->load (std::memory_order_relaxed);
    }

    auto settings = readings->settingsFor (plain);
    // The edit comes before refresh() compares, so a change that the edit removes causes no
    // rebuild.
    if (editSettings != nullptr)
        editSettings (settings);
    return settings;
}

void EqCurvePanel::rebuild (const EqFilterSettings& settings, int width, int height)
{
    // Recorded before the early return below, so a size or rate that gives no line isn't tried
    // again at every refresh.
    lineSettings = settings;
    lineWidth = width;
    lineHeight = height;

    curvePath.clear();
    strokedLine.clear();
    if (width <= 0 || ! (settings.sampleRate > 0.0))
        return;

    // Each point takes three floats: its marker, x and y.
    curvePath.preallocateSpace (3 * width);
    const auto area = analysisHeight (height);
    const auto log20 = std::log10 (20.0);

    for (int i = 0; i < width; ++i)
    {
        // Equal steps in x are equal frequency ratios: at width 300, column 0 is 20 Hz, column 100
        // is 200 Hz and column 200 is 2 kHz. i stays below width, so 20 kHz itself is not reached.
        const auto frequency = std::pow (10.0, (double) i / (double) width * 3.0 + log20);
        const auto magnitude = readings->magnitudeAt (settings, frequency, false);
        // A magnitude of zero has no logarithm, and NaN fails the comparison too; both become -100
        // dB.
        auto level = magnitude > 0.0 ? juce::jmax (-100.0, 20.0 * std::log10 (magnitude)) : -100.0;
        // Only an infinite magnitude reaches this: keep the path's coordinates finite.
        level = juce::jmin (level, 1000.0);
        const auto y = yForLevel ((float) level, area);

        if (i == 0)
            curvePath.startNewSubPath (0.0f, y);
        else
            curvePath.lineTo ((float) i, y);
    }

    // Outlined once here rather than at every paint: the line is all straight segments,
    // so the outline does not depend on the screen density.
    juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (strokedLine, curvePath);
}

void EqCurvePanel::setDarkUI (bool shouldBeDark) noexcept
{
    dark = shouldBeDark;
    // The line's shape doesn't depend on the theme, so no refresh() is needed; drawBackground()
    // notices the new theme by itself.
    colour = juce::Colour (shouldBeDark ? darkCurveArgb : lightCurveArgb);
}

void EqCurvePanel::clipToPanel (juce::Graphics& g, int width, int height)
{
    juce::Path clip;
    clip.addRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 5.0f);
    clip.lineTo ((float) width, 0.0f);
    clip.closeSubPath();
    // The reduced clip stays in force after the return, so a caller that draws outside the panel
    // later must save and restore the state.
    g.reduceClipRegion (clip);
}

void EqCurvePanel::drawBackground (juce::Graphics& g, int width, int height) const
{
    const auto& picture = dark ? backgroundDark : backgroundLight;
    // A 300 x 100 panel gets a picture of 302 x 103, starting at (-1, -1.5).
    const juce::Rectangle<float> area (-1.0f, -1.5f, juce::jmax (0.0f, (float) width + 2.0f),
                                       juce::jmax (0.0f, (float) height + 3.0f));

    if (! picture.isValid() || area.isEmpty() || width <= 0 || height <= 0)
        return;

    // Resampling the large picture costs most of a paint; do it once per size, theme and
    // screen density, at the density's own pixels, and copy those pixels afterwards.
    const auto density = juce::jlimit (0.25f, 8.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    const auto pixelWidth = juce::jmax (1, juce::roundToInt ((float) width * density));
    const auto pixelHeight = juce::jmax (1, juce::roundToInt ((float) height * density));

    // Everything the cached pixels depend on is compared here; a new input to the drawing below
    // needs its own field.
    if (! background.picture.isValid() || background.dark != dark || background.width != width ||
        background.height != height || background.pixelWidth != pixelWidth || background.pixelHeight != pixelHeight)
    {
        background.picture = juce::Image (juce::Image::ARGB, pixelWidth, pixelHeight, true);
        juce::Graphics cache (background.picture);
        // Scales by the rounded pixel count, not by the density, so the panel fills the image
        // exactly: 101 wide at density 1.25 makes 126 pixels and a factor of 126 / 101.
        cache.addTransform (
            juce::AffineTransform::scale ((float) pixelWidth / (float) width, (float) pixelHeight / (float) height));
        cache.drawImage (picture, area, juce::RectanglePlacement::stretchToFit);
        background.dark = dark;
        background.width = width;
        background.height = height;
        background.pixelWidth = pixelWidth;
        background.pixelHeight = pixelHeight;
    }

    // The inverse of the scale used to fill the cache, which brings the image back to the panel's
    // size.
    g.drawImageTransformed (background.picture, juce::AffineTransform::scale ((float) width / (float) pixelWidth,
                                                                              (float) height / (float) pixelHeight));
}

void EqCurvePanel::drawLine (juce::Graphics& g) const
{
    // Empty until a refresh() has built a line, and again after one that found no settings.
    if (strokedLine.isEmpty())
        return;

    g.setColour (colour);
    g.fillPath (strokedLine);
}
} // namespace Gui
