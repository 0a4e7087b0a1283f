#include "modules/common/ModuleProcessor.h"
#include "dsp/core/NoDenormals.h"

#include "gui/editors/ModuleEditor.h"
#include "params/MessageThreadHold.h"

namespace Modules
{
namespace
{
// Room for any module's latency at 192 kHz.
constexpr int maxBypassDelaySamples = 4096;
} // namespace

ModuleProcessor::ModuleProcessor (Params::ModuleKind moduleKind, juce::String name,
                                  juce::AudioProcessorValueTreeState::ParameterLayout layout, bool shouldReportLatency)
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , apvts (*this, &undoManager, "parameters", std::move (layout))
    , kind (moduleKind)
    , productName (std::move (name))
    , reportsLatency (shouldReportLatency)
{
}

ModuleProcessor::~ModuleProcessor()
{
    stopListening();
}

void ModuleProcessor::stopListening()
{
    parameterSync.stop();
    latencyReporter.reset();
    presetManager.reset();
    for (auto* p : getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            apvts.removeParameterListener (ranged->getParameterID(), this);
}

void ModuleProcessor::addStateFlag (const juce::String& key, std::atomic<bool>& flag)
{
    stateFrame.properties().addFlag (juce::Identifier (key), flag);
}

void ModuleProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    const auto change = parameterSync.changed (parameterID, newValue);
    if (change == HostParameterSync::Change::echo)
        return;
    handOver (parameterID, newValue);
    if (change == HostParameterSync::Change::setting)
        settingMade (parameterID);
}

bool ModuleProcessor::applyPresetState (const juce::ValueTree& tree)
{
    stateFrame.applyPreset (tree);
    return true;
}

void ModuleProcessor::finishConstruction (Service::PresetProduct product)
{
    apvts.state.setProperty (Service::PresetManager::presetNameProperty, "", nullptr);
    presetManager = std::make_unique<Service::PresetManager> (apvts, *this, std::move (product));

    for (auto* p : getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            apvts.addParameterListener (ranged->getParameterID(), this);

    if (reportsLatency)
        latencyReporter = std::make_unique<LatencyReporter> (*this, latencyInSamples);
    // The latency the blocks found reaches the host from the sync's ticks, which also run
    // the module's own work: no timer of ours besides.
    parameterSync.setMessageThreadWork (
        [this]
        {
            const bool reported = latencyReporter != nullptr && latencyReporter->reportPending();
            const bool worked = messageThreadWork();
            return reported || worked;
        });
}

bool ModuleProcessor::getPageFlag (const juce::String& key) const
{
    const auto* flag = stateFrame.properties().findFlag (key);
    jassert (flag != nullptr);
    return flag != nullptr ? flag->load() : true;
}

void ModuleProcessor::setPageFlag (const juce::String& key, bool value)
{
    if (auto* flag = stateFrame.properties().findFlag (key))
        flag->store (value);
}

//==============================================================================
bool ModuleProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto out = layouts.getMainOutputChannelSet();
    if (out != juce::AudioChannelSet::mono() && out != juce::AudioChannelSet::stereo())
        return false;
    return layouts.getMainInputChannelSet() == out;
}

juce::AudioProcessorEditor* ModuleProcessor::createEditor()
{
    refreshMessageThread(); // a wrapper may have handed the role to the host's GUI thread
    return new Gui::ModuleEditor (*this, createEditorContext(), Gui::ModuleEditorConfig::forModule (kind));
}

Gui::EditorContext ModuleProcessor::createEditorContext()
{
    Gui::Telemetry telemetry;
    telemetry.host = &hostReadings;
    telemetry.main = moduleReadings();
    return Gui::EditorContext (
        {apvts, Params::Variant::module, uiState, telemetry, nullptr, *presetManager, &parameterSync});
}

//==============================================================================
void ModuleProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // From a host's own thread: neither an editor nor the message-thread work meets a
    // half-done prepare (the hold as long as the message thread answers).
    const MessageThreadHold hold;
    const auto exclusion = parameterSync.excludeMessageThreadWork();
    currentSampleRate = sampleRate > 0.0 && std::isfinite (sampleRate) ? sampleRate : 44100.0;
    const int maxBlockSize = frame.prepare (samplesPerBlock);
    const int numChannels = juce::jmax (1, getTotalNumOutputChannels());
    const juce::dsp::ProcessSpec spec{currentSampleRate, static_cast<juce::uint32> (maxBlockSize),
                                      static_cast<juce::uint32> (numChannels)};

    preparedChannels = numChannels;
    prepareModule (spec);

    bypassDelay.setMaximumDelayInSamples (maxBypassDelaySamples);
    bypassDelay.prepare (spec);
    bypassDelay.reset();
    bypassDelayRunning = false;

    const int latency = juce::jlimit (0, maxBypassDelaySamples - 1, currentLatency());
    latencyInSamples = latency;
    if (reportsLatency)
        setLatencySamples (latency);
}

void ModuleProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    ScopedFlushToZero noDenormals;
    const int numSamples = buffer.getNumSamples();
    const int nOut = juce::jmin (getMainBusNumOutputChannels(), buffer.getNumChannels());
    if (nOut <= 0 || numSamples <= 0 || ! frame.isPrepared())
        return; // a host that never prepared gets its audio back untouched
    processedBlocks.fetch_add (1, std::memory_order_relaxed);

    auto bus = HostBlockFrame::cleanBus (buffer, nOut);
    // The block is the host's call boundary: the changes it delivered so far were one group.
    parameterSync.endHostGroup();

    latencyInSamples.store (juce::jlimit (0, maxBypassDelaySamples - 1, currentLatency()));
    if (latencyReporter != nullptr)
        latencyReporter->reportInRun();
    bypassDelayRunning = false;

    frame.forEachPiece (numSamples,
                        [this, &bus, nOut] (int start, int length)
                        {
                            juce::AudioBuffer<float> piece (bus.getArrayOfWritePointers(), nOut, start, length);
                            processModule (piece);
                        });
}

void ModuleProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    ScopedFlushToZero noDenormals;
    const int numSamples = buffer.getNumSamples();
    const int nOut = juce::jmin (getMainBusNumOutputChannels(), buffer.getNumChannels());
    if (nOut <= 0 || numSamples <= 0 || ! frame.isPrepared())
        return;
    processedBlocks.fetch_add (1, std::memory_order_relaxed);

    auto bus = HostBlockFrame::cleanBus (buffer, nOut);
    parameterSync.endHostGroup();

    // The host's bypass keeps the latency it compensates for, so switching it never
    // makes the audio jump in time.
    const int latency = juce::jlimit (0, maxBypassDelaySamples - 1, currentLatency());
    latencyInSamples.store (latency);
    if (latencyReporter != nullptr)
        latencyReporter->reportInRun();
    delayBypassed (bus, latency);
}

void ModuleProcessor::delayBypassed (juce::AudioBuffer<float>& bus, int latency) noexcept
{
    if (latency <= 0)
        return;

    if (! bypassDelayRunning)
        bypassDelay.reset(); // no audio of an earlier bypass may come back
    bypassDelayRunning = true;

    const int channels = juce::jmin (bus.getNumChannels(), preparedChannels);
    for (int c = 0; c < channels; ++c)
    {
        auto* d = bus.getWritePointer (c);
        for (int i = 0; i < bus.getNumSamples(); ++i)
        {
            bypassDelay.pushSample (c, d[i]);
            d[i] = bypassDelay.popSample (c, static_cast<float> (latency));
        }
    }
}

//==============================================================================
void ModuleProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    stateFrame.save (destData);
}

void ModuleProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (! stateFrame.restore (data, sizeInBytes))
        return;

    // The restored settings may delay the audio (an LV2 host prepares a new instance and
    // then restores the state into it): the host learns so before the first block, not a
    // message-loop turn after it.
    if (reportsLatency && frame.isPrepared())
    {
        const int latency = juce::jlimit (0, maxBypassDelaySamples - 1, currentLatency());
        latencyInSamples = latency;
        setLatencySamples (latency);
    }
}
} // namespace Modules
