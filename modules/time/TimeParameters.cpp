#include "modules/time/PluginProcessor.h"

#include "params/ParameterDefinition.h"

namespace TimeModule
{
// The module's group is the main plug-in's Time group, with the same IDs, ranges and
// texts.
void AudioPluginAudioProcessor::addTimeParameters (juce::AudioProcessorValueTreeState::ParameterLayout& layout)
{
    layout.add (makeParameterGroup ("timeParameters", "Time Parameters", ParameterRows::time(), false));
}

juce::AudioProcessorValueTreeState::ParameterLayout AudioPluginAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    addTimeParameters (layout);
    return layout;
}
} // namespace TimeModule
