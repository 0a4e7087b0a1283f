#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace Gui
{
/** The drawing shared by the three-position selectors (time constant, harmony scale):
    a rounded strip cut into three labelled segments, the selected one raised on a
    thumb with a soft shadow under it. The geometry is separate from the painting so
    that it can be checked without pixels. */
struct SegmentedSelector
{
    /** What differs between the selectors. */
    struct Look
    {
        std::array<const char*, 3> labels;
        /** Shadow destination: (Sk.x + shadowX, s + shadowY, W + shadowGrow, H - s + shadowGrow). */
        float shadowX, shadowY, shadowGrow;
    };

    struct Geometry
    {
        juce::Rectangle<float> strip;
        std::array<juce::Rectangle<float>, 3> segments;
        int selected = -1; // -1: the value is not exactly 0, 1 or 2
        juce::Rectangle<float> shadow, thumb;
    };

    /** The layout for a slider `width` x `height` showing `value`. */
    static Geometry geometry (const Look& look, int width, int height, double value);

    /** The colours and artwork the selector styles hold as members. */
    struct Paint
    {
        bool darkUI;
        juce::Colour trackColour, thumbColour, selectedTextColour, labelColour;
        const juce::Font& font;
        const juce::Image& shadow;
    };

    static void draw (juce::Graphics& g, const Look& look, const Geometry& geometry, const Paint& paint);
};

/** The theme column both selector styles are given by their owners. */
struct SelectorTheme
{
    bool darkUI;
    juce::Colour trackColour, thumbColour, selectedTextColour, labelColour;

    static SelectorTheme forTheme (bool dark)
    {
        if (dark)
            return {true, juce::Colour (0xff14161a), juce::Colour (0xff949eac), juce::Colour (0xff929aa5),
                    juce::Colour (0xff949eac)};
        return {false, juce::Colour (0xffbfc8d4), juce::Colour (0xffe5ebf4), juce::Colour (0xff555d6a),
                juce::Colour (0xff949eac)};
    }
};

} // namespace Gui
