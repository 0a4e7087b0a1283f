/*
 * Runs the de-esser and then the compressor in place on each piece of the host's block. Current
 * values reach both effects through connect(), at construction and after each prepare, while
 * handOver() passes on single changes. connect() also fills connectedParameters, whose order is
 * that of the first connection.
 */
#include "modules/dynamics/PluginProcessor.h"
#include "dsp/core/NonFinite.h"

#include "params/EffectValueRows.h"
#include "params/ParameterDefinition.h"

namespace DynamicsModule
{
AudioPluginAudioProcessor::AudioPluginAudioProcessor (WholeKey key)
    : Modules::ModuleProcessor (key, Params::ModuleKind::dynamics, "QOR Melisna Dynamics Module",
                                createParameterLayout(), false)
{
    uiState.showToolTips = true; // this product starts with the help line on
    addStateFlag ("compUIState", compUIState);
    addStateFlag ("compHistoVisible", compHistoVisible);
    addStateFlag ("showToolTips", showToolTips);
    addStateFlag ("isShowingLightMode", isShowingLightMode);

    // The de-esser must be connected first: its four parameters take places 0 to 3 of
    // connectedParameters and the compressor's nine take 4 to 12.
    connectDeEsserParameters();
    connectCompressorParameters();
    finishConstruction (Service::PresetProduct::dynamicsModule());
}

juce::AudioProcessorValueTreeState::ParameterLayout AudioPluginAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    addDeEsserParameters (layout);
    addCompressorParameters (layout);
    return layout;
}

void AudioPluginAudioProcessor::connect (std::initializer_list<const Params::ParameterRow*> rows,
                                         const std::function<void (const juce::String&, float)>& apply)
{
    for (const auto* row : rows)
    {
        auto* parameter = apvts.getParameter (row->id (Params::Variant::module));
        // A row without a parameter stops a debug build; a release build passes it over and still
        // connects the rest.
        jassert (parameter != nullptr);
        if (parameter == nullptr)
            continue;
        // Each prepare comes through here again, and a plain add would lengthen the list by
        // thirteen every time.
        connectedParameters.addIfNotAlreadyThere (parameter);
        // getValue() is normalised to 0 to 1, while the effects take the parameter's own units: on
        // a linear range from -60 to 0, 0.5 is handed over as -30.
        apply (parameter->getParameterID(), parameter->convertFrom0to1 (parameter->getValue()));
    }
}

void AudioPluginAudioProcessor::handOver (const juce::String& parameterID, float newValue)
{
    // Each effect takes the values of its own group; it hands them over to the audio
    // thread itself.
    Params::handOverTo (deEsser, Params::deEsserValues, parameterID, Params::Variant::module, newValue);
    Params::handOverTo (compressor, Params::compressorValues, parameterID, Params::Variant::module, newValue);
}

void AudioPluginAudioProcessor::prepareModule (const juce::dsp::ProcessSpec& spec)
{
    compressor.prepare (spec);
    deEsser.prepare (spec);
    // The values go in again after both effects are prepared; the list of parameters stays as it
    // was.
    connectDeEsserParameters();
    connectCompressorParameters();
}

void AudioPluginAudioProcessor::processModule (juce::AudioBuffer<float>& block) noexcept
{
    // The voice is its own key: the de-esser listens to the block it treats.
    deEsser.process (block, block);

    // The view refers to the same samples, so the compressor hears the de-essed voice.
    juce::dsp::AudioBlock<float> audio (block);
    juce::dsp::ProcessContextReplacing<float> context (audio);
    NonFinite::processContained (compressor, context);
}
Gui::ModuleReadings AudioPluginAudioProcessor::moduleReadings() noexcept
{
    // The readings go by position, the compressor's first and the de-esser's second; null marks an
    // effect this module does not have.
    return {&compressorReadings, &deEsserReadings, nullptr, nullptr, nullptr, nullptr};
}
} // namespace DynamicsModule
