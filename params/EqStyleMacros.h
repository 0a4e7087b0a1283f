#pragma once

#include "params/EffectValues.h"
#include "params/HostParameterSync.h"
#include "params/ParameterSets.h"

#include <array>
#include <atomic>

/** The EQ's style and master macros for one EQ instance, as macros of the processor's
    HostParameterSync (which decides, by its one rule, what they write and when the host
    hears of it): a style change writes the style's five frequencies and, while the simple
    page is shown, the master's four band gains for that style; a master change (while the
    simple page is shown) writes the four band gains. */
struct EqStyleMacros
{
    /** Construction only. `simplePageShown` decides, at each change, whether the master
        applies; it must outlive the unit. */
    static void install (HostParameterSync& sync, juce::AudioProcessorValueTreeState& parameters,
                         const Params::EqRows<juce::String>& ids, const std::atomic<bool>& simplePageShown);

    /** The four band gains the master macro writes for a style at an amount (dB, in the
        order low peak, low-mid, mid-high, high shelf); zeros for an unknown style. */
    static std::array<float, 4> masterGains (int style, float amount) noexcept;
};

/** The reverb type's macro for one time module: a type change writes the four knob
    parameters the type loads (damping, room size, diffusion, decay), so the parameters,
    the editor, the reverb and the saved state always agree. `knobsOf` gives a type's
    values; it returns false for a value that is no type. */
struct ReverbTypeMacro
{
    using KnobsOf = bool (*) (int type, ReverbTypeKnobs& knobs);
    static void install (HostParameterSync& sync, const Params::TimeRows<juce::String>& ids, KnobsOf knobsOf);
};
