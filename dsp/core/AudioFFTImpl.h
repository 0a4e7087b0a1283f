#pragma once

#include <cstddef>

namespace audiofft
{
namespace detail
{
/** A real FFT of power-of-two length: forward transform of real samples into split
    real and imaginary bins 0..size/2, and its exact (normalised) inverse. */
class AudioFFTImpl
{
public:
    AudioFFTImpl() = default;
    AudioFFTImpl (const AudioFFTImpl&) = delete;
    AudioFFTImpl& operator= (const AudioFFTImpl&) = delete;
    virtual ~AudioFFTImpl() = default;

    /** Prepares for transforms of `size` points; may allocate. */
    virtual void init (size_t size) = 0;
    /** data: size samples; re, im: size / 2 + 1 values each. */
    virtual void fft (const float* data, float* re, float* im) = 0;
    /** re, im: size / 2 + 1 values each; data: size samples. */
    virtual void ifft (float* data, const float* re, const float* im) = 0;
};
} // namespace detail
} // namespace audiofft
