#pragma once

#include "gui/pages/ModulePageFrame.h"

namespace Gui
{
/** Where the distortion pages put their controls, in page coordinates (w = page width);
    nothing depends on the height. The pages and their tests read these. */
struct DistortionLayout
{
    static juce::Rectangle<int> stylePicker() noexcept { return {15, 45, 160, 110}; }
    static juce::Rectangle<int> bypassButton() noexcept { return {12, 10, 20, 20}; }
    static juce::Rectangle<int> resetButton (int width) noexcept
    {
        return PageFrameLayout::resetButton ({0, 0, width, 0});
    }

    /** The simple page's one big knob: a square that shrinks with the page. */
    static juce::Rectangle<int> simpleDrive (int width) noexcept
    {
        const auto side = juce::jmax (width - 58, 0);
        return {29, 257, side, side};
    }

    static juce::Rectangle<int> advancedDrive() noexcept { return {11, 180, 80, 113}; }
    static juce::Rectangle<int> advancedOutput() noexcept { return {97, 180, 80, 113}; }
    static juce::Rectangle<int> linkButton() noexcept { return {88, 297, 14, 14}; }
    static juce::Rectangle<int> makeupLineLeft() noexcept { return {56, 295, 26, 10}; }
    static juce::Rectangle<int> makeupLineRight() noexcept { return {105, 295, 26, 10}; }
    static juce::Rectangle<int> bias() noexcept { return {23, 327, 63, 74}; }
    static juce::Rectangle<int> tone() noexcept { return {101, 327, 63, 74}; }
    static juce::Rectangle<int> mix() noexcept { return {63, 392, 63, 74}; }

    static constexpr juce::uint32 currentChoiceDotArgb = 0xff88c565;
};

/** What the two distortion pages share besides the frame: the model pictures, the knob
    set-up and the help texts. */
namespace DistortionPage
{
/** Tape, SoftClip, Tube, Fuzz: the model choices in order. A picture that fails to
    decode is an invalid image, and the picker shows none for that choice. */
std::vector<juce::Image> modelImages();

/** Rotary with both drag directions, no text box, the full range over 500 pixels. */
void setUpKnob (juce::Slider& knob);

namespace HelpText
{
inline constexpr const char* drive = "Controls the amount of distortion/saturation.";
inline constexpr const char* output = "Adjusts the final output level after distortion.";
inline constexpr const char* link = "Automatically adjusts output level to match input level changes";
inline constexpr const char* bias =
    "Changes the DC offset of the distortion, adjusting the symmetry of the distortion curve.";
inline constexpr const char* tone = "Adjusts the tone of the signal making it brighter or darker.";
inline constexpr const char* mix = "Blends between the distorted and clean signal.";
inline constexpr const char* bypass = "Enables or disables all processing.";
inline constexpr const char* reset = "Returns all controls to their default values.";
} // namespace HelpText
} // namespace DistortionPage

} // namespace Gui
