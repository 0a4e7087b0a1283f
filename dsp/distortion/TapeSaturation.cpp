#include "dsp/distortion/TapeSaturation.h"

#include <cmath>
#include <cstring>
#include <random>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
constexpr double twoPi = 6.283185307179586;
constexpr double halfPi = 1.57079633;
constexpr double goldenRatio = 1.618033988749895;
constexpr double inverseReferenceRate = 2.2675736961451248e-05; // 1 / 44100
constexpr double uint32Max = 4294967295.0;

/** Seeds one noise generator the way the model expects (never below 16386), drawing
    from a generator owned by the calling instance rather than the C library's shared
    rand() state, with the same uniform 0 ... 2^31 - 1 source distribution. */
std::uint32_t drawSeed (std::mt19937& source)
{
    std::uniform_int_distribution<std::uint32_t> uniform (0u, 2147483647u);
    std::uint32_t seed = 0;
    while (seed < 16386u)
        seed = static_cast<std::uint32_t> (0u - uniform (source)); // the 32-bit negation
    return seed;
}

inline std::uint32_t xorshift (std::uint32_t g) noexcept
{
    g ^= g << 13;
    g ^= g >> 17;
    g ^= g << 5;
    return g;
}

inline double clampUnit (double v) noexcept
{
    return v < -1.0 ? -1.0 : (v > 1.0 ? 1.0 : v);
}

/** sin x for |x| <= 1.5708 (Taylor to x^13; error below 7e-10). */
inline double sinHalfPiRange (double x) noexcept
{
    const double x2 = x * x;
    return x * (1.0 + x2 * (-1.0 / 6.0 +
                            x2 * (1.0 / 120.0 +
                                  x2 * (-1.0 / 5040.0 + x2 * (1.0 / 362880.0 +
                                                              x2 * (-1.0 / 39916800.0 + x2 * (1.0 / 6227020800.0)))))));
}

/** cos x for |x| <= 1.5708 (Taylor to x^14; error below 7e-11). */
inline double cosHalfPiRange (double x) noexcept
{
    const double x2 = x * x;
    return 1.0 +
           x2 * (-0.5 +
                 x2 * (1.0 / 24.0 +
                       x2 * (-1.0 / 720.0 +
                             x2 * (1.0 / 40320.0 +
                                   x2 * (-1.0 / 3628800.0 + x2 * (1.0 / 479001600.0 + x2 * (-1.0 / 87178291200.0)))))));
}

/** Natural logarithm of a finite y >= 1: the exponent from the bits, the mantissa
    (folded into sqrt(1/2) ... sqrt(2)) through the atanh series to t^9; error below 1e-9. */
inline double logAtLeastOne (double y) noexcept
{
    std::uint64_t bits;
    std::memcpy (&bits, &y, sizeof bits);
    int exponent = static_cast<int> ((bits >> 52) & 0x7ffu) - 1023;
    bits = (bits & 0x000fffffffffffffull) | 0x3ff0000000000000ull; // mantissa in 1 ... 2
    double m;
    std::memcpy (&m, &bits, sizeof m);
    if (m > 1.4142135623730951)
    {
        m *= 0.5;
        ++exponent;
    }
    const double t = (m - 1.0) / (m + 1.0);
    const double t2 = t * t;
    const double series = 2.0 * t * (1.0 + t2 * (1.0 / 3.0 + t2 * (1.0 / 5.0 + t2 * (1.0 / 7.0 + t2 / 9.0))));
    return exponent * 0.6931471805599453 + series;
}

/** 2^e as a double for -1000 < e < 1000, straight from the exponent bits. */
inline double powerOfTwo (int e) noexcept
{
    const auto bits = static_cast<std::uint64_t> (e + 1023) << 52;
    double d;
    std::memcpy (&d, &bits, sizeof d);
    return d;
}

/** The coefficient k of a one-pole smoother (y += k (x - y)) whose coefficient at 44.1 kHz
    is k44, at os times that rate. From 44.1 kHz up it is k44 / os, the first-order scaling
    the model's character is tuned to. Below, k44 / os would pass 1 and then 2 (a pole at
    or beyond -1, which rings at the Nyquist frequency and then grows without bound), so
    the pole is the one that keeps the time constant exactly, (1 - k44)^(1 / os), which
    stays in 0 ... 1 at every rate. */
inline double onePoleCoefficient (double k44, double os) noexcept
{
    k44 = juce::jlimit (0.0, 1.0, k44);
    if (os >= 1.0)
        return k44 / os;
    return 1.0 - std::pow (1.0 - k44, 1.0 / os);
}

/** Base-2 exponent of a float with the mantissa in 0.5 ... 1 (as frexp), read from the bits
    for normal numbers. */
inline int floatExponent (float f) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &f, sizeof bits);
    const auto biased = static_cast<int> ((bits >> 23) & 0xffu);
    if (biased != 0 && biased != 0xff)
        return biased - 126;
    int e = 0;
    std::frexp (f, &e);
    return e;
}
} // namespace

void TapeSaturation::BandPass::setFrequency (double normalisedFrequency, double quality) noexcept
{
    frequency = normalisedFrequency;
    q = quality;
    const double k = std::tan (juce::MathConstants<double>::pi * frequency);
    const double norm = 1.0 / (1.0 + k / q + k * k);
    a0 = k / q * norm;
    a1 = 0.0;
    a2 = -a0;
    b1 = 2.0 * (k * k - 1.0) * norm;
    b2 = (1.0 - k / q + k * k) * norm;
}

void TapeSaturation::BandPass::clear() noexcept
{
    *this = BandPass{};
}

TapeSaturation::TapeSaturation()
{
    // Each instance owns its generators (no shared hidden state between audio threads),
    // seeded the same way every time; reset() starts them from these seeds again, so
    // that a bounce renders identically twice.
    std::mt19937 source (0x51a7e5u);
    noiseSeed[0] = drawSeed (source);
    noiseSeed[1] = drawSeed (source);
    reset();
}

void TapeSaturation::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    reset();
}

void TapeSaturation::reset()
{
    for (auto& stage : slew)
        stage.previous[0] = stage.previous[1] = 0.0;
    emphasis.fill (EmphasisState{});
    for (auto& ring : flutterRing)
        ring.fill (0.0);
    for (int ch = 0; ch < 2; ++ch)
    {
        // The sweep starts at pi, its sine and cosine taken exactly at the first block.
        sweep[ch] = juce::MathConstants<double>::pi;
        nextMaximum[ch] = 0.5;
        sweepSin[ch] = 0.0;
        sweepCos[ch] = -1.0;
        sweepStep[ch] = -1.0;
        sweepStepSin[ch] = sweepStepCos[ch] = 0.0;
        sweepResyncCountdown[ch] = 0;
        midRoller[ch] = lowCut[ch] = headBump[ch] = 0.0;
        noiseState[ch] = noiseSeed[ch];
    }
    flutterIndex = 0;
    bandPassA.clear();
    bandPassB.clear();
    clipper.fill (ClipperState{});
    blockSettingsValid = false; // the cleared band-passes need their coefficients again
}

int TapeSaturation::getLatencyInSamples() const noexcept
{
    const auto s = computeBlockSettings();
    return (s.flutterDepthSamples > 0.0 ? static_cast<int> (s.flutterCentreSamples) : 0) + 1;
}

TapeSaturation::BlockSettings TapeSaturation::computeBlockSettings() const noexcept
{
    BlockSettings s;
    const double os = sampleRate * inverseReferenceRate;
    s.os = os;

    const double drive = 2.0 * inputDrive;
    s.inputGain = drive * drive;
    s.encodeCoefficient = onePoleCoefficient (1.0 - emphasisFrequency, os);
    s.decodeCoefficient = onePoleCoefficient (emphasisFrequency, os);
    s.encodeAmount = 2.0 * emphasisBalance;
    s.decodeAmount = std::max (-1.0, -2.0 * (1.0 - emphasisBalance));

    s.flutterDepthSamples = std::min (498.0, std::pow (static_cast<double> (flutterDepth), 6.0) * os * 50.0);
    s.flutterSpeed = std::pow (static_cast<double> (flutterSpeed), 3.0) * 0.02 / os;
    s.flutterCentreSamples = std::ceil (s.flutterDepthSamples);

    s.bias = 2.0 * tapeBias - 1.0;
    const double base = s.bias < 0.0 ? 1.0 / os : std::pow (1.0 - s.bias, 3.0) / os;
    for (int k = 1; k <= 9; ++k)
        s.slewThresholds[static_cast<size_t> (k - 1)] = base * std::pow (goldenRatio, 9 - k);
    s.soften = s.bias <= 0.0 ? std::pow (s.bias, 4.0) * 0.25 / os : 0.0;

    s.midRollerCoefficient = onePoleCoefficient (0.618 * emphasisFrequency + 0.382, os);
    s.lowCutCoefficient = onePoleCoefficient (std::sin (headBumpAmount * juce::MathConstants<double>::pi) * 0.008, os);
    s.headBumpMix = headBumpAmount / 2.0;
    s.headBumpDrive = headBumpAmount * 0.1 / os;
    s.headBumpCubic = 0.0618 / std::sqrt (os);

    const double hbf = headBumpFrequency;
    s.bandPassAFrequency = (hbf * hbf * 175.0 + 25.0) / sampleRate;
    s.bandPassBFrequency = 0.9375 * s.bandPassAFrequency;
    s.outputGain = 2.0 * outputLevel;
    return s;
}

bool TapeSaturation::SettingsKey::operator== (const SettingsKey& other) const noexcept
{
    return std::memcmp (values, other.values, sizeof values) == 0 && rate == other.rate;
}

TapeSaturation::SettingsKey TapeSaturation::currentKey() const noexcept
{
    return {{inputDrive, emphasisBalance, emphasisFrequency, flutterDepth, flutterSpeed, tapeBias, headBumpAmount,
             headBumpFrequency, outputLevel},
            sampleRate};
}

void TapeSaturation::updateBlockSettings() noexcept
{
    const auto key = currentKey();
    if (blockSettingsValid && key == blockSettingsKey)
        return;
    blockSettingsValid = true;
    blockSettingsKey = key;
    blockSettings = computeBlockSettings();
    for (size_t k = 0; k < slew.size(); ++k)
        slew[k].threshold = blockSettings.slewThresholds[k];
    // Only the coefficients change here; the band-passes keep their state.
    bandPassA.setFrequency (blockSettings.bandPassAFrequency, headBumpQ);
    bandPassB.setFrequency (blockSettings.bandPassBFrequency, headBumpQ);
}

void TapeSaturation::resyncSweep (int channel) noexcept
{
    sweepSin[channel] = std::sin (sweep[channel]);
    sweepCos[channel] = std::cos (sweep[channel]);
    sweepResyncCountdown[channel] = sweepResyncInterval;
}

inline void TapeSaturation::rotateSweep (int channel) noexcept
{
    const double sn = sweepSin[channel], cs = sweepCos[channel];
    sweepSin[channel] = sn * sweepStepCos[channel] + cs * sweepStepSin[channel];
    sweepCos[channel] = cs * sweepStepCos[channel] - sn * sweepStepSin[channel];
}

inline void TapeSaturation::advanceFlutter (int channel, const BlockSettings& s) noexcept
{
    const double step = nextMaximum[channel] * s.flutterSpeed;
    sweep[channel] += step;
    // The sine of the sweep turns by the step's rotation; an exact value now and then
    // keeps the rounding from drifting.
    if (sweep[channel] > twoPi || --sweepResyncCountdown[channel] <= 0 || step != sweepStep[channel])
    {
        advanceFlutterSlowly (channel, step);
        return;
    }
    rotateSweep (channel);
}

void TapeSaturation::advanceFlutterSlowly (int channel, double step) noexcept
{
    if (sweep[channel] <= twoPi)
    {
        if (sweepResyncCountdown[channel] <= 0)
        {
            resyncSweep (channel);
            return;
        }
        // A new step: its rotation once, then the sine turns on.
        sweepStep[channel] = step;
        sweepStepSin[channel] = std::sin (step);
        sweepStepCos[channel] = std::cos (step);
        rotateSweep (channel);
        return;
    }

    sweep[channel] -= twoPi;
    resyncSweep (channel);
    auto& g = noiseState[channel];
    const double c1 = 0.24 + 0.74 * static_cast<double> (g) / uint32Max;
    g = xorshift (g);
    const double c2 = 0.24 + 0.74 * static_cast<double> (g) / uint32Max;
    const int other = 1 - channel;
    const double r = std::sin (sweep[other] + nextMaximum[other]);
    nextMaximum[channel] = std::abs (c1 - r) < std::abs (c2 - r) ? c1 : c2;
}

inline double TapeSaturation::processFront (double x, int ch, const BlockSettings& s) noexcept
{
    auto& g = noiseState[ch];

    // 1. Input; near-silence is replaced by generator noise so nothing downstream goes denormal.
    if (std::abs (x) < 1.18e-23)
        x = static_cast<double> (g) * 1.18e-17;
    if (s.inputGain != 1.0)
        x *= s.inputGain;

    // 2. Companding pre-emphasis.
    auto& e = emphasis[static_cast<size_t> (ch)];
    {
        const double k = s.encodeCoefficient;
        e.encodeLowPass = e.encodeLowPass * (1.0 - k) + x * k;
        const double hp = x - e.encodeLowPass;
        double h = hp * 2.848 + e.encodeHistory;
        e.encodeHistory = hp * 1.152;
        h = clampUnit (h);
        if (h != 0.0)
        {
            double u = std::abs (h);
            const double adjust = logAtLeastOne (1.0 + 255.0 * u) / 2.40823996531;
            if (adjust > 0.0)
                u /= adjust;
            e.encodeCompander = e.encodeCompander * (1.0 - k) + u * k;
            x += h * e.encodeCompander * s.encodeAmount;
        }
    }

    // 3. Flutter: a delay that wanders by up to twice the depth.
    if (s.flutterDepthSamples > 0.0)
    {
        auto& ring = flutterRing[static_cast<size_t> (ch)];
        ring[static_cast<size_t> (flutterIndex)] = x;
        const double sweepSine = sweepSin[ch];
        advanceFlutter (ch, s);
        // Never negative: the centre is the depth rounded up, so truncation is floor.
        const double offset = s.flutterCentreSamples + sweepSine * s.flutterDepthSamples;
        const int whole = static_cast<int> (offset);
        int i = flutterIndex + whole;
        if (i >= flutterRingUsed)
            i -= flutterRingUsed;
        const double frac = offset - whole;
        const int next = i + 1 >= flutterRingUsed ? 0 : i + 1;
        x = ring[static_cast<size_t> (i)] * (1.0 - frac) + ring[static_cast<size_t> (next)] * frac;
    }

    return x;
}

inline void TapeSaturation::processSlew (double& left, double& right, const BlockSettings& s) noexcept
{
    // 4. Bias: a chain of slew limiters, widest first.
    if (! (std::abs (s.bias) > 0.001))
        return;
    if (s.soften > 0.0)
    {
        for (int ch = 0; ch < 2; ++ch)
        {
            double& x = ch == 0 ? left : right;
            for (auto& stage : slew)
            {
                double& previous = stage.previous[ch];
                const double raw = previous / 0.975;
                const double r = std::abs (x - raw) / s.soften;
                if (r < 1.0)
                    x = x * r + raw * (1.0 - r);
                x = juce::jlimit (previous - stage.threshold, previous + stage.threshold, x);
                previous = 0.975 * x;
            }
        }
        return;
    }
    // Positive bias: each stage is a bare limit, both channels in one register.
#if defined(__SSE2__)
    __m128d x = _mm_set_pd (right, left);
    const __m128d keep = _mm_set1_pd (0.975);
    for (auto& stage : slew)
    {
        const __m128d previous = _mm_loadu_pd (stage.previous);
        const __m128d threshold = _mm_set1_pd (stage.threshold);
        // max (lo, x) then min (hi, x): the same as jlimit, a NaN passing through.
        x = _mm_max_pd (_mm_sub_pd (previous, threshold), x);
        x = _mm_min_pd (_mm_add_pd (previous, threshold), x);
        _mm_storeu_pd (stage.previous, _mm_mul_pd (keep, x));
    }
    left = _mm_cvtsd_f64 (x);
    right = _mm_cvtsd_f64 (_mm_unpackhi_pd (x, x));
#else
    for (auto& stage : slew)
        for (int ch = 0; ch < 2; ++ch)
        {
            double& x = ch == 0 ? left : right;
            double& previous = stage.previous[ch];
            x = juce::jlimit (previous - stage.threshold, previous + stage.threshold, x);
            previous = 0.975 * x;
        }
#endif
}

inline double TapeSaturation::processBack (double x, int ch, const BlockSettings& s) noexcept
{
    auto& g = noiseState[ch];
    auto& e = emphasis[static_cast<size_t> (ch)];

    // 5. Head: lows saturate through a sine, highs through a cosine knee; the head bump resonates.
    {
        const double km = s.midRollerCoefficient, kl = s.lowCutCoefficient;
        midRoller[ch] = midRoller[ch] * (1.0 - km) + x * km;
        double m = midRoller[ch];
        if (kl > 0.0)
        {
            lowCut[ch] = lowCut[ch] * (1.0 - kl) + midRoller[ch] * kl;
            m = midRoller[ch] - lowCut[ch];
        }
        const double high = x - midRoller[ch];
        const double lowSat = sinHalfPiRange (juce::jlimit (-halfPi, halfPi, m));
        const double c = cosHalfPiRange (std::min (std::abs (high) * halfPi, halfPi));
        double y = 0.0;
        if (s.headBumpMix > 0.0)
        {
            double& bump = headBump[ch];
            bump += lowSat * s.headBumpDrive;
            bump -= bump * bump * bump * s.headBumpCubic;
            y = bandPassB.processSample (bandPassA.processSample (bump, ch), ch);
        }
        const double sign = high < 0.0 ? -1.0 : 1.0;
        x = high - sign * (1.0 - c) + lowSat + y * s.headBumpMix;
    }

    // 6. De-emphasis takes the pre-emphasis out again.
    {
        const double k = s.decodeCoefficient;
        e.decodeLowPass = e.decodeLowPass * (1.0 - k) + x * k;
        const double hp = x - e.decodeLowPass;
        double h = hp * 2.628 + e.decodeHistory;
        e.decodeHistory = hp * 1.372;
        h = clampUnit (h);
        if (h != 0.0)
        {
            double u = std::abs (h);
            const double adjust = logAtLeastOne (1.0 + 255.0 * u) / 2.40823996531;
            if (adjust > 0.0)
                u /= adjust;
            e.decodeCompander = e.decodeCompander * (1.0 - k) + u * k;
            x += h * e.decodeCompander * s.decodeAmount;
        }
    }

    // 7. Output gain, bounded so the clipper always sees a finite value.
    if (s.outputGain != 1.0)
        x *= s.outputGain;
    x = juce::jlimit (-4.0, 4.0, x);

    // 8. Soft clipper with one sample of delay.
    auto& cl = clipper[static_cast<size_t> (ch)];
    if (cl.wasPositiveClip)
        cl.last = x < cl.last ? 0.7058208 + x * 0.2609148 : 0.2491717 + cl.last * 0.7390851;
    cl.wasPositiveClip = x > 0.9549925859;
    if (cl.wasPositiveClip)
        x = 0.7058208 + cl.last * 0.2609148;
    if (cl.wasNegativeClip)
        cl.last = x > cl.last ? -0.7058208 + x * 0.2609148 : -0.2491717 + cl.last * 0.7390851;
    cl.wasNegativeClip = x < -0.9549925859;
    if (cl.wasNegativeClip)
        x = -0.7058208 + cl.last * 0.2609148;
    double out = cl.last;
    cl.last = x;

    // 9. Noise of one float LSB keeps the float output dithered.
    const int exponent = floatExponent (static_cast<float> (out));
    g = xorshift (g);
    const double noise = (static_cast<double> (g) - 2147483647.0) * 5.5e-36 * powerOfTwo (exponent + 62);
    return out + noise;
}

void TapeSaturation::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const auto numChannels = block.getNumChannels();
    const auto numSamples = block.getNumSamples();
    if (numChannels == 0 || numSamples == 0)
        return;

    updateBlockSettings();
    const BlockSettings& s = blockSettings;

    const bool flutter = s.flutterDepthSamples > 0.0;
    if (! flutter)
        sweepResyncCountdown[0] = sweepResyncCountdown[1] = 0; // the sweep stood still
    else
        for (int ch = 0; ch < 2; ++ch)
            if (sweepResyncCountdown[ch] <= 0)
                resyncSweep (ch);
    float* left = block.getChannelPointer (0);
    float* right = numChannels > 1 ? block.getChannelPointer (1) : nullptr;

    for (size_t i = 0; i < numSamples; ++i)
    {
        if (flutter && (flutterIndex < 0 || flutterIndex >= flutterRingUsed))
            flutterIndex = flutterRingUsed - 1;

        const double inLeft = left[i];
        const double inRight = right != nullptr ? right[i] : inLeft;
        double midLeft = processFront (inLeft, 0, s);
        double midRight = processFront (inRight, 1, s);
        processSlew (midLeft, midRight, s);
        const double outLeft = processBack (midLeft, 0, s);
        const double outRight = processBack (midRight, 1, s);

        if (flutter)
            --flutterIndex;

        if (right != nullptr)
        {
            left[i] = static_cast<float> (outLeft);
            right[i] = static_cast<float> (outRight);
        }
        else
        {
            left[i] = static_cast<float> (outRight);
        }
    }
}
