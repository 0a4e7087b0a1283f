#include "modules/dynamics/PluginProcessor.h"

#include "params/ParameterDefinition.h"

namespace DynamicsModule
{
void AudioPluginAudioProcessor::addDeEsserParameters (juce::AudioProcessorValueTreeState::ParameterLayout& layout)
{
    layout.add (makeParameterGroup ("deEsser", "DeEsser", ParameterRows::deEsser(), false));
}

// Rows: 0 bypass, 1 threshold, 2 range, 3 crossover; the pages list crossover before range.
void AudioPluginAudioProcessor::connectDeEsserParameters()
{
    connect (ParameterRows::deEsser(), {0, 1, 3, 2},
             [this] (const juce::String& id, float value) { deEsser.parameterChanged (id, value); });
}
} // namespace DynamicsModule
