#pragma once

#include "dsp/time/ReverbStage.h"

#include <algorithm>
#include <array>

/** Late reverb of the room reverb: input diffusion through ten modulated all-passes
    per side and a cross-fed all-pass chain, then a figure-eight tank (each half a
    damping low-pass, two modulated all-passes, a two-level and a three-level nested
    all-pass and delays, each half feeding the other), read out through a fixed set
    of taps, a modulated feed-forward comb and an output low-pass.

    Lengths are defined at a 34125 Hz base rate and scaled by the rate and the
    room-size factor to prime sample counts, so the many loops share no common
    period. A slow sine plus pink noise sweeps the all-pass delays and nudges their
    coefficients, which keeps the tail from settling into fixed resonances.

    The decay time is exact by construction: every delay of the stage, in the
    diffusers, the tank and the output comb and taps alike, is weighted by the
    per-sample gain that falls 60 dB in the decay time (z^-1 becomes rho z^-1). The
    stage's response is then the response of its lossless counterpart times rho^n,
    whatever the line lengths, the room size, the diffusion or the rate, and every
    path through it decays at the same rate. Lengths change with size and rate, so
    both recompute the gains. */
class LateReverb final : public ReverbStage
{
public:
    LateReverb();

    /** Chooses the algorithm; only the second (modulated, diffused) algorithm is
        built, and every value selects it. */
    void setReverbType (int type) noexcept { reverbType = type; }
    int getReverbType() const noexcept { return reverbType; }

    /** Decay time to -60 dB in seconds; recomputes the tank gains. */
    void setRT60 (float seconds) noexcept;
    float getRT60() const noexcept { return rt60; }
    /** Recomputes the tank gains from the stored decay time and room size. */
    void resetDecay() noexcept;

    /** Tank damping low-pass (clamped to Nyquist). */
    void setDamping (float frequency) noexcept;
    float getDamping() const noexcept { return dampingHz; }
    /** Output low-pass (two-octave RBJ), held at or below rate / 2.5. */
    void setOutputDamping (float frequency) noexcept;
    float getOutputDamping() const noexcept { return outputDampingHz; }

    /** Coefficient of the twenty input all-passes (used negated). */
    void setInputDiffusion (float value) noexcept;
    float getInputDiffusion() const noexcept { return inputDiffusion; }
    /** Coefficient of the eight cross-feed all-passes. */
    void setOutputDiffusion (float value) noexcept;
    float getOutputDiffusion() const noexcept { return outputDiffusion; }

    /** Rate (Hz) and depth (0..1) of the delay sweep. */
    void setSpin (float frequency) noexcept;
    void setWander (float depth) noexcept;
    /** Rate (Hz) and depth (0..1) of the output comb's gain sweep. */
    void setSpin2 (float frequency) noexcept;
    void setWander2 (float depth) noexcept;
    float getSpin() const noexcept { return spinHz; }
    float getSpin2() const noexcept { return spin2Hz; }
    float getWander() const noexcept { return wander; }
    float getWander2() const noexcept { return wander2; }

    /** Renders numFrames frames; inputs and outputs may be the same arrays. */
    void processReplace (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                         int numFrames) noexcept;

    static constexpr int numInputAllPasses = 10;
    static constexpr int numCrossAllPasses = 4;

private:
    void allocateLines() override;
    void updateGeometry() noexcept override;
    void clearState() noexcept override;
    void computeLengths (float lengthScale, float excursionScale) noexcept;
    void updateFilters() noexcept;

    /** All-pass with a swept delay, read through a first-order all-pass interpolator. */
    struct ModulatedAllPass
    {
        ReverbBlocks::Ring ring;
        int length = 1, excursion = 0;
        float maxDelay = 1.5f;
        float gain = 1.0f; // decay over the nominal length
        float interpolatorState = 0.0f;

        float process (float x, float coefficient, float modulation) noexcept
        {
            const auto delay =
                std::clamp (static_cast<float> (length) + modulation * static_cast<float> (excursion), 1.5f, maxDelay);
            // First-order all-pass interpolation over [0.5, 1.5) samples keeps the
            // magnitude flat while the read point moves.
            const auto whole = static_cast<int> (delay - 0.5f);
            const auto fraction = delay - static_cast<float> (whole);
            const auto eta = (1.0f - fraction) / (1.0f + fraction);
            const auto delayed = eta * (ring.delayed (whole) - interpolatorState) + ring.delayed (whole + 1);
            interpolatorState = delayed;

            const auto v = x + coefficient * gain * delayed;
            ring.push (v);
            return gain * delayed - coefficient * v;
        }

        void clear() noexcept
        {
            ring.clear();
            interpolatorState = 0.0f;
        }
    };

    struct AllPass
    {
        ReverbBlocks::Ring ring;
        int length = 1;
        float gain = 1.0f;

        float process (float x, float coefficient) noexcept
        {
            const auto delayed = gain * ring.delayed (length);
            const auto v = x + coefficient * delayed;
            ring.push (v);
            return delayed - coefficient * v;
        }
    };

    struct Delay
    {
        ReverbBlocks::Ring ring;
        int length = 1;
        float gain = 1.0f;

        float process (float x) noexcept
        {
            const auto y = gain * ring.delayed (length);
            ring.push (x);
            return y;
        }
    };

    /** One half of the figure-eight tank, with every line the output taps read. */
    struct TankHalf
    {
        ReverbBlocks::OnePole damping;
        ModulatedAllPass allPassA, allPassB;
        Delay delayAfterA, delayBeforeNested2, delayBetween, finalDelay;
        // Two-level nested all-pass: inner all-pass, then the outer line.
        ReverbBlocks::Ring nested2Inner, nested2Outer;
        int nested2InnerLength = 1, nested2OuterLength = 1;
        // Three-level nested all-pass: swept innermost, middle line, outer line.
        ReverbBlocks::Ring nested3Innermost, nested3Middle, nested3Outer;
        int nested3InnermostLength = 1, nested3Sweep = 0, nested3MiddleLength = 1, nested3OuterLength = 1;
        float nested2InnerGain = 1.0f, nested2OuterGain = 1.0f;
        float nested3InnermostGain = 1.0f, nested3MiddleGain = 1.0f, nested3OuterGain = 1.0f;
        /** Sum of every delay in the half: its mean group delay in samples. */
        int meanDelay() const noexcept;
        /** The two-level nested all-pass, one sample. */
        float processNested2 (float x) noexcept;
        /** The three-level nested all-pass, one sample; sideModulation sweeps the innermost line. */
        float processNested3 (float x, float sideModulation) noexcept;
        // Bass path of the signal arriving from the other half.
        ReverbBlocks::Biquad bassAllPass, bassLowPass;
    };

    /** One output tap: a line, the age of the value it reads, and its weight (sign,
        tap level and the decay over its age). */
    struct Tap
    {
        const ReverbBlocks::Ring* line = nullptr;
        int age = 0;
        float level = 0.0f, weight = 0.0f;
    };
    static constexpr int numTapsLeft = 15, numTapsRight = 16;

    struct Taps
    {
        std::array<Tap, numTapsLeft> left{};
        std::array<Tap, numTapsRight> right{};
        // The weights laid out for the summing loop.
        ReverbBlocks::TapGains<numTapsLeft> gainsLeft;
        ReverbBlocks::TapGains<numTapsRight> gainsRight;
    };

    /** Gain of `samples` samples of delay at the current decay time. */
    float decayOver (double samples) const noexcept;

    /** Everything up to and including the tank, sample by sample, for at most tapRun
        frames; keeps the comb's sweep per frame in combSweep. */
    void processTankRun (const float* inLeft, const float* inRight, int numFrames) noexcept;
    /** One side's output taps summed over a run of frames the tank has just written. */
    template <size_t numTaps>
    void sumTaps (const std::array<Tap, numTaps>& side, const ReverbBlocks::TapGains<numTaps>& gains, float* out,
                  int runFrames) noexcept;
    void refreshTapGains() noexcept;
    float processTankHalf (TankHalf& half, float input, float coefficientOffset, float modulation, int side) noexcept;

    int reverbType = 2;
    float rt60 = 2.0f;
    float dampingHz = 9000.0f, outputDampingHz = 10000.0f;
    static constexpr float inputDampingHz = 20000.0f, outputDampingBandwidth = 2.0f;
    float inputDiffusion = 0.78f, outputDiffusion = 0.78f;
    float spinHz = 0.5f, wander = 0.5f, spin2Hz = 2.4f, wander2 = 0.3f;
    static constexpr float spinLimitHz = 20.0f, spin2LimitHz = 12.0f;
    // Tank all-passes A and B diffuse more than the outer nests: an input that reaches
    // the tank as one sharp arrival (very high or very low input diffusion) is smeared
    // on its first pass instead of coming round as an audible echo. With every delay
    // weighted by the decay, these coefficients shape density only, never decay time.
    static constexpr float diffusion1 = 0.6f, diffusion2 = 0.55f, diffusion3 = 0.406f, diffusion4 = 0.25f;
    static constexpr float crossFeed = 0.4f, maxBassBoost = 0.1f;
    static constexpr float noise1 = 0.09f, noise2 = 0.06f;
    double logDecayPerSample = 0.0; // ln(rho)
    float bassBoost = maxBassBoost;
    float combGain = 1.0f;

    std::array<ModulatedAllPass, numInputAllPasses> inputLeft, inputRight;
    std::array<AllPass, numCrossAllPasses> crossLeft, crossRight;
    ReverbBlocks::DcBlocker dcLeft, dcRight;
    ReverbBlocks::OnePole inputDampLeft, inputDampRight;
    TankHalf tankLeft, tankRight;
    Taps taps;
    // The taps are summed over runs of up to tapRun frames (see processReplace).
    static constexpr int maxTapRun = 64;
    int tapRun = 1;
    std::array<float, maxTapRun> tapSumLeft{}, tapSumRight{}, combSweep{};
    // A tap's run that wraps round its line is read through one of these (one per tap of a side).
    std::array<std::array<float, maxTapRun>, std::max (numTapsLeft, numTapsRight)> wrapScratch{};
    ReverbBlocks::Ring combLeft, combRight;
    int combLength = 1;
    ReverbBlocks::Biquad outputDampLeft, outputDampRight;

    /** Per-lane constants of swept all-passes run as left/right pairs (lanes 0 and 1;
        lanes 2 and 3 stay zero): nominal length, sweep, longest delay and decay gain.
        Refreshed whenever the lengths or the decay change. */
    struct alignas (16) SweptPair
    {
        float length[4]{}, excursion[4]{}, maxDelay[4]{}, gain[4]{};
        void set (const ModulatedAllPass& left, const ModulatedAllPass& right) noexcept;
    };
    std::array<SweptPair, numInputAllPasses> inputPairs{};
    SweptPair tankPairA, tankPairB;
    /** Decay gains of the cross-feed all-passes as left/right lanes. */
    struct alignas (16) GainPair
    {
        float gain[4]{};
    };
    std::array<GainPair, numCrossAllPasses> crossPairs{};
    void refreshSweptPairs() noexcept;
    /** Both tank halves in step, with their swept all-passes run as pairs; the same
        arithmetic per side as processTankHalf. */
    void processTankPair (float inputLeft, float inputRight, float coefficientOffset, float modulation) noexcept;

    ReverbBlocks::SineOscillator lfo1, lfo2;
    ReverbBlocks::OnePole lfo1Smoother, lfo2Smoother;
    ReverbBlocks::PinkNoise noise;
};
