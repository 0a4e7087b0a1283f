#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <set>

namespace GuiTests
{
/** The solid (non-gradient, visible) fill and stroke colours of every shape in a
    drawing, as 0xAARRGGBB: what a recolouring changed, read without rendering. */
inline std::set<juce::uint32> solidColoursOf (const juce::Drawable* drawable)
{
    std::set<juce::uint32> colours;
    if (drawable == nullptr)
        return colours;
    std::function<void (const juce::Component&)> walk = [&] (const juce::Component& c)
    {
        if (auto* shape = dynamic_cast<const juce::DrawableShape*> (&c))
        {
            auto add = [&] (const juce::FillType& fill)
            {
                if (fill.isColour() && ! fill.colour.isTransparent())
                    colours.insert (fill.colour.getARGB());
            };
            add (shape->getFill());
            // A shape keeps a (black) stroke colour even when it has no stroke.
            if (shape->getStrokeType().getStrokeThickness() > 0.0f)
                add (shape->getStrokeFill());
        }
        for (auto* child : c.getChildren())
            walk (*child);
    };
    walk (*drawable);
    return colours;
}

inline std::set<juce::uint32> only (juce::uint32 argb)
{
    return {argb};
}

} // namespace GuiTests
