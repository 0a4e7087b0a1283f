#pragma once

#include "dsp/dynamics/GainReductionComputer.h"
#include "dsp/core/ParameterHandover.h"

#include <juce_dsp/juce_dsp.h>

#include <atomic>

/** Tames sibilance: splits the voice at a crossover with Linkwitz-Riley filters, turns the
    high band down by a soft-knee gain computer listening to the high band of a key signal,
    and adds the bands back together (an allpass copy of the input when nothing is reduced).

    The key is usually the audio itself; the main plug-in's second de-esser listens to the
    raw input instead. Settings reach the audio thread through the parameter hand-over. */
class DeEsser
{
public:
    DeEsser();

    /** Sizes every band and detector buffer for the maximum block and clears the
        filters. Not for the audio thread. */
    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Processes `audio` in place, listening to `key` (which may be `audio` itself). A key
        with fewer channels or samples than the audio counts as silent where it has none. */
    void process (juce::AudioBuffer<float>& audio, const juce::AudioBuffer<float>& key) noexcept;

    /** Applies one parameter change of the main IDs or, with isExtraTab, of the extra tab's
        IDs; other IDs are ignored. Any thread. */
    void parameterChanged (const juce::String& parameterID, float newValue, bool isExtraTab = false) noexcept;

    void setBypassed (bool shouldBeBypassed) noexcept;
    void setThreshold (float thresholdDb) noexcept;
    void setCrossoverFrequency (float frequencyHz) noexcept;
    /** Deepest reduction of the high band, dB, used as it comes. */
    void setRange (float rangeDb) noexcept;

    bool isBypassed() const noexcept;
    float getThreshold() const noexcept;
    float getCrossoverFrequency() const noexcept;
    float getRange() const noexcept;

    /** Its meters: maxGainReduction and maxInputLevel of the latest block. */
    const GainReductionComputer& getGainReductionComputer() const noexcept { return gainComputer; }

    /** Peak level of the audio's high band before and after reduction, dB (not below -100). */
    std::atomic<float> inputLevelDb{-60.0f};
    std::atomic<float> outputLevelDb{-60.0f};

private:
    enum Slot : size_t
    {
        bypassSlot,
        thresholdSlot,
        crossoverSlot,
        rangeSlot,
        numSlots
    };

    void applySettings() noexcept;
    void updateCrossover() noexcept;
    void processChunk (juce::AudioBuffer<float>& audio, const juce::AudioBuffer<float>& key, bool keyIsAudio, int start,
                       int numSamples, int numChannels, float& highPeakIn, float& highPeakOut) noexcept;

    ParameterHandover<numSlots> settings;
    GainReductionComputer gainComputer;

    bool bypassed = false;
    float crossoverFrequency = 4000.0f;
    float appliedCrossover = 0.0f;
    double sampleRate = 0.0;
    int maximumBlockSize = 0;
    int preparedChannels = 0;

    // One split filter yields both bands of the audio; the key only needs its high band.
    juce::dsp::LinkwitzRileyFilter<float> audioSplit, keyHighPass;

    juce::AudioBuffer<float> gainBuffer, audioLowBand, audioHighBand;

    JUCE_DECLARE_NON_COPYABLE (DeEsser)
};
