#pragma once

#include "gui/pages/ModulePageFrame.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace Gui::EqPage
{
/** Where the EQ pages put their controls, in page coordinates (w = page width). The
    vertical positions are fixed whatever the page height; only the Reset button, the
    gain sliders and their shadows follow the width. resized() and the tests read these. */
struct Layout
{
    static juce::Rectangle<int> bypassButton() noexcept { return {12, 10, 20, 20}; }
    static juce::Rectangle<int> resetButton (int w) noexcept { return PageFrameLayout::resetButton ({w, 0}); }
    static juce::Rectangle<int> stylePicker() noexcept { return {15, 45, 160, 110}; }
    /** The response curve of the simple page and the analyzer of the advanced one. */
    static juce::Rectangle<int> curve() noexcept { return {15, 171, 159, 105}; }
    static juce::Rectangle<int> masterKnob() noexcept { return {53, 313, 82, 96}; }
    static juce::Rectangle<int> lowCutSlider() noexcept { return {23, 427, 144, 64}; }

    static constexpr int numGainSliders = 4;
    /** The strip the gain sliders share: (26, 298, w - 52, 119) in the main plug-in's
        tabs, (27, 298, w - 54, 119) in the EQ module, whose strip lines up with the
        shadows under it. Never narrower than 0. */
    static juce::Rectangle<int> gainStrip (int w, Params::Variant variant) noexcept;
    /** Gain slider k (Low, Mid, High, Air): a quarter of the strip from the left,
        truncated; the 0 to 3 px left over at the right stay empty. */
    static juce::Rectangle<int> gainSlider (int k, int w, Params::Variant variant) noexcept;
    /** The shadow under gain slider k: three quarters of (27, 253, w - 54, 119) from the
        left, truncated, and for the last whatever is left less 2 px. */
    static juce::Rectangle<int> gainShadow (int k, int w) noexcept;
    static constexpr float shadowTopInset = 9.0f, shadowBottomInset = 27.0f;

    static constexpr juce::uint32 currentChoiceDotArgb = 0xfff18701;
};

/** The texts the page's controls show as tooltips. */
namespace HelpText
{
inline constexpr const char* bypass = "Enables or disables all processing.";
inline constexpr const char* master = "Automatically adjusts all EQ bands based on the current preset's character";
inline constexpr const char* lowCut = "Sets the frequency where the bass will be rolled off";
inline constexpr const char* low = "Adjusts the level of low frequencies (bass)";
inline constexpr const char* mid = "Controls the level of mid frequencies (warmth)";
inline constexpr const char* high = "Adjusts the level of high frequencies (presence)";
inline constexpr const char* air = "Controls the level of high frequencies (brightness/air)";
} // namespace HelpText

/** The style pictures in the order of the EQ style choices (Classic, Pop, Modern, Vintage). */
std::vector<juce::Image> styleImages();

} // namespace Gui::EqPage
