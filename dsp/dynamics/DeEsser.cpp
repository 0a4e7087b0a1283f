/*
 * Reduces the level above a crossover frequency when that band gets loud, in the audio itself or
 * in a separate key signal. Setters only write to the settings slots; process drains them into the
 * working members at the start of a block, then works in chunks that fit the buffers sized by
 * prepare. In each chunk a high-passed copy feeds the detector, the gain computer turns that into
 * one gain curve shared by the channels, and two cascaded filter sections apply it to the
 * full-band signal as a moving high shelf. Prepare must run first, because it supplies the rate,
 * the buffers and the filter coefficients.
 */
#include "dsp/dynamics/DeEsser.h"
#include "dsp/core/NoDenormals.h"
#include "dsp/core/NonFinite.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// A non-finite sample would stay in the recursive band filters for good.
inline float finiteOrZero (float x) noexcept
{
    // NaN fails the comparison and infinity exceeds the largest float, so one test catches both.
    return std::abs (x) <= std::numeric_limits<float>::max() ? x : 0.0f;
}

// Reads each channel from index 0, which suits the scratch buffers: a chunk is written at their
// start wherever it lies in the host block.
float peakOf (const juce::AudioBuffer<float>& b, int numChannels, int numSamples) noexcept
{
    float p = 0.0f;
    for (int c = 0; c < numChannels; ++c)
    {
        p = std::max (p, MeterLevel::peak (b.getReadPointer (c), numSamples));
    }
    return p;
}

// About 1e-5 dB of reduction: far below anything audible.
constexpr float idleGain = 1.0f - 1.0f / (1 << 20);

} // namespace

DeEsser::DeEsser()
{
    gainComputer.setThreshold (-12.0f);
    gainComputer.setRatio (30.0f);
    gainComputer.setKnee (1.0f);
    gainComputer.setAttackTime (0.005f);
    gainComputer.setReleaseTime (0.06f);
    gainComputer.setRange (-60.0f);

    // The slots repeat the values given to the gain computer above, so the getters report what is
    // in force before any setter is called. Change both together.
    settings.setSilently (bypassSlot, 0.0f);
    settings.setSilently (thresholdSlot, -12.0f);
    settings.setSilently (crossoverSlot, crossoverFrequency);
    settings.setSilently (rangeSlot, -60.0f);
}

void DeEsser::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    maximumBlockSize = static_cast<int> (spec.maximumBlockSize);
    preparedChannels = juce::jlimit (1, maxChannels, static_cast<int> (spec.numChannels));

    // Drained before updateCrossover below, so the first coefficients already use the latest
    // requested frequency.
    applySettings();
    gainComputer.prepare (sampleRate);

    // Channel 0 holds the detector and channel 1 the gains, so the size is two whatever the
    // audio's channel count.
    gainBuffer.setSize (2, maximumBlockSize);
    audioHighBand.setSize (preparedChannels, maximumBlockSize);
    gainBuffer.clear();
    audioHighBand.clear();

    audioHighPass.prepare (sampleRate);
    keyHighPass.prepare (sampleRate);
    for (auto& section : split)
        section.clear();
    // Neither value can match a real request: the clamped crossover is at least 20 Hz and NaN
    // equals nothing. Both early returns in updateCrossover therefore fail, and the coefficients
    // are recomputed for the new rate even if the frequency is unchanged.
    appliedCrossover = 0.0f;
    requestedCrossover = std::numeric_limits<float>::quiet_NaN();
    updateCrossover();
}

void DeEsser::set (DeEsserValue value, float plainValue) noexcept
{
    switch (value)
    {
    case DeEsserValue::bypass:
        setBypassed (plainValue != 0.0f);
        break;
    case DeEsserValue::threshold:
        setThreshold (plainValue);
        break;
    case DeEsserValue::crossover:
        setCrossoverFrequency (plainValue);
        break;
    case DeEsserValue::range:
        setRange (plainValue);
        break;
    }
}

void DeEsser::setBypassed (bool shouldBeBypassed) noexcept
{
    settings.set (bypassSlot, shouldBeBypassed ? 1.0f : 0.0f);
}
void DeEsser::setThreshold (float thresholdDb) noexcept
{
    settings.set (thresholdSlot, thresholdDb);
}
void DeEsser::setCrossoverFrequency (float frequencyHz) noexcept
{
    settings.set (crossoverSlot, frequencyHz);
}
void DeEsser::setRange (float rangeDb) noexcept
{
    settings.set (rangeSlot, rangeDb);
}

bool DeEsser::isBypassed() const noexcept
{
    return settings.get (bypassSlot) != 0.0f;
}
float DeEsser::getThreshold() const noexcept
{
    return settings.get (thresholdSlot);
}
float DeEsser::getCrossoverFrequency() const noexcept
{
    return settings.get (crossoverSlot);
}
float DeEsser::getRange() const noexcept
{
    return settings.get (rangeSlot);
}

// Only records the crossover; the filters follow when updateCrossover runs, so several changes in
// one drain cost one recomputation.
void DeEsser::applySettings() noexcept
{
    settings.drain (
        [this] (size_t slot, float value)
        {
            switch (slot)
            {
            case bypassSlot:
                bypassed = value != 0.0f;
                break;
            case thresholdSlot:
                gainComputer.setThreshold (value);
                break;
            case crossoverSlot:
                crossoverFrequency = value;
                break;
            case rangeSlot:
                gainComputer.setRange (value);
                break;
            default:
                break;
            }
        });
}

void DeEsser::updateCrossover() noexcept
{
    // Nearly every block asks for the split it already has.
    if (sampleRate <= 0.0 || (crossoverFrequency == requestedCrossover && sampleRate == requestedAtRate))
        return;
    // The raw request is remembered, not the clamped one; otherwise an out-of-range request would
    // look new in every block.
    requestedCrossover = crossoverFrequency;
    requestedAtRate = sampleRate;

    // Keep the split below Nyquist whatever the rate, so the filter stays stable.
    const auto limited = juce::jlimit (20.0f, static_cast<float> (sampleRate * 0.45), crossoverFrequency);
    // Different requests can clamp to the same split: at 44.1 kHz the ceiling is 19845 Hz, so
    // moving from 20000 to 21000 changes nothing.
    if (limited == appliedCrossover)
        return;

    appliedCrossover = limited;
    audioHighPass.setCutoffFrequency (limited);
    keyHighPass.setCutoffFrequency (limited);

    // The two sections' dampings are those of a fourth-order Butterworth pair of poles.
    const auto g = static_cast<float> (std::tan (juce::MathConstants<double>::pi * limited / sampleRate));
    // The dampings are about 1.848 and 0.765. The tangent above pre-warps the frequency so the
    // digital corner lands on the requested one; a split at an eighth of the rate gives g =
    // tan(pi/8), about 0.414.
    split[0].setCoefficients (g, 2.0f * static_cast<float> (std::cos (juce::MathConstants<double>::pi / 8.0)));
    split[1].setCoefficients (g, 2.0f * static_cast<float> (std::cos (3.0 * juce::MathConstants<double>::pi / 8.0)));
}

// Leaves the integrator states alone, so the crossover can move during playback without restarting
// the filter. With g and k positive the divisor is above 1.
void DeEsser::SplitSection::setCoefficients (float g, float damping) noexcept
{
    k = damping;
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

void DeEsser::SplitSection::clear() noexcept
{
    std::fill (std::begin (ic1), std::end (ic1), 0.0f);
    std::fill (std::begin (ic2), std::end (ic2), 0.0f);
}

// One step of a state-variable filter with trapezoidal integrators. The shelf value may change
// every sample because it only weights the outputs and never enters the stored states.
float DeEsser::SplitSection::process (int channel, float x, float shelf) noexcept
{
    auto& s1 = ic1[channel];
    auto& s2 = ic2[channel];
    const float v3 = x - s2;
    const float band = a1 * s1 + a2 * v3;
    const float low = s2 + a2 * s1 + a3 * v3;
    s1 = 2.0f * band - s1;
    s2 = 2.0f * low - s2;
    // Since low + k * band + high equals x, the return value amounts to low + shelf * k * band +
    // shelf squared * high: lows keep unit gain and the top is scaled by shelf squared.
    const float high = x - k * band - low;
    // With shelf == 1 both terms are exactly zero: the input comes out bit for bit.
    return x + (shelf * shelf - 1.0f) * high + (shelf - 1.0f) * k * band;
}

void DeEsser::process (juce::AudioBuffer<float>& audio, const juce::AudioBuffer<float>& key) noexcept
{
    ScopedFlushToZero noDenormals;
    // Runs ahead of the bypass test, since leaving bypass is itself a setting that arrives through
    // the drain.
    applySettings();

    // A zero block size would also keep the chunk loop below from advancing.
    if (bypassed || maximumBlockSize <= 0)
        return;

    updateCrossover();

    const int numSamples = audio.getNumSamples();
    // Channels beyond the prepared count have no filter state or scratch space and pass through
    // unchanged.
    const int numChannels = std::min (audio.getNumChannels(), preparedChannels);
    if (numSamples <= 0 || numChannels <= 0)
        return;

    // Compares addresses, not contents: an identical copy passed as key still goes through the
    // key's own filter.
    const bool keyIsAudio = &key == &audio;
    // Gathered over the chunks and stored once, so the meters get the peak of the whole host
    // block.
    float highPeakIn = 0.0f, highPeakOut = 0.0f;

    // A host block longer than promised is worked through in prepared-size pieces.
    for (int start = 0; start < numSamples; start += maximumBlockSize)
        processChunk (audio, key, keyIsAudio, start, std::min (maximumBlockSize, numSamples - start), numChannels,
                      highPeakIn, highPeakOut);

    inputLevelDb.storePeak (highPeakIn);
    outputLevelDb.storePeak (highPeakOut);
}

void DeEsser::processChunk (juce::AudioBuffer<float>& audio, const juce::AudioBuffer<float>& key, bool keyIsAudio,
                            int start, int numSamples, int numChannels, float& highPeakIn, float& highPeakOut) noexcept
{
    // Every channel's high band must be ready before the shared detector is built, and must be
    // taken before the shelf overwrites x.
    for (int c = 0; c < numChannels; ++c)
    {
        float* x = audio.getWritePointer (c, start);
        NonFinite::silence (x, numSamples);
        audioHighPass.process (c, x, audioHighBand.getWritePointer (c), numSamples);
    }

    float* detector = gainBuffer.getWritePointer (0);
    float* gains = gainBuffer.getWritePointer (1);

    if (keyIsAudio)
    {
        // The key's high band is the audio's own: the same filter over the same input.
        const float* first = audioHighBand.getReadPointer (0);
        for (int i = 0; i < numSamples; ++i)
            detector[i] = std::abs (first[i]);
        // Taking the loudest channel gives all channels the same gain, so reduction does not shift
        // the stereo image.
        for (int c = 1; c < numChannels; ++c)
        {
            const float* high = audioHighBand.getReadPointer (c);
            for (int i = 0; i < numSamples; ++i)
            {
                const float m = std::abs (high[i]);
                detector[i] = m > detector[i] ? m : detector[i];
            }
        }
    }
    else
    {
        // The loop below accumulates maxima, so it needs a zero start; a key without channels
        // leaves the detector at zero.
        juce::FloatVectorOperations::clear (detector, numSamples);
        const int keyChannels = std::min (key.getNumChannels(), numChannels);
        // Counts the key samples left for this chunk. With a 100-sample key and 64-sample chunks,
        // the second gets 36 and a third would get 0, where the pointer falls back to index 0
        // rather than past the end.
        const int keySamples = juce::jlimit (0, numSamples, key.getNumSamples() - start);
        for (int c = 0; c < keyChannels; ++c)
        {
            const float* k = key.getReadPointer (c, keySamples > 0 ? start : 0);
            for (int i = 0; i < numSamples; ++i)
            {
                // Past the key's end the filter is fed zeros, so its state keeps time with the
                // audio and rings out.
                const float h = keyHighPass.processSample (c, i < keySamples ? finiteOrZero (k[i]) : 0.0f);
                detector[i] = std::max (detector[i], std::abs (h));
            }
        }
    }

    // With the audio as its own key the detector already holds each sample's loudest
    // channel of the high band.
    highPeakIn = std::max (highPeakIn, keyIsAudio ? MeterLevel::peak (detector, numSamples)
                                                  : peakOf (audioHighBand, numChannels, numSamples));

    gainComputer.computeLinearGainFromSidechainSignal (detector, gains, numSamples);

    for (int c = 0; c < numChannels; ++c)
    {
        float* x = audio.getWritePointer (c, start);
        for (int i = 0; i < numSamples; ++i)
        {
            // The fourth root of the gain per section pair: the shelf's depth is the gain. A
            // release that has all but run out counts as none, so the input comes back exactly.
            const float g = gains[i];
            // Two sections each apply shelf squared, so the pair reaches shelf to the fourth: a
            // gain of 0.0625 gives shelf 0.5, 0.25 per section and 0.0625 together. The clamp
            // keeps a negative gain out of the square root.
            const float shelf = g >= idleGain ? 1.0f : std::sqrt (std::sqrt (std::max (0.0f, g)));
            // Both sections run even at shelf 1, so their states already follow the signal when
            // reduction starts.
            x[i] = split[1].process (c, split[0].process (c, x[i], shelf), shelf);
        }
        // The output meter uses the isolated high band times the gains, not the shelved signal, so
        // it compares directly with the input meter.
        highPeakOut =
            std::max (highPeakOut, MeterLevel::multiplyAndPeak (audioHighBand.getWritePointer (c), gains, numSamples));
    }
}
