/*
 * Runs the reverb and delay on the host's buffer and ties them to the host's parameters and saved
 * state. Both a single parameter change and the replay of current values in connectTimeParameters
 * go through handOver, which finds the effect value by ID. The replay runs once at construction
 * and again at each prepare. Audio enters at processBus, which updates the delay's tempo before
 * the base class handles the bus.
 */
#include "modules/time/PluginProcessor.h"
#include "dsp/core/NonFinite.h"

#include "params/EqStyleMacros.h"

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

/** The keys the host state keeps the reverb's four knob values under, beside their
    parameters (older states kept what the reverb ran there), and where the reverb keeps
    the value it runs with. */
struct ReverbValueKey
{
    const char* key;
    const Params::ParameterRow& row;
    // A pointer to member, so the table needs no reverb; the constructor binds it to this
    // processor's own.
    const std::atomic<float> QORReverb::*runningValue;
};

const std::array<ReverbValueKey, 4>& reverbValueKeys()
{
    // The keys are part of saved states, so their spelling must stay as it is for older projects
    // to load.
    static const std::array<ReverbValueKey, 4> keys{{
        {"revDecayValue", rows.reverbDecay, &QORReverb::decayValue},
        {"revDiffussionValue", rows.reverbDiffusion, &QORReverb::diffusionValue},
        {"revRoomSizeValue", rows.reverbRoomSize, &QORReverb::roomSizeValue},
        {"revDampingValue", rows.reverbDamping, &QORReverb::dampingValue},
    }};
    return keys;
}
} // namespace

AudioPluginAudioProcessor::AudioPluginAudioProcessor (WholeKey key)
    : Modules::ModuleProcessor (key, Params::ModuleKind::time, "QOR Melisna Time Module", createParameterLayout(),
                                false)
{
    addStateFlag ("timeUIState", timeUIState);
    addStateFlag ("isShowingLightMode", isShowingLightMode);
    for (const auto& entry : reverbValueKeys())
    {
        const auto& reverb = timeProcessor.reverb;
        // The getter keeps the address of the atomic, so each save reads the value running then,
        // not the one at construction.
        const auto* running = &(reverb.*entry.runningValue);
        stateFrame.properties().addValue (entry.key,
                                          [running] { return juce::var (static_cast<double> (running->load())); });
        stateFrame.addLegacyParameterValue (entry.key, idOf (entry.row));
    }
    ReverbTypeMacro::install (parameterSync, Params::idsOf (rows, Params::Variant::module), &QORReverb::knobsOf);
    connectTimeParameters();
    finishConstruction (Service::PresetProduct::timeModule());
}

float AudioPluginAudioProcessor::plainValue (const juce::String& parameterID) const
{
    // The raw value is on the parameter's own scale, not 0 to 1; a choice gives its item index. An
    // unknown ID asserts in debug builds and otherwise reads as 0.
    if (auto* value = apvts.getRawParameterValue (parameterID))
        return value->load();
    jassertfalse;
    return 0.0f;
}

void AudioPluginAudioProcessor::handOver (const juce::String& parameterID, float newValue)
{
    // The result is dropped: an ID outside the time table changes nothing.
    Params::handOverTo (timeProcessor, Params::timeValues, parameterID, Params::Variant::module, newValue);
}

void AudioPluginAudioProcessor::connectTimeParameters()
{
    // The type's voicing is not loaded here: the reverb applies the chosen type's voicing
    // when it is prepared.
    timeProcessor.reverb.setChosenType (static_cast<int> (plainValue (idOf (rows.reverbType))));

    // The other thirteen of the fourteen rows. A row added to the time set must be listed here
    // too, or its current value is not handed over at prepare.
    for (const auto* row :
         {&rows.bypass, &rows.reverbDamping, &rows.reverbRoomSize, &rows.reverbDiffusion, &rows.reverbDecay,
          &rows.reverbLevel, &rows.reverbDuck, &rows.delayLevel, &rows.delayPingPong, &rows.delayFeedback,
          &rows.delayWidth, &rows.delayDuck, &rows.delaySync})
        handOver (idOf (*row), plainValue (idOf (*row)));
}

bool AudioPluginAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return isMonoOrStereo (layouts, true);
}

//==============================================================================
void AudioPluginAudioProcessor::prepareModule (const juce::dsp::ProcessSpec& spec)
{
    // Preparing makes the reverb apply its type's voicing, so the parameters follow it; the other
    // way round, the voicing would replace knob values changed since the type was chosen.
    timeProcessor.prepare (spec);
    connectTimeParameters();
    timeProcessor.reverb.setInputChannels (getTotalNumInputChannels());
}

void AudioPluginAudioProcessor::processBus (juce::AudioBuffer<float>& bus) noexcept
{
    // Once per host block, bypassed or not, so the delay is in time when it comes back.
    timeProcessor.delay.SyncDelayToBPM (getPlayHead());
    Modules::ModuleProcessor::processBus (bus);
}

void AudioPluginAudioProcessor::processModule (juce::AudioBuffer<float>& block) noexcept
{
    // The block only refers to the buffer's samples, so the replacing context writes the result
    // straight back into the host's buffer.
    juce::dsp::AudioBlock<float> audio (block);
    juce::dsp::ProcessContextReplacing<float> context (audio);
    NonFinite::processContained (timeProcessor, context);
}

Gui::ModuleReadings AudioPluginAudioProcessor::moduleReadings() noexcept
{
    // The slots go by position; the fifth takes the time readings. The pointer is to a member, so
    // it is valid only while this processor lives.
    return {nullptr, nullptr, nullptr, nullptr, &timeReadings, nullptr};
}
} // namespace TimeModule
