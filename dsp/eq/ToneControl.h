#pragma once

#include "dsp/core/StereoBiquadCascade.h"

#include <juce_dsp/juce_dsp.h>

#include <atomic>

/** A tilt filter around 200 Hz .. 2 kHz: a positive `tone` (dB) lifts the highs by that
    amount and lowers the lows by the same amount, a negative one does the opposite.
    The compressor tilts its detector with it, the distortion its audio.

    `tone` may be written from any thread; the filter picks it up at the start of the
    next block, keeping its state, so a change never resets the sound. At most two
    channels are filtered; further channels pass unchanged. */
class ToneControl : private juce::dsp::ProcessorBase
{
public:
    ToneControl() = default;
    ~ToneControl() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Clears the filter state; the tone stays. */
    void reset() override;

    /** Tilt in dB. */
    std::atomic<float> tone{0.0f};

    static constexpr double lowShelfHz = 200.0;
    static constexpr double highShelfHz = 2000.0;
    static constexpr double shelfQuality = 0.71;

private:
    void updateCoefficients (float newTone) noexcept;

    double sampleRate = 48000.0;
    float appliedTone = 0.0f;
    bool coefficientsValid = false;
    // Section 0 the low shelf, section 1 the high shelf; lane 0 left, lane 1 right.
    StereoBiquadCascade<2> filters;
};
