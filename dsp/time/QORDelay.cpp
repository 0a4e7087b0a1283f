/*
 * Adds echoes of the input to the block, ducked against the dry voice. Setters post values into
 * the hand-over, applySettings drains them into plain members on the audio thread, and
 * processPiece works from those members. SyncDelayToBPM separately works out a tempo-locked
 * length, which replaces the free one while sync is on. processPiece expects wetBuffer to hold the
 * input on entry and overwrites it with echoes before adding it to the block. The line gets its
 * capacity in prepareSend, so that has to run before audio does.
 */
#include "dsp/time/QORDelay.h"

#include "dsp/core/MeterLevel.h"
#include "params/EffectValues.h"

#include <cmath>

namespace
{
// Used until a free time or a synced note supplies a length: 19200 samples at 48000 Hz, 17640 at
// 44100 Hz.
constexpr double initialDelaySeconds = 0.4;
// Echoes dip a little faster than the reverb: they are distinct repeats of the voice.
constexpr float duckerAttackSeconds = 0.005f;
} // namespace

QORDelay::QORDelay (const TimeConfig& config)
    : DuckedSend (config, duckerAttackSeconds)
    , wetLevelLeft (config.initialMeterDb)
    , wetLevelRight (config.initialMeterDb)
    , idleMeterDb (config.initialMeterDb)
{
    // sampleRate still holds its 48000 default here. All three lengths start equal, so the getters
    // report a usable value before the first block.
    const auto initial = static_cast<float> (static_cast<int> (initialDelaySeconds * sampleRate.load()));
    syncedDelaySamples.store (initial);
    delaySamples = initial;
    publishedDelaySamples.store (initial);
}

//==============================================================================
void QORDelay::setDelayTimeMs (float milliseconds) noexcept
{
    // NaN would pass through the clamp and make the integer cast undefined, so such a call leaves
    // the previous time in place.
    if (! std::isfinite (milliseconds))
        return;
    // The clamp keeps both integer casts in range. Fractions are dropped: 250.7 ms becomes 250 ms,
    // which is 12000 samples at 48000 Hz. A negative time is accepted here and ends as one sample
    // in clampToLine.
    const auto wholeMs = static_cast<double> (static_cast<int> (std::clamp (milliseconds, -1.0e6f, 1.0e6f)));
    settings.set (delayTimeSlot, static_cast<float> (static_cast<int> (wholeMs / 1000.0 * sampleRate.load())));
}

// maximumDelaySamples is 0 until prepareSend has run. Raising the upper bound to 1 keeps the
// bounds in order, which std::clamp requires, and the result is then 1.
float QORDelay::clampToLine (float samples) const noexcept
{
    // One sample at least: the line is read before the current sample is written.
    return std::clamp (samples, 1.0f, std::max (1.0f, maximumDelaySamples));
}

//==============================================================================
void QORDelay::prepareSend (const juce::dsp::ProcessSpec& stereo)
{
    const auto rate = stereo.sampleRate > 0.0 ? stereo.sampleRate : 48000.0;

    // Six seconds at 48000 Hz give 288000 samples, of which 287999 are usable as a delay. Both
    // calls on the line may allocate, so they belong here and not in a block.
    const auto maxDelay = static_cast<int> (maximumDelaySeconds * rate);
    delayLine.setMaximumDelayInSamples (maxDelay);
    delayLine.prepare (stereo);
    // Linear interpolation reads one sample past the delay.
    maximumDelaySamples = static_cast<float> (maxDelay - 1);
    // setDelayTimeMs and SyncDelayToBPM convert with this rate. A changed value also makes the
    // next SyncDelayToBPM call recompute its length.
    sampleRate.store (rate);

    // Lengths are not rescaled by a new rate; only the untouched default follows it.
    if (! delayTimeGiven)
    {
        // Both the synced and the free length are replaced, so the default holds whichever mode is
        // on.
        const auto initial = static_cast<float> (static_cast<int> (initialDelaySeconds * rate));
        syncedDelaySamples.store (initial);
        delaySamples = initial;
    }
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
    // Written as a negated comparison so that NaN, which fails every comparison, also takes the
    // fallback. Infinity passes it and needs the second test.
    if (! (tempo >= 1.0) || ! std::isfinite (tempo))
        tempo = fallbackBpm;
    // The cap keeps the cast to int in range and a beat no shorter than 6 ms.
    tempo = std::min (tempo, 10000.0);

    const auto tempoFloat = static_cast<float> (tempo);
    // The tempo is kept as a whole number, and that number sets the note length: 128.5 bpm counts
    // as 128.
    if (tempoFloat != static_cast<float> (bpm.load (std::memory_order_relaxed)))
        bpm.store (static_cast<int> (tempoFloat), std::memory_order_relaxed);

    const auto index = syncNote.load (std::memory_order_relaxed);
    // No note has been chosen yet. The tempo above is stored all the same, so getBpm stays
    // current.
    if (index < 0)
        return;

    // The note length only changes with the note, the tempo or the rate.
    const auto currentBpm = bpm.load (std::memory_order_relaxed);
    const auto rate = sampleRate.load();
    if (delayTimeGiven && index == syncedIndex && currentBpm == syncedBpm && rate == syncedRate)
        return;
    syncedIndex = index;
    syncedBpm = currentBpm;
    syncedRate = rate;

    // An index past the table leaves 0 beats, hence a length of 0, which clampToLine later raises
    // to one sample.
    float beats = 0.0f;
    if (index < static_cast<int> (delaySyncQuarterNotes.size()))
        beats = static_cast<float> (delaySyncQuarterNotes[static_cast<size_t> (index)]);

    const auto msPerBeat = static_cast<float> (60000.0 / currentBpm);
    const auto noteMs = beats * msPerBeat;
    // The index modulo 3 picks the variant: 0 plain, 1 half as long again, 2 two thirds. One beat
    // at 120 bpm and 48000 Hz is 500 ms or 24000 samples, so the variants give 24000, 36000 and
    // 16000.
    const auto factor = index % 3 == 1 ? 1.5 : (index % 3 == 2 ? 2.0 / 3.0 : 1.0);
    // Truncates twice, to whole milliseconds and then to whole samples. One beat at 130 bpm is
    // 461.5 ms, taken as 461, which at 44100 Hz is 20330 samples. The factor comes afterwards, so
    // the final length may be fractional.
    const auto wholeSamples = static_cast<int> (static_cast<int> (noteMs) / 1000.0 * rate);
    syncedDelaySamples.store (static_cast<float> (wholeSamples * factor), std::memory_order_relaxed);
    delayTimeGiven = true;
}

//==============================================================================
void QORDelay::applySettings() noexcept
{
    // The members written here are plain because beginBlock calls this on the audio thread, ahead
    // of the processing that reads them.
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

void QORDelay::processPiece (juce::dsp::AudioBlock<float> block, juce::dsp::AudioBlock<float> dry) noexcept
{
    const auto numChannels = dry.getNumChannels();
    const auto n = static_cast<int> (dry.getNumSamples());

    // Both modes share delaySamples. After sync is switched off, the last synced length stays in
    // use until a new free time arrives.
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

    if (numChannels >= 2 && pingPong)
    {
        auto* w0 = wetBuffer.getWritePointer (0);
        auto* w1 = wetBuffer.getWritePointer (1);
        for (int i = 0; i < n; ++i)
        {
            // The voice enters the left line; each line's output crosses into the other.
            const auto m = (w0[i] + w1[i]) * 0.5f;
            // Both lines are read before either is written, since each write needs the other
            // line's output. Feedback scales the tap itself, so it also sets the first echo: with
            // 0.5, an input of 1 in both channels returns as 0.5 from the left line after d
            // samples and 0.25 from the right after 2d.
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
                // Level scales only what is heard. The line receives the unscaled echo, so moving
                // the level does not change how the repeats decay.
                w[i] = level * delayed;
                delayLine.pushSample (ch, x + delayed);
            }
        }
    }

    // This is a view onto wetBuffer, not a copy, so ducking it changes the samples added to the
    // block below.
    juce::dsp::AudioBlock<float> wet (wetBuffer.getArrayOfWritePointers(), numChannels, static_cast<size_t> (n));
    duck (dry, wet);

    for (size_t c = 0; c < numChannels; ++c)
        juce::FloatVectorOperations::add (block.getChannelPointer (c), wetBuffer.getReadPointer (static_cast<int> (c)),
                                          n);

    float left = 0.0f, right = 0.0f;
    // Measured after ducking and without the dry signal, so the meters show the echoes as they
    // were added.
    MeterLevel::stereoPeak (wet, left, right);
    wetLevelLeft.storePeak (left);
    wetLevelRight.storePeak (right);
}
