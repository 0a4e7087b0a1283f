#include "dsp/time/LateReverb.h"

#include <cmath>

using ReverbBlocks::scaleLength;
using ReverbBlocks::scaleTap;

namespace
{
// Base lengths at 34125 Hz, left and right.
constexpr float inputBaseLeft[LateReverb::numInputAllPasses] = {617, 535, 434, 347, 218, 162, 144, 122, 109, 74};
constexpr float inputBaseRight[LateReverb::numInputAllPasses] = {603, 547, 416, 364, 236, 162, 140, 131, 111, 79};
constexpr float crossBaseLeft[LateReverb::numCrossAllPasses] = {430, 341, 264, 174};
constexpr float crossBaseRight[LateReverb::numCrossAllPasses] = {447, 324, 247, 191};

struct TankBase
{
    float allPassA, delayAfterA, allPassB, delayBeforeNested2, nested2Inner, nested2Outer, delayBetween,
        nested3Innermost, nested3Sweep, nested3Middle, nested3Outer, finalDelay;
};
constexpr TankBase tankBaseLeft{239, 2, 392, 1055, 1944, 612, 344, 1212, 121, 816, 1264, 1572};
// The right delay before the two-level nest is two lines (625 + 835) run as one.
constexpr TankBase tankBaseRight{205, 1, 329, 1460, 2032, 368, 500, 1452, 5, 688, 1340, 16};

constexpr float tankSweepBase = 32.0f;
constexpr float inputSweepBase = static_cast<float> (32 / 3);
constexpr float combMs = 22.0f;

// Decay constants: the gain of each element per pass at an RT60 of one second and
// a room-size factor of one; the actual gains scale with size / RT60.
constexpr double decay0 = 0.237, decay1 = 0.938, decay2 = 0.844, decay3 = 0.906, decayF = 1.0;
// Holds the figure-eight loop below unity even with its bass lift, whatever the
// decay and size settings ask for.
constexpr float maxLoopGain = 0.9f;

constexpr float dcCutHz = 5.0f;
constexpr float bassLowPassHz = 500.0f, bassBandwidth = 2.0f;
constexpr float bassAllPassHz = 150.0f, bassAllPassBandwidth = 4.0f;

// Tap weights of the output sum.
constexpr float tapWeight1 = 0.469f, tapWeight2 = 0.219f, tapWeight3 = 0.064f, tapWeight4 = 0.045f;
} // namespace

LateReverb::LateReverb()
{
    noise.allocate();
    setSampleRate (48000.0);
}

//==============================================================================
void LateReverb::setRT60 (float seconds) noexcept
{
    rt60 = seconds;
    resetDecay();
}

void LateReverb::resetDecay() noexcept
{
    // Very short or invalid times would turn the gains above one.
    const auto t = rt60 > 0.01f ? static_cast<double> (rt60) : 0.01;
    const auto exponent = static_cast<double> (roomSizeFactor) / t;
    gains.loop = std::min (maxLoopGain, static_cast<float> (std::pow (decay0, exponent)));
    gains.g1 = static_cast<float> (std::pow (decay1, exponent / decayF));
    gains.g2 = static_cast<float> (std::pow (decay2, exponent / decayF));
    gains.g3 = static_cast<float> (std::pow (decay3, exponent / decayF));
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
    inputDiffusion = std::clamp (value, -maxDiffusion, maxDiffusion);
}

void LateReverb::setOutputDiffusion (float value) noexcept
{
    outputDiffusion = std::clamp (value, -maxDiffusion, maxDiffusion);
}

void LateReverb::setSpin (float frequency) noexcept
{
    spinHz = frequency;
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
    const auto lengthScale = static_cast<float> (sampleRate) * maxRoomSizeFactor / ReverbBlocks::baseRate;
    const auto excursionScale = static_cast<float> (sampleRate) / ReverbBlocks::baseRate;
    const auto tankSweep = scaleLength (tankSweepBase, excursionScale);
    const auto inputSweep = scaleLength (inputSweepBase, excursionScale);
    // Room for the longest length, the widest sweep and the taps read past the nominal delay.
    auto sized = [lengthScale] (ReverbBlocks::Ring& ring, float base, int extra)
    { ring.allocate (scaleLength (base, lengthScale) + extra + 8); };

    for (int i = 0; i < numInputAllPasses; ++i)
    {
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
        sized (half->nested3Innermost, base->nested3Innermost,
               2 * scaleLength (base->nested3Sweep, lengthScale) + scaleTap (26.0f, lengthScale));
        sized (half->nested3Middle, base->nested3Middle, 0);
        sized (half->nested3Outer, base->nested3Outer, 0);
    }
    combLeft.allocate (scaleLength (combMs * static_cast<float> (sampleRate) / 1000.0f, 1.0f) + 8);
    combRight.allocate (combLeft.capacity());
}

void LateReverb::updateGeometry() noexcept
{
    const auto rate = static_cast<float> (sampleRate);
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
        half->nested3Sweep = scaleLength (base->nested3Sweep, lengthScale);
        half->nested3InnermostLength = fit (half->nested3Innermost, scaleLength (base->nested3Innermost, lengthScale),
                                            half->nested3Sweep + scaleTap (26.0f, lengthScale));
        half->nested3Sweep = std::min (half->nested3Sweep, half->nested3InnermostLength / 2);
        half->nested3MiddleLength = fit (half->nested3Middle, scaleLength (base->nested3Middle, lengthScale), 0);
        half->nested3OuterLength = fit (half->nested3Outer, scaleLength (base->nested3Outer, lengthScale), 0);
    }

    combLength = fit (combLeft, scaleLength (combMs * static_cast<float> (sampleRate) / 1000.0f, 1.0f), 0);

    // Output taps: index k reads the value written k - 1 samples ago; on the swept
    // innermost line the count starts at its nominal read point.
    auto age = [lengthScale] (float base, int lineLength)
    { return std::clamp (scaleTap (base, lengthScale) - 1, 0, std::max (0, lineLength - 1)); };
    auto innermostAge = [lengthScale] (float base, const TankHalf& h)
    { return scaleTap (base, lengthScale) - 1 + h.nested3InnermostLength - h.nested3Sweep; };

    const auto& L = tankLeft;
    const auto& R = tankRight;
    auto& tl = taps.left;
    auto& tr = taps.right;
    int i = 0;
    tl[static_cast<size_t> (i++)] = age (1, L.delayBeforeNested2.length);
    tl[static_cast<size_t> (i++)] = age (40, L.delayBetween.length);
    tl[static_cast<size_t> (i++)] = age (192, R.delayBetween.length);
    tl[static_cast<size_t> (i++)] = age (276, L.delayBetween.length);
    tl[static_cast<size_t> (i++)] = age (110, R.delayBeforeNested2.length);
    tl[static_cast<size_t> (i++)] = age (468, R.delayBetween.length);
    tl[static_cast<size_t> (i++)] = age (1572, L.finalDelay.length);
    tl[static_cast<size_t> (i++)] = age (121, L.nested2InnerLength);
    tl[static_cast<size_t> (i++)] = age (480, L.nested2OuterLength);
    tl[static_cast<size_t> (i++)] = age (103, R.nested2OuterLength);
    tl[static_cast<size_t> (i++)] = innermostAge (26, L);
    tl[static_cast<size_t> (i++)] = age (780, L.nested3MiddleLength);
    tl[static_cast<size_t> (i++)] = age (1200, L.nested3OuterLength);
    tl[static_cast<size_t> (i++)] = age (310, R.nested3MiddleLength);
    tl[static_cast<size_t> (i++)] = age (780, L.finalDelay.length);

    i = 0;
    tr[static_cast<size_t> (i++)] = age (625, R.delayBeforeNested2.length);
    tr[static_cast<size_t> (i++)] = age (468, R.delayBetween.length);
    tr[static_cast<size_t> (i++)] = age (312, L.delayBetween.length);
    tr[static_cast<size_t> (i++)] = age (24, R.delayBetween.length);
    tr[static_cast<size_t> (i++)] = age (36, L.finalDelay.length);
    tr[static_cast<size_t> (i++)] = age (790, L.delayBeforeNested2.length);
    tr[static_cast<size_t> (i++)] = age (189, L.delayBetween.length);
    tr[static_cast<size_t> (i++)] = age (8, R.finalDelay.length);
    tr[static_cast<size_t> (i++)] = age (10, R.nested2InnerLength);
    tr[static_cast<size_t> (i++)] = age (359, R.nested2OuterLength);
    tr[static_cast<size_t> (i++)] = age (30, L.nested2OuterLength);
    tr[static_cast<size_t> (i++)] = innermostAge (10, R);
    tr[static_cast<size_t> (i++)] = age (109, R.nested3MiddleLength);
    tr[static_cast<size_t> (i++)] = age (1310, R.nested3OuterLength);
    tr[static_cast<size_t> (i++)] = age (800, L.nested3MiddleLength);
    tr[static_cast<size_t> (i++)] = age (10, R.finalDelay.length);
}

void LateReverb::updateFilters() noexcept
{
    // Frequencies are kept as asked and limited to the current rate here, so a later
    // rise of the rate gives them back.
    const auto damping = limitToNyquist (dampingHz);
    const auto inputDamping = limitToNyquist (inputDampingHz);
    const auto outputDamping = limitToNyquist (std::min (outputDampingHz, static_cast<float> (sampleRate / 2.5)));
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
    for (auto& ap : crossLeft)
        ap.ring.clear();
    for (auto& ap : crossRight)
        ap.ring.clear();
    for (auto* half : {&tankLeft, &tankRight})
    {
        half->damping.clear();
        half->allPassA.clear();
        half->allPassB.clear();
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
}

//==============================================================================
float LateReverb::processTankHalf (TankHalf& h, float input, float coefficientOffset, float modulation,
                                   int side) noexcept
{
    const auto s = static_cast<float> (side);
    auto x = h.damping.process (input);
    x = h.allPassA.process (x, diffusion1 + s * coefficientOffset, gains.g2, s * modulation);
    x = h.delayAfterA.process (x);
    x = h.allPassB.process (x, diffusion2 - s * coefficientOffset, gains.g3, -s * modulation);
    x = h.delayBeforeNested2.process (x);

    {
        // Two levels: the outer loop's delay is the inner all-pass followed by a line.
        const auto outerDelayed = h.nested2Outer.delayed (h.nested2OuterLength);
        const auto v = x + diffusion3 * outerDelayed;
        const auto innerDelayed = h.nested2Inner.delayed (h.nested2InnerLength);
        const auto vi = v + diffusion4 * innerDelayed;
        h.nested2Inner.push (vi);
        h.nested2Outer.push (gains.g1 * innerDelayed - diffusion4 * vi);
        x = gains.g2 * outerDelayed - diffusion3 * v;
    }

    x = h.delayBetween.process (x);

    {
        // Three levels; the innermost line is swept.
        const auto outerDelayed = h.nested3Outer.delayed (h.nested3OuterLength);
        const auto v = x + diffusion3 * outerDelayed;
        const auto middleDelayed = h.nested3Middle.delayed (h.nested3MiddleLength);
        const auto vm = v + diffusion4 * middleDelayed;
        const auto sweep = static_cast<float> (h.nested3Sweep);
        const auto innermostDelay =
            std::max (1.0f, static_cast<float> (h.nested3InnermostLength) - sweep + s * modulation * sweep);
        const auto innermostDelayed = h.nested3Innermost.delayedLinear (innermostDelay);
        const auto vi = vm + diffusion4 * innermostDelayed;
        h.nested3Innermost.push (vi);
        h.nested3Middle.push (gains.g1 * innermostDelayed - diffusion4 * vi);
        h.nested3Outer.push (gains.g1 * middleDelayed - diffusion4 * vm);
        x = gains.g2 * outerDelayed - diffusion3 * v;
    }

    h.finalDelay.ring.push (x);
    return x;
}

void LateReverb::processReplace (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                                 int numFrames) noexcept
{
    const auto& L = tankLeft;
    const auto& R = tankRight;
    const auto& tl = taps.left;
    const auto& tr = taps.right;

    for (int n = 0; n < numFrames; ++n)
    {
        const auto inL = inLeft[n];
        const auto inR = inRight[n];

        const auto noiseValue = noise.next();
        const auto m = lfo1Smoother.process ((lfo1.next() + noise1 * noiseValue) * wander);
        const auto q = noise2 * noiseValue;
        const auto c = lfo2Smoother.process (lfo2.next() * wander2);

        auto xL = dcLeft.process (inL);
        auto xR = dcRight.process (inR);
        for (size_t i = 0; i < numInputAllPasses; ++i)
        {
            const auto s = (i & 1) != 0 ? 1.0f : -1.0f;
            xL = inputLeft[i].process (xL, -inputDiffusion + q, 1.0f, s * m);
            xR = inputRight[i].process (xR, -inputDiffusion + s * q, 1.0f, m);
        }

        auto cL = xL, cR = xR;
        for (size_t i = 0; i < numCrossAllPasses; ++i)
        {
            cL = crossLeft[i].process (cL, outputDiffusion);
            cR = crossRight[i].process (cR, outputDiffusion);
        }
        const auto mainL = inputDampLeft.process (xL + crossFeed * cR);
        const auto mainR = inputDampRight.process (xR + crossFeed * cL);

        // Figure eight: each half hears the other's oldest sample, with a little
        // extra bass.
        const auto fromRight = tankRight.finalDelay.ring.delayed (tankRight.finalDelay.length);
        const auto fromLeft = tankLeft.finalDelay.ring.delayed (tankLeft.finalDelay.length);
        const auto bassL = tankLeft.bassLowPass.process (tankLeft.bassAllPass.process (fromRight));
        const auto bassR = tankRight.bassLowPass.process (tankRight.bassAllPass.process (fromLeft));
        processTankHalf (tankLeft, mainL + gains.loop * (fromRight + bassBoost * bassL), q, m, 1);
        processTankHalf (tankRight, mainR + gains.loop * (fromLeft + bassBoost * bassR), q, m, -1);

        auto yL =
            tapWeight1 * L.delayBeforeNested2.ring.age (tl[0]) +
            tapWeight2 *
                (L.delayBetween.ring.age (tl[1]) - R.delayBetween.ring.age (tl[2]) + L.delayBetween.ring.age (tl[3]) -
                 R.delayBeforeNested2.ring.age (tl[4]) - R.delayBetween.ring.age (tl[5])) +
            tapWeight3 * (L.finalDelay.ring.age (tl[6]) + L.nested2Inner.age (tl[7]) + L.nested2Outer.age (tl[8]) -
                          R.nested2Outer.age (tl[9]) + L.nested3Innermost.age (tl[10]) + L.nested3Middle.age (tl[11]) +
                          L.nested3Outer.age (tl[12]) - R.nested3Middle.age (tl[13])) +
            tapWeight4 * L.finalDelay.ring.age (tl[14]);

        auto yR =
            tapWeight1 * R.delayBeforeNested2.ring.age (tr[0]) +
            tapWeight2 * (R.delayBetween.ring.age (tr[1]) - L.delayBetween.ring.age (tr[2]) +
                          R.delayBetween.ring.age (tr[3]) - L.finalDelay.ring.age (tr[4]) -
                          L.delayBeforeNested2.ring.age (tr[5]) - L.delayBetween.ring.age (tr[6])) +
            tapWeight3 * (R.finalDelay.ring.age (tr[7]) + R.nested2Inner.age (tr[8]) + R.nested2Outer.age (tr[9]) -
                          L.nested2Outer.age (tr[10]) + R.nested3Innermost.age (tr[11]) + R.nested3Middle.age (tr[12]) +
                          R.nested3Outer.age (tr[13]) - L.nested3Middle.age (tr[14])) +
            tapWeight4 * R.finalDelay.ring.age (tr[15]);

        // A feed-forward comb whose gain the second oscillator sweeps, in opposite
        // directions per side, so the image moves slightly instead of standing still.
        const auto combDelayedL = combLeft.delayed (combLength);
        const auto combDelayedR = combRight.delayed (combLength);
        combLeft.push (yL);
        combRight.push (yR);
        yL += c * combDelayedL;
        yR -= c * combDelayedR;

        yL = delayWetLeft (outputDampLeft.process (yL));
        yR = delayWetRight (outputDampRight.process (yR));

        outLeft[n] = wet1 * yL + wet2 * yR + dry * delayDryLeft (inL);
        outRight[n] = wet1 * yR + wet2 * yL + dry * delayDryRight (inR);
    }
}
