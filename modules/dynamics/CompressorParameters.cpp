/*
 * Builds the compressor's parameter group, with item names of its own for the time constants, and
 * connects its parameters to the effect.
 */
#include "modules/dynamics/PluginProcessor.h"

#include "params/EffectValueRows.h"
#include "params/ParameterDefinition.h"

namespace DynamicsModule
{
namespace
{
// The module plug-ins name the time-constant items by their plain words.
const std::vector<ParameterDefinition>& compressorRows()
{
    // Built at the first call and shared by later ones. The items stand in index order: 0 is Fast,
    // 1 is Slow and 2 is Auto.
    static const auto rows = withChoices (ParameterRows::compressor(), Params::sets.compressor.timeConstants.mainId,
                                          {"Fast", "Slow", "Auto"});
    return rows;
}
} // namespace

void AudioPluginAudioProcessor::addCompressorParameters (juce::AudioProcessorValueTreeState::ParameterLayout& layout)
{
    layout.add (makeParameterGroup ("compressor", "Compressor", compressorRows(), false));
}

void AudioPluginAudioProcessor::connectCompressorParameters()
{
    const auto& r = Params::sets.compressor;
    compressor.setTimeConstantsEveryBlock (true);
    // The order given here is the order in which the parameters join connectedParameters, after
    // those of the de-esser.
    connect ({&r.bypass, &r.style, &r.threshold, &r.makeup, &r.timeConstants, &r.mix, &r.range, &r.tone, &r.autoMakeup},
             [this] (const juce::String& id, float value)
             { Params::handOverTo (compressor, Params::compressorValues, id, Params::Variant::module, value); });
}
} // namespace DynamicsModule
