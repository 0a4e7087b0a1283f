#include "processor/core/ProcessorCore.h"

#include "dsp/core/NoDenormals.h"

ProcessorCore::ProcessorCore (WholeKey, juce::String name, juce::AudioProcessorValueTreeState::ParameterLayout layout,
                              bool reportsLatency)
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , apvts (*this, &undoManager, "parameters", std::move (layout))
    , productName (std::move (name))
    , latencyReporter (reportsLatency ? std::make_unique<LatencyReporter> (*this, latencyInSamples) : nullptr)
{
    prepared.publish (0.0, 0, getTotalNumInputChannels(), getTotalNumOutputChannels());
    // The latency the blocks found reaches the host as soon as the block has ended, from a
    // wake-up of the message loop; only where no event loop can be woken, from the sync's
    // ticks, which also flush the parameter tree. No timer of ours besides.
    parameterSync.setMessageThreadWork (
        [this]
        {
            const bool flushed = treeFlush.flush();
            const bool reported = latencyReporter != nullptr && latencyReporter->reportPending();
            return flushed || reported;
        });
}

ProcessorCore::~ProcessorCore()
{
    // WholeProcessor stopped the processor before its own members went. One whose
    // construction failed on the way was never started, and stopping it here is all that
    // is left to do.
    jassert (stopped || ! started);
    destructing();
}

void ProcessorCore::constructed()
{
    jassert (! started);
    started = true;
    parameterSync.start();
    if (latencyReporter != nullptr)
        latencyReporter->start();
}

void ProcessorCore::destructing()
{
    if (stopped)
        return;
    stopped = true;
    if (latencyReporter != nullptr)
        latencyReporter->stop();
    parameterSync.stop();
    stateFrame.stop();
    presetManager.reset();
    // Removing a listener that was never added does nothing: every parameter is covered,
    // whichever of them the processor listens to.
    for (auto* p : getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            apvts.removeParameterListener (ranged->getParameterID(), this);
}

bool ProcessorCore::isMonoOrStereo (const BusesLayout& layouts, bool monoToStereo) noexcept
{
    const auto out = layouts.getMainOutputChannelSet();
    if (out != juce::AudioChannelSet::mono() && out != juce::AudioChannelSet::stereo())
        return false;

    const auto in = layouts.getMainInputChannelSet();
    return in == out || (monoToStereo && in == juce::AudioChannelSet::mono() && out == juce::AudioChannelSet::stereo());
}

juce::AudioProcessorEditor* ProcessorCore::createEditor()
{
    refreshMessageThread(); // a wrapper may have handed the role to the host's GUI thread
    return makeEditor();
}

void ProcessorCore::parameterChanged (const juce::String& parameterID, float newValue)
{
    // Macros and write-backs first; the host handing back what it was told changes nothing.
    const auto change = parameterSync.changed (parameterID, newValue);
    if (change == HostParameterSync::Change::echo)
        return;
    handOver (parameterID, newValue);
    if (change == HostParameterSync::Change::setting)
        settingMade (parameterID);
}

//==============================================================================
void ProcessorCore::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // On any thread, the message thread running or not: the sync's message-thread work
    // (latency reports, units built on demand) never meets a half-done prepare, and what an
    // editor reads is never reshaped by one.
    const auto exclusion = parameterSync.excludeMessageThreadWork();
    parameterSync.preparing();
    prepared.publish (sampleRate, samplesPerBlock, getTotalNumInputChannels(), getTotalNumOutputChannels());
    const double rate = sampleRate > 0.0 && std::isfinite (sampleRate) ? sampleRate : 44100.0;
    const int maxBlockSize = frame.prepare (samplesPerBlock);
    const int numChannels = juce::jmax (1, getTotalNumOutputChannels());
    prepareProcessor ({rate, static_cast<juce::uint32> (maxBlockSize), static_cast<juce::uint32> (numChannels)});
}

void ProcessorCore::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    runBlock (buffer, false);
}

void ProcessorCore::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    runBlock (buffer, true);
}

void ProcessorCore::runBlock (juce::AudioBuffer<float>& buffer, bool bypassed) noexcept
{
    ScopedFlushToZero noDenormals;
    const int numSamples = buffer.getNumSamples();
    const int nIn = juce::jmin (getMainBusNumInputChannels(), buffer.getNumChannels());
    const int nOut = juce::jmin (getMainBusNumOutputChannels(), buffer.getNumChannels());
    if (nOut <= 0 || numSamples <= 0)
        return;

    // A mono input feeds both sides of a stereo output; an output channel no input feeds
    // is silent.
    if (nIn == 1 && nOut == 2)
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);
    else
        for (int c = juce::jmax (0, nIn); c < nOut; ++c)
            buffer.clear (c, 0, numSamples);

    if (! frame.isPrepared())
        return; // a host that never prepared gets its audio back untouched
    processedBlocks.fetch_add (1, std::memory_order_relaxed);

    auto bus = HostBlockFrame::cleanBus (buffer, nOut);
    // The block is the host's call boundary: the changes it delivered so far were one group.
    bool transportPlays = false;
    if (auto* head = getPlayHead())
        if (const auto position = head->getPosition())
            transportPlays = position->getIsPlaying();
    parameterSync.endHostGroup (transportPlays);

    if (bypassed)
        processBusBypassed (bus);
    else
        processBus (bus);
}

void ProcessorCore::settleLatency (int samples)
{
    latencyInSamples = samples;
    if (latencyReporter != nullptr)
        latencyReporter->settle (samples);
}

void ProcessorCore::latencyFound (int samples) noexcept
{
    latencyInSamples.store (samples);
    if (latencyReporter != nullptr)
        latencyReporter->blockFound (samples);
}

//==============================================================================
void ProcessorCore::getStateInformation (juce::MemoryBlock& destData)
{
    stateFrame.save (destData);
}

void ProcessorCore::setStateInformation (const void* data, int sizeInBytes)
{
    if (stateFrame.restore (data, sizeInBytes))
        stateRestored();
}
