/*
 * Reads the resource manifest into entries and reduces an image to a few numbers that tests can
 * compare with thresholds. loadManifest finds its file through sourceDir, and an entry interprets
 * its size text on demand, as dimensions or as a font name. measure does not depend on the
 * manifest.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

namespace ResourceTests
{
/** One line of resources/gui-manifest.txt. */
struct ManifestEntry
{
    juce::String symbol, size, description;

    bool isFont() const { return symbol.endsWith ("_ttf") || symbol.endsWith ("_otf"); }
    bool isPicture() const { return symbol.endsWith ("_png"); }
    bool isDrawing() const { return symbol.endsWith ("_svg"); }
    // A size of 201x80 gives 201 and 80. Without an x the whole text is read as the width and the
    // height is 0.
    int width() const { return size.upToFirstOccurrenceOf ("x", false, false).getIntValue(); }
    int height() const { return size.fromFirstOccurrenceOf ("x", false, false).getIntValue(); }
    juce::String family() const { return size.upToFirstOccurrenceOf ("/", false, false); }
    juce::String style() const { return size.fromFirstOccurrenceOf ("/", false, false); }
};

inline juce::File sourceDir()
{
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("QOR_SOURCE_DIR", {});
    // The environment variable wins over the path compiled in, so a built test can be pointed at
    // another source tree.
    return juce::File (fromEnvironment.isNotEmpty() ? fromEnvironment : juce::String (QOR_SOURCE_DIR_AT_BUILD));
}

inline std::vector<ManifestEntry> loadManifest()
{
    std::vector<ManifestEntry> entries;
    juce::StringArray lines;
    sourceDir().getChildFile ("resources/gui-manifest.txt").readLines (lines);
    for (auto line : lines)
    {
        line = line.trim();
        if (line.isEmpty() || line.startsWithChar ('#'))
            continue;
        auto fields = juce::StringArray::fromTokens (line, "|", "");
        fields.trim();
        // Lines with fewer than three fields are dropped without a message, and fields after the
        // third are ignored.
        if (fields.size() >= 3)
            entries.push_back ({fields[0], fields[1], fields[2]});
    }
    return entries;
}

/** Luminance statistics of a picture, for checks that it shows something. */
struct PixelStats
{
    double meanLuma = 0.0, lumaDeviation = 0.0, meanAlpha = 0.0;
    int distinctColours = 0;
};

// The image needs at least one pixel, since the pixel count divides the alpha sum.
inline PixelStats measure (const juce::Image& image)
{
    PixelStats stats;
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    std::vector<double> lumas;
    std::set<juce::uint32> colours;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = data.getPixelColour (x, y);
            const auto luma = 0.2126 * c.getRed() + 0.7152 * c.getGreen() + 0.0722 * c.getBlue();
            // Weighting by alpha makes a fully transparent pixel count as black, whatever colour
            // it stores.
            lumas.push_back (luma * c.getFloatAlpha());
            stats.meanAlpha += c.getFloatAlpha();
            // Clearing the two low bits of each channel merges near shades: 0x10 to 0x13 count as
            // one value.
            colours.insert (c.getARGB() & 0xfcfcfcfcu);
        }
    const auto n = (double) lumas.size();
    for (auto l : lumas)
        stats.meanLuma += l / n;
    for (auto l : lumas)
        stats.lumaDeviation += (l - stats.meanLuma) * (l - stats.meanLuma) / n;
    stats.lumaDeviation = std::sqrt (stats.lumaDeviation);
    stats.meanAlpha /= n;
    stats.distinctColours = (int) colours.size();
    return stats;
}

} // namespace ResourceTests
