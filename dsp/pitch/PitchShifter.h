#pragma once

#include "dsp/core/ApproxSmoothedValue.h"
#include "dsp/core/CircRingBuffer.h"
#include "dsp/core/HalfBandFir.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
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
    samples whatever the block size (a window and a quarter of the stretcher plus 4 ms,
    with the rate changes below: 1472 samples at 48 kHz, 5882 at 176.4 kHz, 5946 at
    192 kHz, 11950 at 384 kHz; about 31 ms from 44.1 kHz up, 44 ms at 32 kHz). Unshifted
    that holds to the sample; shifted, the stretcher's window places the content up to
    about 8 ms earlier (shifting up) or 13 ms later (shifting down). The stretcher's
    time ratio is steered 10 % above or below the pitch ratio only while its output runs
    too far behind or ahead of the reader (its output count drifts a little while the
    ratio keeps changing); each change is ramped over 50 ms of input.

    Below about 24 kHz Rubber Band's short window is under 1024 samples, and it widens
    it whenever the time ratio falls below about 0.75 and narrows it again above, with a
    fresh onset-detector buffer on the audio thread at every change of size. From 1024
    samples up its window keeps its size over the whole range, so at such rates all of
    the above runs at two or four times the host rate, between half-band FIR up- and
    downsamplers (linear phase, a whole number of samples of delay, part of
    getLatencySamples()): 8 and 16 kHz run at 32 kHz, 11.025 and 22.05 kHz at 44.1 kHz,
    24 kHz at 48 kHz.

    Above 96 kHz Rubber Band widens its window with the rate, and every instance pays for
    it at prepare: there the voice is halved in rate once, twice or three times before
    the stretcher and doubled back after it, through linear-phase half-band FIR stages
    (again a whole number of host samples of delay, counted in getLatencySamples()), so the
    stretcher and its rings run at no more than 96 kHz: 176.4 and 192 kHz at half the rate,
    352.8 and 384 kHz at a quarter, 705.6 and 768 kHz at an eighth. The harmony loses
    nothing audible (the stages pass up to 0.4 of the stretcher's rate).

    The wet voice fades in over the first 100 ms from the input delayed by the same
    latency; that blend runs at the host rate, so the dry side of it is the input itself,
    never band-limited by the rate changes.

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

    /** The stretcher's rate over the host's: above 1 (2 or 4) where it runs faster than
        the host, below 1 (0.5, 0.25 or 0.125) where it runs slower, 1 from about 24 to
        96 kHz (see above). */
    double getStretcherRateRatio() const noexcept { return static_cast<double> (rateUp) / rateDown; }

    /** Output samples the reader had to leave silent because the stretcher had not
        delivered in time, since prepare (0 means the fixed latency always held). */
    int getUnderrunSamples() const noexcept { return underrunSamples; }

    /** Tests only: holds the steering's factor on the pitch ratio at `factor` (clamped to
        the steering's 0.9 .. 1.1) from the next chunk on, so a test can run the
        stretcher at the extreme time ratios process() may reach; 0 hands the steering
        back. */
    void holdSteeringForTesting (float factor) noexcept;

    /** Tests only: holds the wet voice's share of the output at `proportion` (clamped to
        0 .. 1) where it would fade in to all of it, so a test can hear the dry side of
        the blend alone. */
    void holdWetMixForTesting (float proportion) noexcept;

    /** The widest shifts: Rubber Band's buffers are sized for them at prepare, so a wider
        range costs every instance memory (the harmony shifts by 11 semitones at most). */
    static constexpr float minimumRatio = 0.5f;
    static constexpr float maximumRatio = 2.0f;

private:
    /** The voice's wet side at the stretcher's rate, in place, on a block of up to the
        prepared block size (at most 1024 host samples times rateUp where that is above
        1, one sample more than the host's block over rateDown where that is). */
    void processAtStretcherRate (const juce::dsp::AudioBlock<float>& block) noexcept;
    /** The same at a fraction of the host's rate: the voice through the half-band stages
        down, the stretcher and back up. */
    void processAtLowerRate (float* samples, int numSamples) noexcept;
    void interpolateFrom (int stage, float sample) noexcept;
    void feedStretcher (int count) noexcept;
    void collectOutput() noexcept;
    void readOutput (float* destination, int numSamples) noexcept;

    std::unique_ptr<RubberBand::RubberBandStretcher> stretcher;
    std::unique_ptr<juce::dsp::Oversampling<float>> rateChanger; // only where rateUp > 1
    int rateUp = 1;   // the stretcher's rate is the host's times rateUp over rateDown;
    int rateDown = 1; // one of the two is 1
    static constexpr int maximumHalvings = 3;
    std::array<HalfBandFir, maximumHalvings> halvings; // the first next to the host's rate
    int halvingStages = 0;
    juce::AudioBuffer<float> lowerRateBlock; // the voice at the stretcher's rate, where rateDown > 1
    juce::AudioBuffer<float> raisedBack;     // the wet voice doubled back, up to rateDown - 1 samples ahead
    int raisedBackReady = 0;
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
    int latency = 0; // of the stretcher and its rings, at the stretcher's rate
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
