#include "dsp/core/HalfBandOversampler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#define QOR_HALF_BAND_SSE2 1
#else
#define QOR_HALF_BAND_SSE2 0
#endif

namespace
{
/** Four lanes in plain scalar code: what every platform can run. */
struct ScalarLanes
{
    struct V
    {
        float v[4];
    };
    static V load (const float* p) noexcept { return {{p[0], p[1], p[2], p[3]}}; }
    static void store (float* p, V a) noexcept
    {
        for (int i = 0; i < 4; ++i)
            p[i] = a.v[i];
    }
    static V splat (float x) noexcept { return {{x, x, x, x}}; }
    static V add (V a, V b) noexcept { return {{a.v[0] + b.v[0], a.v[1] + b.v[1], a.v[2] + b.v[2], a.v[3] + b.v[3]}}; }
    static V sub (V a, V b) noexcept { return {{a.v[0] - b.v[0], a.v[1] - b.v[1], a.v[2] - b.v[2], a.v[3] - b.v[3]}}; }
    static V mul (V a, V b) noexcept { return {{a.v[0] * b.v[0], a.v[1] * b.v[1], a.v[2] * b.v[2], a.v[3] * b.v[3]}}; }
    /** [l, l, r, r]: one base-rate sample of each channel, into both branches. */
    static V pairOfSamples (const float* l, const float* r) noexcept { return {{*l, *l, *r, *r}}; }
    /** [l0, l1, r0, r1]: two consecutive samples of each channel. */
    static V twoOfEach (const float* l, const float* r) noexcept { return {{l[0], l[1], r[0], r[1]}}; }
    static void storeTwoOfEach (float* l, float* r, V a) noexcept
    {
        l[0] = a.v[0];
        l[1] = a.v[1];
        r[0] = a.v[2];
        r[1] = a.v[3];
    }
    /** [v1, v1, v3, v3]: the delayed branches' outputs under the direct ones. */
    static V delayedUnderDirect (V a) noexcept { return {{a.v[1], a.v[1], a.v[3], a.v[3]}}; }
    static void storeDirectLanes (float* l, float* r, V a) noexcept
    {
        *l = a.v[0];
        *r = a.v[2];
    }
};

#if QOR_HALF_BAND_SSE2
struct SseLanes
{
    using V = __m128;
    static V load (const float* p) noexcept { return _mm_load_ps (p); }
    static void store (float* p, V a) noexcept { _mm_store_ps (p, a); }
    static V splat (float x) noexcept { return _mm_set1_ps (x); }
    static V add (V a, V b) noexcept { return _mm_add_ps (a, b); }
    static V sub (V a, V b) noexcept { return _mm_sub_ps (a, b); }
    static V mul (V a, V b) noexcept { return _mm_mul_ps (a, b); }
    static V pairOfSamples (const float* l, const float* r) noexcept
    {
        const V x = _mm_unpacklo_ps (_mm_load_ss (l), _mm_load_ss (r));
        return _mm_unpacklo_ps (x, x);
    }
    static V twoOfEach (const float* l, const float* r) noexcept
    {
        const V low = _mm_castpd_ps (_mm_load_sd (reinterpret_cast<const double*> (l)));
        return _mm_loadh_pi (low, reinterpret_cast<const __m64*> (r));
    }
    static void storeTwoOfEach (float* l, float* r, V a) noexcept
    {
        _mm_storel_pi (reinterpret_cast<__m64*> (l), a);
        _mm_storeh_pi (reinterpret_cast<__m64*> (r), a);
    }
    static V delayedUnderDirect (V a) noexcept { return _mm_shuffle_ps (a, a, _MM_SHUFFLE (3, 3, 1, 1)); }
    static void storeDirectLanes (float* l, float* r, V a) noexcept
    {
        _mm_store_ss (l, a);
        _mm_store_ss (r, _mm_movehl_ps (a, a));
    }
};
#endif

// Each allpass section runs y = a x + s, s' = x - a y, exactly as JUCE's oversampler
// does. A delayed branch one section shorter than the direct one is padded with a
// section of coefficient 1 whose state is held at -0: y = x + -0 is x bit for bit (a
// negative zero included), and its state, x - y = +0, is turned back into -0.
alignas (16) constexpr float paddingSigns[4]{1.0f, -1.0f, 1.0f, -1.0f};

using Coefficients = const float (*)[4];
using States = float (*)[4];

/** K sections of both branches of a channel pair, their coefficients and states held in
    registers for a block. */
template <typename Lanes, std::size_t K, bool Padded>
struct Cascade
{
    using V = typename Lanes::V;
    V a[K], state[K];
    const V signs = Lanes::load (paddingSigns);

    Cascade (Coefficients c, States s) noexcept
    {
        for (std::size_t k = 0; k < K; ++k)
        {
            a[k] = Lanes::load (c[k]);
            state[k] = Lanes::load (s[k]);
        }
    }

    V run (V x) noexcept
    {
        for (std::size_t k = 0; k < K; ++k)
        {
            const V y = Lanes::add (Lanes::mul (a[k], x), state[k]);
            state[k] = Lanes::sub (x, Lanes::mul (a[k], y));
            if constexpr (Padded)
                if (k == K - 1)
                    state[k] = Lanes::mul (state[k], signs);
            x = y;
        }
        return x;
    }

    void save (States s) const noexcept
    {
        for (std::size_t k = 0; k < K; ++k)
            Lanes::store (s[k], state[k]);
    }
};

/** Doubles the rate of n samples of a channel pair: each input sample passes both
    branches, the direct one gives the even output sample, the delayed one the odd. */
template <typename Lanes, std::size_t K, bool Padded>
void upKernel (Coefficients c, States s, const float* inL, const float* inR, float* outL, float* outR, int n) noexcept
{
    Cascade<Lanes, K, Padded> cascade (c, s);
    for (int i = 0; i < n; ++i)
        Lanes::storeTwoOfEach (outL + 2 * i, outR + 2 * i, cascade.run (Lanes::pairOfSamples (inL + i, inR + i)));
    cascade.save (s);
}

/** Halves the rate into n samples of a channel pair: even input samples pass the direct
    branch, odd ones the delayed branch; each output is the mean of the direct branch's
    output and the delayed branch's previous one. With `Fraction`, a first-order allpass
    y = x[n-1] + alpha (x[n] - y[n-1]) follows at the output rate. */
template <typename Lanes, std::size_t K, bool Fraction, bool Padded>
void downKernel (Coefficients c, States s, float* delayed, float* fractionX, float* fractionY, float alpha,
                 const float* inL, const float* inR, float* outL, float* outR, int n) noexcept
{
    using V = typename Lanes::V;
    Cascade<Lanes, K, Padded> cascade (c, s);
    V previous = Lanes::load (delayed);
    V fx = Lanes::load (fractionX), fy = Lanes::load (fractionY);
    const V half = Lanes::splat (0.5f), alphas = Lanes::splat (alpha);
    for (int i = 0; i < n; ++i)
    {
        const V x = cascade.run (Lanes::twoOfEach (inL + 2 * i, inR + 2 * i));
        V out = Lanes::mul (Lanes::add (Lanes::delayedUnderDirect (previous), x), half);
        previous = x;
        if constexpr (Fraction)
        {
            const V t = Lanes::add (fx, Lanes::mul (alphas, Lanes::sub (out, fy)));
            fx = out;
            fy = t;
            out = t;
        }
        Lanes::storeDirectLanes (outL + i, outR + i, out);
    }
    cascade.save (s);
    Lanes::store (delayed, previous);
    Lanes::store (fractionX, fx);
    Lanes::store (fractionY, fy);
}

using UpFunction = void (*) (Coefficients, States, const float*, const float*, float*, float*, int) noexcept;
using DownFunction = void (*) (Coefficients, States, float*, float*, float*, float, const float*, const float*, float*,
                               float*, int) noexcept;

constexpr std::size_t tableSize = HalfBandOversampler::maxSections;

template <typename Lanes, bool Padded, std::size_t... K>
constexpr std::array<UpFunction, sizeof...(K)> upTable (std::index_sequence<K...>)
{
    return {&upKernel<Lanes, K + 1, Padded>...};
}
template <typename Lanes, bool Fraction, bool Padded, std::size_t... K>
constexpr std::array<DownFunction, sizeof...(K)> downTable (std::index_sequence<K...>)
{
    return {&downKernel<Lanes, K + 1, Fraction, Padded>...};
}

/** Kernels by [padded] and section count - 1; the down kernels first by [with fraction]. */
struct Kernels
{
    std::array<UpFunction, tableSize> up[2];
    std::array<DownFunction, tableSize> down[2][2];
};

template <typename Lanes>
constexpr Kernels kernelsFor()
{
    constexpr auto indices = std::make_index_sequence<tableSize>();
    return {{upTable<Lanes, false> (indices), upTable<Lanes, true> (indices)},
            {{downTable<Lanes, false, false> (indices), downTable<Lanes, false, true> (indices)},
             {downTable<Lanes, true, false> (indices), downTable<Lanes, true, true> (indices)}}};
}

constexpr Kernels scalarKernels = kernelsFor<ScalarLanes>();
#if QOR_HALF_BAND_SSE2
constexpr Kernels vectorKernels = kernelsFor<SseLanes>();
#else
constexpr Kernels vectorKernels = scalarKernels;
#endif

/** Transition width (a fraction of the higher rate) and stop-band level of each stage. */
struct StageDesign
{
    float transitionUp, stopbandUpDb, transitionDown, stopbandDownDb;
};
constexpr StageDesign stageDesigns[2]{{0.05f, -90.0f, 0.06f, -75.0f}, {0.10f, -80.0f, 0.12f, -65.0f}};

using AllpassStructure = juce::dsp::FilterDesign<float>::IIRPolyphaseAllpassStructure;

/** The delay at low frequencies, in samples of the higher rate, of the half-band filter
    both branches make together: the phase of their combined transfer function at a very
    low frequency, in single precision. Measured this way (as JUCE's own oversampler does),
    the fraction that rounds the round trip up to whole samples, and so the sound, stay
    those of the oversampler this one replaces, bit for bit. */
float lowFrequencyDelay (const AllpassStructure& structure)
{
    using Poly = juce::dsp::Polynomial<float>;
    const auto multiply = [] (const auto& path, Poly& numerator, Poly& denominator)
    {
        for (auto* section : path)
        {
            const auto* c = section->getRawCoefficients();
            if (section->getFilterOrder() == 1)
            {
                numerator = numerator.getProductWith (Poly ({c[0], c[1]}));
                denominator = denominator.getProductWith (Poly ({1.0f, c[2]}));
            }
            else
            {
                numerator = numerator.getProductWith (Poly ({c[0], c[1], c[2]}));
                denominator = denominator.getProductWith (Poly ({1.0f, c[3], c[4]}));
            }
        }
    };
    Poly directNumerator ({1.0f}), directDenominator ({1.0f}), delayedNumerator ({1.0f}), delayedDenominator ({1.0f});
    multiply (structure.directPath, directNumerator, directDenominator);
    multiply (structure.delayedPath, delayedNumerator, delayedDenominator);
    auto numerator = directNumerator.getProductWith (delayedDenominator)
                         .getSumWith (delayedNumerator.getProductWith (directDenominator));
    auto denominator = directDenominator.getProductWith (delayedDenominator);

    juce::dsp::IIR::Coefficients<float> combined;
    combined.coefficients.clearQuick();
    const float inversion = 1.0f / denominator[0];
    for (int i = 0; i <= numerator.getOrder(); ++i)
        combined.coefficients.add (numerator[i] * inversion);
    for (int i = 1; i <= denominator.getOrder(); ++i)
        combined.coefficients.add (denominator[i] * inversion);

    constexpr double frequency = 0.0001;
    return static_cast<float> (-combined.getPhaseForFrequency (frequency, 1.0) /
                               (frequency * juce::MathConstants<double>::twoPi));
}
} // namespace

//==============================================================================
void HalfBandOversampler::PairState::clear() noexcept
{
    std::fill_n (&up[0][0][0], sizeof (up) / sizeof (float), 0.0f);
    std::fill_n (&down[0][0][0], sizeof (down) / sizeof (float), 0.0f);
    std::fill_n (&downDelayed[0][0], sizeof (downDelayed) / sizeof (float), 0.0f);
    std::fill_n (fractionX, 4, 0.0f);
    std::fill_n (fractionY, 4, 0.0f);
}

bool HalfBandOversampler::PairState::isFinite() const noexcept
{
    // A NaN or infinity entering a stage reaches the state of its first section in the
    // same sample, and everything after it within the block: these states tell. Any
    // non-finite lane makes the sum non-finite.
    const float* groups[]{up[0][0], up[1][0], down[1][0], down[0][0], downDelayed[0], downDelayed[1], fractionY};
    float sum = 0.0f;
    for (const float* g : groups)
        for (int i = 0; i < 4; ++i)
            sum += g[i] * 0.0f;
    return sum == 0.0f;
}

HalfBandOversampler::HalfBandOversampler()
{
    // The round trip's delay in base-rate samples: each stage's up and down filter, at
    // twice and four times the base rate.
    float delay = 0.0f;
    for (int stage = 0; stage < 2; ++stage)
    {
        const auto& d = stageDesigns[stage];
        const std::pair<Filter*, std::pair<float, float>> filters[]{
            {&upFilters[stage], {d.transitionUp, d.stopbandUpDb}},
            {&downFilters[stage], {d.transitionDown, d.stopbandDownDb}}};
        float stageDelay = 0.0f;
        for (const auto& [filter, spec] : filters)
        {
            const auto structure = juce::dsp::FilterDesign<float>::designIIRLowpassHalfBandPolyphaseAllpassMethod (
                spec.first, spec.second);
            stageDelay += lowFrequencyDelay (structure);
            filter->design.assign (structure.alpha.begin(), structure.alpha.end());
            const int count = static_cast<int> (filter->design.size());
            filter->sections = (count + 1) / 2;
            jassert (filter->sections >= 1 && filter->sections <= maxSections);
            filter->sections = std::clamp (filter->sections, 1, maxSections);
            filter->padded = count % 2 == 1;
            for (int k = 0; k < filter->sections; ++k)
            {
                const auto coefficient = [&] (int index)
                {
                    // A delayed branch shorter than the direct one ends in sections with
                    // coefficient 1 (see paddingSigns).
                    return index < count ? static_cast<float> (filter->design[static_cast<size_t> (index)]) : 1.0f;
                };
                const float direct = coefficient (2 * k), delayed = coefficient (2 * k + 1);
                const float lanes[4]{direct, delayed, direct, delayed};
                std::copy (lanes, lanes + 4, filter->coefficients[k]);
                // A section at rest holds +0; a padding section always -0.
                for (int lane = 0; lane < 4; ++lane)
                    filter->restingStates[k][lane] = lane % 2 == 1 && 2 * k + 1 >= count ? -0.0f : 0.0f;
            }
        }
        delay += stageDelay / static_cast<float> (2 << stage);
    }

    // The fraction that completes a whole sample, kept within 0.618 ... 1.618 samples where
    // a first-order allpass delays low frequencies evenly (its coefficient is derived in
    // single precision, from the whole and the fractional part, as a delay line would).
    float fraction = 1.0f - (delay - std::floor (delay));
    if (fraction == 1.0f)
        fraction = 0.0f;
    else if (fraction < 0.618f)
        fraction += 1.0f;
    useFraction = fraction > 0.0f;
    float part = fraction - std::floor (fraction);
    if (part < 0.618f && fraction >= 1.0f)
        part += 1.0f;
    fractionAlpha = (1.0f - part) / (1.0f + part);
    latency = static_cast<int> (std::lround (delay + fraction));
}

void HalfBandOversampler::Filter::settle (float (*states)[4]) const noexcept
{
    for (int k = 0; k < sections; ++k)
        for (int lane = 0; lane < 4; ++lane)
            if (float& v = states[k][lane]; ! (v < -1.0e-8f || v > 1.0e-8f))
                v = restingStates[k][lane];
}

const std::vector<double>& HalfBandOversampler::getDesign (int stage, bool up) const noexcept
{
    const int s = std::clamp (stage, 0, 1);
    return up ? upFilters[s].design : downFilters[s].design;
}

void HalfBandOversampler::prepare (int numChannels, int maxBlockSize)
{
    preparedChannels = std::max (1, numChannels);
    preparedBlockSize = std::max (1, maxBlockSize);
    lastChannels = preparedChannels;
    twiceRate.setSize (preparedChannels, 2 * preparedBlockSize, false, true, false);
    fourTimesRate.setSize (preparedChannels, 4 * preparedBlockSize, false, true, false);
    pairStates.assign (static_cast<size_t> ((preparedChannels + 1) / 2), PairState{});
    reset();
}

void HalfBandOversampler::restart (PairState& state) const noexcept
{
    state.clear();
    for (int stage = 0; stage < 2; ++stage)
    {
        std::copy_n (&upFilters[stage].restingStates[0][0], 4 * maxSections, &state.up[stage][0][0]);
        std::copy_n (&downFilters[stage].restingStates[0][0], 4 * maxSections, &state.down[stage][0][0]);
    }
}

void HalfBandOversampler::reset() noexcept
{
    for (auto& p : pairStates)
        restart (p);
}

juce::dsp::AudioBlock<float>
HalfBandOversampler::processSamplesUp (const juce::dsp::AudioBlock<const float>& input) noexcept
{
    jassert (input.getNumSamples() <= static_cast<size_t> (preparedBlockSize));
    const int n = std::min (static_cast<int> (input.getNumSamples()), preparedBlockSize);
    const int channels = std::min (static_cast<int> (input.getNumChannels()), preparedChannels);
    lastChannels = channels;
    if (channels == 0 || n == 0)
        return {};

    const auto& kernels = useVectors ? vectorKernels : scalarKernels;
    const auto stageOne = upFilters[0].pick (kernels.up);
    const auto stageTwo = upFilters[1].pick (kernels.up);
    for (int p = 0; p < (channels + 1) / 2; ++p)
    {
        const int l = 2 * p, r = std::min (2 * p + 1, channels - 1);
        auto& state = pairStates[static_cast<size_t> (p)];
        stageOne (upFilters[0].coefficients, state.up[0], input.getChannelPointer (static_cast<size_t> (l)),
                  input.getChannelPointer (static_cast<size_t> (r)), twiceRate.getWritePointer (l),
                  twiceRate.getWritePointer (r), n);
        stageTwo (upFilters[1].coefficients, state.up[1], twiceRate.getReadPointer (l), twiceRate.getReadPointer (r),
                  fourTimesRate.getWritePointer (l), fourTimesRate.getWritePointer (r), 2 * n);
        upFilters[0].settle (state.up[0]);
        upFilters[1].settle (state.up[1]);
    }
    return juce::dsp::AudioBlock<float> (fourTimesRate)
        .getSubsetChannelBlock (0, static_cast<size_t> (channels))
        .getSubBlock (0, static_cast<size_t> (factor * n));
}

void HalfBandOversampler::processSamplesDown (juce::dsp::AudioBlock<float>& output) noexcept
{
    jassert (output.getNumSamples() <= static_cast<size_t> (preparedBlockSize));
    const int n = std::min (static_cast<int> (output.getNumSamples()), preparedBlockSize);
    const int channels = std::min (static_cast<int> (output.getNumChannels()), lastChannels);
    if (channels == 0 || n == 0)
        return;

    const auto& kernels = useVectors ? vectorKernels : scalarKernels;
    const auto stageTwo = downFilters[1].pick (kernels.down[0]);
    const auto stageOne = downFilters[0].pick (kernels.down[useFraction ? 1 : 0]);
    for (int p = 0; p < (channels + 1) / 2; ++p)
    {
        const int l = 2 * p, r = std::min (2 * p + 1, channels - 1);
        auto& state = pairStates[static_cast<size_t> (p)];
        float unusedX[4]{}, unusedY[4]{};
        stageTwo (downFilters[1].coefficients, state.down[1], state.downDelayed[1], unusedX, unusedY, 0.0f,
                  fourTimesRate.getReadPointer (l), fourTimesRate.getReadPointer (r), twiceRate.getWritePointer (l),
                  twiceRate.getWritePointer (r), 2 * n);
        stageOne (downFilters[0].coefficients, state.down[0], state.downDelayed[0], state.fractionX, state.fractionY,
                  fractionAlpha, twiceRate.getReadPointer (l), twiceRate.getReadPointer (r),
                  output.getChannelPointer (static_cast<size_t> (l)),
                  output.getChannelPointer (static_cast<size_t> (r)), n);
        downFilters[0].settle (state.down[0]);
        downFilters[1].settle (state.down[1]);
        if (! state.isFinite())
            restart (state);
    }
}
