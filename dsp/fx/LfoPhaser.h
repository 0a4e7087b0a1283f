#pragma once

#include "dsp/fx/LfoUnit.h"

/** A phaser with the sound and settings of juce::dsp::Phaser (six first-order all-pass
    stages whose common corner follows a sine LFO on a logarithmic 20 Hz ... 20 kHz
    scale around the centre frequency, updated every fourth sample; feedback subtracted
    at the input; linear dry/wet mix; depth and feedback glide over 50 ms), whose depth
    may also be negative: a negative depth sweeps the notches the opposite way. Setters
    are called on the audio thread. */
class LfoPhaser : public LfoUnit<LfoPhaser, 4>
{
public:
    static constexpr int numStages = 6;
    static constexpr int updateInterval = 4;

    LfoPhaser() noexcept
        : LfoUnit (0.5f)
    {
    }

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept;

    void setCentreFrequency (float newCentreHz) noexcept;
    float getCentreFrequency() const noexcept { return centreFrequency; }
    /** Corner frequency of the all-pass stages at the end of the last block (Hz). */
    float getCurrentCornerHz() const noexcept { return currentCornerHz; }

private:
    friend class LfoUnit<LfoPhaser, updateInterval>;

    void beginRun (int n) noexcept;
    void endRun (int n) noexcept;

    /** One channel's all-pass chain, its coefficient stepping through the run's updates. */
    struct Voice
    {
        std::array<float, numStages>& s;
        const float* coefficients;
        float G;
        int counter, k = 0;

        float operator() (float input, int) noexcept
        {
            if (counter == 0)
                G = coefficients[k++];
            if (++counter == updateInterval)
                counter = 0;

            auto y = input;
            for (int stage = 0; stage < numStages; ++stage)
            {
                const auto v = G * (y - s[static_cast<size_t> (stage)]);
                const auto lp = v + s[static_cast<size_t> (stage)];
                s[static_cast<size_t> (stage)] = lp + v;
                y = 2.0f * lp - y;
            }
            return y;
        }
    };
    Voice voice (int channel) noexcept
    {
        return {state[static_cast<size_t> (channel)], coefficients.get(), currentG, updateCounter};
    }

    float cornerToCoefficient (float hz) const noexcept;

    std::array<std::array<float, numStages>, maxChannels> state{};
    juce::HeapBlock<float> coefficients, corners;
    int updateCounter = 0, numUpdates = 0;
    float maxCornerHz = 20000.0f, normCentre = 0.0f, currentG = 0.0f, currentCornerHz = 1000.0f;
    float centreFrequency = 1300.0f;
};
