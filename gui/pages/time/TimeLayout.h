#pragma once

#include "gui/pages/ModulePageFrame.h"

#include <vector>

namespace Gui
{
/** Where the time pages put their controls, in page coordinates (w = page width); only
    the Reset button depends on the width, nothing on the height. Pages and tests read it. */
struct TimeLayout
{
    static juce::Rectangle<int> bypassButton() noexcept { return {12, 10, 20, 20}; }
    static juce::Rectangle<int> stylePicker() noexcept { return {15, 45, 160, 110}; }
    static juce::Rectangle<int> resetButton (int width) noexcept
    {
        return PageFrameLayout::resetButton ({0, 0, width, 0});
    }

    struct Simple
    {
        static juce::Rectangle<int> meterSection() noexcept { return {14, 172, 160, 145}; }
        static juce::Rectangle<int> reverb() noexcept { return {63, 315, 63, 70}; }
        static juce::Rectangle<int> delay() noexcept { return {63, 385, 63, 70}; }
        static juce::Rectangle<int> rate() noexcept { return {54, 468, 76, 24}; }
    };

    struct Advanced
    {
        static juce::Rectangle<int> meterSection() noexcept { return {22, 172, 144, 125}; }
        static juce::Rectangle<int> reverb() noexcept { return {2, 170, 29, 90}; }
        static juce::Rectangle<int> delay() noexcept { return {158, 170, 29, 90}; }
        static juce::Rectangle<int> decay() noexcept { return {30, 299, 50, 48}; }
        static juce::Rectangle<int> roomSize() noexcept { return {30, 347, 50, 48}; }
        static juce::Rectangle<int> diffusion() noexcept { return {30, 395, 50, 48}; }
        static juce::Rectangle<int> damping() noexcept { return {30, 443, 50, 48}; }
        static juce::Rectangle<int> feedback() noexcept { return {108, 299, 50, 48}; }
        static juce::Rectangle<int> rate() noexcept { return {110, 358, 47, 41}; }
        static juce::Rectangle<int> pingPong() noexcept { return {108, 395, 50, 48}; }
        static juce::Rectangle<int> width() noexcept { return {108, 443, 50, 48}; }

        /** The areas the two vertical sliders' shadows start from: 45 px above the
            sliders themselves, which is where the shadow sits at the bottom of the travel
            once moved down by the travel's top inset. */
        static juce::Rectangle<int> reverbShadow() noexcept { return {2, 125, 29, 90}; }
        static juce::Rectangle<int> delayShadow() noexcept { return {158, 125, 29, 90}; }
        static constexpr float shadowTopInset = 24.0f;
        static constexpr float shadowBottomInset = 0.0f;

        /** Where a shadow is drawn for a slider at `proportion` (0 bottom .. 1 top) of its
            travel: the area moved so its top edge runs from its bottom (at 0) to its
            top inset (at 1), its size kept. */
        static juce::Rectangle<int> shadowAt (juce::Rectangle<int> area, double proportion) noexcept;
    };

    static constexpr juce::uint32 currentChoiceDotArgb = 0xff3aa3ff;
};

/** What the two time pages share besides the frame: the reverb pictures, the knob
    set-up and the help texts. */
namespace TimePage
{
/** Room, Hall, Chamber, Small, Medium, Large, Huge: the reverb types in order. A picture
    that fails to decode is an invalid image, and the picker shows none for that type. */
std::vector<juce::Image> reverbImages();

/** Rotary with both drag directions, no text box, the full range over 500 pixels. */
void setUpKnob (juce::Slider& knob);

namespace HelpText
{
inline constexpr const char* bypass = "Enables or disables all processing.";
inline constexpr const char* reset = "Returns all controls to their default values.";
inline constexpr const char* reverbDuck =
    "Reduces reverb level when input signal is present - helps prevent muddiness in busy passages.";
inline constexpr const char* delayDuck =
    "Reduces delay level when input signal is present - helps maintain clarity of the original sound.";
inline constexpr const char* reverb = "Controls the amount of reverb effect.";
inline constexpr const char* delay = "Controls the amount of delay effect.";
inline constexpr const char* rate =
    "Synchronizes delay time to the project tempo - choose between different time intervals.";
inline constexpr const char* decay = "Sets how long the reverb tail takes to fade out.";
inline constexpr const char* roomSize = "Adjusts the size of the simulated space.";
inline constexpr const char* diffusion = "Determines how the reverb spreads through the simulated space.";
inline constexpr const char* damping =
    "Controls how quickly high frequencies decay in the reverb tail, making it brighter or darker.";
inline constexpr const char* feedback = "Sets how many times the delay repeats before fading out.";
inline constexpr const char* pingPong =
    "Creates an alternating left-right delay pattern for a stereo bounce effect (Only on Stereo Tracks).";
inline constexpr const char* width =
    "Adjusts how wide the delay spreads across the stereo field (Only on Stereo Tracks).";
} // namespace HelpText
} // namespace TimePage

} // namespace Gui
