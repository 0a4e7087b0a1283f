/*
 * Renders a dense stereo tail: all-pass diffusers feed two tank halves that feed each other in a
 * figure eight, and taps spread over the tank's lines make the output. computeLengths() scales the
 * base lengths to the rate and room size, resetDecay() derives a gain from each length, and packed
 * copies of those values serve the rendering loops, so the three steps have to run in that order.
 * For each run of frames processReplace() first advances the tank, then sums the taps and applies
 * the comb, the output damping and the width mix.
 */
#include "dsp/time/LateReverb.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
// Defined as 1 or 0 in both branches because the code below tests it with #if. SSE2 belongs to
// every 64-bit x86 processor, so the choice needs no check at run time.
#define QOR_LATE_REVERB_SSE2 1
#else
#define QOR_LATE_REVERB_SSE2 0
#endif

using ReverbBlocks::scaleLength;
using ReverbBlocks::scaleTap;

namespace
{
// Base lengths at 34125 Hz, left and right.
constexpr float inputBaseLeft[LateReverb::numInputAllPasses] = {617, 535, 434, 347, 218, 162, 144, 122, 109, 74};
// The sides differ at every index but the sixth (162 on both), so the same input on both sides
// leaves the diffusers as two different signals.
constexpr float inputBaseRight[LateReverb::numInputAllPasses] = {603, 547, 416, 364, 236, 162, 140, 131, 111, 79};
constexpr float crossBaseLeft[LateReverb::numCrossAllPasses] = {430, 341, 264, 174};
constexpr float crossBaseRight[LateReverb::numCrossAllPasses] = {447, 324, 247, 191};

// Filled by position in the two tables below: a field added or moved here has to be added or moved
// in both of them. Values are samples at the base rate, the sweep included.
struct TankBase
{
    float allPassA, delayAfterA, allPassB, delayBeforeNested2, nested2Inner, nested2Outer, delayBetween,
        nested3Innermost, nested3Sweep, nested3Middle, nested3Outer, finalDelay;
};
// At 48 kHz and size factor 1 the scale is 48000 / 34125, about 1.407, so the 1055 before the
// two-level nest becomes about 1484 samples.
constexpr TankBase tankBaseLeft{239, 2, 392, 1055, 1944, 612, 344, 1212, 121, 816, 1264, 1572};
// The right delay before the two-level nest is two lines (625 + 835) run as one.
constexpr TankBase tankBaseRight{205, 1, 329, 1460, 2032, 368, 500, 1452, 5, 688, 1340, 16};

// Peak sweep of the tank's two plain all-passes to either side of their length, scaled by the rate
// but not by the room size.
constexpr float tankSweepBase = 32.0f;
// An integer division, so the value is 10 and not 10.67; written in floats it would change the
// sweep and the room reserved for it.
constexpr float inputSweepBase = static_cast<float> (32 / 3);
// A time and not a base length: 22 ms is 1056 samples at 48 kHz, whatever the room size.
constexpr float combMs = 22.0f;

// Decay times the gains are computed for: below the shortest the tank would be little
// more than its diffusers, above the longest it is as good as infinite.
constexpr double minDecaySeconds = 0.01, maxDecaySeconds = 1000.0;
// The bass lift in the figure eight lets the lowest notes ring longer than the mid
// band, but never more than this many times the set decay, so the loop stays well
// inside unity at long decays too.
constexpr double maxBassDecayRatio = 1.2;
// How many times faster than the tank the input and cross-feed diffusers decay.
constexpr double diffuserDecaySpeed = 1.0;

// Takes out any offset of the input before the tank, where it would otherwise circulate and die
// away as slowly as the tail.
constexpr float dcCutHz = 5.0f;
constexpr float bassLowPassHz = 500.0f, bassBandwidth = 2.0f;
constexpr float bassAllPassHz = 150.0f, bassAllPassBandwidth = 4.0f;

// Tap weights of the output sum.
constexpr float tapWeight1 = 0.469f, tapWeight2 = 0.219f, tapWeight3 = 0.064f, tapWeight4 = 0.045f;
} // namespace

#if QOR_LATE_REVERB_SSE2
namespace
{
/** One step of two swept all-passes side by side (left in lane 0, right in lane 1):
    the same operations in the same order as ModulatedAllPass::process on each side. */
template <typename SweptAllPass, typename Constants>
inline __m128 sweptPair (SweptAllPass& l, SweptAllPass& r, const Constants& k, __m128 x, __m128 coefficient,
                         __m128 modulation) noexcept
{
    const auto one = _mm_set1_ps (1.0f);
    // Nominal length plus sweep, held between 1.5, so that the whole part below is at least 1, and
    // the longest delay the ring can serve. Lanes 2 and 3 are computed along but never read back.
    const auto delay =
        _mm_min_ps (_mm_max_ps (_mm_add_ps (_mm_load_ps (k.length), _mm_mul_ps (modulation, _mm_load_ps (k.excursion))),
                                _mm_set1_ps (1.5f)),
                    _mm_load_ps (k.maxDelay));
    // Taking off a half before truncating keeps the fraction between 0.5 and 1.5, where eta stays
    // between 1/3 and -0.2, far from the pole at -1. A delay of 100.3 splits into 99 and 1.3 (eta
    // about -0.13), one of 100.7 into 100 and 0.7 (eta about 0.18).
    const auto whole = _mm_cvttps_epi32 (_mm_sub_ps (delay, _mm_set1_ps (0.5f)));
    const auto fraction = _mm_sub_ps (delay, _mm_cvtepi32_ps (whole));
    const auto eta = _mm_div_ps (_mm_sub_ps (one, fraction), _mm_add_ps (one, fraction));
    const auto wholeL = _mm_cvtsi128_si32 (whole);
    const auto wholeR = _mm_cvtsi128_si32 (_mm_shuffle_epi32 (whole, 1));
    const auto nearer = _mm_unpacklo_ps (_mm_set_ss (l.ring.delayed (wholeL)), _mm_set_ss (r.ring.delayed (wholeR)));
    const auto further =
        _mm_unpacklo_ps (_mm_set_ss (l.ring.delayed (wholeL + 1)), _mm_set_ss (r.ring.delayed (wholeR + 1)));
    const auto state = _mm_unpacklo_ps (_mm_set_ss (l.interpolatorState), _mm_set_ss (r.interpolatorState));
    // First-order all-pass interpolation: it leaves the level of all frequencies alone, so the
    // moving delay does not dull the tail as it recirculates. The price is one sample of memory
    // per side, the previous result.
    const auto delayed = _mm_add_ps (_mm_mul_ps (eta, _mm_sub_ps (nearer, state)), further);
    const auto gain = _mm_load_ps (k.gain);
    const auto v = _mm_add_ps (x, _mm_mul_ps (_mm_mul_ps (coefficient, gain), delayed));
    // The state keeps the interpolated value before the decay gain, since the gain belongs to the
    // loop and the output and not to the interpolator.
    l.interpolatorState = _mm_cvtss_f32 (delayed);
    r.interpolatorState = _mm_cvtss_f32 (_mm_shuffle_ps (delayed, delayed, 1));
    // Pushed after both reads; the other way round, each delay would shift by one sample.
    l.ring.push (_mm_cvtss_f32 (v));
    r.ring.push (_mm_cvtss_f32 (_mm_shuffle_ps (v, v, 1)));
    return _mm_sub_ps (_mm_mul_ps (gain, delayed), _mm_mul_ps (coefficient, v));
}

inline float lane1 (__m128 v) noexcept
{
    return _mm_cvtss_f32 (_mm_shuffle_ps (v, v, 1));
}
} // namespace
#endif

LateReverb::LateReverb()
{
    noise.allocate();
    setSampleRate (48000.0);
}

//==============================================================================
void LateReverb::setRT60 (float seconds) noexcept
{
    // Kept as asked, even when it is out of range: resetDecay() limits its own copy.
    rt60 = seconds;
    resetDecay();
}

// Gain of a signal after that many samples at the current decay. As it is an exponential, the
// gains of lines in series multiply to the gain of their summed length, so a path decays alike
// however it is divided. With 2 s at 48 kHz, 1484 samples give about 0.90. Valid once resetDecay()
// has set logDecayPerSample.
float LateReverb::decayOver (double samples) const noexcept
{
    return static_cast<float> (std::exp (logDecayPerSample * samples));
}

// Mean time through one half. An all-pass counts with its full line length, which is its group
// delay averaged over frequency, and the swept innermost line counts at the centre of its sweep.
// At the base rate and size factor 1 the halves come to about 9331 and 8386 samples, a round trip
// of about 0.52 s.
int LateReverb::TankHalf::meanDelay() const noexcept
{
    return allPassA.length + delayAfterA.length + allPassB.length + delayBeforeNested2.length + nested2InnerLength +
           nested2OuterLength + delayBetween.length + nested3InnermostLength - nested3Sweep + nested3MiddleLength +
           nested3OuterLength + finalDelay.length;
}

// Recomputes every gain that depends on the decay time. It reads the lengths, so it must follow
// computeLengths(). A NaN or infinite time counts as the longest decay; zero and negative times
// become the shortest.
void LateReverb::resetDecay() noexcept
{
    // Invalid or extreme times are held to a range where the gains stay at or below one.
    const auto t = std::isfinite (rt60) ? std::clamp (static_cast<double> (rt60), minDecaySeconds, maxDecaySeconds)
                                        : maxDecaySeconds;
    // 60 dB in t seconds: rho^(rate t) = 10^-3.
    logDecayPerSample = -3.0 * std::log (10.0) / (t * sampleRate);

    // The diffusers ahead of the tank die away faster than the tank, so their own
    // sparse echoes (long at high diffusion) stay a build-up under the dense tail
    // instead of showing through it.
    for (auto* side : {&inputLeft, &inputRight})
        for (auto& ap : *side)
            ap.gain = decayOver (diffuserDecaySpeed * ap.length);
    for (auto* side : {&crossLeft, &crossRight})
        for (auto& ap : *side)
            ap.gain = decayOver (diffuserDecaySpeed * ap.length);

    // Inside the tank each line decays by exactly its own length, so the loop as a whole falls 60
    // dB in the set time, before damping and bass lift.
    for (auto* h : {&tankLeft, &tankRight})
    {
        h->allPassA.gain = decayOver (h->allPassA.length);
        h->allPassB.gain = decayOver (h->allPassB.length);
        for (auto* d : {&h->delayAfterA, &h->delayBeforeNested2, &h->delayBetween, &h->finalDelay})
            d->gain = decayOver (d->length);
        h->nested2InnerGain = decayOver (h->nested2InnerLength);
        h->nested2OuterGain = decayOver (h->nested2OuterLength);
        // Taken at the centre of the sweep; the gain does not follow the modulation.
        h->nested3InnermostGain = decayOver (h->nested3InnermostLength - h->nested3Sweep);
        h->nested3MiddleGain = decayOver (h->nested3MiddleLength);
        h->nested3OuterGain = decayOver (h->nested3OuterLength);
    }
    combGain = decayOver (combLength);

    // The lift is a gain above one at each crossing of the figure eight; over one round
    // trip it may cancel at most the part of the decay that a bass decay of
    // maxBassDecayRatio times the set one leaves out.
    const auto roundTrip = static_cast<double> (tankLeft.meanDelay() + tankRight.meanDelay());
    // With lift b the bass gains (1 + b) twice per round trip, hence the division by 2. Setting (1
    // + b)^2 times the round trip's decay equal to the decay at 1.2 times the set time gives this
    // limit. For a round trip of 0.52 s and a decay of 2 s the exponent is 1.79 * (1/6) / 2, about
    // 0.15, so b may reach about 0.16. It shrinks towards 0 as the decay grows.
    const auto liftLimit = std::exp (-logDecayPerSample * roundTrip * (1.0 - 1.0 / maxBassDecayRatio) / 2.0) - 1.0;
    bassBoost = static_cast<float> (std::clamp (liftLimit, 0.0, static_cast<double> (maxBassBoost)));

    // A tap reading a value `age` samples old hears it with that much decay too, so
    // older taps do not stand out of a short tail.
    for (auto& tap : taps.left)
        tap.weight = tap.level * decayOver (tap.age);
    for (auto& tap : taps.right)
        tap.weight = tap.level * decayOver (tap.age);
    // The rendering loops read packed copies of the gains, so both sets have to be renewed here or
    // the new decay would not be heard.
    refreshTapGains();
    refreshSweptPairs();
}

// Lays the values of a left and a right all-pass side by side, lane 0 left and lane 1 right, as
// sweptPair() loads them. They are copies: whoever changes a length, sweep or gain has to call
// refreshSweptPairs().
void LateReverb::SweptPair::set (const ModulatedAllPass& left, const ModulatedAllPass& right) noexcept
{
    for (size_t lane = 0; lane < 2; ++lane)
    {
        const auto& ap = lane == 0 ? left : right;
        length[lane] = static_cast<float> (ap.length);
        excursion[lane] = static_cast<float> (ap.excursion);
        maxDelay[lane] = ap.maxDelay;
        gain[lane] = ap.gain;
    }
}

void LateReverb::refreshSweptPairs() noexcept
{
    for (size_t i = 0; i < numInputAllPasses; ++i)
        inputPairs[i].set (inputLeft[i], inputRight[i]);
    tankPairA.set (tankLeft.allPassA, tankRight.allPassA);
    tankPairB.set (tankLeft.allPassB, tankRight.allPassB);
    for (size_t i = 0; i < numCrossAllPasses; ++i)
    {
        // The cross-feed all-passes are not swept, so only their gains are packed; their lengths
        // are read from the all-passes themselves.
        crossPairs[i].gain[0] = crossLeft[i].gain;
        crossPairs[i].gain[1] = crossRight[i].gain;
    }
}

void LateReverb::setDamping (float frequency) noexcept
{
    dampingHz = frequency;
    updateFilters();
}

void LateReverb::setOutputDamping (float frequency) noexcept
{
    outputDampingHz = frequency;
    updateFilters();
}

// An all-pass coefficient at or beyond 1 would ring forever or blow up.
constexpr float maxDiffusion = 0.99f;

void LateReverb::setInputDiffusion (float value) noexcept
{
    // The limit applies to the setting alone; processTankRun() adds its small noise offset to the
    // coefficient afterwards.
    inputDiffusion = std::clamp (value, -maxDiffusion, maxDiffusion);
}

void LateReverb::setOutputDiffusion (float value) noexcept
{
    outputDiffusion = std::clamp (value, -maxDiffusion, maxDiffusion);
}

void LateReverb::setSpin (float frequency) noexcept
{
    spinHz = frequency;
    // Set directly because nothing but this oscillator depends on the value; updateFilters()
    // repeats it when the rate changes.
    lfo1.setFrequency (limitToNyquist (spinHz), sampleRate);
}

void LateReverb::setSpin2 (float frequency) noexcept
{
    spin2Hz = frequency;
    lfo2.setFrequency (limitToNyquist (spin2Hz), sampleRate);
}

void LateReverb::setWander (float depth) noexcept
{
    wander = std::clamp (depth, 0.0f, 1.0f);
}

void LateReverb::setWander2 (float depth) noexcept
{
    wander2 = std::clamp (depth, 0.0f, 1.0f);
}

//==============================================================================
void LateReverb::allocateLines()
{
    // Sized for the largest room, so a change of size within the range needs no new memory. The
    // sweeps take the second scale, without the room size, just as computeLengths() does.
    const auto lengthScale = static_cast<float> (sampleRate) * maxRoomSizeFactor / ReverbBlocks::baseRate;
    const auto excursionScale = static_cast<float> (sampleRate) / ReverbBlocks::baseRate;
    const auto tankSweep = scaleLength (tankSweepBase, excursionScale);
    const auto inputSweep = scaleLength (inputSweepBase, excursionScale);
    // Room for the longest length, the widest sweep and the taps read past the nominal delay.
    auto sized = [lengthScale] (ReverbBlocks::Ring& ring, float base, int extra)
    { ring.allocate (scaleLength (base, lengthScale) + extra + 8); };

    for (int i = 0; i < numInputAllPasses; ++i)
    {
        // The extra room covers the sweep beyond the nominal length; computeLengths() holds back
        // the same amount when it fits the length.
        sized (inputLeft[static_cast<size_t> (i)].ring, inputBaseLeft[i], 2 * inputSweep);
        sized (inputRight[static_cast<size_t> (i)].ring, inputBaseRight[i], 2 * inputSweep);
    }
    for (int i = 0; i < numCrossAllPasses; ++i)
    {
        sized (crossLeft[static_cast<size_t> (i)].ring, crossBaseLeft[i], 0);
        sized (crossRight[static_cast<size_t> (i)].ring, crossBaseRight[i], 0);
    }
    for (auto [half, base] : {std::pair<TankHalf*, const TankBase*>{&tankLeft, &tankBaseLeft},
                              std::pair<TankHalf*, const TankBase*>{&tankRight, &tankBaseRight}})
    {
        sized (half->allPassA.ring, base->allPassA, 2 * tankSweep);
        sized (half->allPassB.ring, base->allPassB, 2 * tankSweep);
        sized (half->delayAfterA.ring, base->delayAfterA, 0);
        sized (half->delayBeforeNested2.ring, base->delayBeforeNested2, 0);
        sized (half->delayBetween.ring, base->delayBetween, 0);
        sized (half->finalDelay.ring, base->finalDelay, 0);
        sized (half->nested2Inner, base->nested2Inner, 0);
        sized (half->nested2Outer, base->nested2Outer, 0);
        // The innermost line's sweep comes from the length table and so grows with the room,
        // unlike the other sweeps. Its output taps count on from the nominal read point, by up to
        // 26 base samples, which needs room as well.
        sized (half->nested3Innermost, base->nested3Innermost,
               2 * scaleLength (base->nested3Sweep, lengthScale) + scaleTap (26.0f, lengthScale));
        sized (half->nested3Middle, base->nested3Middle, 0);
        sized (half->nested3Outer, base->nested3Outer, 0);
    }
    combLeft.allocate (scaleLength (combMs * static_cast<float> (sampleRate) / 1000.0f, 1.0f) + 8);
    // Must match the left line: computeLengths() fits one combLength to the left line and both
    // sides use it.
    combRight.allocate (combLeft.capacity());
}

void LateReverb::updateGeometry() noexcept
{
    const auto rate = static_cast<float> (sampleRate);
    // First of the steps, since resetDecay() below derives its gains from these lengths. The
    // second scale leaves out the room size, so a larger room does not deepen the sweep.
    computeLengths (rate * roomSizeFactor / ReverbBlocks::baseRate, rate / ReverbBlocks::baseRate);
    updateFilters();
    dcLeft.setCutoff (dcCutHz, sampleRate);
    dcRight.setCutoff (dcCutHz, sampleRate);
    resetDecay();

    // The swept and nested all-passes restart empty at a new size; the plain lines
    // keep what they hold, so the tail changes colour rather than stopping.
    for (auto& ap : inputLeft)
        ap.clear();
    for (auto& ap : inputRight)
        ap.clear();
    for (auto* half : {&tankLeft, &tankRight})
    {
        half->allPassA.clear();
        half->allPassB.clear();
        half->nested2Inner.clear();
        half->nested2Outer.clear();
        half->nested3Innermost.clear();
        half->nested3Middle.clear();
        half->nested3Outer.clear();
    }
}

// Turns the base lengths into sample counts, then rebuilds the output taps and the longest run
// they allow. The weights it gives the taps are without decay, so resetDecay() has to follow, as
// it does in updateGeometry().
void LateReverb::computeLengths (float lengthScale, float excursionScale) noexcept
{
    const auto tankSweep = scaleLength (tankSweepBase, excursionScale);
    const auto inputSweep = scaleLength (inputSweepBase, excursionScale);

    // Every length is held to what its line holds, should a rate and size ask for more.
    auto fit = [] (const ReverbBlocks::Ring& ring, int length, int reserve)
    { return std::clamp (length, 1, std::max (1, ring.capacity() - reserve - 4)); };

    for (int i = 0; i < numInputAllPasses; ++i)
    {
        for (auto [ap, base] :
             {std::pair<ModulatedAllPass*, float>{&inputLeft[static_cast<size_t> (i)], inputBaseLeft[i]},
              std::pair<ModulatedAllPass*, float>{&inputRight[static_cast<size_t> (i)], inputBaseRight[i]}})
        {
            ap->excursion = inputSweep;
            ap->length = fit (ap->ring, scaleLength (base, lengthScale), 2 * inputSweep);
            // The interpolator also reads one sample past the whole part. At this limit the whole
            // part is capacity - 4, so the further read stays at capacity - 3, inside the ring.
            ap->maxDelay = static_cast<float> (ap->ring.capacity() - 3);
        }
    }
    for (int i = 0; i < numCrossAllPasses; ++i)
    {
        auto& l = crossLeft[static_cast<size_t> (i)];
        auto& r = crossRight[static_cast<size_t> (i)];
        l.length = fit (l.ring, scaleLength (crossBaseLeft[i], lengthScale), 0);
        r.length = fit (r.ring, scaleLength (crossBaseRight[i], lengthScale), 0);
    }

    for (auto [half, base] : {std::pair<TankHalf*, const TankBase*>{&tankLeft, &tankBaseLeft},
                              std::pair<TankHalf*, const TankBase*>{&tankRight, &tankBaseRight}})
    {
        half->allPassA.excursion = tankSweep;
        half->allPassA.length = fit (half->allPassA.ring, scaleLength (base->allPassA, lengthScale), 2 * tankSweep);
        half->allPassB.excursion = tankSweep;
        half->allPassB.length = fit (half->allPassB.ring, scaleLength (base->allPassB, lengthScale), 2 * tankSweep);
        half->allPassA.maxDelay = static_cast<float> (half->allPassA.ring.capacity() - 3);
        half->allPassB.maxDelay = static_cast<float> (half->allPassB.ring.capacity() - 3);
        half->delayAfterA.length = fit (half->delayAfterA.ring, scaleLength (base->delayAfterA, lengthScale), 0);
        half->delayBeforeNested2.length =
            fit (half->delayBeforeNested2.ring, scaleLength (base->delayBeforeNested2, lengthScale), 0);
        half->delayBetween.length = fit (half->delayBetween.ring, scaleLength (base->delayBetween, lengthScale), 0);
        half->finalDelay.length = fit (half->finalDelay.ring, scaleLength (base->finalDelay, lengthScale), 0);
        half->nested2InnerLength = fit (half->nested2Inner, scaleLength (base->nested2Inner, lengthScale), 0);
        half->nested2OuterLength = fit (half->nested2Outer, scaleLength (base->nested2Outer, lengthScale), 0);
        // Set before the length because the length's reserve depends on it.
        half->nested3Sweep = scaleLength (base->nested3Sweep, lengthScale);
        half->nested3InnermostLength = fit (half->nested3Innermost, scaleLength (base->nested3Innermost, lengthScale),
                                            half->nested3Sweep + scaleTap (26.0f, lengthScale));
        // Held to half the length so that the lowest read point, length - 2 * sweep, cannot become
        // negative; processNested3() raises it to 1 where needed.
        half->nested3Sweep = std::min (half->nested3Sweep, half->nested3InnermostLength / 2);
        half->nested3MiddleLength = fit (half->nested3Middle, scaleLength (base->nested3Middle, lengthScale), 0);
        half->nested3OuterLength = fit (half->nested3Outer, scaleLength (base->nested3Outer, lengthScale), 0);
    }

    // The 22 ms are converted to samples here, so the scale passed on is 1.
    combLength = fit (combLeft, scaleLength (combMs * static_cast<float> (sampleRate) / 1000.0f, 1.0f), 0);

    // Output taps: index k reads the value written k - 1 samples ago; on the swept
    // innermost line the count starts at its nominal read point.
    auto age = [lengthScale] (float base, int lineLength)
    { return std::clamp (scaleTap (base, lengthScale) - 1, 0, std::max (0, lineLength - 1)); };
    // May lie beyond the nominal length less the sweep; the reserve kept for this line above
    // covers it.
    auto innermostAge = [lengthScale] (float base, const TankHalf& h)
    { return scaleTap (base, lengthScale) - 1 + h.nested3InnermostLength - h.nested3Sweep; };

    const auto& L = tankLeft;
    const auto& R = tankRight;
    // Level is the fixed share in the output and is never altered by the decay; weight starts
    // equal to it and is replaced by resetDecay(). The tap stores the address of its line, so it
    // is valid only while the line stays where it is.
    auto tap = [&age] (const ReverbBlocks::Ring& line, float base, int lineLength, float level) {
        return Tap{&line, age (base, lineLength), level, level};
    };
    auto innermost = [&innermostAge] (const TankHalf& h, float base, float level) {
        return Tap{&h.nested3Innermost, innermostAge (base, h), level, level};
    };

    // Taps on the left half add and taps on the right half subtract, so whatever the two halves
    // have in common partly cancels. A base of 1 gives age 0, the newest value; the 1572 on the
    // left final delay gives age 1571 at scale 1, the oldest value within that length.
    taps.left = {{
        tap (L.delayBeforeNested2.ring, 1, L.delayBeforeNested2.length, tapWeight1),
        tap (L.delayBetween.ring, 40, L.delayBetween.length, tapWeight2),
        tap (R.delayBetween.ring, 192, R.delayBetween.length, -tapWeight2),
        tap (L.delayBetween.ring, 276, L.delayBetween.length, tapWeight2),
        tap (R.delayBeforeNested2.ring, 110, R.delayBeforeNested2.length, -tapWeight2),
        tap (R.delayBetween.ring, 468, R.delayBetween.length, -tapWeight2),
        tap (L.finalDelay.ring, 1572, L.finalDelay.length, tapWeight3),
        tap (L.nested2Inner, 121, L.nested2InnerLength, tapWeight3),
        tap (L.nested2Outer, 480, L.nested2OuterLength, tapWeight3),
        tap (R.nested2Outer, 103, R.nested2OuterLength, -tapWeight3),
        innermost (L, 26, tapWeight3),
        tap (L.nested3Middle, 780, L.nested3MiddleLength, tapWeight3),
        tap (L.nested3Outer, 1200, L.nested3OuterLength, tapWeight3),
        tap (R.nested3Middle, 310, R.nested3MiddleLength, -tapWeight3),
        tap (L.finalDelay.ring, 780, L.finalDelay.length, tapWeight4),
    }};

    // The mirror image: the right half adds and the left subtracts. The first tap, at 625, falls
    // where the two lines that make up the right delay of 625 + 835 meet.
    taps.right = {{
        tap (R.delayBeforeNested2.ring, 625, R.delayBeforeNested2.length, tapWeight1),
        tap (R.delayBetween.ring, 468, R.delayBetween.length, tapWeight2),
        tap (L.delayBetween.ring, 312, L.delayBetween.length, -tapWeight2),
        tap (R.delayBetween.ring, 24, R.delayBetween.length, tapWeight2),
        tap (L.finalDelay.ring, 36, L.finalDelay.length, -tapWeight2),
        tap (L.delayBeforeNested2.ring, 790, L.delayBeforeNested2.length, -tapWeight2),
        tap (L.delayBetween.ring, 189, L.delayBetween.length, -tapWeight2),
        tap (R.finalDelay.ring, 8, R.finalDelay.length, tapWeight3),
        tap (R.nested2Inner, 10, R.nested2InnerLength, tapWeight3),
        tap (R.nested2Outer, 359, R.nested2OuterLength, tapWeight3),
        tap (L.nested2Outer, 30, L.nested2OuterLength, -tapWeight3),
        innermost (R, 10, tapWeight3),
        tap (R.nested3Middle, 109, R.nested3MiddleLength, tapWeight3),
        tap (R.nested3Outer, 1310, R.nested3OuterLength, tapWeight3),
        tap (L.nested3Middle, 800, L.nested3MiddleLength, -tapWeight3),
        tap (R.finalDelay.ring, 10, R.finalDelay.length, tapWeight4),
    }};

    // A run of frames may not push a tap's value out of its line before the tap reads it.
    tapRun = maxTapRun;
    // Passing tapRun as the upper bound keeps the smallest result so far. A line of capacity 100
    // with a tap 40 samples old allows 60 frames: one more would overwrite the value the run's
    // first frame still needs. The lower bound of 1 keeps the loop in processReplace() moving.
    auto limitRun = [this] (const Tap& t) { tapRun = std::clamp (t.line->capacity() - t.age, 1, tapRun); };
    std::for_each (taps.left.begin(), taps.left.end(), limitRun);
    std::for_each (taps.right.begin(), taps.right.end(), limitRun);
    refreshTapGains();
}

void LateReverb::refreshTapGains() noexcept
{
    for (size_t i = 0; i < numTapsLeft; ++i)
        taps.gainsLeft.set (i, taps.left[i].weight);
    for (size_t i = 0; i < numTapsRight; ++i)
        taps.gainsRight.set (i, taps.right[i].weight);
}

void LateReverb::updateFilters() noexcept
{
    // Frequencies are kept as asked and limited to the current rate here, so a later
    // rise of the rate gives them back.
    const auto damping = limitToNyquist (dampingHz);
    const auto inputDamping = limitToNyquist (inputDampingHz);
    // The output damping is also held to 1 / 2.5 of the rate: 19200 Hz at 48 kHz, 17640 Hz at 44.1
    // kHz.
    const auto outputDamping = limitToNyquist (std::min (outputDampingHz, static_cast<float> (sampleRate / 2.5)));
    // The oscillators are set here too, so that a new rate does not change their speed in Hz.
    lfo1.setFrequency (limitToNyquist (spinHz), sampleRate);
    lfo2.setFrequency (limitToNyquist (spin2Hz), sampleRate);
    for (auto* half : {&tankLeft, &tankRight})
    {
        half->damping.setLowPass (damping, sampleRate);
        half->bassAllPass.setAllPass (bassAllPassHz, sampleRate, bassAllPassBandwidth);
        half->bassLowPass.setLowPass (bassLowPassHz, sampleRate, bassBandwidth);
    }
    inputDampLeft.setLowPass (inputDamping, sampleRate);
    inputDampRight.setLowPass (inputDamping, sampleRate);
    outputDampLeft.setLowPass (outputDamping, sampleRate, outputDampingBandwidth);
    outputDampRight.setLowPass (outputDamping, sampleRate, outputDampingBandwidth);
    lfo1Smoother.setLowPass (spinLimitHz, sampleRate);
    lfo2Smoother.setLowPass (spin2LimitHz, sampleRate);
}

void LateReverb::clearState() noexcept
{
    for (auto& ap : inputLeft)
        ap.clear();
    for (auto& ap : inputRight)
        ap.clear();
    // Unswept, so there is no interpolator state to reset and clearing the ring is enough.
    for (auto& ap : crossLeft)
        ap.ring.clear();
    for (auto& ap : crossRight)
        ap.ring.clear();
    for (auto* half : {&tankLeft, &tankRight})
    {
        half->damping.clear();
        half->allPassA.clear();
        half->allPassB.clear();
        // The final delays carry the loop from one half to the other; left filled, they would feed
        // the old tail back into the cleared tank.
        for (auto* d : {&half->delayAfterA, &half->delayBeforeNested2, &half->delayBetween, &half->finalDelay})
            d->ring.clear();
        for (auto* r : {&half->nested2Inner, &half->nested2Outer, &half->nested3Innermost, &half->nested3Middle,
                        &half->nested3Outer})
            r->clear();
        half->bassAllPass.clear();
        half->bassLowPass.clear();
    }
    dcLeft.clear();
    dcRight.clear();
    inputDampLeft.clear();
    inputDampRight.clear();
    combLeft.clear();
    combRight.clear();
    outputDampLeft.clear();
    outputDampRight.clear();

    // The modulation starts again with the cleared lines: a cleared stage renders the
    // same tail again.
    lfo1.restart();
    lfo2.restart();
    lfo1Smoother.clear();
    lfo2Smoother.clear();
    noise.restart();
}

//==============================================================================
inline float LateReverb::TankHalf::processNested2 (float x) noexcept
{
    // Two levels: the outer loop's delay is the inner all-pass followed by a line.
    const auto outerDelayed = nested2OuterGain * nested2Outer.delayed (nested2OuterLength);
    // The usual all-pass form: the line takes the input plus the weighted delayed value, and the
    // output is the delayed value less the weighted line input. With diffusion3 at 0.5 an impulse
    // of 1 into empty lines comes straight back as -0.5.
    const auto v = x + diffusion3 * outerDelayed;
    const auto innerDelayed = nested2InnerGain * nested2Inner.delayed (nested2InnerLength);
    const auto vi = v + diffusion4 * innerDelayed;
    nested2Inner.push (vi);
    // The outer line is fed with the inner all-pass's output, not with v, which is what puts the
    // inner one inside the outer loop. All reads come before the pushes.
    nested2Outer.push (innerDelayed - diffusion4 * vi);
    return outerDelayed - diffusion3 * v;
}

inline float LateReverb::TankHalf::processNested3 (float x, float sideModulation) noexcept
{
    // Three levels; the innermost line is swept.
    const auto outerDelayed = nested3OuterGain * nested3Outer.delayed (nested3OuterLength);
    const auto v = x + diffusion3 * outerDelayed;
    const auto middleDelayed = nested3MiddleGain * nested3Middle.delayed (nested3MiddleLength);
    const auto vm = v + diffusion4 * middleDelayed;
    const auto sweep = static_cast<float> (nested3Sweep);
    // The read point swings around length - sweep, reaching length at +1. With the left base
    // values, 1212 and 121, modulation of -1, 0 and +1 gives 970, 1091 and 1212 samples.
    const auto innermostDelay =
        std::max (1.0f, static_cast<float> (nested3InnermostLength) - sweep + sideModulation * sweep);
    const auto innermostDelayed = nested3InnermostGain * nested3Innermost.delayedLinear (innermostDelay);
    const auto vi = vm + diffusion4 * innermostDelayed;
    nested3Innermost.push (vi);
    // Each level passes its output to the line of the level around it, so the pushes run from the
    // inside out. All three delayed values have been read by then.
    nested3Middle.push (innermostDelayed - diffusion4 * vi);
    nested3Outer.push (middleDelayed - diffusion4 * vm);
    return outerDelayed - diffusion3 * v;
}

float LateReverb::processTankHalf (TankHalf& h, float input, float coefficientOffset, float modulation,
                                   int side) noexcept
{
    // Every all-pass here weights its delayed value, in the loop and at the output, by
    // the decay over its delay: a lossless all-pass seen through rho^n.
    const auto s = static_cast<float> (side);
    // Damping sits at the entrance of the half, inside the loop, so the treble loses a little more
    // at every crossing and dies away sooner than the rest.
    auto x = h.damping.process (input);
    // The two all-passes get the coefficient offset and the sweep with opposite signs, and side
    // flips both between the halves, so the four swept lines do not all move together.
    x = h.allPassA.process (x, diffusion1 + s * coefficientOffset, s * modulation);
    x = h.delayAfterA.process (x);
    x = h.allPassB.process (x, diffusion2 - s * coefficientOffset, -s * modulation);
    x = h.delayBeforeNested2.process (x);

    x = h.delayBetween.process (h.processNested2 (x));
    x = h.processNested3 (x, s * modulation);
    // Only pushed here: processTankRun() reads the far end in a later frame and applies
    // finalDelay.gain there.
    h.finalDelay.ring.push (x);
    return x;
}

#if QOR_LATE_REVERB_SSE2
// Runs both halves in step, with the swept all-passes paired and the rest one side at a time. It
// has to keep to the path of processTankHalf(): a change to the order, a sign or a coefficient
// must be made in both, or the result will depend on the processor.
void LateReverb::processTankPair (float inputL, float inputR, float coefficientOffset, float modulation) noexcept
{
    auto& L = tankLeft;
    auto& R = tankRight;
    // The left half is side +1, the right half side -1 (see processTankHalf).
    const auto q = coefficientOffset;
    const auto m = modulation;
    auto x = _mm_setr_ps (L.damping.process (inputL), R.damping.process (inputR), 0.0f, 0.0f);
    x = sweptPair (L.allPassA, R.allPassA, tankPairA, x,
                   _mm_setr_ps (diffusion1 + 1.0f * q, diffusion1 + -1.0f * q, 0.0f, 0.0f),
                   _mm_setr_ps (1.0f * m, -1.0f * m, 0.0f, 0.0f));
    auto xL = L.delayAfterA.process (_mm_cvtss_f32 (x));
    auto xR = R.delayAfterA.process (lane1 (x));
    // The signs are reversed against the first pair: the offset is subtracted on the left and
    // added on the right, and the left now sweeps by -m.
    x = sweptPair (L.allPassB, R.allPassB, tankPairB, _mm_setr_ps (xL, xR, 0.0f, 0.0f),
                   _mm_setr_ps (diffusion2 - 1.0f * q, diffusion2 - -1.0f * q, 0.0f, 0.0f),
                   _mm_setr_ps (-1.0f * m, 1.0f * m, 0.0f, 0.0f));
    xL = L.delayBeforeNested2.process (_mm_cvtss_f32 (x));
    xR = R.delayBeforeNested2.process (lane1 (x));

    xL = L.delayBetween.process (L.processNested2 (xL));
    xR = R.delayBetween.process (R.processNested2 (xR));
    L.finalDelay.ring.push (L.processNested3 (xL, 1.0f * m));
    R.finalDelay.ring.push (R.processNested3 (xR, -1.0f * m));
}
#endif

// Each output may be the array of its own side's input: the tank has taken in the run before any
// output is written, and each dry sample is read in the statement that overwrites it. A left
// output that is the right input would spoil the right dry signal.
void LateReverb::processReplace (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                                 int numFrames) noexcept
{
    // The tank runs sample by sample; the output taps only read it, so they are summed
    // afterwards over runs short enough that no line overwrites what a tap still reads.
    for (int start = 0; start < numFrames; start += tapRun)
    {
        const auto runFrames = std::min (tapRun, numFrames - start);
        // Also fills combSweep for the run, so it has to come before the loop below. Afterwards
        // the tank's lines stand at the end of the run, which is why the taps are given the run's
        // length.
        processTankRun (inLeft + start, inRight + start, runFrames);

        sumTaps (taps.left, taps.gainsLeft, tapSumLeft.data(), runFrames);
        sumTaps (taps.right, taps.gainsRight, tapSumRight.data(), runFrames);

        for (int k = 0; k < runFrames; ++k)
        {
            const auto n = start + k;
            auto yL = tapSumLeft[static_cast<size_t> (k)];
            auto yR = tapSumRight[static_cast<size_t> (k)];
            const auto c = combSweep[static_cast<size_t> (k)];

            // A feed-forward comb whose gain the second oscillator sweeps, in opposite
            // directions per side, so the image moves slightly instead of standing still.
            const auto combDelayedL = combLeft.delayed (combLength);
            const auto combDelayedR = combRight.delayed (combLength);
            combLeft.push (yL);
            combRight.push (yR);
            // With the sweep at 0 the comb drops out. The left adds and the right subtracts, so
            // frequencies lifted on one side dip on the other.
            const auto combCoefficient = c * combGain;
            yL += combCoefficient * combDelayedL;
            yR -= combCoefficient * combDelayedR;

            yL = delayWetLeft (outputDampLeft.process (yL));
            yR = delayWetRight (outputDampRight.process (yR));

            // The width mix takes both sides after the wet delays, so yL and yR must both be
            // finished before either output is written.
            outLeft[n] = wet1 * yL + wet2 * yR + dry * delayDryLeft (inLeft[n]);
            outRight[n] = wet1 * yR + wet2 * yL + dry * delayDryRight (inRight[n]);
        }
    }
}

template <size_t numTaps>
void LateReverb::sumTaps (const std::array<Tap, numTaps>& side, const ReverbBlocks::TapGains<numTaps>& gains,
                          float* out, int runFrames) noexcept
{
    // Each tap gets a scratch buffer of its own, because the pointers of all the runs have to stay
    // valid together until the sum is done.
    const float* runs[numTaps];
    for (size_t i = 0; i < numTaps; ++i)
        runs[i] = side[i].line->run (runFrames, side[i].age, wrapScratch[i].data());
    ReverbBlocks::sumTapRuns (out, runFrames, runs, gains, static_cast<int> (numTaps));
}

// Advances the whole tank by at most tapRun frames. More would overwrite values the output taps
// still have to read for the start of the run.
void LateReverb::processTankRun (const float* inLeft, const float* inRight, int numFrames) noexcept
{
    for (int n = 0; n < numFrames; ++n)
    {
        const auto inL = inLeft[n];
        const auto inR = inRight[n];

        const auto noiseValue = noise.next();
        // One noise value per frame serves both the sweep here and the coefficients below. The
        // depth is applied ahead of the smoother, so a jump in the wander setting reaches the
        // delays as a glide instead of a click.
        const auto m = lfo1Smoother.process ((lfo1.next() + noise1 * noiseValue) * wander);
        const auto q = noise2 * noiseValue;
        // Stored per frame because the comb runs only after the whole run has passed the tank.
        combSweep[static_cast<size_t> (n)] = lfo2Smoother.process (lfo2.next() * wander2);

        auto xL = dcLeft.process (inL);
        auto xR = dcRight.process (inR);
#if QOR_LATE_REVERB_SSE2
        // Both sides' diffusers at once, left in lane 0 and right in lane 1: the same
        // operations in the same order as the one-sided ModulatedAllPass::process.
        {
            // Even stages use entry 0 and odd ones entry 1. On the left the coefficient stays and
            // the sweep changes direction from stage to stage; on the right the sweep stays and
            // the noise on the coefficient changes sign.
            const auto coefficientL = -inputDiffusion + q;
            const __m128 coefficients[2] = {_mm_setr_ps (coefficientL, -inputDiffusion + -1.0f * q, 0.0f, 0.0f),
                                            _mm_setr_ps (coefficientL, -inputDiffusion + 1.0f * q, 0.0f, 0.0f)};
            const __m128 modulations[2] = {_mm_setr_ps (-1.0f * m, m, 0.0f, 0.0f),
                                           _mm_setr_ps (1.0f * m, m, 0.0f, 0.0f)};
            auto x = _mm_setr_ps (xL, xR, 0.0f, 0.0f);
            for (size_t i = 0; i < numInputAllPasses; ++i)
                x = sweptPair (inputLeft[i], inputRight[i], inputPairs[i], x, coefficients[i & 1], modulations[i & 1]);
            xL = _mm_cvtss_f32 (x);
            xR = lane1 (x);
        }
#else
        for (size_t i = 0; i < numInputAllPasses; ++i)
        {
            // -1 for even stages and +1 for odd ones, which matches the two entries of the paired
            // version above.
            const auto s = (i & 1) != 0 ? 1.0f : -1.0f;
            xL = inputLeft[i].process (xL, -inputDiffusion + q, s * m);
            xR = inputRight[i].process (xR, -inputDiffusion + s * q, m);
        }
#endif

#if QOR_LATE_REVERB_SSE2
        float cL, cR;
        {
            // Both sides at once, as AllPass::process does each.
            const auto coefficient = _mm_set1_ps (outputDiffusion);
            auto crossed = _mm_setr_ps (xL, xR, 0.0f, 0.0f);
            for (size_t i = 0; i < numCrossAllPasses; ++i)
            {
                auto& l = crossLeft[i];
                auto& r = crossRight[i];
                const auto delayed = _mm_mul_ps (
                    _mm_load_ps (crossPairs[i].gain),
                    _mm_unpacklo_ps (_mm_set_ss (l.ring.delayed (l.length)), _mm_set_ss (r.ring.delayed (r.length))));
                // The same all-pass step as in the swept pairs, but with fixed whole-sample
                // delays, so it needs no interpolation.
                const auto v = _mm_add_ps (crossed, _mm_mul_ps (coefficient, delayed));
                l.ring.push (_mm_cvtss_f32 (v));
                r.ring.push (lane1 (v));
                crossed = _mm_sub_ps (delayed, _mm_mul_ps (coefficient, v));
            }
            cL = _mm_cvtss_f32 (crossed);
            cR = lane1 (crossed);
        }
#else
        auto cL = xL, cR = xR;
        for (size_t i = 0; i < numCrossAllPasses; ++i)
        {
            cL = crossLeft[i].process (cL, outputDiffusion);
            cR = crossRight[i].process (cR, outputDiffusion);
        }
#endif
        // The cross signal has passed four more all-passes than the direct one, and each side
        // receives only the other side's, so a sound on one side spreads to both before the tank.
        const auto mainL = inputDampLeft.process (xL + crossFeed * cR);
        const auto mainR = inputDampRight.process (xR + crossFeed * cL);

        // Figure eight: each half hears the other's oldest sample, with a little
        // extra bass.
        const auto fromRight =
            tankRight.finalDelay.gain * tankRight.finalDelay.ring.delayed (tankRight.finalDelay.length);
        // Both far ends are read before either half runs, so neither half hears what the other
        // makes in the same frame and the order of the halves does not matter.
        const auto fromLeft = tankLeft.finalDelay.gain * tankLeft.finalDelay.ring.delayed (tankLeft.finalDelay.length);
        const auto bassL = tankLeft.bassLowPass.process (tankLeft.bassAllPass.process (fromRight));
        const auto bassR = tankRight.bassLowPass.process (tankRight.bassAllPass.process (fromLeft));
#if QOR_LATE_REVERB_SSE2
        // The low-passed copy is added to the unfiltered feedback, so only the low notes approach
        // a gain of 1 + bassBoost at a crossing, the lift resetDecay() limits.
        processTankPair (mainL + fromRight + bassBoost * bassL, mainR + fromLeft + bassBoost * bassR, q, m);
#else
        processTankHalf (tankLeft, mainL + fromRight + bassBoost * bassL, q, m, 1);
        processTankHalf (tankRight, mainR + fromLeft + bassBoost * bassR, q, m, -1);
#endif
    }
}
