#pragma once

#include "dsp/core/AudioFFTImpl.h"

#include <vector>

namespace audiofft
{
/** Real FFT after Takuya Ooura's radix-4 real DFT (the rdft routine and its helpers),
    working in double precision in member storage. init() allocates only when the size
    changes, so callers may call it before every transform; the transforms never
    allocate. */
class OouraFFT : public detail::AudioFFTImpl
{
public:
    OouraFFT() = default;

    void init (size_t size) override;
    void fft (const float* data, float* re, float* im) override;
    void ifft (float* data, const float* re, const float* im) override;

    size_t getSize() const noexcept { return size; }

private:
    size_t size = 0;
    std::vector<int> ip;
    std::vector<double> w;
    std::vector<double> buffer;
};

/** Single-precision real FFT in place on Ooura's packed layout, for work that keeps
    spectra between transforms (fast convolution). For a block of `size` values:
    a[0] is the DC bin, a[1] the Nyquist bin, and a[2k], a[2k + 1] (0 < k < size / 2)
    the real part and the negated imaginary part of bin k. Because every bin carries
    the conjugate, a product of two spectra in this layout is an ordinary complex
    product per bin, with the two real bins multiplied on their own. init() may
    allocate; the transforms never do. */
class PackedRealFFT
{
public:
    void init (size_t size);
    size_t getSize() const noexcept { return size; }

    void forward (float* data) noexcept;
    /** The inverse transform times size / 2: scale the spectrum (or the result) by
        2 / size to get the input back. */
    void inverseUnscaled (float* data) noexcept;

private:
    size_t size = 0;
    std::vector<int> ip;
    std::vector<float> w;
};
} // namespace audiofft
