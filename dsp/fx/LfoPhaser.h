#pragma once

#include "dsp/core/ModulatedDelay.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

/** A phaser with the sound and settings of juce::dsp::Phaser (six first-order all-pass
    stages whose common corner follows a sine LFO on a logarithmic 20 Hz ... 20 kHz
    scale around the centre frequency, updated every fourth sample; feedback subtracted
    at the input; linear dry/wet mix; depth and feedback glide over 50 ms), whose depth
    may also be negative: a negative depth sweeps the notches the opposite way. Setters
    are called on the audio thread. */
class LfoPhaser
{
public:
    static constexpr int maxChannels = 2;
    static constexpr int numStages = 6;
    static constexpr int updateInterval = 4;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept;

    void setRate (float newRateHz) noexcept;
    /** -1 ... 1; the sign sets the direction of the sweep. */
    void setDepth (float newDepth) noexcept;
    void setCentreFrequency (float newCentreHz) noexcept;
    void setFeedback (float newFeedback) noexcept;
    void setMix (float newMix) noexcept;

    float getRate() const noexcept { return rate; }
    float getDepth() const noexcept { return depth; }
    float getCentreFrequency() const noexcept { return centreFrequency; }
    float getFeedback() const noexcept { return feedback; }
    float getMix() const noexcept { return mix; }
    /** Corner frequency of the all-pass stages at the end of the last block (Hz). */
    float getCurrentCornerHz() const noexcept { return currentCornerHz; }

    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;
    void process (float* const* channels, int numChannels, int numSamples) noexcept;

private:
    float cornerToCoefficient (float hz) const noexcept;

    SineLfo lfo;
    std::array<std::array<float, numStages>, maxChannels> state{};
    std::array<float, maxChannels> lastOutput{};
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> oscVolume, feedbackVolume, wetVolume;
    juce::HeapBlock<float> feedbackRamp, wetRampValues, coefficients, corners;
    int preparedChannels = 0, maxBlock = 0, updateCounter = 0;
    double sampleRate = 44100.0;
    float maxCornerHz = 20000.0f, normCentre = 0.0f, currentG = 0.0f, currentCornerHz = 1000.0f;
    float rate = 1.0f, depth = 0.5f, feedback = 0.0f, mix = 0.5f, centreFrequency = 1300.0f;
};
