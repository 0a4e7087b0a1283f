#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace Gui
{
/** What lies under a component that repaints at every tick (a meter bar, a history, an
    analyzer): its window's, its page's and its other ancestors' own drawing and every
    sibling below it, as they paint at the component's place, taken once and then copied.

    Such a component is opaque and starts each paint with Backdrop::paint, so a repaint of
    it paints nothing behind it: without the copy, every tick dragged the window's
    background, the page's panel, its shadows and the pictures below into the paint.

    The copy is taken again when the component's place in its window, its size or the
    pixel scale changed, and dropped by Backdrop::dropUnder, which every component that
    draws under such a component calls when it paints: a part of it painting over the
    component's place means that what the copy shows may have changed. Components drawn
    above the component (later siblings, paintOverChildren) are not in the copy; they
    paint over it as before. Components with an alpha, a transform or an effect between
    the component and its window are drawn as if they had none.

    Message thread only. */
class Backdrop
{
public:
    /** A component that paints over a Backdrop. */
    class Owner
    {
    public:
        virtual ~Owner() = default;
        virtual Backdrop& backdrop() noexcept = 0;
    };

    /** Draws the copy for `owner` into its paint context, taking it first when none is
        held for the owner's place, size, the context's pixel scale and `look`. The owner's
        own unchanging background may join the copy: `ownBackground` paints it over what
        lies under the owner, at the owner's origin, whenever the copy is taken; `look`
        names what it depends on (a theme). */
    void paint (juce::Component& owner, juce::Graphics& g, int look = 0,
                const std::function<void (juce::Graphics&)>& ownBackground = {});

    /** Drops the copy; the next paint takes a new one. */
    void drop() noexcept { picture = {}; }
    bool isHeld() const noexcept { return picture.isValid(); }

    /** Called at the start of the paint of a component that draws under owners: drops the
        copies of the owners among its descendants whose place the paint's clip reaches.
        Does nothing while a copy is being taken. */
    static void dropUnder (juce::Component& painter, const juce::Graphics& g);
    /** Drops the copies of every owner among root's descendants: for changes made while
        they may not be showing (a theme, a page shown again), which no paint reports. */
    static void dropAllWithin (juce::Component& root);

private:
    void take (juce::Component& owner, juce::Component& top, float scale,
               const std::function<void (juce::Graphics&)>& ownBackground);
    static void dropWithin (juce::Component& root, std::optional<juce::Rectangle<int>> area);

    juce::Image picture;
    float pictureScale = 0.0f;
    juce::Rectangle<int> pictureArea; // the owner in its window's coordinates
    const juce::Component* pictureTop = nullptr;
    int pictureLook = 0;

    static inline bool taking = false;
};
} // namespace Gui
