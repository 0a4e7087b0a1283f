#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <vector>

/* Where the dynamics pages put their controls and what their help texts say; resized()
   and the tests read the same table. */
namespace Gui::DynamicsLayout
{
/** The vertical reference of a page `height` tall: rows are placed relative to it so
    that a squeezed page keeps its controls in order. */
inline int top (int height) noexcept
{
    return std::min (std::max (height - 25, 0), 45);
}

/** A row designed at `designY` (fractional design units), whole pixels, truncated
    toward zero relative to the page's reference. */
inline int rowY (int height, double designY) noexcept
{
    const int t = top (height);
    return t + static_cast<int> (designY - t);
}

inline juce::Rectangle<int> power() noexcept
{
    return {12, 10, 20, 20};
}
inline juce::Rectangle<int> stylePicker() noexcept
{
    return {15, 45, 160, 110};
}

constexpr juce::uint32 currentChoiceDotArgb = 0xfff35b04;

struct Simple
{
    juce::Rectangle<int> deEsserStrip, compressorStrip, tone, mix;
};

inline Simple simple (int height) noexcept
{
    const int strips = rowY (height, 173.95);
    const int knobs = rowY (height, 344.88);
    return {{41, strips, 50, 164}, {97, strips, 50, 164}, {63, knobs, 63, 72}, {63, knobs + 72, 63, 72}};
}

struct Advanced
{
    juce::Rectangle<int> histories, threshold, makeup, frequency, autoMakeup, bracketLeft, bracketRight, deEsser,
        compressorRange, timeConstant, tone, mix, deEsserRange;
};

inline Advanced advanced (int height) noexcept
{
    const int histories = rowY (height, 171.39);
    // Threshold and makeup share the de-esser frequency's row, above the bracket that
    // ties them to the automatic makeup switch; the histories keep the space above.
    const int knobs = rowY (height, 257.13);
    const int brackets = rowY (height, 306.53);
    const int tone = rowY (height, 428.53);
    return {{15, histories, 159, 72},
            {78, knobs, 50, 48},
            {129, knobs, 50, 48},
            {12, knobs, 50, 48},
            {120, knobs + 51, 15, 14},
            {103, brackets, 14, 10},
            {136, brackets, 14, 10},
            {12, rowY (height, 308.88), 50, 115},
            {79, rowY (height, 344.53), 89, 24},
            {78, rowY (height, 391.53), 94, 35},
            {77, tone, 50, 48},
            {127, tone, 50, 48},
            {10, rowY (height, 433.36), 53, 43}};
}

/** Where the advanced page draws the shadow of the "DS" fader's thumb: the box whose top
    moves with the fader's value between the two insets (at the minimum its top sits
    `shadowBottomInset` above the box's foot, at the maximum `shadowTopInset` below its
    head). The box starts 45 px above the fader, so the shadow runs along under the thumb;
    one starting at the fader's own top would leave it below the fader's foot. */
inline juce::Rectangle<int> deEsserShadow (int height) noexcept
{
    return {15, rowY (height, 263.0), 44, 115};
}
constexpr float shadowTopInset = 12.0f;
constexpr float shadowBottomInset = 22.0f;

namespace HelpText
{
constexpr const char* deEsserThreshold = "Sets the level at which de-essing begins to reduce sibilance.";
constexpr const char* compressorThreshold = "Sets the level at which compression starts affecting the signal.";
constexpr const char* tone = "Adjusts the tone of the signal making it brighter or darker.";
constexpr const char* mix = "Controls the mix between the Processed and Unprocessed signals.";
constexpr const char* power = "Enables or disables all processing.";
constexpr const char* reset = "Returns all controls to their default values.";
constexpr const char* frequency = "Sets the target frequency for the de-esser.";
constexpr const char* autoMakeup = "Automatically compensates for gain reduction.";
constexpr const char* compressorRange = "Controls the maximum amount of gain reduction for the compressor.";
constexpr const char* timeConstant = "Choose between Fast, Slow, or Auto Attack & Release times.";
constexpr const char* deEsserRange = "Controls the maximum amount of gain reduction for the de-esser.";
} // namespace HelpText

/** The compressor style pictures, in the order of the style parameter's choices. */
std::vector<juce::Image> styleImages();

} // namespace Gui::DynamicsLayout
