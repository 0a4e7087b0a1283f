#pragma once

#include "presets/PresetProduct.h"
#include "chain/DSP_Options.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>
#include <utility>
#include <vector>

namespace Service
{
/** A preset file read, checked and ready to apply: nothing in it can upset the audio
    thread or leave the processor in a state the editor cannot show. */
struct LoadedPreset
{
    juce::ValueTree state;
    std::optional<std::vector<DSP_Options::Option>> order; // only when the file holds one
    std::optional<int> extraProcessorType;                 // only when the file holds one
    std::vector<std::pair<juce::String, bool>> pageFlags;  // the product's keys the file holds
};

/** Turns the bytes of a preset file into a LoadedPreset, or says why it cannot be one. */
class PresetReader
{
public:
    /** The longest chain order a preset may hold: five modules, the extra slot and
        as many empty slots. */
    static constexpr size_t maxOrderLength = 12;

    /** Elements nested deeper than this are not a preset (and would only strain the
        parser). */
    static constexpr int maxNestingDepth = 32;

    /** extraTypeInUse and orderInUse stand in for what the file leaves out, so that the
        combination the load would produce is the one that is checked. */
    static juce::Result read (const juce::MemoryBlock& bytes, const PresetProduct& product,
                              const juce::AudioProcessorValueTreeState& parameters,
                              const std::vector<DSP_Options::Option>& orderInUse, int extraTypeInUse,
                              LoadedPreset& result);

    /** A flag as preset files have always been read: a non-zero number, "true" or "yes". */
    static bool readFlag (const juce::var& value);

    /** Why the chain would refuse this order with this extra-slot type, or ok. */
    static juce::Result checkOrder (const std::vector<DSP_Options::Option>& order, int extraType);
};
} // namespace Service
