#pragma once

#include "dsp/core/ModulatedDelay.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

/** A chorus with the sound and settings of juce::dsp::Chorus (sine LFO sweeping the
    delay by up to ±10 ms around the centre delay, never below 1 ms; feedback subtracted
    at the input; linear dry/wet mix; depth, feedback and mix glide over 50 ms), whose
    depth may also be negative: a negative depth sweeps the delay the opposite way,
    which is what the stereo effects use for their right-hand unit. Setters are called
    on the audio thread (after the owner has drained its parameter hand-over). */
class LfoChorus
{
public:
    static constexpr int maxChannels = 2;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept;

    void setRate (float newRateHz) noexcept;
    /** -1 ... 1; the sign sets the direction of the sweep. */
    void setDepth (float newDepth) noexcept;
    void setCentreDelay (float newDelayMs) noexcept;
    void setFeedback (float newFeedback) noexcept;
    void setMix (float newMix) noexcept;

    float getRate() const noexcept { return rate; }
    float getDepth() const noexcept { return depth; }
    float getCentreDelay() const noexcept { return centreDelayMs; }
    float getFeedback() const noexcept { return feedback; }
    float getMix() const noexcept { return mix; }

    /** Writes the modulated delay (in samples) of the next n samples and advances the
        LFO, without touching any audio: for owners that read their own delay line
        (a fully wet chorus without feedback is exactly such a modulated delay). */
    void nextDelayTimes (float* delaySamples, int n) noexcept;

    /** Processes up to the prepared channel count, in place. */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;
    void process (float* const* channels, int numChannels, int numSamples) noexcept;

private:
    static constexpr float maximumModulationMs = 20.0f, oscVolumeMultiplier = 0.5f, maxCentreDelayMs = 100.0f;

    SineLfo lfo;
    std::array<InterpolatedDelay, maxChannels> delays;
    std::array<float, maxChannels> lastOutput{};
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> oscVolume, feedbackVolume, wetVolume;
    juce::HeapBlock<float> feedbackRamp, wetRampValues, delayTimes;
    int preparedChannels = 0, maxBlock = 0;
    double sampleRate = 44100.0;
    float rate = 1.0f, depth = 0.25f, feedback = 0.0f, mix = 0.5f, centreDelayMs = 7.0f;
};
