#pragma once

#include "dsp/ApproxSmoothedValue.h"
#include "dsp/CircRingBuffer.h"

#include <juce_dsp/juce_dsp.h>

#include <memory>

namespace RubberBand
{
class RubberBandStretcher;
}

/** Transposes one mono voice in real time by a pitch ratio with Rubber Band's R2
    real-time stretcher, at a fixed latency.

    Input waits in a ring until the stretcher asks for its next chunk; the stretcher's
    output (its start delay discarded) waits in an output ring that was primed with
    getLatencySamples() zeros, and every block takes exactly its own length back out,
    so the shifted voice always lags its input by the same number of samples whatever
    the block size. The stretcher's time ratio is steered 10 % above or below 1 only
    when its output runs too far ahead or behind (its output count drifts slightly
    while the pitch scale keeps changing), which keeps that latency from wandering.

    prepare() allocates everything and runs the stretcher through its warm-up so that
    process() never allocates; it must be called on a newly created object. */
class PitchShifter
{
public:
    PitchShifter();
    ~PitchShifter();

    PitchShifter (const PitchShifter&) = delete;
    PitchShifter& operator= (const PitchShifter&) = delete;

    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Sets the frequency ratio of output to input; takes effect with the next chunk. */
    void setPitchRatio (float ratio) noexcept;

    /** Replaces the block's one channel (at most the prepared block size) by the
        shifted voice. */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;

    /** Samples by which the output lags the input (constant once prepared). */
    int getLatencySamples() const noexcept { return latency; }

    /** Largest output-ring shortfall seen since prepare (0 means the fixed latency
        always held); for tests and diagnostics. */
    int getUnderrunSamples() const noexcept { return underrunSamples; }

private:
    void feedStretcher (int count) noexcept;
    void collectOutput() noexcept;

    std::unique_ptr<RubberBand::RubberBandStretcher> stretcher;
    CircRingBuffer inputRing;
    CircRingBuffer outputRing;
    int baseDelay = 0;
    int startDelay = 0;
    int lowWatermark = 0;
    int highWatermark = 0;
    float lastPitchScale = 1.0f;
    float mixPercent = 100.0f;
    std::unique_ptr<juce::dsp::DryWetMixer<float>> mixer;
    ApproxSmoothedValue<float> timeRatio{1.0f};
    ApproxSmoothedValue<float> wetMix{0.0f};
    ApproxSmoothedValue<float> pitchScale{1.0f};
    int latency = 0;
    int startDelayRemaining = 0;

    int samplesRequired = 1;
    int pushedThisBlock = 0;
    int underrunSamples = 0;
};
