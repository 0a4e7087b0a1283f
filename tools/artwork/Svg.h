#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Artwork
{
/** Builds one SVG document in code. Numbers are written with a fixed precision
    so that the same drawing always produces the same bytes. */
class Svg
{
public:
    Svg (float viewWidth, float viewHeight);

    static juce::String num (double value);
    static juce::String hex (juce::Colour colour); // "#RRGGBB", alpha ignored

    /** Adds a linear gradient in user space and returns its "url(#id)" reference. */
    juce::String linearGradient (float x1, float y1, float x2, float y2,
                                 std::initializer_list<std::pair<float, juce::Colour>> stops);
    juce::String radialGradient (float cx, float cy, float r,
                                 std::initializer_list<std::pair<float, juce::Colour>> stops);

    /** Paint of a shape: a fill or stroke colour (exact, opaque) or a gradient url. */
    struct Paint
    {
        juce::String fill = "none";
        float fillOpacity = 1.0f;
        juce::String stroke = "none";
        float strokeWidth = 1.0f;
        float strokeOpacity = 1.0f;
        bool round = true;
        juce::String dash;
    };

    static Paint fill (juce::Colour c, float opacity = 1.0f);
    static Paint fill (const juce::String& url, float opacity = 1.0f);
    static Paint stroke (juce::Colour c, float width, float opacity = 1.0f);
    static Paint stroke (const juce::String& url, float width, float opacity = 1.0f);

    Svg& rect (float x, float y, float w, float h, float radius, const Paint& paint);
    Svg& circle (float cx, float cy, float r, const Paint& paint);
    Svg& ellipse (float cx, float cy, float rx, float ry, const Paint& paint);
    Svg& line (float x1, float y1, float x2, float y2, const Paint& paint);
    Svg& polyline (std::initializer_list<juce::Point<float>> points, const Paint& paint, bool closed = false);
    Svg& polyline (const std::vector<juce::Point<float>>& points, const Paint& paint, bool closed = false);
    Svg& path (const juce::String& d, const Paint& paint);
    Svg& path (const juce::Path& p, const Paint& paint);

    /** Starts / ends a group with an affine transform. */
    Svg& beginGroup (const juce::AffineTransform& t);
    /** Starts a group whose content is clipped to a rounded rectangle; endGroup() ends it. */
    Svg& beginClip (juce::Rectangle<float> area, float radius);
    Svg& endGroup();

    juce::String toString() const;

    /** SVG path data for a JUCE path. */
    static juce::String pathData (const juce::Path& p);

    float getWidth() const { return width; }
    float getHeight() const { return height; }

private:
    juce::String attributes (const Paint& paint) const;

    float width, height;
    juce::StringArray defs, body;
    int nextId = 0;
};

} // namespace Artwork
