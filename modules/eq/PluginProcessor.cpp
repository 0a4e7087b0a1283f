#include "modules/eq/PluginProcessor.h"

#include "params/ParameterDefinition.h"
#include "params/ParameterIDs.h"

namespace EqModule
{
AudioPluginAudioProcessor::AudioPluginAudioProcessor()
    : Modules::ModuleProcessor ("QOR Melisna EQ Module", createParameterLayout(), false)
{
    addStateFlag ("eqUIState", eqUIState);
    addStateFlag ("isShowingLightMode", isShowingLightMode);

    connectEQParameters();
    juce::StringArray watched;
    for (const auto& row : ParameterRows::eq())
        watched.add (row.id (false));
    changeOrigins = std::make_unique<ParameterChangeOriginTracker> (apvts, watched);
    changeGroupTimer = std::make_unique<ChangeGroupTimer> ([this] { eq.endChangeGroup(); });
    finishConstruction (Service::PresetProduct::eqModule());
}

AudioPluginAudioProcessor::~AudioPluginAudioProcessor()
{
    stopListening();
    changeGroupTimer.reset();
    changeOrigins.reset();
}

juce::AudioProcessorValueTreeState::ParameterLayout AudioPluginAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    addEQParameters (layout);
    return layout;
}

void AudioPluginAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    Modules::ModuleProcessor::setStateInformation (data, sizeInBytes);
    // The whole state is in place: a style or master chosen after this acts fully.
    eq.endChangeGroup();
}

void AudioPluginAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    const auto origin = changeOrigins != nullptr ? changeOrigins->originOf (parameterID, newValue)
                                                 : ParameterChangeOrigin::singleChange;
    eq.parameterChanged (parameterID, newValue, apvts, eqUIState.load(), false, origin);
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
