#include "modules/eq/PluginProcessor.h"

namespace EqModule
{
AudioPluginAudioProcessor::AudioPluginAudioProcessor()
    : Modules::ModuleProcessor ("QOR Melisna EQ Module", createParameterLayout(), false)
{
    addStateFlag ("eqUIState", eqUIState);
    addStateFlag ("isShowingLightMode", isShowingLightMode);

    connectEQParameters();
    finishConstruction (Service::PresetProduct::eqModule());
}

AudioPluginAudioProcessor::~AudioPluginAudioProcessor()
{
    stopListening();
}

juce::AudioProcessorValueTreeState::ParameterLayout AudioPluginAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    addEQParameters (layout);
    return layout;
}

void AudioPluginAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    eq.parameterChanged (parameterID, newValue, apvts, eqUIState.load());
}

void AudioPluginAudioProcessor::prepareModule (const juce::dsp::ProcessSpec& spec)
{
    eq.prepare (spec);
    connectEQParameters();
}

void AudioPluginAudioProcessor::processModule (juce::AudioBuffer<float>& block) noexcept
{
    juce::dsp::AudioBlock<float> audio (block);
    juce::dsp::ProcessContextReplacing<float> context (audio);
    eq.process (context);
}
Gui::ModuleReadings AudioPluginAudioProcessor::moduleReadings() noexcept
{
    return {nullptr, nullptr, &eqReadings, nullptr, nullptr, nullptr};
}
} // namespace EqModule
