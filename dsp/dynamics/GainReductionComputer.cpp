/*
 * Turns a detector signal into smoothed gain reduction, one value per sample, in dB or as a linear
 * gain. Each level passes through the static curve, is held to the range floor and then smoothed,
 * and the smoother's state carries over to the next block. The setters work out slope, half knee
 * and coefficients at once, so the sample loop only reads them. The coefficients depend on the
 * rate, so prepare has to run before the times take effect.
 */
#include "dsp/dynamics/GainReductionComputer.h"

#include <algorithm>
#include <cmath>

void GainReductionComputer::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    alphaAttack = coefficientFor (attackTime, sampleRate);
    alphaRelease = coefficientFor (releaseTime, sampleRate);
    state = 0.0f;
}

void GainReductionComputer::setRatio (float newRatio) noexcept
{
    ratio = newRatio;
    // Ratio 5 gives 1/5 - 1 = -0.8, so a level 10 dB over the threshold is turned down by 8 dB.
    slope = 1.0f / std::max (1.0f, newRatio) - 1.0f;
}

void GainReductionComputer::setKnee (float newKneeDb) noexcept
{
    knee = std::max (0.0f, newKneeDb);
    kneeHalf = knee * 0.5f;
}

void GainReductionComputer::setAttackTime (float seconds) noexcept
{
    attackTime = seconds;
    alphaAttack = coefficientFor (attackTime, sampleRate);
}

void GainReductionComputer::setReleaseTime (float seconds) noexcept
{
    releaseTime = seconds;
    alphaRelease = coefficientFor (releaseTime, sampleRate);
}

float GainReductionComputer::coefficientFor (float seconds, double rate) noexcept
{
    const double samples = static_cast<double> (seconds) * rate;
    // Written as a negated test so that NaN also ends up at 1.
    if (! (samples > 0.0))
        return 1.0f;
    return static_cast<float> (1.0 - std::exp (-1.0 / samples));
}

namespace
{
constexpr float nepersToDb = 8.6858896380650365f; // 20 / ln (10)
}

void GainReductionComputer::computeGainInDecibelsFromSidechainSignal (const float* detector, float* destination,
                                                                      int numSamples) noexcept
{
    float maxLevel = -std::numeric_limits<float>::infinity();
    float deepest = 0.0f;
    float s = state;

    for (int i = 0; i < numSamples; ++i)
    {
        // 20 log10 |d| through the natural log, one libm call cheaper. log (0) is -inf,
        // which lands below the knee: silence gives no reduction.
        const float level = nepersToDb * std::log (std::abs (detector[i]));
        maxLevel = std::max (maxLevel, level);

        const float overshoot = level - threshold;
        float curve = 0.0f;
        if (overshoot > kneeHalf)
            curve = slope * overshoot;
        else if (overshoot > -kneeHalf)
        {
            // With knee 10 and slope -0.8, a level at the threshold gives x = 5 and -1 dB. At x =
            // knee the parabola meets the straight line. A zero knee never gets here, so the
            // division holds.
            const float x = overshoot + kneeHalf;
            curve = slope * 0.5f * x * x / knee;
        }

        const float target = std::max (range, curve);
        const float diff = target - s;
        // A falling target means deeper reduction, hence the attack coefficient.
        s += diff * (diff < 0.0f ? alphaAttack : alphaRelease);

        destination[i] = s;
        deepest = std::min (deepest, s);
    }

    state = s;
    maxInputLevel.store (maxLevel, std::memory_order_relaxed);
    maxGainReduction.store (deepest, std::memory_order_relaxed);
}

void GainReductionComputer::computeLinearGainFromSidechainSignal (const float* detector, float* destination,
                                                                  int numSamples) noexcept
{
    computeGainInDecibelsFromSidechainSignal (detector, destination, numSamples);

    // 10^(v/20) written as exp so the compiler keeps one transcendental per sample.
    constexpr float dbToNeper = 0.11512925464970229f; // ln (10) / 20
    for (int i = 0; i < numSamples; ++i)
        destination[i] = std::exp (destination[i] * dbToNeper);
}
