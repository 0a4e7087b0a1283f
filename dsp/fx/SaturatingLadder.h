#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** The low-pass modes of juce::dsp::LadderFilter with the same sound (the same
    saturating four-pole ladder, lookup-table tanh, 50 ms cutoff and resonance glides,
    1.2 output gain), reorganised so the settings are hoisted out of the sample loop
    while they are steady, the input drive is shaped for a whole block before the
    recursion, and a stereo pair runs through the recursion together in one vector
    register (SSE2). Every path performs the same single-precision operations in the
    same order, so mono, stereo and the scalar fallback give the same samples bit for
    bit. Setters are called on the audio thread. */
class SaturatingLadder
{
public:
    enum class Mode
    {
        LPF12,
        LPF24
    };

    static constexpr int maxChannels = 2;

    SaturatingLadder();

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept;

    void setMode (Mode newMode) noexcept;
    void setCutoffFrequencyHz (float newCutoff) noexcept;
    /** 0 ... 1. */
    void setResonance (float newResonance) noexcept;
    /** 1 or more. */
    void setDrive (float newDrive) noexcept;

    Mode getMode() const noexcept { return mode; }
    float getDrive() const noexcept { return drive; }
    float getResonance() const noexcept { return resonance; }

    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;

private:
    static constexpr int numStates = 5;

    template <bool Steady, bool FourPole>
    void processChannel (float* x, int n, std::array<float, numStates>& s) const noexcept;
    template <bool Steady, bool FourPole>
    void processStereo (float* left, float* right, int n) noexcept;
    /** x = gain * tanh (drive * x) over a block, four samples at a time. */
    void shapeInput (float* x, int n) const noexcept;
    float saturate (float v) const noexcept;
    void updateCutoff() noexcept { cutoffSmoother.setTargetValue (std::exp (cutoffHz * cutoffScaler)); }
    void updateResonance() noexcept { resonanceSmoother.setTargetValue (juce::jmap (resonance, 0.1f, 1.0f)); }

    // tanh over -5 ... 5 in 128 points with linear interpolation, laid out as JUCE's
    // LookupTableTransform builds it (one guard point at the end), stored as segments:
    // the value at each point and the rise to the next, the difference the interpolation
    // would otherwise form per sample (same float result), side by side so one 64-bit
    // load fetches both.
    static constexpr int tablePoints = 128;
    static constexpr float tableMin = -5.0f, tableMax = 5.0f;
    alignas (16) std::array<float, 2 * (tablePoints + 1)> tanhSegments{};
    float tableScaler = 0.0f, tableOffset = 0.0f;
    juce::SmoothedValue<float> cutoffSmoother, resonanceSmoother;
    juce::HeapBlock<float> cutoffRamp, resonanceRamp;
    std::array<std::array<float, numStates>, maxChannels> state{};
    std::array<float, numStates> A{};
    float drive = 1.2f, drive2 = 1.0f, gain = 1.0f, gain2 = 1.0f, comp = 0.5f;
    float cutoffHz = 200.0f, resonance = 0.0f, cutoffScaler = 0.0f;
    int maxBlock = 0;
    Mode mode = Mode::LPF12;
};
