/*
 * Runs one or two channels through a resonant low-pass made of four one-pole stages, where the
 * last stage's previous output is saturated and fed back to the input. The setters turn cutoff,
 * resonance and drive into coefficients. process() splits the block into chunks, writes the
 * per-sample coefficients into two shared ramps while a glide is under way, and picks one of four
 * template variants. Two channels go through processStereo() and a single one through
 * processChannel(), and both carry the recursion from chunk to chunk in `state`. prepare() must
 * run before process(), because it sizes the ramps and sets the sample rate.
 */
#include "dsp/fx/SaturatingLadder.h"

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#define QOR_LADDER_SSE2 1
#else
#define QOR_LADDER_SSE2 0
#endif

SaturatingLadder::SaturatingLadder()
{
    std::array<float, tablePoints + 1> points{};
    for (int i = 0; i < tablePoints; ++i)
        points[static_cast<size_t> (i)] = std::tanh (
            juce::jmap (static_cast<float> (i), 0.0f, static_cast<float> (tablePoints - 1), tableMin, tableMax));
    // The guard repeats the last point, so the segment starting at index 127 has a rise of 0 and
    // the upper clamp reads a valid entry.
    points[tablePoints] = points[tablePoints - 1];
    for (size_t i = 0; i <= tablePoints; ++i)
    {
        const auto next = points[juce::jmin (i + 1, static_cast<size_t> (tablePoints))];
        tanhSegments[2 * i] = points[i];
        tanhSegments[2 * i + 1] = next - points[i];
    }
    // With 128 points over a span of 10 this gives 12.7 steps per unit and an offset of 63.5, so
    // -5 maps to index 0 and 5 to index 127.
    tableScaler = static_cast<float> (tablePoints - 1) / (tableMax - tableMin);
    tableOffset = -tableMin * tableScaler;

    cutoffScaler = static_cast<float> (-2.0 * juce::MathConstants<double>::pi / 1000.0);
    setResonance (0.0f);
    setDrive (1.2f);
    // setMode() returns early when the mode is unchanged. Starting from the other mode forces it
    // to fill A, which would otherwise stay zero and mute the output.
    mode = Mode::LPF24;
    setMode (Mode::LPF12);
}

// The scaler has to be set before updateCutoff(), since the coefficient depends on the rate: 200
// Hz at 48 kHz gives exp(-0.0262), about 0.974. reset() comes last so that both smoothers jump to
// their targets and the first block starts without a glide.
void SaturatingLadder::prepare (const juce::dsp::ProcessSpec& spec)
{
    const auto rate = static_cast<float> (spec.sampleRate);
    cutoffScaler = static_cast<float> (-2.0 * juce::MathConstants<double>::pi) / rate;
    cutoffSmoother.reset (rate, 0.05);
    resonanceSmoother.reset (rate, 0.05);
    updateCutoff();
    maxBlock = static_cast<int> (spec.maximumBlockSize);
    // At least one element is allocated, matching the minimum chunk length of 1 in process().
    cutoffRamp.allocate (static_cast<size_t> (juce::jmax (1, maxBlock)), true);
    resonanceRamp.allocate (static_cast<size_t> (juce::jmax (1, maxBlock)), true);
    reset();
}

void SaturatingLadder::reset() noexcept
{
    for (auto& s : state)
        s.fill (0.0f);
    // Ends a glide in progress at its target, so cleared states start with settled coefficients.
    cutoffSmoother.setCurrentAndTargetValue (cutoffSmoother.getTargetValue());
    resonanceSmoother.setCurrentAndTargetValue (resonanceSmoother.getTargetValue());
}

void SaturatingLadder::setMode (Mode newMode) noexcept
{
    // Without this return, a repeated call with the same mode would clear the states and cut short
    // a running glide.
    if (newMode == mode)
        return;
    // A holds the output weight per state: index 2 taps the second stage and index 4 the fourth.
    // The processing loops read just that one entry instead of summing all five.
    if (newMode == Mode::LPF12)
        A = {{0.0f, 0.0f, 1.2f, 0.0f, 0.0f}};
    else
        A = {{0.0f, 0.0f, 0.0f, 0.0f, 1.2f}};
    comp = 0.5f;
    mode = newMode;
    reset();
}

void SaturatingLadder::setCutoffFrequencyHz (float newCutoff) noexcept
{
    cutoffHz = newCutoff;
    updateCutoff();
}

void SaturatingLadder::setResonance (float newResonance) noexcept
{
    resonance = juce::jlimit (0.0f, 1.0f, newResonance);
    updateResonance();
}

void SaturatingLadder::setDrive (float newDrive) noexcept
{
    // Drive is not smoothed; a new value applies in full from the next process() call. The gains
    // fall as drive rises to offset the added level: drive 2 gives gain of about 0.488, while the
    // feedback path gets the much milder drive2 of 1.04 and gain2 of about 0.94.
    drive = juce::jmax (1.0f, newDrive);
    gain = std::pow (drive, -2.642f) * 0.6103f + 0.3903f;
    drive2 = drive * 0.04f + 0.96f;
    gain2 = std::pow (drive2, -2.642f) * 0.6103f + 0.3903f;
}

/* The clamp is written as the vector code does it (max, then min), so a NaN lands on the
   lower end of the table instead of indexing it. */
inline float SaturatingLadder::saturate (float v) const noexcept
{
    v = v > tableMin ? v : tableMin;
    v = v < tableMax ? v : tableMax;
    const auto index = tableScaler * v + tableOffset;
    // The clamp keeps index at 0 or above, so truncation equals floor. For v = 1 the index is
    // 76.2: segment 76, with a fraction of 0.2 of its rise.
    const auto i = static_cast<unsigned int> (index);
    const auto f = index - static_cast<float> (i);
    const auto* segment = tanhSegments.data() + 2 * i;
    return segment[0] + f * segment[1];
}

// Filters one channel in place from unshaped input. The states and settings are copied to locals
// for the loop, and the states are written back at the end so that the next chunk continues the
// recursion.
template <bool Steady, bool FourPole>
void SaturatingLadder::processChannel (float* x, int n, std::array<float, numStates>& st) const noexcept
{
    auto s0 = st[0], s1 = st[1], s2 = st[2], s3 = st[3], s4 = st[4];
    auto a1 = cutoffSmoother.getTargetValue();
    auto resonanceScaled = resonanceSmoother.getTargetValue();
    const auto outGain = A[FourPole ? 4 : 2];
    const auto drive1 = drive, driveFeedback = drive2, gain1 = gain, gainFeedback = gain2, compensation = comp;

    for (int i = 0; i < n; ++i)
    {
        if constexpr (! Steady)
        {
            a1 = cutoffRamp[i];
            resonanceScaled = resonanceRamp[i];
        }
        const auto g = a1 * -1.0f + 1.0f;
        // The two factors add up to 1, so b0 + b1 + a1 = 1 and each stage passes a constant signal
        // at unity gain.
        const auto b0 = g * 0.76923076923f;
        const auto b1 = g * 0.23076923076f;
        const auto dx = gain1 * saturate (drive1 * x[i]);
        // s4 still holds the previous sample's fourth-stage output, and that delay lets the loop
        // be computed directly. Part of the input is subtracted from the feedback to make up for
        // level lost to resonance: with resonanceScaled 0.1, dx 0.5 and no feedback, a = 0.5 - 0.4
        // * (0 - 0.25) = 0.6.
        const auto a =
            dx + resonanceScaled * -4.0f * (gainFeedback * saturate (driveFeedback * s4) - dx * compensation);
        const auto b = b1 * s0 + a1 * s1 + b0 * a;
        const auto c = b1 * s1 + a1 * s2 + b0 * b;
        const auto d = b1 * s2 + a1 * s3 + b0 * c;
        const auto e = b1 * s3 + a1 * s4 + b0 * d;
        // The states shift only after the four stages are computed, because a stage needs the
        // previous sample's value of both its input and its own output.
        s0 = a;
        s1 = b;
        s2 = c;
        s3 = d;
        s4 = e;
        x[i] = (FourPole ? e : c) * outGain;
    }
    st = {{s0, s1, s2, s3, s4}};
}

#if QOR_LADDER_SSE2
namespace
{
/** The segment start (lanes of `start`) and rise (lanes of `rise`) for the table indices in
    the first `Lanes` lanes of `index`. */
template <int Lanes>
inline void fetchSegments (const float* segments, __m128i index, __m128& start, __m128& rise) noexcept
{
    // A __m64 step is 8 bytes, exactly one start and rise pair, so the table index is used without
    // doubling.
    const auto* s = reinterpret_cast<const __m64*> (segments);
    const auto i0 = _mm_cvtsi128_si32 (index);
    // Takes the low 16 bits of lane 1, which is enough because the clamped index never exceeds
    // 127.
    const auto i1 = _mm_extract_epi16 (index, 2);
    const auto pair01 = _mm_loadh_pi (_mm_loadl_pi (_mm_setzero_ps(), s + i0), s + i1);
    if constexpr (Lanes == 2)
    {
        // pair01 holds start, rise, start, rise; the even lanes are the starts and the odd ones
        // the rises. The upper two lanes merely repeat the lower two here.
        start = _mm_shuffle_ps (pair01, pair01, _MM_SHUFFLE (2, 0, 2, 0));
        rise = _mm_shuffle_ps (pair01, pair01, _MM_SHUFFLE (3, 1, 3, 1));
    }
    else
    {
        const auto i2 = _mm_extract_epi16 (index, 4);
        const auto i3 = _mm_extract_epi16 (index, 6);
        const auto pair23 = _mm_loadh_pi (_mm_loadl_pi (_mm_setzero_ps(), s + i2), s + i3);
        start = _mm_shuffle_ps (pair01, pair23, _MM_SHUFFLE (2, 0, 2, 0));
        rise = _mm_shuffle_ps (pair01, pair23, _MM_SHUFFLE (3, 1, 3, 1));
    }
}

/** saturate() on the lanes of v; only the first `Lanes` are looked up. */
template <int Lanes>
inline __m128 saturateLanes (const float* segments, __m128 v, __m128 lowest, __m128 highest, __m128 scaler,
                             __m128 offset) noexcept
{
    // Operand order matters: _mm_max_ps returns its second operand when either is NaN, so NaN
    // becomes `lowest`.
    v = _mm_min_ps (_mm_max_ps (v, lowest), highest);
    const auto index = _mm_add_ps (_mm_mul_ps (scaler, v), offset);
    const auto whole = _mm_cvttps_epi32 (index);
    const auto f = _mm_sub_ps (index, _mm_cvtepi32_ps (whole));
    __m128 start, rise;
    fetchSegments<Lanes> (segments, whole, start, rise);
    return _mm_add_ps (start, _mm_mul_ps (f, rise));
}
} // namespace
#endif

void SaturatingLadder::shapeInput (float* x, int n) const noexcept
{
    int i = 0;
#if QOR_LADDER_SSE2
    const auto lowest = _mm_set1_ps (tableMin), highest = _mm_set1_ps (tableMax);
    const auto scaler = _mm_set1_ps (tableScaler), offset = _mm_set1_ps (tableOffset);
    const auto drive1 = _mm_set1_ps (drive), gain1 = _mm_set1_ps (gain);
    // The shaping has no memory between samples, so neighbours can share a register. For n = 10,
    // two passes cover samples 0 to 7 and the scalar loop finishes 8 and 9.
    for (; i + 4 <= n; i += 4)
    {
        const auto driven = _mm_mul_ps (drive1, _mm_loadu_ps (x + i));
        _mm_storeu_ps (
            x + i, _mm_mul_ps (gain1, saturateLanes<4> (tanhSegments.data(), driven, lowest, highest, scaler, offset)));
    }
#endif
    for (; i < n; ++i)
        x[i] = gain * saturate (drive * x[i]);
}

template <bool Steady, bool FourPole>
void SaturatingLadder::processStereo (float* left, float* right, int n) noexcept
{
#if QOR_LADDER_SSE2
    // From here the buffers hold shaped input, which the loop below reads as dx. The two pointers
    // must be distinct, or the drive would be applied twice.
    shapeInput (left, n);
    shapeInput (right, n);

    auto& l = state[0];
    auto& r = state[1];
    // Left sits in lane 0 and right in lane 1; the upper lanes are unused.
    auto lanes = [&] (size_t k) { return _mm_setr_ps (l[k], r[k], 0.0f, 0.0f); };
    auto s0 = lanes (0), s1 = lanes (1), s2 = lanes (2), s3 = lanes (3), s4 = lanes (4);

    const auto* segments = tanhSegments.data();
    const auto lowest = _mm_set1_ps (tableMin), highest = _mm_set1_ps (tableMax);
    const auto scaler = _mm_set1_ps (tableScaler), offset = _mm_set1_ps (tableOffset);
    const auto driveFeedback = _mm_set1_ps (drive2), gainFeedback = _mm_set1_ps (gain2);
    const auto compensation = _mm_set1_ps (comp);
    const auto outGain = _mm_set1_ps (A[FourPole ? 4 : 2]);

    auto coefficients = [] (float a1, float resonanceScaled, __m128& va1, __m128& vb0, __m128& vb1, __m128& feedback)
    {
        const auto g = a1 * -1.0f + 1.0f;
        va1 = _mm_set1_ps (a1);
        vb0 = _mm_set1_ps (g * 0.76923076923f);
        vb1 = _mm_set1_ps (g * 0.23076923076f);
        feedback = _mm_set1_ps (resonanceScaled * -4.0f);
    };
    __m128 a1, b0, b1, feedback;
    // In the steady case these values serve the whole chunk; otherwise the first sample already
    // replaces them.
    coefficients (cutoffSmoother.getTargetValue(), resonanceSmoother.getTargetValue(), a1, b0, b1, feedback);

    for (int i = 0; i < n; ++i)
    {
        if constexpr (! Steady)
            coefficients (cutoffRamp[i], resonanceRamp[i], a1, b0, b1, feedback);

        const auto dx = _mm_unpacklo_ps (_mm_load_ss (left + i), _mm_load_ss (right + i));
        const auto fed = _mm_mul_ps (
            gainFeedback, saturateLanes<2> (segments, _mm_mul_ps (driveFeedback, s4), lowest, highest, scaler, offset));
        // The grouping of these sums and products mirrors the scalar expressions. Regrouping them
        // could change the rounding and break the match between the paths.
        const auto a = _mm_add_ps (dx, _mm_mul_ps (feedback, _mm_sub_ps (fed, _mm_mul_ps (dx, compensation))));
        const auto b = _mm_add_ps (_mm_add_ps (_mm_mul_ps (b1, s0), _mm_mul_ps (a1, s1)), _mm_mul_ps (b0, a));
        const auto c = _mm_add_ps (_mm_add_ps (_mm_mul_ps (b1, s1), _mm_mul_ps (a1, s2)), _mm_mul_ps (b0, b));
        const auto d = _mm_add_ps (_mm_add_ps (_mm_mul_ps (b1, s2), _mm_mul_ps (a1, s3)), _mm_mul_ps (b0, c));
        const auto e = _mm_add_ps (_mm_add_ps (_mm_mul_ps (b1, s3), _mm_mul_ps (a1, s4)), _mm_mul_ps (b0, d));
        s0 = a;
        s1 = b;
        s2 = c;
        s3 = d;
        s4 = e;
        const auto y = _mm_mul_ps (FourPole ? e : c, outGain);
        _mm_store_ss (left + i, y);
        // _mm_store_ss writes lane 0, so the right channel is first moved down from lane 1.
        _mm_store_ss (right + i, _mm_shuffle_ps (y, y, _MM_SHUFFLE (1, 1, 1, 1)));
    }

    alignas (16) float out[4];
    size_t k = 0;
    for (auto v : {s0, s1, s2, s3, s4})
    {
        _mm_store_ps (out, v);
        l[k] = out[0];
        r[k] = out[1];
        ++k;
    }
#else
    processChannel<Steady, FourPole> (left, n, state[0]);
    processChannel<Steady, FourPole> (right, n, state[1]);
#endif
}

void SaturatingLadder::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    auto& block = context.getOutputBlock();
    const auto numChannels = juce::jmin (static_cast<int> (block.getNumChannels()), maxChannels);
    const auto numSamples = static_cast<int> (block.getNumSamples());
    const bool fourPole = mode == Mode::LPF24;

    // With maxBlock 512, a block of 1200 samples runs as 512, 512 and 176, so the ramps are never
    // overrun. The minimum step of 1 keeps the loop advancing when maxBlock is 0.
    for (int start = 0; start < numSamples; start += juce::jmax (1, maxBlock))
    {
        const auto n = juce::jmin (juce::jmax (1, maxBlock), numSamples - start);
        // Checked again for every chunk, so a glide that ends in one chunk lets the next use the
        // steady variant.
        const bool steady = ! cutoffSmoother.isSmoothing() && ! resonanceSmoother.isSmoothing();
        if (! steady)
            for (int i = 0; i < n; ++i)
            {
                // The smoothers advance once per sample here, ahead of the channel work. Advancing
                // them per channel would double the glide speed and give the channels different
                // coefficients.
                cutoffRamp[i] = cutoffSmoother.getNextValue();
                resonanceRamp[i] = resonanceSmoother.getNextValue();
            }

        if (numChannels == 2)
        {
            auto* left = block.getChannelPointer (0) + start;
            auto* right = block.getChannelPointer (1) + start;
            if (steady)
                fourPole ? processStereo<true, true> (left, right, n) : processStereo<true, false> (left, right, n);
            else
                fourPole ? processStereo<false, true> (left, right, n) : processStereo<false, false> (left, right, n);
            continue;
        }
        for (int c = 0; c < numChannels; ++c)
        {
            auto* x = block.getChannelPointer (static_cast<size_t> (c)) + start;
            auto& st = state[static_cast<size_t> (c)];
            if (steady)
                fourPole ? processChannel<true, true> (x, n, st) : processChannel<true, false> (x, n, st);
            else
                fourPole ? processChannel<false, true> (x, n, st) : processChannel<false, false> (x, n, st);
        }
    }
}
