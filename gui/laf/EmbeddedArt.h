#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** Loading and drawing of the embedded pictures and drawings, in one place so that
    a resource that is missing or does not parse never reaches a null pointer: it
    loads as nothing (asserting in a debug build, since it is a packaging fault) and
    every drawing call on nothing draws nothing. */
struct EmbeddedArt
{
    /** The embedded bytes of a resource by its symbol ("dragBoundsBG_svg"); null when absent. */
    static const char* find (const char* symbol, int& sizeInBytes);

    /** Parses an embedded SVG; null when it is missing or does not parse. */
    static std::unique_ptr<juce::Drawable> loadDrawable (const char* symbol);
    static std::unique_ptr<juce::Drawable> loadDrawable (const void* data, size_t size);

    /** Decodes an embedded picture; an invalid image when it is missing or does not decode. */
    static juce::Image loadImage (const char* symbol);
    static juce::Image loadImage (const void* data, size_t size);

    /** Draws the drawing fitted into the area; nothing for a null drawing or an empty area. */
    static void draw (const juce::Drawable* drawable, juce::Graphics& g, juce::Rectangle<float> area,
                      juce::RectanglePlacement placement = juce::RectanglePlacement::centred, float opacity = 1.0f);
    /** Draws the drawing with a transform; nothing for a null drawing. */
    static void draw (const juce::Drawable* drawable, juce::Graphics& g, const juce::AffineTransform& transform,
                      float opacity = 1.0f);
    /** Draws the picture fitted into the area; nothing for an invalid picture or an empty area. */
    static void draw (const juce::Image& image, juce::Graphics& g, juce::Rectangle<float> area,
                      juce::RectanglePlacement placement = juce::RectanglePlacement::centred, float opacity = 1.0f);

    /** Recolours every solid fill and stroke of exactly `from`; false for a null drawing. */
    static bool replaceColour (juce::Drawable* drawable, juce::Colour from, juce::Colour to);

    /** While one of these lives, every lookup finds nothing, as if the resources had not
        been packaged: tests use it to show that each style still draws the rest of its
        control. Message thread only. */
    class ScopedLookupFailure
    {
    public:
        ScopedLookupFailure();
        ~ScopedLookupFailure();
        ScopedLookupFailure (const ScopedLookupFailure&) = delete;
        ScopedLookupFailure& operator= (const ScopedLookupFailure&) = delete;
    };

    /** True while a ScopedLookupFailure lives. */
    static bool lookupsFailDeliberately();
};

} // namespace Gui
