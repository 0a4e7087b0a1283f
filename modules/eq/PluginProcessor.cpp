#include "modules/eq/PluginProcessor.h"

#include "params/ParameterDefinition.h"

namespace EqModule
{
AudioPluginAudioProcessor::AudioPluginAudioProcessor()
    : Modules::ModuleProcessor (Params::ModuleKind::eq, "QOR Melisna EQ Module", createParameterLayout(), false)
{
    addStateFlag ("eqUIState", eqUIState);
    addStateFlag ("isShowingLightMode", isShowingLightMode);

    macros =
        std::make_unique<EqStyleMacros> (apvts, Params::idsOf (Params::sets.eq, Params::Variant::module), eqUIState,
                                         [this] (EqValue which, float value) { eq.set (which, value); });
    connectEQParameters();
    juce::StringArray watched;
    watched.addArray (Params::idListOf (Params::sets.eq, Params::Variant::module));
    changeOrigins = std::make_unique<ParameterChangeOriginTracker> (apvts, watched);
    changeGroups =
        std::make_unique<ChangeGroupBoundaries> ([this] (ChangeGroup group) { macros->endChangeGroup (group); });
    finishConstruction (Service::PresetProduct::eqModule());
    constructed();
}

AudioPluginAudioProcessor::~AudioPluginAudioProcessor()
{
    stopListening();
    changeGroups.reset();
    changeOrigins.reset();
    macros.reset();
}

juce::AudioProcessorValueTreeState::ParameterLayout AudioPluginAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    addEQParameters (layout);
    return layout;
}

void AudioPluginAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const ScopedMessageThreadHold holdMessageThread; // the whole restore, as the base's
    Modules::ModuleProcessor::setStateInformation (data, sizeInBytes);
    // The whole state is in place: a style or master chosen after this acts fully.
    macros->endChangeGroup();
}

void AudioPluginAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    auto origin = changeOrigins != nullptr ? changeOrigins->originOf (parameterID, newValue)
                                           : ParameterChangeOrigin::singleChange;
    if (changeGroups != nullptr)
        origin = changeGroups->refine (origin);
    if (const auto which = macros->parameterChanged (parameterID, newValue, origin))
        eq.set (*which, newValue);
}

void AudioPluginAudioProcessor::prepareModule (const juce::dsp::ProcessSpec& spec)
{
    eq.prepare (spec);
    connectEQParameters();
}

void AudioPluginAudioProcessor::processModule (juce::AudioBuffer<float>& block) noexcept
{
    // Each block ends the host's group of changes that arrived together.
    macros->endChangeGroup (ChangeGroup::host);
    juce::dsp::AudioBlock<float> audio (block);
    juce::dsp::ProcessContextReplacing<float> context (audio);
    eq.process (context);
}
Gui::ModuleReadings AudioPluginAudioProcessor::moduleReadings() noexcept
{
    return {nullptr, nullptr, &eqReadings, nullptr, nullptr, nullptr};
}
} // namespace EqModule
