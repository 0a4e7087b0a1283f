/*
 * Stores named artwork generators and supplies the tools they draw with. A generator builds an SVG
 * text; for pictures, that text goes through JUCE's SVG parser in render() and may then be blurred
 * in place by gaussianBlur(). Text enters a drawing as outlines taken from font files, so
 * setFontFolder() has to come before the first request for a typeface. The folder and the loaded
 * typefaces are shared by the whole process. Duplicate symbols, unusable SVG and missing or
 * unreadable fonts are reported by throwing std::runtime_error.
 */
#include "Raster.h"

#include <stdexcept>

namespace Artwork
{
void Catalogue::add (const juce::String& symbol, Generator generator)
{
    // Checked first because the assignment below would silently replace an earlier generator.
    if (generators.count (symbol) != 0)
        throw std::runtime_error ("artwork defined twice: " + symbol.toStdString());
    generators[symbol] = std::move (generator);
}

void Catalogue::addSvg (const juce::String& symbol, std::function<Svg()> drawing)
{
    // The image stays null, which is how an SVG resource differs from a picture.
    add (symbol, [drawing] { return Output{drawing().toString(), {}}; });
}

void Catalogue::addPng (const juce::String& symbol, int width, int height, std::function<Svg()> drawing)
{
    add (symbol,
         [=]
         {
             // The drawing runs once, so the returned text is precisely what the picture was
             // rendered from.
             auto text = drawing().toString();
             return Output{text, render (text, width, height)};
         });
}

void Catalogue::addShadowPng (const juce::String& symbol, int width, int height, float sigma,
                              std::function<Svg()> drawing)
{
    add (symbol,
         [=]
         {
             auto text = drawing().toString();
             auto image = render (text, width, height);
             // The blur works on the finished pixels, so sigma counts output pixels, not SVG
             // units.
             gaussianBlur (image, sigma);
             return Output{text, image};
         });
}

juce::Image render (const juce::String& svgText, int width, int height)
{
    auto xml = juce::parseXML (svgText);
    if (xml == nullptr)
        throw std::runtime_error ("generated SVG does not parse");
    auto drawable = juce::Drawable::createFromSVG (*xml);
    if (drawable == nullptr)
        throw std::runtime_error ("generated SVG gives no drawing");

    // Starts fully transparent. The software image type keeps the pixels in ordinary memory
    // instead of a platform's native image.
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        // The scale is taken from the width and height attributes, so the text must carry both as
        // nonzero numbers. A 160 x 108 drawing rendered at 480 x 324 is scaled by 3 each way.
        const auto viewBox = juce::Rectangle<float> (0, 0, (float) xml->getDoubleAttribute ("width"),
                                                     (float) xml->getDoubleAttribute ("height"));
        g.addTransform (
            juce::AffineTransform::scale ((float) width / viewBox.getWidth(), (float) height / viewBox.getHeight()));
        drawable->draw (g, 1.0f);
    }
    return image;
}

void gaussianBlur (juce::Image& image, float sigma)
{
    // Leaves the picture untouched, and keeps a zero sigma out of the division below.
    if (sigma <= 0.0f)
        return;

    // Three sigmas hold nearly the whole bell curve: sigma 26 gives radius 78 and 157 weights.
    const int radius = juce::jmax (1, (int) std::ceil (sigma * 3.0f));
    std::vector<float> kernel ((size_t) (2 * radius + 1));
    float sum = 0.0f;
    for (int i = -radius; i <= radius; ++i)
        sum += kernel[(size_t) (i + radius)] = std::exp (-(float) (i * i) / (2.0f * sigma * sigma));
    // Weights that add up to one keep the level of evenly coloured areas.
    for (auto& k : kernel)
        k /= sum;

    const int w = image.getWidth(), h = image.getHeight();
    // Float planes carry the values through both passes, so rounding to 8 bits happens once, at
    // the end.
    std::vector<float> planes[4], temp ((size_t) (w * h));
    for (auto& p : planes)
        p.resize ((size_t) (w * h));

    {
        juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                auto* px = reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (x, y));
                const auto i = (size_t) (y * w + x);
                planes[0][i] = px->getAlpha();
                planes[1][i] = px->getRed();
                planes[2][i] = px->getGreen();
                planes[3][i] = px->getBlue();
            }
    }

    // Blurring rows and then columns gives the same result as a square kernel at far less cost: 2
    // * 157 products per pixel instead of 157 * 157. The separate buffer is needed because each
    // sum reads neighbours that must not be overwritten yet.
    for (auto& plane : planes)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                float acc = 0.0f;
                // Positions beyond the edge repeat the border pixel, so a shape touching the
                // border does not fade there.
                for (int k = -radius; k <= radius; ++k)
                    acc += kernel[(size_t) (k + radius)] * plane[(size_t) (y * w + juce::jlimit (0, w - 1, x + k))];
                temp[(size_t) (y * w + x)] = acc;
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                float acc = 0.0f;
                for (int k = -radius; k <= radius; ++k)
                    acc += kernel[(size_t) (k + radius)] * temp[(size_t) (juce::jlimit (0, h - 1, y + k) * w + x)];
                plane[(size_t) (y * w + x)] = acc;
            }
    }

    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const auto i = (size_t) (y * w + x);
            auto to8 = [] (float v) { return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (v)); };
            const auto a = to8 (planes[0][i]);
            auto* px = reinterpret_cast<juce::PixelARGB*> (data.getPixelPointer (x, y));
            // A premultiplied colour may not exceed its alpha; the limit guards against float and
            // rounding differences between the separately blurred planes.
            px->setARGB (a, juce::jmin (a, to8 (planes[1][i])), juce::jmin (a, to8 (planes[2][i])),
                         juce::jmin (a, to8 (planes[3][i])));
        }
}

static juce::File& fontFolder()
{
    static juce::File folder;
    return folder;
}

// Typefaces that are already cached stay in use after a change of folder.
void setFontFolder (const juce::File& vendorFolder)
{
    fontFolder() = vendorFolder;
}

juce::Typeface::Ptr typeface (const juce::String& fileName)
{
    static std::map<juce::String, juce::Typeface::Ptr> cache;
    if (auto it = cache.find (fileName); it != cache.end())
        return it->second;

    // Searches subfolders too and takes the first match, so file names should be unique below the
    // folder.
    auto files = fontFolder().findChildFiles (juce::File::findFiles, true, fileName);
    if (files.isEmpty())
        throw std::runtime_error ("font file not found: " + fileName.toStdString());

    juce::MemoryBlock data;
    files.getFirst().loadFileAsData (data);
    auto face = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    if (face == nullptr)
        throw std::runtime_error ("font file does not load: " + fileName.toStdString());
    // Stored only after loading has succeeded, so a failed name is looked up again next time.
    return cache[fileName] = face;
}

juce::Path textPath (const juce::String& text, const juce::String& fontFile, float height, float x, float baseline,
                     float extraKerning)
{
    juce::Font font (typeface (fontFile));
    // The kerning is a fraction of the font height: 0.18 at height 12 adds 2.16 units per letter.
    font = font.withHeight (height).withExtraKerningFactor (extraKerning);
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, x, baseline);
    juce::Path p;
    glyphs.createPath (p);
    return p;
}

juce::Path centredTextPath (const juce::String& text, const juce::String& fontFile, float height, float cx,
                            float baseline, float extraKerning)
{
    auto p = textPath (text, fontFile, height, 0.0f, baseline, extraKerning);
    const auto b = p.getBounds();
    // Centres the visible outline, not the advance widths, so blank space beside the first and
    // last glyph has no influence. The baseline is unaffected.
    p.applyTransform (juce::AffineTransform::translation (cx - b.getCentreX(), 0.0f));
    return p;
}

} // namespace Artwork
