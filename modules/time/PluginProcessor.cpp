#include "modules/time/PluginProcessor.h"

#include "modules/common/ModuleChannels.h"
#include "params/EffectValueRows.h"
#include "presets/PresetProduct.h"

#include <cmath>

namespace TimeModule
{
namespace
{
const auto& rows = Params::sets.time;

juce::String idOf (const Params::ParameterRow& row)
{
    return row.id (Params::Variant::module);
}

/** A host-state key holding one of the reverb's four values, its parameter and where the
    reverb keeps the value it runs with. */
struct ReverbValueKey
{
    juce::Identifier key;
    const Params::ParameterRow& row;
    const std::atomic<float> QORReverb::*runningValue;
};

const std::array<ReverbValueKey, 4>& reverbValueKeys()
{
    static const std::array<ReverbValueKey, 4> keys{{
        {"revDecayValue", rows.reverbDecay, &QORReverb::decayValue},
        {"revDiffussionValue", rows.reverbDiffusion, &QORReverb::diffusionValue},
        {"revRoomSizeValue", rows.reverbRoomSize, &QORReverb::roomSizeValue},
        {"revDampingValue", rows.reverbDamping, &QORReverb::dampingValue},
    }};
    return keys;
}
} // namespace

AudioPluginAudioProcessor::AudioPluginAudioProcessor()
    : Modules::ModuleProcessor (Params::ModuleKind::time, "QOR Melisna Time Module", createParameterLayout(), false)
{
    addStateFlag ("timeUIState", timeUIState);
    addStateFlag ("isShowingLightMode", isShowingLightMode);
    connectTimeParameters();
    finishConstruction (Service::PresetProduct::timeModule());
    apvts.state.addListener (this);
    // Tree listeners are told newest first: the tracker hears a loaded value before the
    // loaded-state handling above hands it on.
    changeOrigins = std::make_unique<ParameterChangeOriginTracker> (
        apvts, juce::StringArray{idOf (rows.reverbType), idOf (rows.reverbDamping), idOf (rows.reverbRoomSize),
                                 idOf (rows.reverbDiffusion), idOf (rows.reverbDecay)});
    changeGroups = std::make_unique<ChangeGroupBoundaries> ([this] (ChangeGroup group)
                                                            { timeProcessor.reverb.endChangeGroup (group); });
    std::vector<SavedRunningValues::Pair> knobs;
    for (const auto& entry : reverbValueKeys())
        knobs.push_back ({apvts.getParameter (idOf (entry.row)), &(timeProcessor.reverb.*entry.runningValue)});
    reverbRunningValues = std::make_unique<SavedRunningValues> (std::move (knobs));
    constructed();
}

AudioPluginAudioProcessor::~AudioPluginAudioProcessor()
{
    stopListening();
    changeGroups.reset();
    changeOrigins.reset();
    apvts.state.removeListener (this);
}

float AudioPluginAudioProcessor::plainValue (const juce::String& parameterID) const
{
    if (auto* value = apvts.getRawParameterValue (parameterID))
        return value->load();
    jassertfalse;
    return 0.0f;
}

void AudioPluginAudioProcessor::handOver (const juce::String& parameterID, float newValue,
                                          ParameterChangeOrigin origin) noexcept
{
    Params::handOverTo (timeProcessor, Params::timeValues, parameterID, Params::Variant::module, newValue, origin);
}

void AudioPluginAudioProcessor::connectTimeParameters()
{
    // The type's voicing is not loaded here: the reverb applies the chosen type's voicing
    // when it is prepared.
    timeProcessor.reverb.setChosenType (static_cast<int> (plainValue (idOf (rows.reverbType))));

    for (const auto* row :
         {&rows.bypass, &rows.reverbDamping, &rows.reverbRoomSize, &rows.reverbDiffusion, &rows.reverbDecay,
          &rows.reverbLevel, &rows.reverbDuck, &rows.delayLevel, &rows.delayPingPong, &rows.delayFeedback,
          &rows.delayWidth, &rows.delayDuck, &rows.delaySync})
        handOver (idOf (*row), plainValue (idOf (*row)));
    // Values handed over by the wiring are no one's choice that a type must respect.
    timeProcessor.reverb.endChangeGroup();
}

void AudioPluginAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    auto origin = changeOrigins != nullptr ? changeOrigins->originOf (parameterID, newValue)
                                           : ParameterChangeOrigin::singleChange;
    if (changeGroups != nullptr)
        origin = changeGroups->refine (origin);
    handOver (parameterID, newValue, origin);
}

bool AudioPluginAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return Modules::acceptsMonoOrStereoOrMonoToStereo (layouts);
}

//==============================================================================
void AudioPluginAudioProcessor::prepareModule (const juce::dsp::ProcessSpec& spec)
{
    timeProcessor.prepare (spec);
    connectTimeParameters();
    timeProcessor.reverb.setInputChannels (getTotalNumInputChannels());
}

void AudioPluginAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    Modules::spreadInputToOutputs (*this, buffer);
    // Once per host block, bypassed or not, so the delay is in time when it comes back.
    timeProcessor.delay.SyncDelayToBPM (getPlayHead());
    Modules::ModuleProcessor::processBlock (buffer, midi);
}

void AudioPluginAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    Modules::spreadInputToOutputs (*this, buffer);
    Modules::ModuleProcessor::processBlockBypassed (buffer, midi);
}

void AudioPluginAudioProcessor::processModule (juce::AudioBuffer<float>& block) noexcept
{
    juce::dsp::AudioBlock<float> audio (block);
    juce::dsp::ProcessContextReplacing<float> context (audio);
    timeProcessor.process (context);
}

//==============================================================================
void AudioPluginAudioProcessor::completeSavedState (juce::ValueTree& state) const
{
    reverbRunningValues->writeInto (state);
}

void AudioPluginAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{

    // What the reverb runs with, which after a type change by automation is the type's
    // values rather than the (unmoved) parameters'.
    for (const auto& entry : reverbValueKeys())
        apvts.state.setProperty (entry.key, static_cast<double> ((timeProcessor.reverb.*entry.runningValue).load()),
                                 nullptr);

    Modules::ModuleProcessor::getStateInformation (destData);
}

void AudioPluginAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const ScopedMessageThreadHold holdMessageThread; // the whole restore, as the base's
    const auto previous = apvts.state;
    Modules::ModuleProcessor::setStateInformation (data, sizeInBytes);
    if (apvts.state == previous)
        return; // refused: nothing was loaded

    const auto loaded = apvts.state;
    for (const auto& entry : reverbValueKeys())
    {
        if (! loaded.hasProperty (entry.key))
            continue;
        const auto value = static_cast<float> (static_cast<double> (loaded.getProperty (entry.key)));
        if (auto* parameter = apvts.getParameter (idOf (entry.row)); parameter != nullptr && std::isfinite (value))
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    applyLoadedReverbSettings();
}

void AudioPluginAudioProcessor::valueTreeRedirected (juce::ValueTree& loadedState)
{
    // JUCE tells tree listeners newest first, so this runs before the parameter tree takes
    // the loaded values on, in the order of the loaded tree's children: the reverb type
    // would come after the four values and overwrite them with its own. Setting the
    // reverb's parameters here, type first, leaves them unchanged for that update.
    const auto loadedValue = [&loadedState] (juce::RangedAudioParameter& parameter)
    {
        const auto child = loadedState.getChildWithProperty ("id", parameter.paramID);
        const auto fallback = child.isValid() ? parameter.convertFrom0to1 (parameter.getDefaultValue())
                                              : parameter.convertFrom0to1 (parameter.getValue());
        return static_cast<float> (child.getProperty ("value", fallback));
    };

    for (const auto* row :
         {&rows.reverbType, &rows.reverbDamping, &rows.reverbRoomSize, &rows.reverbDiffusion, &rows.reverbDecay})
        if (auto* parameter = apvts.getParameter (idOf (*row)))
            if (const auto value = loadedValue (*parameter); std::isfinite (value))
                parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));

    applyLoadedReverbSettings();
}

void AudioPluginAudioProcessor::applyLoadedReverbSettings()
{
    const auto typeId = idOf (rows.reverbType);
    handOver (typeId, plainValue (typeId), ParameterChangeOrigin::wholeState);
    for (const auto* row : {&rows.reverbDamping, &rows.reverbRoomSize, &rows.reverbDiffusion, &rows.reverbDecay})
        handOver (idOf (*row), plainValue (idOf (*row)));
    // The state's values are in place; a type chosen after this loads its own.
    timeProcessor.reverb.endChangeGroup();
}
Gui::ModuleReadings AudioPluginAudioProcessor::moduleReadings() noexcept
{
    return {nullptr, nullptr, nullptr, nullptr, &timeReadings, nullptr};
}
} // namespace TimeModule
