#include "modules/dynamics/PluginProcessor.h"

#include "params/ParameterIDs.h"
#include "params/ParameterDefinition.h"

namespace DynamicsModule
{
namespace
{
// The module plug-ins name the time-constant items by their plain words.
const std::vector<ParameterDefinition>& compressorRows()
{
    static const auto rows =
        withChoices (ParameterRows::compressor(), Params::CompressorIDs::paramTimeConstants, {"Fast", "Slow", "Auto"});
    return rows;
}
} // namespace

void AudioPluginAudioProcessor::addCompressorParameters (juce::AudioProcessorValueTreeState::ParameterLayout& layout)
{
    layout.add (makeParameterGroup ("compressor", "Compressor", compressorRows(), false));
}

// Rows: 0 style, 1 bypass, 2 threshold, 3 time constants, 4 range, 5 auto makeup, 6 makeup, 7 mix, 8 tone.
void AudioPluginAudioProcessor::connectCompressorParameters()
{
    const auto& rows = compressorRows();
    compressor.timeConstantsParameter = dynamic_cast<juce::AudioParameterChoice*> (apvts.getParameter (rows[3].mainId));
    compressor.styleParameter = dynamic_cast<juce::AudioParameterChoice*> (apvts.getParameter (rows[0].mainId));
    connect (rows, {1, 0, 2, 6, 3, 7, 4, 8, 5},
             [this] (const juce::String& id, float value) { compressor.parameterChanged (id, value); });
}
} // namespace DynamicsModule
