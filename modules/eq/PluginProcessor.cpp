/*
 * Runs the EQ in place and ties its style parameter to macros and to a voicing object. The
 * constructor sets up both before it copies the values in and attaches the listeners. Later
 * changes reach the EQ through handOver(), while settingMade() tells the voicing object that the
 * style was set.
 */
#include "modules/eq/PluginProcessor.h"
#include "dsp/core/NonFinite.h"

#include "params/EqStyleMacros.h"
#include "params/EffectValueRows.h"
#include "params/ParameterDefinition.h"

namespace EqModule
{
AudioPluginAudioProcessor::AudioPluginAudioProcessor (WholeKey key)
    : Modules::ModuleProcessor (key, Params::ModuleKind::eq, "QOR Melisna EQ Module", createParameterLayout(), false)
{
    addStateFlag ("eqUIState", eqUIState);
    addStateFlag ("isShowingLightMode", isShowingLightMode);

    const auto ids = Params::idsOf (Params::sets.eq, Params::Variant::module);
    EqStyleMacros::install (parameterSync, apvts, ids, eqUIState);
    // Both lambdas reach the EQ through this processor, so the voicing object must not outlive it.
    voicing = std::make_unique<EqStyleVoicing> (
        apvts, "eqStyleVoiced", ids.style, [this] { return eq.styleHandedOver.load(); },
        [this] (bool voiced) { eq.setStyleVoiced (voiced); });
    // The object must exist by now, since its own saved state joins the host state here.
    stateFrame.addExtra (voicing->savedState());
    connectEQParameters();
    finishConstruction (Service::PresetProduct::eqModule());
}

AudioPluginAudioProcessor::~AudioPluginAudioProcessor()
{
    // Released first, while the EQ and the parameter tree it was built with still exist.
    voicing.reset();
}

juce::AudioProcessorValueTreeState::ParameterLayout AudioPluginAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    addEQParameters (layout);
    return layout;
}

void AudioPluginAudioProcessor::handOver (const juce::String& parameterID, float newValue)
{
    Params::handOverTo (eq, Params::eqValues, parameterID, Params::Variant::module, newValue);
}

void AudioPluginAudioProcessor::settingMade (const juce::String& parameterID)
{
    // Setting a band or the master leaves the voicing alone.
    if (parameterID == Params::sets.eq.style.id (Params::Variant::module))
        voicing->styleSet();
}

void AudioPluginAudioProcessor::prepareModule (const juce::dsp::ProcessSpec& spec)
{
    eq.prepare (spec);
    // The style is not among the values copied here, so preparing again does not hand it over.
    connectEQParameters();
}

void AudioPluginAudioProcessor::processModule (juce::AudioBuffer<float>& block) noexcept
{
    juce::dsp::AudioBlock<float> audio (block);
    juce::dsp::ProcessContextReplacing<float> context (audio);
    NonFinite::processContained (eq, context);
}

Gui::ModuleReadings AudioPluginAudioProcessor::moduleReadings() noexcept
{
    return {nullptr, nullptr, &eqReadings, nullptr, nullptr, nullptr};
}
} // namespace EqModule
