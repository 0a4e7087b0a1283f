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
    static void rdft (int n, int isgn, double* a, int* ip, double* w);
    static void makewt (int nw, int* ip, double* w);
    static void makect (int nc, int* ip, double* c);
    static void bitrv2 (int n, int* ip, double* a);
    static void cftfsub (int n, double* a, const double* w);
    static void cftbsub (int n, double* a, const double* w);
    static void cft1st (int n, double* a, const double* w);
    static void cftmdl (int n, int l, double* a, const double* w);
    static void rftfsub (int n, double* a, int nc, const double* c);
    static void rftbsub (int n, double* a, int nc, const double* c);

    size_t size = 0;
    std::vector<int> ip;
    std::vector<double> w;
    std::vector<double> buffer;
};
} // namespace audiofft
