/*
 * Turns a parameter ID of one build into the enum value that an effect's set() takes. Each table
 * pairs parameter rows with the values of one effect. valueFor searches a table for the ID, and
 * handOverTo passes the value it finds to the effect together with the plain number. The tables
 * serve every build: the variant selects which of a row's IDs is compared.
 */
#pragma once

#include "params/EffectValues.h"
#include "params/EqSettings.h"
#include "params/ParameterSets.h"

#include <array>
#include <optional>

/** Which effect value each parameter row sets: what an effect's owner uses to turn a
    parameter change of one build into the effect's plain value. */
namespace Params
{
// One table entry. The value is named beside its row, so a table's order need not follow the
// enum's.
template <typename Value>
struct ValueRow
{
    // Refers to the row inside Params::sets rather than copying it, so the IDs have a single
    // source.
    const ParameterRow& row;
    Value value;
};

/** The value the parameter `id` of that build sets, if it is one of the table's.
    Compares without allocating: safe on the audio thread. */
template <typename Value, size_t N>
std::optional<Value> valueFor (const std::array<ValueRow<Value>, N>& table, const juce::String& id,
                               Variant variant) noexcept
{
    // A linear search in which the first match wins. has() is asked before id(), so a row that the
    // build lacks is passed over without its ID being read.
    for (const auto& entry : table)
        if (entry.row.has (variant) && id == entry.row.id (variant))
            return entry.value;
    // An empty result rather than a default value, because 0 is a real value in these enums, such
    // as TimeValue::bypass.
    return std::nullopt;
}

/** Hands a parameter change to `effect.set` when the parameter is one of the table's in
    that build; true if it was. */
template <typename Effect, typename Value, size_t N, typename... More>
bool handOverTo (Effect& effect, const std::array<ValueRow<Value>, N>& table, const juce::String& id, Variant variant,
                 float plainValue, More... more) noexcept
{
    // For example, the ID of the time set's delaySync row with a plain value of 4 becomes
    // effect.set (TimeValue::delaySyncNote, 4.0f). Extra arguments follow the plain value
    // unchanged.
    if (const auto value = valueFor (table, id, variant))
    {
        // This function is noexcept, so an exception leaving set() would end the program.
        effect.set (*value, plainValue, more...);
        return true;
    }
    // The effect has not been touched, so a caller can go on to try another effect's table with
    // the same ID.
    return false;
}

// Tables, not functions with statics: nothing to initialise when the audio thread asks first.

inline constexpr std::array<ValueRow<DeEsserValue>, 4> deEsserValues{{
    {sets.deEsser.bypass, DeEsserValue::bypass},
    {sets.deEsser.threshold, DeEsserValue::threshold},
    {sets.deEsser.range, DeEsserValue::range},
    {sets.deEsser.crossover, DeEsserValue::crossover},
}};

// The stated size must equal the number of rows, here and in the other tables. An extra row does
// not fit, and a missing one leaves a reference with nothing to bind to; either way the code does
// not compile.
inline constexpr std::array<ValueRow<CompressorValue>, 9> compressorValues{{
    {sets.compressor.style, CompressorValue::style},
    {sets.compressor.bypass, CompressorValue::bypass},
    {sets.compressor.threshold, CompressorValue::threshold},
    {sets.compressor.timeConstants, CompressorValue::timeConstants},
    {sets.compressor.range, CompressorValue::range},
    {sets.compressor.autoMakeup, CompressorValue::autoMakeup},
    {sets.compressor.makeup, CompressorValue::makeup},
    {sets.compressor.mix, CompressorValue::mix},
    {sets.compressor.tone, CompressorValue::tone},
}};

// Twelve rows, one for each EqValue, the same count as numEqValues. Style and master are handed
// over like any other value; the parameters they move through EqStyleMacros have rows of their own
// here.
inline constexpr std::array<ValueRow<EqValue>, 12> eqValues{{
    {sets.eq.bypass, EqValue::bypass},
    {sets.eq.lowCut, EqValue::lowCut},
    {sets.eq.lowPeakFreq, EqValue::lowPeakFreq},
    {sets.eq.lowPeakGain, EqValue::lowPeakGain},
    {sets.eq.lowMidFreq, EqValue::lowMidFreq},
    {sets.eq.lowMidGain, EqValue::lowMidGain},
    {sets.eq.midHighFreq, EqValue::midHighFreq},
    {sets.eq.midHighGain, EqValue::midHighGain},
    {sets.eq.highShelfFreq, EqValue::highShelfFreq},
    {sets.eq.highShelfGain, EqValue::highShelfGain},
    {sets.eq.style, EqValue::style},
    {sets.eq.master, EqValue::master},
}};

// Rows may be reordered freely: position affects only how soon the search finds a row, not which
// value it gives.
inline constexpr std::array<ValueRow<DistortionValue>, 8> distortionValues{{
    {sets.distortion.model, DistortionValue::model},
    {sets.distortion.bypass, DistortionValue::bypass},
    {sets.distortion.link, DistortionValue::link},
    {sets.distortion.drive, DistortionValue::drive},
    {sets.distortion.tone, DistortionValue::tone},
    {sets.distortion.output, DistortionValue::output},
    {sets.distortion.mix, DistortionValue::mix},
    {sets.distortion.bias, DistortionValue::bias},
}};

// Fourteen rows for sixteen TimeValues: delayTime and delaySyncToBpm have no parameter, so
// handOverTo cannot reach them through this table. The delaySync row sets delaySyncNote, whose
// plain value is an item index and not a time.
inline constexpr std::array<ValueRow<TimeValue>, 14> timeValues{{
    {sets.time.bypass, TimeValue::bypass},
    {sets.time.reverbType, TimeValue::reverbType},
    {sets.time.reverbDamping, TimeValue::reverbDamping},
    {sets.time.reverbRoomSize, TimeValue::reverbRoomSize},
    {sets.time.reverbDiffusion, TimeValue::reverbDiffusion},
    {sets.time.reverbDecay, TimeValue::reverbDecay},
    {sets.time.reverbDuck, TimeValue::reverbDuck},
    {sets.time.reverbLevel, TimeValue::reverbLevel},
    {sets.time.delayLevel, TimeValue::delayLevel},
    {sets.time.delayPingPong, TimeValue::delayPingPong},
    {sets.time.delayFeedback, TimeValue::delayFeedback},
    {sets.time.delayWidth, TimeValue::delayWidth},
    {sets.time.delayDuck, TimeValue::delayDuck},
    {sets.time.delaySync, TimeValue::delaySyncNote},
}};

// One flat table for all the effects of the module. A value is handed over whichever model is
// chosen, since nothing here looks at the model. The search is longest for phaserDepth, which is
// compared after the 32 rows before it.
inline constexpr std::array<ValueRow<FXValue>, 33> fxValues{{
    {sets.fx.model, FXValue::model},
    {sets.fx.bypass, FXValue::bypass},
    {sets.fx.doublerLevel, FXValue::doublerLevel},
    {sets.fx.doublerVariation, FXValue::doublerVariation},
    {sets.fx.doublerWidth, FXValue::doublerWidth},
    {sets.fx.phoneLevel, FXValue::phoneLevel},
    {sets.fx.phoneDirt, FXValue::phoneDirt},
    {sets.fx.phoneResonance, FXValue::phoneResonance},
    {sets.fx.phoneCentre, FXValue::phoneCentre},
    {sets.fx.chorusLevel, FXValue::chorusLevel},
    {sets.fx.chorusRate, FXValue::chorusRate},
    {sets.fx.chorusDepth, FXValue::chorusDepth},
    {sets.fx.chorusDelay, FXValue::chorusDelay},
    {sets.fx.ampModel, FXValue::ampModel},
    {sets.fx.ampLevel, FXValue::ampLevel},
    {sets.fx.ampDrive, FXValue::ampDrive},
    {sets.fx.ampLows, FXValue::ampLows},
    {sets.fx.ampMids, FXValue::ampMids},
    {sets.fx.ampHighs, FXValue::ampHighs},
    {sets.fx.harmonyLevel, FXValue::harmonyLevel},
    {sets.fx.dryVoiceLevel, FXValue::dryVoiceLevel},
    {sets.fx.key, FXValue::key},
    {sets.fx.scale, FXValue::scale},
    {sets.fx.voice1Bypass, FXValue::voice1Bypass},
    {sets.fx.voice1Interval, FXValue::voice1Interval},
    {sets.fx.voice2Bypass, FXValue::voice2Bypass},
    {sets.fx.voice2Interval, FXValue::voice2Interval},
    {sets.fx.cents, FXValue::cents},
    {sets.fx.harmonySpread, FXValue::harmonySpread},
    {sets.fx.phaserLevel, FXValue::phaserLevel},
    {sets.fx.phaserRate, FXValue::phaserRate},
    {sets.fx.phaserFeedback, FXValue::phaserFeedback},
    {sets.fx.phaserDepth, FXValue::phaserDepth},
}};
} // namespace Params
