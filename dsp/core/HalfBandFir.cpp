/*
 * Halves or doubles a sample rate with one symmetric half-band FIR, leaving out the taps that are
 * zero. prepare designs the filter, keeps half of its even taps and sizes both histories, so it
 * has to run before any sample is processed. decimate and interpolate share only the taps, so
 * their calls can be mixed in any order.
 */
#include "dsp/core/HalfBandFir.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>

void HalfBandFir::prepare (float normalisedTransitionWidth, float stopbandDb)
{
    const auto design = juce::dsp::FilterDesign<float>::designFIRLowpassHalfBandEquirippleMethod (
        normalisedTransitionWidth, stopbandDb);
    const auto* taps = design->getRawCoefficients();
    const auto length = static_cast<int> (design->getFilterOrder()) + 1;
    centre = length / 2;
    // A length of 4m + 3 makes the centre index odd, so the even taps never include the centre
    // one.
    jassert (length % 4 == 3 && taps[centre] == 0.5f);

    evenTaps.clear();
    // With 7 taps the centre is 3: h[0] and h[2] are stored, and h[6] and h[4] are their mirror
    // images.
    for (int k = 0; k < centre; k += 2)
        evenTaps.push_back (taps[k]);

    decimateHistory.assign (static_cast<size_t> (2 * length), 0.0f);
    interpolateHistory.assign (static_cast<size_t> (2 * (centre + 1)), 0.0f);
    reset();
}

void HalfBandFir::reset() noexcept
{
    std::fill (decimateHistory.begin(), decimateHistory.end(), 0.0f);
    std::fill (interpolateHistory.begin(), interpolateHistory.end(), 0.0f);
    decimatePosition = 0;
    interpolatePosition = 0;
    decimatePhase = false;
}

bool HalfBandFir::decimate (float input, float& output) noexcept
{
    const auto length = 2 * centre + 1;
    decimateHistory[static_cast<size_t> (decimatePosition)] = input;
    // With length 7 and position 2 the sample goes to 2 and 9, and the window runs from 3 to 9,
    // ending on it.
    decimateHistory[static_cast<size_t> (decimatePosition + length)] = input;
    const auto* window = decimateHistory.data() + decimatePosition + 1; // oldest first, newest at length - 1
    decimatePosition = decimatePosition + 1 == length ? 0 : decimatePosition + 1;

    // Checked only after storing the input, because later outputs still need the skipped samples.
    const auto skipped = decimatePhase;
    decimatePhase = ! decimatePhase;
    if (skipped)
        return false;

    // The taps are symmetric, so mirrored pairs of samples share one multiplication.
    auto sum = 0.5f * window[centre];
    for (size_t i = 0; i < evenTaps.size(); ++i)
    {
        const auto k = static_cast<int> (2 * i);
        sum += evenTaps[i] * (window[k] + window[length - 1 - k]);
    }
    output = sum;
    return true;
}

void HalfBandFir::interpolate (float input, float& first, float& second) noexcept
{
    // The lower-rate stream with a zero between its samples, times two for the lost
    // energy: the even outputs see the even taps only, the odd ones the centre tap only.
    const auto length = centre + 1;
    interpolateHistory[static_cast<size_t> (interpolatePosition)] = input;
    interpolateHistory[static_cast<size_t> (interpolatePosition + length)] = input;
    const auto* window = interpolateHistory.data() + interpolatePosition + 1; // newest at length - 1
    interpolatePosition = interpolatePosition + 1 == length ? 0 : interpolatePosition + 1;

    auto sum = 0.0f;
    for (size_t i = 0; i < evenTaps.size(); ++i)
    {
        const auto k = static_cast<int> (i);
        // Tap h[2k] meets the input k samples back and its mirror image the one centre - k back,
        // which is window[k].
        sum += evenTaps[i] * (window[length - 1 - k] + window[k]);
    }
    first = 2.0f * sum;
    // The centre tap of 0.5 times two is 1, so this is a past input unchanged: one sample back
    // when centre is 3.
    second = window[length - 1 - centre / 2];
}
