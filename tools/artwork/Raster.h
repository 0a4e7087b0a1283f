#pragma once

#include "Svg.h"

#include <functional>
#include <map>

namespace Artwork
{
/** One generated resource: an SVG document, or a PNG picture together with the
    SVG it was rendered from. */
struct Output
{
    juce::String svg;  // the SVG resource itself, or the source of the picture
    juce::Image image; // valid for PNG resources
};

using Generator = std::function<Output()>;

/** Every generator by resource symbol ("compClean_png", "dragBoundsBG_svg", ...). */
class Catalogue
{
public:
    void add (const juce::String& symbol, Generator generator);
    void addSvg (const juce::String& symbol, std::function<Svg()> drawing);
    /** A picture rendered from the drawing at exactly width x height pixels. */
    void addPng (const juce::String& symbol, int width, int height, std::function<Svg()> drawing);
    /** A soft shadow: the drawing rendered at width x height, then blurred. */
    void addShadowPng (const juce::String& symbol, int width, int height, float sigma, std::function<Svg()> drawing);

    const std::map<juce::String, Generator>& all() const { return generators; }

private:
    std::map<juce::String, Generator> generators;
};

/** Renders an SVG document with JUCE's own SVG parser and renderer into an ARGB
    picture of the given size (the view box is stretched onto it). */
juce::Image render (const juce::String& svgText, int width, int height);

/** Separable Gaussian blur of every channel of a premultiplied ARGB picture. */
void gaussianBlur (juce::Image& image, float sigma);

/** Typefaces loaded from the font files the suite embeds; set the folder first. */
void setFontFolder (const juce::File& vendorFolder);
juce::Typeface::Ptr typeface (const juce::String& fileName); // e.g. "SyncopateBold.ttf"

/** Outline of a line of text with its baseline starting at (x, baseline). */
juce::Path textPath (const juce::String& text, const juce::String& fontFile, float height, float x, float baseline,
                     float extraKerning = 0.0f);

/** The same outline centred horizontally on cx. */
juce::Path centredTextPath (const juce::String& text, const juce::String& fontFile, float height, float cx,
                            float baseline, float extraKerning = 0.0f);

void addControlArtwork (Catalogue&);
void addPanelArtwork (Catalogue&);
void addCarouselArtwork (Catalogue&);

} // namespace Artwork
