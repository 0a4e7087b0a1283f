#include "dsp/pitch/PitchDetector.h"

#include "dsp/core/OouraFFT.h"

#include <algorithm>
#include <cmath>
#include <limits>

PitchDetector::PitchDetector (size_t bufferSizeIn, float sampleRateIn)
    : bufferSize (std::max<size_t> (bufferSizeIn, 4))
    , fft (std::make_unique<audiofft::OouraFFT>())
    , sampleRate (sampleRateIn)
{
    fftSize = 1;
    while (fftSize < 2 * bufferSize - 1)
        fftSize *= 2;

    fft->init (fftSize);
    spectrumReal.assign (fftSize, 0.0f);
    spectrumImag.assign (fftSize, 0.0f);
    autocorrelation.assign (fftSize, 0.0f);
    work.assign (fftSize, 0.0f);
    squaresPrefix.assign (bufferSize + 1, 0.0);
    // A peak is a positive sample with a non-positive one before the next: at most one
    // in two of the autocorrelation's samples, and every estimate comes from a peak.
    peaks.reserve (fftSize / 2 + 1);
    estimatePositions.reserve (fftSize / 2 + 1);
    estimateValues.reserve (fftSize / 2 + 1);
}

float PitchDetector::getPitch (const float* samples) noexcept
{
    std::copy (samples, samples + bufferSize, work.begin());
    std::fill (work.begin() + static_cast<std::ptrdiff_t> (bufferSize), work.end(), 0.0f);

    fft->init (fftSize);
    fft->fft (work.data(), spectrumReal.data(), spectrumImag.data());

    // Power spectrum: the transform times its conjugate.
    for (size_t k = 0; k <= fftSize / 2; ++k)
    {
        spectrumReal[k] = spectrumReal[k] * spectrumReal[k] + spectrumImag[k] * spectrumImag[k];
        spectrumImag[k] = 0.0f;
    }

    fft->ifft (autocorrelation.data(), spectrumReal.data(), spectrumImag.data());
    const auto& r = autocorrelation;
    const auto n = fftSize;

    // Skip the lobe around lag 0, then collect the highest maximum of every positive
    // stretch of the autocorrelation.
    peaks.clear();
    size_t p = 0;
    while (p < (n - 1) / 3 && r[p] > 0.0f)
        ++p;
    while (p < n - 1 && r[p] <= 0.0f)
        ++p;
    if (p == 0)
        p = 1;

    int best = -1;
    while (p < n - 1)
    {
        if (r[p] > r[p - 1] && r[p] >= r[p + 1] && (best < 0 || r[p] > r[static_cast<size_t> (best)]))
            best = static_cast<int> (p);
        ++p;
        if (p < n - 1 && r[p] <= 0.0f)
        {
            if (best >= 0)
                peaks.push_back (best);
            best = -1;
            while (p < n - 1 && r[p] <= 0.0f)
                ++p;
        }
    }
    if (best >= 0)
        peaks.push_back (best);

    // Refine each clear peak with a parabola through its neighbours. The plain sum
    // shrinks with the lag (fewer overlapping samples) and carries an edge term when
    // the frame holds only a few periods, which pulls low voices off by up to a fifth
    // of a semitone; the parabola is fitted to the sum normalised by the energy of
    // the two overlapping stretches (1 for a perfect repetition) instead.
    squaresPrefix[0] = 0.0;
    for (size_t j = 0; j < bufferSize; ++j)
        squaresPrefix[j + 1] = squaresPrefix[j] + static_cast<double> (work[j]) * work[j];

    auto normalised = [this, &r] (size_t lag)
    {
        const auto energy = squaresPrefix[bufferSize - lag] + squaresPrefix[bufferSize] - squaresPrefix[lag];
        return energy > 0.0 ? static_cast<float> (2.0 * r[lag] / energy) : 0.0f;
    };

    estimatePositions.clear();
    estimateValues.clear();
    auto highest = std::numeric_limits<float>::lowest();
    for (const auto peak : peaks)
    {
        const auto i = static_cast<size_t> (peak);
        if (r[i] > 0.5f && i < maximumLag())
        {
            const auto before = normalised (i - 1), centre = normalised (i), after = normalised (i + 1);
            const auto den = after + before - 2.0f * centre;
            const auto delta = before - after;
            if (den == 0.0f)
            {
                estimatePositions.push_back (static_cast<float> (i));
                estimateValues.push_back (centre);
            }
            else
            {
                estimatePositions.push_back (static_cast<float> (i) + delta / (2.0f * den));
                estimateValues.push_back (centre - delta * delta / (8.0f * den));
            }
            highest = std::max (highest, estimateValues.back());
        }
    }

    if (estimatePositions.empty())
        return lastPitch;

    // The period is the shortest lag that comes close to the strongest repetition.
    const auto cutoff = static_cast<float> (static_cast<double> (highest) * 0.93);
    size_t chosen = 0;
    while (chosen < estimatePositions.size() && ! (estimateValues[chosen] >= cutoff))
        ++chosen;
    if (chosen == estimatePositions.size())
        return lastPitch;

    const auto period = estimatePositions[chosen];

    // Unvoiced frames (noise, breath) also have positive peaks above the absolute
    // threshold when they are loud; accept the period only when it clearly repeats.
    if (! (period > 0.0f) || estimateValues[chosen] < minimumPeriodicity)
        return lastPitch;

    const auto frequency = sampleRate / period;
    if (frequency > minimumFrequencyHz && std::isfinite (frequency))
    {
        lastPitch = frequency;
        return frequency;
    }

    return lastPitch;
}
