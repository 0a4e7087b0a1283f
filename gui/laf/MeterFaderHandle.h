#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** The handle of a fader lying over a level meter: a shadow picture with a grip picture
    on top, each fitted into a target computed from the slider's position and size.
    The two meter styles differ only in their insets, so both draw through this. */
struct MeterFaderHandle
{
    /** Where the two pictures are fitted, in the slider's own coordinates. */
    struct Targets
    {
        juce::Rectangle<float> shadow, grip;
    };

    /** The insets of one meter style. A target is
        R(sx + xInset, sliderPos - yFactor * height, max(sw + widthInset, 0) + widthExtra, ...). */
    struct Insets
    {
        float shadowX, shadowWidthInset, shadowWidthExtra;
        float gripX, gripYFactor, gripSizeInset;
    };

    /** The compressor meter's threshold fader. */
    static constexpr Insets compressorMeter{-8.0f, -2.0f, 18.0f, 4.0f, 0.57f, -8.0f};
    /** The IN and OUT faders of the main editor's dual meters. */
    static constexpr Insets dualMeter{-9.0f, 18.0f, 0.0f, 3.0f, 0.54f, -6.0f};

    /** The targets for a slider at x `sliderX` in its parent, `sliderWidth` x `sliderHeight`,
        given the height and slider position JUCE hands to drawLinearSlider. */
    static Targets targets (const Insets& insets, int sliderX, int sliderWidth, int sliderHeight, float sliderPos,
                            int height);

    /** Draws shadow then grip, each fitted centred into its target; an invalid picture or an
        empty target draws nothing. */
    static void draw (juce::Graphics& g, const Targets& targets, const juce::Image& shadow, const juce::Image& grip);
};

} // namespace Gui
