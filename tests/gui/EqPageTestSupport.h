#pragma once

// What the EQ page tests of every build share: a host's view of parameter writes, a
// slider flipped to the far end, and a page shown in a window of its own.
#include "GuiTestSupport.h"
#include "ParameterWatch.h"

#include "gui/pages/eq/EqPageBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <memory>

namespace GuiTests
{
/** Moves a slider to the far end of its range from where it is. */
inline void flipSlider (juce::Slider& s)
{
    s.setValue (s.getValue() > 0.5 * (s.getMinimum() + s.getMaximum()) ? s.getMinimum() : s.getMaximum(),
                juce::sendNotificationSync);
}

/** The pixel of a component's own rendering at a point of its coordinates, at a scale. */
inline juce::uint32 pixelOf (juce::Component& c, juce::Point<int> at, float scale = 1.0f)
{
    const auto image = render (c, scale);
    return argbAt (image, (int) ((float) at.x * scale), (int) ((float) at.y * scale));
}

/** An EQ page, at the size it was given, inside a window of its own, as its editor or tab
    shows it: mouse events go through the window's peer. */
struct ShownPage
{
    explicit ShownPage (std::unique_ptr<Gui::EqPageBase> p)
        : page (std::move (p))
    {
        holder.setSize (page->getWidth(), page->getHeight());
        holder.addAndMakeVisible (*page);
        // Away from where the other display tests put their windows.
        desktop = std::make_unique<OnDesktop> (holder, juce::Point<int> (1300, 300));
    }
    ~ShownPage()
    {
        desktop.reset();
        holder.removeAllChildren();
    }
    /** The centre of a component of the page, in the window's coordinates. */
    juce::Point<float> centreOf (juce::Component& c) const
    {
        return holder.getLocalArea (c.getParentComponent(), c.getBounds()).getCentre().toFloat();
    }

    juce::Component holder;
    std::unique_ptr<Gui::EqPageBase> page;
    std::unique_ptr<OnDesktop> desktop;
};
} // namespace GuiTests
