#pragma once

#include "EmbeddedArt.h"

namespace Gui
{
/** An embedded picture decoded once and shared read-only by every style that shows it
    (JUCE's image cache keeps it while it is in use): a page with six large knobs decodes
    the big dark-theme shadow once, not six times. Nobody draws into these pictures.
    Invalid when the resource is missing (see EmbeddedArt::ScopedLookupFailure). */
inline juce::Image loadSharedPicture (const char* symbol)
{
    int size = 0;
    const auto* data = EmbeddedArt::find (symbol, size);
    jassert (data != nullptr || EmbeddedArt::lookupsFailDeliberately());
    if (data == nullptr || size <= 0)
        return {};
    auto image = juce::ImageCache::getFromMemory (data, size);
    jassert (image.isValid());
    return image;
}

} // namespace Gui
