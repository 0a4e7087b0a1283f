#pragma once

#include "dsp/core/AudioFFTImpl.h"

#include <cstddef>
#include <memory>
#include <vector>

/** Measures the sung pitch of a frame of samples from its autocorrelation, computed
    through a real FFT. Everything is sized in the constructor; getPitch() never
    allocates. */
class PitchDetector
{
public:
    /** bufferSizeIn samples are analysed per call; sampleRateIn converts a period to Hz. */
    PitchDetector (size_t bufferSizeIn, float sampleRateIn);

    /** Frequency in Hz of bufferSize samples, or the last accepted frequency (0 until
        one is found) when the frame has no acceptable pitch: silence, an unvoiced or
        noisy frame, or 80 Hz and below. */
    float getPitch (const float* samples) noexcept;

    size_t getBufferSize() const noexcept { return bufferSize; }

    /** Below this, a frame's best repetition (1 when perfect) is too weak to be a voice. */
    static constexpr float minimumPeriodicity = 0.5f;
    /** Frequencies at or below this are rejected. */
    static constexpr float minimumFrequencyHz = 80.0f;

private:
    // Longer lags overlap too few samples for a trustworthy repetition measure.
    size_t maximumLag() const noexcept { return bufferSize * 3 / 4; }

    size_t bufferSize = 2048;
    float lastPitch = 0.0f;
    std::unique_ptr<audiofft::detail::AudioFFTImpl> fft;
    size_t fftSize = 4096;
    std::vector<float> spectrumReal;
    std::vector<float> spectrumImag;
    std::vector<float> autocorrelation;
    float sampleRate = 44100.0f;

    std::vector<float> work;
    std::vector<double> squaresPrefix;
    std::vector<int> peaks;
    std::vector<float> estimatePositions;
    std::vector<float> estimateValues;
};
