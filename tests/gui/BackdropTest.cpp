// A widget that repaints every tick paints over a copy of what lies under it: the copy
// must draw the same pixels as the layers it stands for (at 1x and 2x, with the widget's
// own background, without the siblings above it), a repaint of the widget must paint
// none of those layers, and whatever changes under it must reach the screen.
#include "GuiTestSupport.h"

#include "gui/widgets/Backdrop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace GuiTests;

namespace
{
/** A layer that draws under the widget and counts its paints; like the windows and pages,
    it reports its paints to the copies above it. */
struct Layer : juce::Component
{
    explicit Layer (juce::Colour c, bool reports)
        : colour (c)
        , reportsPaints (reports)
    {
    }
    void paint (juce::Graphics& g) override
    {
        ++paints;
        if (reportsPaints)
            Gui::Backdrop::dropUnder (*this, g);
        g.setGradientFill (juce::ColourGradient (colour, 0.0f, 0.0f, colour.contrasting (0.6f), (float) getWidth(),
                                                 (float) getHeight(), false));
        g.fillRoundedRectangle (getLocalBounds().toFloat().reduced (0.5f), 5.0f);
    }
    juce::Colour colour;
    const bool reportsPaints;
    int paints = 0;
};

/** The widget under test: a half-transparent mark and a line over what lies under it,
    over the copy when `usesCopy`, straight over the layers (not opaque) otherwise. */
struct Widget : juce::Component, Gui::Backdrop::Owner
{
    explicit Widget (bool copy, bool ownBackground)
        : usesCopy (copy)
        , withOwnBackground (ownBackground)
    {
        setOpaque (copy);
    }
    void paint (juce::Graphics& g) override
    {
        const auto background = [this] (juce::Graphics& b)
        {
            b.setColour (juce::Colour (0x60ffe000));
            b.fillEllipse (getLocalBounds().toFloat().reduced (3.0f));
        };
        if (usesCopy)
            under.paint (*this, g, 0, withOwnBackground ? std::function<void (juce::Graphics&)> (background) : nullptr);
        else if (withOwnBackground)
            background (g);
        g.setColour (juce::Colour (0x8020a0ff));
        g.fillRect (getLocalBounds().toFloat().reduced (5.5f, 7.25f));
        g.setColour (juce::Colours::black);
        g.drawLine (0.0f, 0.0f, (float) getWidth(), (float) getHeight(), 1.5f);
    }
    Gui::Backdrop& backdrop() noexcept override { return under; }
    const bool usesCopy, withOwnBackground;
    Gui::Backdrop under;
};

/** A window's worth: a panel, a page on it with a picture below the widget and another
    above it, and the widget in the page. */
struct Scene
{
    Scene (bool copy, bool ownBackground)
        : widget (copy, ownBackground)
    {
        window.setSize (120, 90);
        window.addAndMakeVisible (page);
        page.setBounds (7, 5, 100, 80);
        page.addAndMakeVisible (below);
        below.setBounds (10, 12, 40, 30);
        page.addAndMakeVisible (widget);
        widget.setBounds (21, 17, 50, 40);
        page.addAndMakeVisible (above);
        above.setBounds (55, 35, 30, 30);
    }
    juce::Image picture (float scale) { return window.createComponentSnapshot (window.getLocalBounds(), true, scale); }

    Layer window{juce::Colour (0xff202830), true};
    Layer page{juce::Colour (0xff6080a0), true};
    Layer below{juce::Colour (0xc0ff4000), false};
    Widget widget;
    Layer above{juce::Colour (0x9000ff80), false};
};

/** The largest difference of any channel of any pixel. Gradients rendered from another
    origin round a step differently here and there, so pictures that agree differ by 1 at
    most; a copy taken at the wrong place, scale or with a layer too many is far off. */
int largestDifference (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            for (auto d : {p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue(),
                           p.getAlpha() - q.getAlpha()})
                largest = std::max (largest, std::abs (d));
        }
    return largest;
}
} // namespace

TEST (Backdrop, TheCopyDrawsWhatTheLayersUnderTheWidgetDraw)
{
    const struct
    {
        float scale;
        bool ownBackground;
    } rows[] = {{1.0f, false}, {2.0f, false}, {1.0f, true}, {2.0f, true}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << "scale " << row.scale << ", own background " << row.ownBackground);
        Scene painted (false, row.ownBackground), copied (true, row.ownBackground);
        const auto reference = painted.picture (row.scale);
        EXPECT_LE (largestDifference (reference, copied.picture (row.scale)), 1);
        // Drawn again from the copy it now holds.
        ASSERT_TRUE (copied.widget.under.isHeld());
        EXPECT_LE (largestDifference (reference, copied.picture (row.scale)), 1);
    }
}

TEST (Backdrop, ARepaintOfTheWidgetPaintsNoLayerUnderItAndNothingElseDrops)
{
    Scene scene (true, true);
    scene.picture (2.0f);
    ASSERT_TRUE (scene.widget.under.isHeld());

    for (auto* layer : {&scene.window, &scene.page, &scene.below, &scene.above})
        layer->paints = 0;
    const auto area = scene.window.getLocalArea (&scene.widget, scene.widget.getLocalBounds());
    scene.window.createComponentSnapshot (area, true, 2.0f);
    EXPECT_EQ (scene.window.paints, 0);
    EXPECT_EQ (scene.page.paints, 0);
    EXPECT_EQ (scene.below.paints, 0);
    EXPECT_EQ (scene.above.paints, 1); // above the widget: painted over it as before
    EXPECT_TRUE (scene.widget.under.isHeld());

    // A layer painting elsewhere leaves the copy alone.
    scene.window.createComponentSnapshot ({0, 0, 10, 10}, true, 2.0f);
    EXPECT_EQ (scene.window.paints, 1);
    EXPECT_TRUE (scene.widget.under.isHeld());
}

TEST (Backdrop, WhatChangesUnderTheWidgetReachesThePicture)
{
    const struct
    {
        const char* change;
        std::function<void (Scene&)> apply;
    } rows[] = {
        {"the page's colour, repainted", [] (Scene& s) { s.page.colour = juce::Colour (0xffa06040); }},
        {"the picture below, repainted", [] (Scene& s) { s.below.colour = juce::Colour (0xc00040ff); }},
        {"the widget's place", [] (Scene& s) { s.widget.setTopLeftPosition (25, 20); }},
        {"the page's place", [] (Scene& s) { s.page.setTopLeftPosition (3, 2); }},
        {"the page's theme, dropped while hidden",
         [] (Scene& s)
         {
             s.page.setVisible (false);
             s.page.colour = juce::Colour (0xff40a060);
             Gui::Backdrop::dropAllWithin (s.page);
             s.page.setVisible (true);
         }},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.change);
        for (const float scale : {1.0f, 2.0f})
        {
            Scene painted (false, true), copied (true, true);
            copied.picture (scale);
            ASSERT_TRUE (copied.widget.under.isHeld());
            row.apply (painted);
            row.apply (copied);
            // The window repaints what changed, as a repaint() of the layer would ask.
            EXPECT_LE (largestDifference (painted.picture (scale), copied.picture (scale)), 1) << "scale " << scale;
        }
    }
}

TEST (Backdrop, AWidgetPaintedAloneDrawsItsOwnBackgroundOverNothing)
{
    // Into a transparent picture either way (a snapshot of an opaque component has no alpha).
    const auto alone = [] (juce::Component& c, float scale)
    {
        juce::Image picture (juce::Image::ARGB, juce::roundToInt ((float) c.getWidth() * scale),
                             juce::roundToInt ((float) c.getHeight() * scale), true);
        juce::Graphics g (picture);
        g.addTransform (juce::AffineTransform::scale (scale));
        c.paintEntireComponent (g, true);
        return picture;
    };
    for (const float scale : {1.0f, 2.0f})
    {
        SCOPED_TRACE (testing::Message() << "scale " << scale);
        Widget painted (false, true), copied (true, true);
        for (auto* w : {&painted, &copied})
            w->setSize (50, 40);
        EXPECT_LE (largestDifference (alone (painted, scale), alone (copied, scale)), 1);
    }
}
