#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <vector>

/** A linear dry/wet mix against a dry signal delayed by the wet path's whole-sample latency.

    The wet and dry gains follow the mix over 50 ms, each sample one step, so moving the
    mix never clicks. Arithmetic and ramps are those of juce::dsp::DryWetMixer with the
    linear rule: out = wet * mix + delayed dry * (1 - mix).

    Fully wet and steady, the dry signal would be multiplied by zero: then pushDrySamples
    keeps only the last `latency` input samples (what a mix moving away from 100 % needs
    first) and mixWetSamples leaves the wet signal as it is. Leaving 100 % continues
    exactly as if the dry path had run all along.

    prepare allocates; everything else is audio-thread safe. Set the latency and the mix
    before pushing a block's dry samples, then mix the same block's wet samples. */
class DryWetBlend
{
public:
    void prepare (double sampleRate, int numChannels, int maxBlockSize, int maxLatency);
    /** Clears the dry history and jumps the gains to the current mix. */
    void reset() noexcept;

    /** The wet path's delay in samples, 0 ... the prepared maximum. */
    void setWetLatency (int samples) noexcept;
    /** Wet share 0 ... 1 (clamped). */
    void setWetMixProportion (float wetProportion) noexcept;

    /** Steady at 100 % wet: no dry copy and no mixing take place. */
    bool isFullyWet() const noexcept
    {
        return ! wetGain.isSmoothing() && ! dryGain.isSmoothing() && wetGain.getTargetValue() == 1.0f &&
               dryGain.getTargetValue() == 0.0f;
    }

    void pushDrySamples (const juce::dsp::AudioBlock<const float>& dry) noexcept;
    void mixWetSamples (juce::dsp::AudioBlock<float> wet) noexcept;

private:
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> dryGain, wetGain;
    float mix = 1.0f;
    double rate = 44100.0;

    int latency = 0, maxLatency = 0, maxBlock = 0, channels = 0;
    int mask = 0, writePosition = 0;
    bool pushedFullyWet = true;
    juce::AudioBuffer<float> history; ///< per channel, a ring of the dry input
    juce::AudioBuffer<float> delayed; ///< the current block's dry signal, delayed
};
