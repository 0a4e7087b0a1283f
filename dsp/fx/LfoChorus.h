#pragma once

#include "dsp/fx/LfoUnit.h"

/** A chorus with the sound and settings of juce::dsp::Chorus (sine LFO sweeping the
    delay by up to ±10 ms around the centre delay, never below 1 ms; feedback subtracted
    at the input; linear dry/wet mix; depth, feedback and mix glide over 50 ms), whose
    depth may also be negative: a negative depth sweeps the delay the opposite way,
    which is what the stereo effects use for their right-hand unit. Setters are called
    on the audio thread (after the owner has drained its parameter hand-over). */
class LfoChorus : public LfoUnit<LfoChorus, 1>
{
public:
    LfoChorus() noexcept
        : LfoUnit (0.25f)
    {
    }

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept;

    void setCentreDelay (float newDelayMs) noexcept;
    float getCentreDelay() const noexcept { return centreDelayMs; }

    /** Writes the modulated delay (in samples) of the next n samples and advances the
        LFO, without touching any audio: for owners that read their own delay line
        (a fully wet chorus without feedback is exactly such a modulated delay). */
    void nextDelayTimes (float* delaySamples, int n) noexcept;

private:
    friend class LfoUnit<LfoChorus, 1>;

    void beginRun (int n) noexcept { nextDelayTimes (delayTimes.get(), n); }
    void endRun (int) noexcept {}

    /** The delay line of one channel read at the run's swept delay times. */
    struct Voice
    {
        InterpolatedDelay& line;
        const float* times;

        float operator() (float input, int i) noexcept
        {
            line.push (input);
            return line.read (times[i]);
        }
    };
    Voice voice (int channel) noexcept { return {delays[static_cast<size_t> (channel)], delayTimes.get()}; }

    static constexpr float maximumModulationMs = 20.0f, maxCentreDelayMs = 100.0f;

    std::array<InterpolatedDelay, maxChannels> delays;
    juce::HeapBlock<float> delayTimes;
    float centreDelayMs = 7.0f;
};
