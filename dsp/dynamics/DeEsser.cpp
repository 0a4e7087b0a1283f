#include "dsp/dynamics/DeEsser.h"

#include "params/ParameterIDs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// A non-finite sample would stay in the recursive band filters for good.
inline float finiteOrZero (float x) noexcept
{
    return std::abs (x) <= std::numeric_limits<float>::max() ? x : 0.0f;
}

float peakOf (const juce::AudioBuffer<float>& b, int numChannels, int numSamples) noexcept
{
    float p = 0.0f;
    for (int c = 0; c < numChannels; ++c)
    {
        const auto range = juce::FloatVectorOperations::findMinAndMax (b.getReadPointer (c), numSamples);
        p = std::max ({p, -range.getStart(), range.getEnd()});
    }
    return p;
}

float peakDb (float p) noexcept
{
    return p > 0.0f ? std::max (-100.0f, 20.0f * std::log10 (p)) : -100.0f;
}
} // namespace

DeEsser::DeEsser()
{
    gainComputer.setThreshold (-12.0f);
    gainComputer.setRatio (30.0f);
    gainComputer.setKnee (1.0f);
    gainComputer.setAttackTime (0.005f);
    gainComputer.setReleaseTime (0.06f);
    gainComputer.setRange (-60.0f);

    settings.setSilently (bypassSlot, 0.0f);
    settings.setSilently (thresholdSlot, -12.0f);
    settings.setSilently (crossoverSlot, crossoverFrequency);
    settings.setSilently (rangeSlot, -60.0f);

    audioSplit.setType (juce::dsp::LinkwitzRileyFilterType::lowpass);
    keyHighPass.setType (juce::dsp::LinkwitzRileyFilterType::highpass);
}

void DeEsser::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    maximumBlockSize = static_cast<int> (spec.maximumBlockSize);
    preparedChannels = std::max (1, static_cast<int> (spec.numChannels));

    applySettings();
    gainComputer.prepare (sampleRate);

    gainBuffer.setSize (2, maximumBlockSize);
    audioLowBand.setSize (preparedChannels, maximumBlockSize);
    audioHighBand.setSize (preparedChannels, maximumBlockSize);
    gainBuffer.clear();
    audioLowBand.clear();
    audioHighBand.clear();

    const juce::dsp::ProcessSpec filterSpec{sampleRate, spec.maximumBlockSize,
                                            static_cast<juce::uint32> (preparedChannels)};
    audioSplit.prepare (filterSpec);
    keyHighPass.prepare (filterSpec);
    appliedCrossover = 0.0f;
    updateCrossover();
}

void DeEsser::parameterChanged (const juce::String& parameterID, float newValue, bool isExtraTab) noexcept
{
    namespace Main = Params::DeEsserIDs;
    namespace Extra = Params::ExtraTabParameterIds::DeEsserIDs;

    if (parameterID == (isExtraTab ? Extra::paramBypass : Main::paramBypass))
        setBypassed (newValue != 0.0f);
    else if (parameterID == (isExtraTab ? Extra::paramThreshold : Main::paramThreshold))
        setThreshold (newValue);
    else if (parameterID == (isExtraTab ? Extra::paramCrossOverFreq : Main::paramCrossOverFreq))
        setCrossoverFrequency (newValue);
    else if (parameterID == (isExtraTab ? Extra::paramRange : Main::paramRange))
        setRange (newValue);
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
    if (sampleRate <= 0.0)
        return;

    // Keep the split below Nyquist whatever the rate, so the filter stays stable.
    const auto limited = juce::jlimit (20.0f, static_cast<float> (sampleRate * 0.45), crossoverFrequency);
    if (limited == appliedCrossover)
        return;

    appliedCrossover = limited;
    audioSplit.setCutoffFrequency (limited);
    keyHighPass.setCutoffFrequency (limited);
}

void DeEsser::process (juce::AudioBuffer<float>& audio, const juce::AudioBuffer<float>& key) noexcept
{
    juce::ScopedNoDenormals noDenormals;
    applySettings();

    if (bypassed || maximumBlockSize <= 0)
        return;

    updateCrossover();

    const int numSamples = audio.getNumSamples();
    const int numChannels = std::min (audio.getNumChannels(), preparedChannels);
    if (numSamples <= 0 || numChannels <= 0)
        return;

    const bool keyIsAudio = &key == &audio;
    float highPeakIn = 0.0f, highPeakOut = 0.0f;

    // A host block longer than promised is worked through in prepared-size pieces.
    for (int start = 0; start < numSamples; start += maximumBlockSize)
        processChunk (audio, key, keyIsAudio, start, std::min (maximumBlockSize, numSamples - start), numChannels,
                      highPeakIn, highPeakOut);

    inputLevelDb.store (peakDb (highPeakIn), std::memory_order_relaxed);
    outputLevelDb.store (peakDb (highPeakOut), std::memory_order_relaxed);
}

void DeEsser::processChunk (juce::AudioBuffer<float>& audio, const juce::AudioBuffer<float>& key, bool keyIsAudio,
                            int start, int numSamples, int numChannels, float& highPeakIn, float& highPeakOut) noexcept
{
    for (int c = 0; c < numChannels; ++c)
    {
        const float* x = audio.getReadPointer (c, start);
        float* low = audioLowBand.getWritePointer (c);
        float* high = audioHighBand.getWritePointer (c);
        for (int i = 0; i < numSamples; ++i)
            audioSplit.processSample (c, finiteOrZero (x[i]), low[i], high[i]);
    }

    float* detector = gainBuffer.getWritePointer (0);
    float* gains = gainBuffer.getWritePointer (1);

    if (keyIsAudio)
    {
        // The key's high band is the audio's own: the same filter over the same input.
        juce::FloatVectorOperations::abs (detector, audioHighBand.getReadPointer (0), numSamples);
        for (int c = 1; c < numChannels; ++c)
        {
            juce::FloatVectorOperations::abs (gains, audioHighBand.getReadPointer (c), numSamples);
            juce::FloatVectorOperations::max (detector, detector, gains, numSamples);
        }
    }
    else
    {
        juce::FloatVectorOperations::clear (detector, numSamples);
        const int keyChannels = std::min (key.getNumChannels(), numChannels);
        const int keySamples = juce::jlimit (0, numSamples, key.getNumSamples() - start);
        for (int c = 0; c < keyChannels; ++c)
        {
            const float* k = key.getReadPointer (c, keySamples > 0 ? start : 0);
            for (int i = 0; i < numSamples; ++i)
            {
                const float h = keyHighPass.processSample (c, i < keySamples ? finiteOrZero (k[i]) : 0.0f);
                detector[i] = std::max (detector[i], std::abs (h));
            }
        }
    }

    highPeakIn = std::max (highPeakIn, peakOf (audioHighBand, numChannels, numSamples));

    gainComputer.computeLinearGainFromSidechainSignal (detector, gains, numSamples);

    for (int c = 0; c < numChannels; ++c)
    {
        float* high = audioHighBand.getWritePointer (c);
        juce::FloatVectorOperations::multiply (high, gains, numSamples);
        juce::FloatVectorOperations::add (audio.getWritePointer (c, start), audioLowBand.getReadPointer (c), high,
                                          numSamples);
    }

    highPeakOut = std::max (highPeakOut, peakOf (audioHighBand, numChannels, numSamples));
}
