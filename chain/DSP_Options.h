#pragma once

#include <juce_dsp/juce_dsp.h>

#include <cstdint>
#include <vector>

/** Vocabulary of the main plug-in's module chain. */
namespace DSP_Options
{
/** A module of the chain. 5 runs the extra slot's module; 6 and every other value
    outside 0..5 is "no selection" and runs nothing. */
enum Option : std::int32_t
{
    compressorModule = 0,
    eqModule = 1,
    distortionModule = 2,
    timeModule = 3,
    fxModule = 4,
    extraModule = 5,
    noSelection = 6
};

/** One entry of the running chain: the module to run (null = skip) and its bypass flag. */
struct ProcessState
{
    juce::dsp::ProcessorBase* module = nullptr;
    bool bypassed = false;
};

/** The default chain order. */
inline std::vector<Option> defaultOrder()
{
    return {compressorModule, eqModule, distortionModule, timeModule, fxModule};
}

/** True when an order from outside (state, preset, editor) may reach the audio thread:
    modules 0..5 at most once each, a 5 only when the extra slot holds a module, and
    any number of empty tabs (6). */
bool isValidOrder (const std::vector<Option>& order, bool extraSlotHasModule);
} // namespace DSP_Options

/** The chain order's stored form: consecutive 32-bit little-endian integers in a
    binary var. Used by the host state and the preset files. */
template <>
struct juce::VariantConverter<std::vector<DSP_Options::Option>>
{
    static juce::var toVar (const std::vector<DSP_Options::Option>& order);
    static std::vector<DSP_Options::Option> fromVar (const juce::var& v);
};
