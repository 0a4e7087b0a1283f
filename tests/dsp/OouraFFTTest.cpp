/*
 * Checks the real-input FFT against a direct sum, against signals whose spectrum is known, and by
 * a round trip. A transform of n samples gives n / 2 + 1 bins in separate real and imaginary
 * arrays, and init has to set the size before fft or ifft runs. The forward transform is unscaled,
 * so the inverse has to bring in the factor 1 / n for the round trip to hold.
 */
#include "dsp/core/OouraFFT.h"
#include "tests/support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
struct Spectrum
{
    std::vector<float> re, im;
};

Spectrum transform (audiofft::OouraFFT& fft, const std::vector<float>& x)
{
    // Filled with -1 so that a bin the transform leaves unwritten fails the checks, also where 0
    // is expected.
    Spectrum s{std::vector<float> (x.size() / 2 + 1, -1.0f), std::vector<float> (x.size() / 2 + 1, -1.0f)};
    fft.fft (x.data(), s.re.data(), s.im.data());
    return s;
}

std::vector<float> randomSignal (size_t n, unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    std::vector<float> x (n);
    for (auto& v : x)
        v = dist (rng);
    return x;
}
} // namespace

TEST (OouraFFT, MatchesTheDirectDftForEverySize)
{
    for (size_t n = 4; n <= 4096; n *= 2)
    {
        audiofft::OouraFFT fft;
        fft.init (n);
        const auto x = randomSignal (n, static_cast<unsigned> (n));
        const auto s = transform (fft, x);

        // X[k] = sum x[j] e^(-2 pi i jk/n), checked at a spread of bins.
        for (size_t k = 0; k <= n / 2; k += std::max<size_t> (1, n / 64))
        {
            double re = 0.0, im = 0.0;
            for (size_t j = 0; j < n; ++j)
            {
                // Whole turns are dropped in integers, which keeps the angle below 2 pi and its
                // rounding error small. With n 8, j 5 and k 3 the product 15 becomes 7, or 7/8 of
                // a turn.
                const auto phase = 2.0 * M_PI * static_cast<double> ((j * k) % n) / static_cast<double> (n);
                re += x[j] * std::cos (phase);
                im -= x[j] * std::sin (phase);
            }
            // Bins of a random signal grow with the square root of n, and the allowed error with
            // them: 0.0002 at n 4, 0.0064 at n 4096.
            const auto tolerance = 1.0e-4 * std::sqrt (static_cast<double> (n));
            EXPECT_NEAR (s.re[k], re, tolerance) << "n " << n << " bin " << k;
            EXPECT_NEAR (s.im[k], im, tolerance) << "n " << n << " bin " << k;
        }
        // For real input the sine terms vanish at bins 0 and n / 2, so these two must be exactly
        // zero, not just close.
        EXPECT_EQ (s.im[0], 0.0f);
        EXPECT_EQ (s.im[n / 2], 0.0f);
    }
}

TEST (OouraFFT, ImpulseAndConstantHaveTheirTextbookSpectra)
{
    const size_t n = 1024;
    audiofft::OouraFFT fft;
    fft.init (n);

    std::vector<float> impulse (n, 0.0f);
    impulse[0] = 1.0f;
    const auto a = transform (fft, impulse);
    for (size_t k = 0; k <= n / 2; ++k)
    {
        EXPECT_NEAR (a.re[k], 1.0f, 1.0e-6f);
        EXPECT_NEAR (a.im[k], 0.0f, 1.0e-6f);
    }

    const auto b = transform (fft, std::vector<float> (n, 1.0f));
    EXPECT_NEAR (b.re[0], static_cast<float> (n), 1.0e-3f);
    for (size_t k = 1; k <= n / 2; ++k)
    {
        EXPECT_NEAR (b.re[k], 0.0f, 1.0e-4f);
        EXPECT_NEAR (b.im[k], 0.0f, 1.0e-4f);
    }
}

TEST (OouraFFT, InverseRestoresTheInputWithoutAllocating)
{
    for (size_t n = 4; n <= 4096; n *= 2)
    {
        audiofft::OouraFFT fft;
        fft.init (n);
        const auto x = randomSignal (n, 7);
        // Allocated before the guarded section, which must contain the transform's own work only.
        std::vector<float> re (n / 2 + 1), im (n / 2 + 1), back (n);

        EXPECT_REALTIME_SAFE ({
            fft.init (n); // same size again: nothing rebuilt, nothing allocated
            fft.fft (x.data(), re.data(), im.data());
            fft.ifft (back.data(), re.data(), im.data());
        });

        for (size_t i = 0; i < n; ++i)
            ASSERT_NEAR (back[i], x[i], 1.0e-5f) << "n " << n << " sample " << i;
    }
}

TEST (OouraFFT, ResizingRebuildsTheTables)
{
    // The same object goes from 64 to 256 points, so anything kept from the smaller size would
    // spoil the spectrum below. At bin 16 the phase is 3 * 16 / 256 = 0.1875 of a turn, which
    // makes the real part about 0.383.
    audiofft::OouraFFT fft;
    fft.init (64);
    fft.init (256);
    std::vector<float> x (256, 0.0f);
    x[3] = 1.0f;
    std::vector<float> re (129), im (129);
    fft.fft (x.data(), re.data(), im.data());
    // A delayed impulse: unit magnitude, phase -2 pi k 3 / 256.
    for (size_t k = 0; k <= 128; k += 16)
    {
        EXPECT_NEAR (std::hypot (re[k], im[k]), 1.0f, 1.0e-5f);
        EXPECT_NEAR (re[k], std::cos (2.0 * M_PI * 3.0 * k / 256.0), 1.0e-5);
    }
}
