#pragma once

#include "dsp/dynamics/LinkwitzRileyHighPass.h"
#include "dsp/core/MeterLevel.h"
#include "dsp/dynamics/GainReductionComputer.h"
#include "dsp/core/ParameterHandover.h"
#include "params/EffectValues.h"

#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <limits>

/** Tames sibilance: a soft-knee gain computer listens to the high band of a key signal
    (a Linkwitz-Riley high-pass at the crossover) and turns the audio above the crossover
    down by the gain it finds.

    The audio is split by two state-variable sections whose low, band and high outputs sum
    back to their input exactly; the reduction scales the high outputs by the gain's square
    root and the band outputs by its fourth root, which makes a fourth-order Butterworth high
    shelf whose depth is the gain. Its magnitude follows the classic split-and-sum de-esser
    closely, but without reduction the output is the input itself, not an all-pass copy, so a
    parallel dry path or a bypassed chain stays in phase with it.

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

    /** Applies one host value as its parameter's plain value (0/1 for the bypass). Any thread. */
    void set (DeEsserValue value, float plainValue) noexcept;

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
    MeterReading inputLevelDb{-60.0f};
    MeterReading outputLevelDb{-60.0f};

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
    // The crossover and rate the split was last set up for (NaN: not yet).
    float requestedCrossover = std::numeric_limits<float>::quiet_NaN();
    double requestedAtRate = 0.0;
    double sampleRate = 0.0;
    int maximumBlockSize = 0;
    int preparedChannels = 0;

    static constexpr int maxChannels = 8;

    /** One trapezoidal state-variable section: x = low + k * band + high, exactly. */
    struct SplitSection
    {
        float k = 1.0f;
        float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
        float ic1[maxChannels]{}, ic2[maxChannels]{};

        void setCoefficients (float g, float damping) noexcept;
        void clear() noexcept;
        /** The input with its high output scaled by shelf^2 and its band output by shelf. */
        float process (int channel, float x, float shelf) noexcept;
    };

    // The detector listens to Linkwitz-Riley high bands: of the audio when it is its own key
    // (also the meters' "high band"), of the key otherwise.
    LinkwitzRileyHighPass audioHighPass, keyHighPass;
    SplitSection split[2];

    juce::AudioBuffer<float> gainBuffer, audioHighBand;

    JUCE_DECLARE_NON_COPYABLE (DeEsser)
};
