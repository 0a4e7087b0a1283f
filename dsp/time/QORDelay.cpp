#include "dsp/time/QORDelay.h"

#include "dsp/core/MeterLevel.h"
#include "dsp/core/NonFinite.h"

#include <cmath>

namespace
{
constexpr double initialDelaySeconds = 0.4;
}

QORDelay::QORDelay (const TimeConfig& config)
    : inputLevelLeft (config.initialMeterDb)
    , inputLevelRight (config.initialMeterDb)
    , wetLevelLeft (config.initialMeterDb)
    , wetLevelRight (config.initialMeterDb)
    , idleMeterDb (config.initialMeterDb)
    , duckingCompressor (config.duckerConstants)
{
    duckingCompressor.setThreshold (-40.0f);
    duckingCompressor.setAttackTime (0.005f);
    duckingCompressor.setReleaseTime (0.15f);
    duckingCompressor.setRatio (10.0f);
    // No ducking until "Delay Duck" asks for it, as the parameter's default says.
    duckingCompressor.setRange (0.0f);
    duckingCompressor.setUseSideChain (true);

    const auto initial = static_cast<float> (static_cast<int> (initialDelaySeconds * sampleRate.load()));
    syncedDelaySamples.store (initial);
    delaySamples = initial;
    publishedDelaySamples.store (initial);
}

//==============================================================================
void QORDelay::setDelayTimeMs (float milliseconds) noexcept
{
    if (! std::isfinite (milliseconds))
        return;
    const auto wholeMs = static_cast<double> (static_cast<int> (std::clamp (milliseconds, -1.0e6f, 1.0e6f)));
    settings.set (delayTimeSlot, static_cast<float> (static_cast<int> (wholeMs / 1000.0 * sampleRate.load())));
}

void QORDelay::setDuck (float decibels) noexcept
{
    duckingCompressor.setRangeParameter (decibels);
}

float QORDelay::clampToLine (float samples) const noexcept
{
    // One sample at least: the line is read before the current sample is written.
    return std::clamp (samples, 1.0f, std::max (1.0f, maximumDelaySamples));
}

//==============================================================================
void QORDelay::prepare (const juce::dsp::ProcessSpec& spec)
{
    auto stereo = spec;
    stereo.numChannels = 2;
    const auto rate = stereo.sampleRate > 0.0 ? stereo.sampleRate : 48000.0;

    const auto maxDelay = static_cast<int> (maximumDelaySeconds * rate);
    delayLine.setMaximumDelayInSamples (maxDelay);
    delayLine.prepare (stereo);
    // Linear interpolation reads one sample past the delay.
    maximumDelaySamples = static_cast<float> (maxDelay - 1);
    sampleRate.store (rate);

    // Lengths are not rescaled by a new rate; only the untouched default follows it.
    if (! delayTimeGiven)
    {
        const auto initial = static_cast<float> (static_cast<int> (initialDelaySeconds * rate));
        syncedDelaySamples.store (initial);
        delaySamples = initial;
    }

    maximumBlockSize = static_cast<int> (std::max<juce::uint32> (1, stereo.maximumBlockSize));
    dryCopy.setSize (2, maximumBlockSize);
    wetBuffer.setSize (2, maximumBlockSize);
    dryCopy.clear();
    wetBuffer.clear();
    duckingCompressor.prepare (stereo);
}

void QORDelay::reset()
{
    delayLine.reset();
}

void QORDelay::SyncDelayToBPM (juce::AudioPlayHead* playHead) noexcept
{
    // A host without a tempo, or one that sends 0, would otherwise divide by zero.
    double tempo = fallbackBpm;
    if (playHead != nullptr)
        if (const auto position = playHead->getPosition())
            if (const auto hostBpm = position->getBpm())
                tempo = *hostBpm;
    if (! (tempo >= 1.0) || ! std::isfinite (tempo))
        tempo = fallbackBpm;
    tempo = std::min (tempo, 10000.0);

    const auto tempoFloat = static_cast<float> (tempo);
    if (tempoFloat != static_cast<float> (bpm.load (std::memory_order_relaxed)))
        bpm.store (static_cast<int> (tempoFloat), std::memory_order_relaxed);

    auto* choice = syncChoice.load (std::memory_order_relaxed);
    if (choice == nullptr)
        return;

    const auto index = choice->getIndex();
    float beats = 0.0f;
    if (index >= 0 && index < choice->choices.size())
    {
        auto text = choice->choices[index].getCharPointer();
        beats = static_cast<float> (juce::CharacterFunctions::readDoubleValue (text));
    }

    const auto msPerBeat = static_cast<float> (60000.0 / bpm.load (std::memory_order_relaxed));
    const auto noteMs = beats * msPerBeat;
    const auto factor = index % 3 == 1 ? 1.5 : (index % 3 == 2 ? 2.0 / 3.0 : 1.0);
    const auto wholeSamples = static_cast<int> (static_cast<int> (noteMs) / 1000.0 * sampleRate.load());
    syncedDelaySamples.store (static_cast<float> (wholeSamples * factor), std::memory_order_relaxed);
    delayTimeGiven = true;
}

//==============================================================================
void QORDelay::applySettings() noexcept
{
    settings.drain (
        [this] (size_t slot, float value)
        {
            switch (slot)
            {
            case levelSlot:
                level = value;
                break;
            case feedbackSlot:
                feedback = value;
                break;
            case widthSlot:
                width = value;
                break;
            case pingPongSlot:
                pingPong = value != 0.0f;
                break;
            case syncSlot:
                syncToBpm = value != 0.0f;
                break;
            case delayTimeSlot:
                delaySamples = value;
                delayTimeGiven = true;
                break;
            default:
                break;
            }
        });
}

void QORDelay::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    juce::ScopedNoDenormals noDenormals;
    applySettings();

    auto block = context.getOutputBlock();
    if (context.isBypassed || block.getNumChannels() == 0 || maximumBlockSize == 0)
        return;

    const auto total = block.getNumSamples();
    for (size_t start = 0; start < total; start += static_cast<size_t> (maximumBlockSize))
        processChunk (block.getSubBlock (start, std::min (total - start, static_cast<size_t> (maximumBlockSize))));
}

void QORDelay::processChunk (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto numChannels = std::min<size_t> (block.getNumChannels(), 2);
    const auto n = static_cast<int> (block.getNumSamples());

    for (size_t c = 0; c < numChannels; ++c)
    {
        const auto ch = static_cast<int> (c);
        dryCopy.copyFrom (ch, 0, block.getChannelPointer (c), n);
        // The copies feed a recirculating line and the ducker's envelope: keep them finite.
        NonFinite::silence (dryCopy.getWritePointer (ch), n);
        wetBuffer.copyFrom (ch, 0, dryCopy.getReadPointer (ch), n);
    }

    juce::dsp::AudioBlock<float> dry (dryCopy.getArrayOfWritePointers(), numChannels, static_cast<size_t> (n));
    float left = 0.0f, right = 0.0f;
    MeterLevel::stereoPeakDb (dry, left, right);
    inputLevelLeft.store (left);
    inputLevelRight.store (right);

    if (syncToBpm)
        delaySamples = syncedDelaySamples.load (std::memory_order_relaxed);
    const auto d = clampToLine (delaySamples);
    publishedDelaySamples.store (d, std::memory_order_relaxed);

    if (level <= 0.0f)
    {
        // The line is neither read nor written: its echoes wait for the level to rise.
        wetLevelLeft.store (idleMeterDb);
        wetLevelRight.store (idleMeterDb);
        return;
    }

    duckingCompressor.setSideChain (dry);

    if (numChannels >= 2 && pingPong)
    {
        auto* w0 = wetBuffer.getWritePointer (0);
        auto* w1 = wetBuffer.getWritePointer (1);
        for (int i = 0; i < n; ++i)
        {
            // The voice enters the left line; each line's output crosses into the other.
            const auto m = (w0[i] + w1[i]) * 0.5f;
            const auto d0 = delayLine.popSample (0, d) * feedback;
            const auto d1 = delayLine.popSample (1, d) * feedback;
            w0[i] = level * ((1.0f - width) * d0 + width * d1);
            w1[i] = level * ((1.0f - width) * d1 + width * d0);
            delayLine.pushSample (0, m + d1);
            delayLine.pushSample (1, d0);
        }
    }
    else
    {
        for (size_t c = 0; c < numChannels; ++c)
        {
            const auto ch = static_cast<int> (c);
            auto* w = wetBuffer.getWritePointer (ch);
            for (int i = 0; i < n; ++i)
            {
                const auto x = w[i];
                const auto delayed = delayLine.popSample (ch, d) * feedback;
                w[i] = level * delayed;
                delayLine.pushSample (ch, x + delayed);
            }
        }
    }

    juce::dsp::AudioBlock<float> wet (wetBuffer.getArrayOfWritePointers(), numChannels, static_cast<size_t> (n));
    duckingCompressor.process (juce::dsp::ProcessContextReplacing<float> (wet));

    for (size_t c = 0; c < numChannels; ++c)
        juce::FloatVectorOperations::add (block.getChannelPointer (c), wetBuffer.getReadPointer (static_cast<int> (c)),
                                          n);

    MeterLevel::stereoPeakDb (wet, left, right);
    wetLevelLeft.store (left);
    wetLevelRight.store (right);
}
