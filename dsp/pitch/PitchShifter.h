#pragma once

#include "dsp/core/ApproxSmoothedValue.h"
#include "dsp/core/CircRingBuffer.h"

#include <juce_dsp/juce_dsp.h>

#include <memory>

namespace RubberBand
{
class RubberBandStretcher;
}

/** Transposes one mono voice in real time by a pitch ratio, at a fixed latency, with
    Rubber Band's R2 real-time stretcher.

    The stretcher only changes the voice's duration (by the pitch ratio); the shifter
    then reads the stretched stream back at the pitch ratio, which restores the duration
    and moves the pitch. The stretcher's own pitch scale stays at 1: in Rubber Band 3.1
    every change of it rebuilds the internal resampler's filter state with fresh heap
    buffers on the audio thread, which no amount of warm-up avoids.

    Input waits in a ring until the stretcher asks for its next chunk; the stretched
    stream (its start delay discarded) waits in an output ring, and the reader starts
    getLatencySamples() after the input, so the voice lags its input by that many
    samples whatever the block size (a window and a quarter of the stretcher plus 4 ms:
    1472 samples at 48 kHz, about 31 ms from 44.1 kHz up, 44 ms at 32 kHz). Unshifted
    that holds to the
    sample; shifted, the stretcher's window places the content up to about 8 ms earlier
    (shifting up) or 13 ms later (shifting down). The stretcher's time ratio is steered
    10 % above or below the pitch ratio only while its output runs too far behind or
    ahead of the reader (its output count drifts a little while the ratio keeps
    changing); each change is ramped over 50 ms of input.

    Below about 24 kHz Rubber Band's short window is under 1024 samples, and it widens
    it whenever the time ratio falls below about 0.75 and narrows it again above, with a
    fresh onset-detector buffer on the audio thread at every change of size. From 1024
    samples up its window keeps its size over the whole range, so at such rates all of
    the above runs at two or four times the host rate, between half-band FIR up- and
    downsamplers (linear phase, a whole number of samples of delay, part of
    getLatencySamples()): 8 and 16 kHz run at 32 kHz, 11.025 and 22.05 kHz at 44.1 kHz,
    24 kHz at 48 kHz.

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

    /** Sets the frequency ratio of output to input (clamped to an octave either way, what
        a harmony voice needs) for the input that follows. */
    void setPitchRatio (float ratio) noexcept;

    /** Replaces the block's one channel (at most the prepared block size) by the
        shifted voice. */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;

    /** Samples by which the output lags the input (constant once prepared). */
    int getLatencySamples() const noexcept { return reportedLatency; }

    /** The stretcher's rate over the host's: 1, or 2 or 4 at low rates (see above). */
    int getStretcherRateFactor() const noexcept { return rateFactor; }

    /** Output samples the reader had to leave silent because the stretcher had not
        delivered in time, since prepare (0 means the fixed latency always held). */
    int getUnderrunSamples() const noexcept { return underrunSamples; }

    /** Tests only: holds the steering's factor on the pitch ratio at `factor` (clamped to
        the steering's 0.9 .. 1.1) from the next chunk on, so a test can run the
        stretcher at the extreme time ratios process() may reach; 0 hands the steering
        back. */
    void holdSteeringForTesting (float factor) noexcept;

    /** The widest shifts: Rubber Band's buffers are sized for them at prepare, so a wider
        range costs every instance memory (the harmony shifts by 11 semitones at most). */
    static constexpr float minimumRatio = 0.5f;
    static constexpr float maximumRatio = 2.0f;

private:
    /** process() at the stretcher's rate, on a block of up to the prepared block size
        (at most 1024 host samples times rateFactor where that is above 1). */
    void processAtStretcherRate (const juce::dsp::AudioBlock<float>& block) noexcept;
    void feedStretcher (int count) noexcept;
    void collectOutput() noexcept;
    void readOutput (float* destination, int numSamples) noexcept;

    std::unique_ptr<RubberBand::RubberBandStretcher> stretcher;
    std::unique_ptr<juce::dsp::Oversampling<float>> rateChanger; // only where rateFactor > 1
    int rateFactor = 1;
    int reportedLatency = 0;
    CircRingBuffer inputRing;
    CircRingBuffer outputRing;
    CircRingBuffer outputRates; // pitch ratio each sample of outputRing was stretched for
    int baseDelay = 0;
    int startDelay = 0;
    int lowWatermark = 0;
    int highWatermark = 0;
    double lastTimeRatio = 1.0;
    float mixPercent = 100.0f;
    std::unique_ptr<juce::dsp::DryWetMixer<float>> mixer;
    ApproxSmoothedValue<float> timeRatio{1.0f}; // steering factor on top of the pitch ratio
    ApproxSmoothedValue<float> wetMix{0.0f};
    ApproxSmoothedValue<float> pitchScale{1.0f};
    int latency = 0; // at the stretcher's rate
    int startDelayRemaining = 0;

    int samplesRequired = 1;
    int pushedThisBlock = 0;
    int silentOutputRemaining = 0;
    int steeringHoldOff = 0;
    double readPosition = 1.0;
    double heldInputTime = 0.0; // input samples' worth of stretched output held
    float currentOutputRate = 1.0f;
    bool firstChunk = true;
    float heldSteering = 0.0f;
    int underrunSamples = 0;
};
