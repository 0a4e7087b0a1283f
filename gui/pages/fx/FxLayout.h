#pragma once

#include "params/EffectValues.h"
#include "params/ParameterSets.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace Gui::FxPage
{
/** The effects the picker offers, in the order of the FX choice; `Effect::none` for any
    other choice text (the vocabulary names more effects than the module runs). */
using Effect = ::FXModel;

/** The effect a choice text names; exact, case-sensitive match. */
Effect effectOf (const juce::String& choiceText);
/** The text at `index` of `choices`, empty for an index outside the list. */
juce::String choiceTextAt (const juce::StringArray& choices, int index);

/** Every effect control of the advanced page (the picker, power switch and "Reset"
    are the frame's and always shown). */
enum class Control
{
    doublerLevel,
    doublerVariation,
    doublerWidth,
    phoneLevel,
    phoneDirt,
    phoneResonance,
    phoneFrequency,
    chorusLevel,
    chorusRate,
    chorusDepth,
    chorusDelay,
    amplifierLevel,
    ampDrive,
    ampLows,
    ampMids,
    ampHighs,
    harmonyLevel,
    dryLevel,
    spread,
    voice1Interval,
    voice2Interval,
    cents,
    scale,
    phaserLevel,
    phaserRate,
    phaserDepth,
    phaserFeedback,
    voice1Button,
    voice2Button,
    keyComboBox,
    ampComboBox,
    count
};

struct Placed
{
    Control control;
    juce::Rectangle<int> bounds;
};

/** What differs between the builds of the FX pages: the main chain and its extra tab
    keep the main plug-in's texts; the module plug-in names the amplifier box "Amp Mode",
    reads the amplifier's tone knobs in dB and the cents knob in cents, and hands the
    mouse events its sliders hear on to its editor as the same kind of event. */
struct Configuration
{
    /** A held knob's readout: its own range mapped onto [minimum, maximum], plus the unit. */
    struct Readout
    {
        const char* unit;
        float minimum, maximum;
    };

    const char* ampPlaceholder;
    Readout toneReadout;  // "Lows", "Mids", "Highs"
    Readout centsReadout; // "Cents"
    /** Drags and releases reach the parent as drags and releases, not as presses. */
    bool forwardsEachEventAsItself;

    static const Configuration& of (Params::Variant variant) noexcept
    {
        static const Configuration chain{"Amp Model", {"%", 0.0f, 100.0f}, {"%", 0.0f, 100.0f}, false};
        static const Configuration module{"Amp Mode", {"dB", -12.0f, 12.0f}, {" Cent", -100.0f, 100.0f}, true};
        return variant == Params::Variant::module ? module : chain;
    }
};

/** Rectangles both pages share, in page coordinates. */
struct Shared
{
    static juce::Rectangle<int> bypassButton() noexcept { return {12, 10, 20, 20}; }
    static juce::Rectangle<int> stylePicker() noexcept { return {15, 45, 160, 110}; }
    static constexpr juce::uint32 currentChoiceDotArgb = 0xffa15eff;
};

/** The simple page: one level knob square for all six effects, with 29 px either side. */
struct SimpleLayout
{
    static juce::Rectangle<int> keyComboBox() noexcept { return {15, 173, 159, 36}; }
    static juce::Rectangle<int> levelKnob (int pageWidth) noexcept
    {
        const int s = juce::jmax (pageWidth - 58, 0);
        return {29, 257, s, s};
    }
    static juce::Rectangle<int> scaleSlider() noexcept { return {19, 443, 150, 35}; }
};

/** The advanced page: each effect's controls placed from the top-left corner of the
    effect area, the page panel without its top 45 px. */
struct AdvancedLayout
{
    static juce::Point<int> effectOrigin (int pageHeight) noexcept
    {
        return {2, juce::jmin (juce::jmax (pageHeight - 25, 0), 45)};
    }
    /** The controls the effect shows, where they go; for Harmony the level knob or the
        dry level knob by `dryLevelShown`. Empty for `none`. */
    static std::vector<Placed> placed (Effect effect, juce::Point<int> origin, bool dryLevelShown);
};

/** The help texts the tooltip line shows. */
namespace HelpText
{
inline constexpr const char* bypass = "Enables or disables all processing.";
inline constexpr const char* reset = "Returns all controls to their default values.";
inline constexpr const char* key = "Sets the key of the harmonizer.";
inline constexpr const char* simpleScale = "Sets the Harmonizer scale to Major or Minor.";
inline constexpr const char* advancedScale = "Sets the Harmonizer scale to Major, Minor, or Harmonic Minor.";
/** The effect's "LEVEL" knob, on either page. */
const char* levelOf (Effect effect);
/** An advanced page control's text; null for the dry level knob, which has none. */
const char* of (Control control);
} // namespace HelpText

/** The carousel's pictures in the order of the FX choice. */
std::vector<juce::Image> effectImages();

/** Rotary knob with both drag directions, no text box, 500 px for the full range. */
void setUpKnob (juce::Slider& knob);
} // namespace Gui::FxPage
