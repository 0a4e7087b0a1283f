#include "gui/widgets/Backdrop.h"

#include <functional>
#include <vector>

namespace Gui
{
namespace
{
/** Paints what lies under `owner` within `c` (chain[depth]), with g's origin at c's top
    left: c's own drawing, then its children in order up to the next component on the way
    down to the owner, which is entered in turn; the owner itself and everything after
    it are left out. */
void paintBelow (juce::Graphics& g, juce::Component& c, const std::vector<juce::Component*>& chain, size_t depth,
                 juce::Component& owner)
{
    {
        const juce::Graphics::ScopedSaveState saved (g);
        c.paint (g);
    }

    auto* next = depth + 1 < chain.size() ? chain[depth + 1] : &owner;
    for (int i = 0; i < c.getNumChildComponents(); ++i)
    {
        auto* child = c.getChildComponent (i);
        const juce::Graphics::ScopedSaveState saved (g);
        if (child == next)
        {
            if (next != &owner && g.reduceClipRegion (child->getBounds()))
            {
                g.setOrigin (child->getPosition());
                paintBelow (g, *child, chain, depth + 1, owner);
            }
            return;
        }
        if (child->isVisible() && g.reduceClipRegion (child->getBounds()))
        {
            g.setOrigin (child->getPosition());
            child->paintEntireComponent (g, false);
        }
    }
}

bool isOpaque (const juce::Image& image)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < data.height; ++y)
        for (int x = 0; x < data.width; ++x)
            if (data.getPixelColour (x, y).getAlpha() != 0xff)
                return false;
    return true;
}
} // namespace

void Backdrop::paint (juce::Component& owner, juce::Graphics& g, int look,
                      const std::function<void (juce::Graphics&)>& ownBackground)
{
    auto* top = owner.getTopLevelComponent();
    if (top == nullptr || top == &owner)
    {
        // Nothing lies under a component painted on its own (a picture of it alone).
        if (ownBackground)
        {
            const juce::Graphics::ScopedSaveState saved (g);
            ownBackground (g);
        }
        return;
    }

    const auto scale = juce::jlimit (0.01f, 16.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    const auto area = top->getLocalArea (&owner, owner.getLocalBounds());
    if (! picture.isValid() || pictureTop != top || pictureArea != area || pictureLook != look ||
        ! juce::approximatelyEqual (pictureScale, scale))
    {
        take (owner, *top, scale, ownBackground);
        pictureTop = top;
        pictureArea = area;
        pictureScale = scale;
        pictureLook = look;
    }
    if (picture.isValid())
        g.drawImageTransformed (picture, juce::AffineTransform::scale (1.0f / scale));
}

void Backdrop::take (juce::Component& owner, juce::Component& top, float scale,
                     const std::function<void (juce::Graphics&)>& ownBackground)
{
    picture = {};
    if (owner.getWidth() <= 0 || owner.getHeight() <= 0)
        return;

    std::vector<juce::Component*> chain;
    for (auto* c = owner.getParentComponent(); c != nullptr; c = c->getParentComponent())
    {
        chain.insert (chain.begin(), c);
        if (c == &top)
            break;
    }

    juce::Image taken (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) owner.getWidth() * scale)),
                       juce::jmax (1, juce::roundToInt ((float) owner.getHeight() * scale)), true);
    {
        const juce::ScopedValueSetter<bool> nested (taking, true);
        juce::Graphics g (taken);
        g.addTransform (juce::AffineTransform::scale (scale));
        {
            const juce::Graphics::ScopedSaveState saved (g);
            g.setOrigin (-top.getLocalPoint (&owner, juce::Point<int>()));
            paintBelow (g, top, chain, 0, owner);
        }
        if (ownBackground)
            ownBackground (g);
    }
    // Over an opaque panel the copy has no transparent pixel: kept without its alpha, it is
    // copied instead of blended at every paint.
    picture = isOpaque (taken) ? taken.convertedToFormat (juce::Image::RGB) : taken;
}

void Backdrop::dropUnder (juce::Component& painter, const juce::Graphics& g)
{
    if (! taking)
        dropWithin (painter, g.getClipBounds());
}

void Backdrop::dropAllWithin (juce::Component& root)
{
    dropWithin (root, std::nullopt);
}

void Backdrop::dropWithin (juce::Component& root, std::optional<juce::Rectangle<int>> area)
{
    const std::function<void (juce::Component&)> visit = [&] (juce::Component& c)
    {
        for (auto* child : c.getChildren())
        {
            if (auto* owner = dynamic_cast<Owner*> (child))
            {
                auto& backdrop = owner->backdrop();
                if (backdrop.isHeld() &&
                    (! area.has_value() || area->intersects (root.getLocalArea (child, child->getLocalBounds()))))
                    backdrop.drop();
            }
            visit (*child);
        }
    };
    visit (root);
}
} // namespace Gui
