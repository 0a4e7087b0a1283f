/*
 * Looks up embedded resources by symbol, parses them into drawables or images, and draws them.
 * Loading by symbol goes through find and then the overload that takes bytes; a failure at either
 * stage ends as a null drawable or invalid image, which the draw functions ignore. A file-wide
 * counter can make find fail on purpose.
 */
#include "EmbeddedArt.h"

#include "MyBinaryData.h"

namespace Gui
{
namespace
{
// A count rather than a flag, so that with nested scopes lookups keep failing until the outermost
// one ends. It has no locking.
int failingLookupScopes = 0;
}

EmbeddedArt::ScopedLookupFailure::ScopedLookupFailure()
{
    ++failingLookupScopes;
}
EmbeddedArt::ScopedLookupFailure::~ScopedLookupFailure()
{
    --failingLookupScopes;
}
bool EmbeddedArt::lookupsFailDeliberately()
{
    return failingLookupScopes > 0;
}

const char* EmbeddedArt::find (const char* symbol, int& sizeInBytes)
{
    sizeInBytes = 0;
    if (lookupsFailDeliberately())
        return nullptr;
    auto* data = MyBinaryData::getNamedResource (symbol, sizeInBytes);
    if (data == nullptr)
        sizeInBytes = 0;
    return data;
}

std::unique_ptr<juce::Drawable> EmbeddedArt::loadDrawable (const char* symbol)
{
    int size = 0;
    auto* data = find (symbol, size);
    // The assertion stays quiet for a deliberate failure. Execution then goes on with null and
    // size 0, which the overload below turns into an empty pointer.
    jassert (data != nullptr || lookupsFailDeliberately()); // not embedded: see resources/gui-manifest.txt
    return loadDrawable (data, (size_t) size);
}

std::unique_ptr<juce::Drawable> EmbeddedArt::loadDrawable (const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return {};
    auto drawable = juce::Drawable::createFromImageData (data, size);
    jassert (drawable != nullptr); // embedded but unreadable
    return drawable;
}

juce::Image EmbeddedArt::loadImage (const char* symbol)
{
    int size = 0;
    auto* data = find (symbol, size);
    jassert (data != nullptr || lookupsFailDeliberately());
    return loadImage (data, (size_t) size);
}

juce::Image EmbeddedArt::loadImage (const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return {};
    auto image = juce::ImageFileFormat::loadFrom (data, size);
    jassert (image.isValid());
    return image;
}

void EmbeddedArt::draw (const juce::Drawable* drawable, juce::Graphics& g, juce::Rectangle<float> area,
                        juce::RectanglePlacement placement, float opacity)
{
    // Fitting scales from the drawing's own bounds, so a drawing with empty bounds gives nothing
    // to scale from. The transform overload needs no such check.
    if (drawable == nullptr || area.isEmpty() || drawable->getDrawableBounds().isEmpty())
        return;
    drawable->drawWithin (g, area, placement, opacity);
}

void EmbeddedArt::draw (const juce::Drawable* drawable, juce::Graphics& g, const juce::AffineTransform& transform,
                        float opacity)
{
    if (drawable != nullptr)
        drawable->draw (g, opacity, transform);
}

void EmbeddedArt::draw (const juce::Image& image, juce::Graphics& g, juce::Rectangle<float> area,
                        juce::RectanglePlacement placement, float opacity)
{
    if (! image.isValid() || area.isEmpty())
        return;
    // Images are drawn with the context's current opacity, so it is set here, and the saved state
    // keeps that change from leaking into the caller's later drawing.
    const juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (opacity);
    g.drawImage (image, area, placement);
}

bool EmbeddedArt::replaceColour (juce::Drawable* drawable, juce::Colour from, juce::Colour to)
{
    return drawable != nullptr && drawable->replaceColour (from, to);
}

} // namespace Gui
