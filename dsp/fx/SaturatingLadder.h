#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** The low-pass modes of juce::dsp::LadderFilter with the same sound (the same
    saturating four-pole ladder, lookup-table tanh, 50 ms cutoff and resonance glides,
    1.2 output gain), reorganised to run channel by channel with the settings hoisted
    out of the sample loop while they are steady: about half the cost, which the phone
    and the amplifier spend on every sample. Setters are called on the audio thread. */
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
    void updateCutoff() noexcept { cutoffSmoother.setTargetValue (std::exp (cutoffHz * cutoffScaler)); }
    void updateResonance() noexcept { resonanceSmoother.setTargetValue (juce::jmap (resonance, 0.1f, 1.0f)); }

    // tanh over -5 ... 5 in 128 points with linear interpolation, laid out exactly as
    // JUCE's LookupTableTransform builds it (one guard point at the end).
    static constexpr int tablePoints = 128;
    static constexpr float tableMin = -5.0f, tableMax = 5.0f;
    std::array<float, tablePoints + 1> tanhTable{};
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
