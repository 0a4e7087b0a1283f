#pragma once

#include <atomic>
#include <limits>

/** Per-sample gain computer shared by the compressor and the de-esser.

    Turns a detector signal into a smoothed gain reduction: a soft-knee static curve in
    the dB domain (threshold, ratio, knee), a floor (range) and one-pole smoothing that
    uses the attack coefficient while the reduction deepens and the release coefficient
    while it recovers. Audio thread only, except the two meter values. */
class GainReductionComputer
{
public:
    static constexpr float unlimitedRange = -std::numeric_limits<float>::infinity();

    /** Stores the rate, recomputes both smoothing coefficients and starts from no
        reduction. */
    void prepare (double newSampleRate) noexcept;

    void setThreshold (float newThresholdDb) noexcept { threshold = newThresholdDb; }
    /** Also sets the slope 1/ratio - 1; ratios below 1 would expand and are taken as 1. */
    void setRatio (float newRatio) noexcept;
    void setKnee (float newKneeDb) noexcept;
    /** Deepest reduction allowed, in dB (0 or below); unlimitedRange for no floor. */
    void setRange (float newRangeDb) noexcept { range = newRangeDb < 0.0f ? newRangeDb : 0.0f; }
    void setAttackTime (float seconds) noexcept;
    void setReleaseTime (float seconds) noexcept;

    float getThreshold() const noexcept { return threshold; }
    float getRatio() const noexcept { return ratio; }
    float getSlope() const noexcept { return slope; }
    float getKnee() const noexcept { return knee; }
    float getRange() const noexcept { return range; }
    float getAttackTime() const noexcept { return attackTime; }
    float getReleaseTime() const noexcept { return releaseTime; }
    float getAlphaAttack() const noexcept { return alphaAttack; }
    float getAlphaRelease() const noexcept { return alphaRelease; }
    double getSampleRate() const noexcept { return sampleRate; }
    /** The smoothed reduction the next sample starts from, dB (0 or below). */
    float getEnvelope() const noexcept { return state; }

    /** Writes the smoothed gain reduction in dB (0 or below) of each detector sample.
        The detector must be finite; `destination` may alias `detector`. */
    void computeGainInDecibelsFromSidechainSignal (const float* detector, float* destination, int numSamples) noexcept;

    /** As above, then converts each value to a linear gain. */
    void computeLinearGainFromSidechainSignal (const float* detector, float* destination, int numSamples) noexcept;

    /** One-pole coefficient for a time constant in seconds at a rate; 1 (no smoothing)
        when either is not positive. */
    static float coefficientFor (float seconds, double rate) noexcept;

    /** Highest detector level of the latest block, dB. */
    std::atomic<float> maxInputLevel{-std::numeric_limits<float>::infinity()};
    /** Deepest gain reduction of the latest block, dB (0 or below); read by the meters. */
    std::atomic<float> maxGainReduction{0.0f};

private:
    double sampleRate = 0.0;
    float knee = 0.0f, kneeHalf = 0.0f;
    float threshold = 0.0f;
    float attackTime = 0.01f, releaseTime = 0.15f;
    float slope = -0.8f;
    float ratio = 5.0f;
    float state = 0.0f;
    float range = unlimitedRange;
    float alphaAttack = 1.0f, alphaRelease = 1.0f;
};
