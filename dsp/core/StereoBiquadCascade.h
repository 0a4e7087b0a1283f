#pragma once

#include "dsp/core/BiquadDesign.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#define QOR_STEREO_BIQUAD_SSE2 1
#else
#define QOR_STEREO_BIQUAD_SSE2 0
#endif

// GCC and Clang can compile one kernel for AVX + FMA beside the baseline one and pick
// it at run time; three-operand fused arithmetic needs five instructions per section.
#if QOR_STEREO_BIQUAD_SSE2 && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define QOR_STEREO_BIQUAD_FMA 1
#define QOR_STEREO_BIQUAD_FMA_TARGET __attribute__ ((target ("avx,fma")))
#else
#define QOR_STEREO_BIQUAD_FMA 0
#endif

/** A fixed series of second-order sections that filters one or two channels at once.

    Both channels travel through the series together, one double-precision lane each,
    so a stereo frame costs one pass of vector arithmetic per section, and the state of
    every running section stays in registers for the whole block. Double precision
    keeps low corners accurate at high sample rates, where single-precision
    coefficients would move the poles audibly.

    Sections that are switched off, and sections that are exactly the identity (a peak
    or shelf at 0 dB) once their state has died away, are not run at all: an identity
    section with zero state outputs its input bit for bit, so skipping it is exact. A
    section that is switched off and on again restarts from zero state.

    Everything here is allocation-free; setSection may be called between blocks on the
    thread that processes. */
template <std::size_t MaxSections>
class StereoBiquadCascade
{
public:
    static_assert (MaxSections > 0 && MaxSections <= 16, "the kernel is unrolled for up to 16 sections");

    /** Which arithmetic runs the sections. All give the same filter up to rounding;
        `fastest` picks the best the build and the processor offer. */
    enum class Implementation
    {
        fastest,
        sse2,    ///< two-lane SSE2, the x86-64 baseline (portable where SSE2 is not built)
        portable ///< plain scalar code, one channel after the other
    };

    explicit StereoBiquadCascade (Implementation implementation = Implementation::fastest) noexcept
    {
        kernel = QOR_STEREO_BIQUAD_SSE2 ? Kernel::sse2 : Kernel::portable;
        if (implementation == Implementation::portable)
            kernel = Kernel::portable;
#if QOR_STEREO_BIQUAD_FMA
        if (implementation == Implementation::fastest && __builtin_cpu_supports ("avx") &&
            __builtin_cpu_supports ("fma"))
            kernel = Kernel::fma;
#endif
        reset();
    }

    /** Installs the coefficients of one section and whether it runs. */
    void setSection (std::size_t index, const BiquadCoefficients& coefficients, bool enabled) noexcept
    {
        auto& s = sections[index];
        if (s.coefficients != coefficients || s.enabled != enabled)
        {
            s.coefficients = coefficients;
            s.enabled = enabled;
            runListDirty = true;
        }
    }

    const BiquadCoefficients& getSection (std::size_t index) const noexcept
    {
        return sections[index].coefficients;
    }
    bool isSectionEnabled (std::size_t index) const noexcept
    {
        return sections[index].enabled;
    }

    /** Number of sections that the next block will actually run. */
    std::size_t getNumRunningSections() noexcept
    {
        updateRunList();
        return numRunning;
    }

    /** Clears the state of every section (both channels). */
    void reset() noexcept
    {
        for (auto& s : sections)
            s.clearState();
        runZ1.fill (0.0);
        runZ2.fill (0.0);
        runListDirty = true;
    }

    /** Filters in place. `right` may be null: then only the first lane runs, over
        `left`, and the second lane's state is left as it was. */
    void process (float* left, float* right, int numSamples) noexcept
    {
        updateRunList();
        if (numRunning == 0 || numSamples <= 0)
            return;

        dispatch (left, right, numSamples, runZ1.data(), runZ2.data());

        // Identity sections keep running only until their leftover state has died away.
        if (hasDrainingSections)
            runListDirty = true;
    }

    /** A NaN or infinity that reached the feedback path would stay there for good: if any
        state is no longer finite, clears all state. Returns true if it did. */
    bool clearIfNotFinite() noexcept
    {
        // The running sections' state lives in the run arrays; every other section's is
        // cleared (see updateRunList).
        bool finite = true;
        for (std::size_t k = 0; k < numRunning; ++k)
            finite = finite && std::isfinite (runZ1[2 * k] + runZ1[2 * k + 1] + runZ2[2 * k] + runZ2[2 * k + 1]);
        if (finite)
            return false;
        reset();
        return true;
    }

private:
    struct Section
    {
        BiquadCoefficients coefficients;
        bool enabled = false;
        double z1[2]{}, z2[2]{};

        void clearState() noexcept { z1[0] = z1[1] = z2[0] = z2[1] = 0.0; }
        double stateMagnitude() const noexcept
        {
            return std::max ({std::abs (z1[0]), std::abs (z1[1]), std::abs (z2[0]), std::abs (z2[1])});
        }
    };

    enum class Kernel
    {
        portable,
        sse2,
        fma
    };

    // Each coefficient twice, once per lane, so a vector multiply can take it from memory.
    struct alignas (16) LaneCoefficients
    {
        double b0[2], b1[2], b2[2], a1[2], a2[2];
    };

    void updateRunList() noexcept
    {
        if (! runListDirty)
            return;

        // The running sections' live state goes back to them before the list is rebuilt.
        for (std::size_t k = 0; k < numRunning; ++k)
        {
            auto& s = sections[runIndex[k]];
            s.z1[0] = runZ1[2 * k];
            s.z1[1] = runZ1[2 * k + 1];
            s.z2[0] = runZ2[2 * k];
            s.z2[1] = runZ2[2 * k + 1];
        }

        runListDirty = false;
        hasDrainingSections = false;
        numRunning = 0;
        for (std::size_t i = 0; i < MaxSections; ++i)
        {
            auto& s = sections[i];
            const auto identity = s.coefficients.isIdentity();
            const auto residual = s.stateMagnitude();
            const auto runs = s.enabled && (! identity || residual > 1.0e-12 || ! std::isfinite (residual));
            if (! runs)
            {
                s.clearState();
                continue;
            }

            hasDrainingSections = hasDrainingSections || identity;
            const auto& c = s.coefficients;
            auto& lc = runCoefficients[numRunning];
            lc = {{c.b0, c.b0}, {c.b1, c.b1}, {c.b2, c.b2}, {c.a1, c.a1}, {c.a2, c.a2}};
            runZ1[2 * numRunning] = s.z1[0];
            runZ1[2 * numRunning + 1] = s.z1[1];
            runZ2[2 * numRunning] = s.z2[0];
            runZ2[2 * numRunning + 1] = s.z2[1];
            runIndex[numRunning++] = i;
        }
    }

    static constexpr std::size_t maxChunk = MaxSections < 8 ? MaxSections : 8;

    // Long series (steep cut filters on top of every band) run in chunks of up to eight
    // sections, each chunk over the whole block; the result is the same as one pass.
    void dispatch (float* left, float* right, int n, double* z1, double* z2) noexcept
    {
        for (std::size_t first = 0; first < numRunning; first += maxChunk)
        {
            const auto count = std::min (maxChunk, numRunning - first);
            runChunk<1> (kernel, count, runCoefficients.data() + first, left, right, n, z1 + 2 * first, z2 + 2 * first);
        }
    }

    template <std::size_t N>
    static void runChunk (Kernel which, std::size_t count, const LaneCoefficients* c, float* left, float* right, int n,
                          double* z1, double* z2) noexcept
    {
        if constexpr (N < maxChunk)
        {
            if (count != N)
                return runChunk<N + 1> (which, count, c, left, right, n, z1, z2);
        }
#if QOR_STEREO_BIQUAD_FMA
        if (which == Kernel::fma)
            return kernelFma<N> (c, left, right, n, z1, z2);
#endif
#if QOR_STEREO_BIQUAD_SSE2
        if (which == Kernel::sse2)
            return kernelSse2<N> (c, left, right, n, z1, z2);
#endif
        kernelPortable<N> (c, left, right, n, z1, z2);
    }

#if QOR_STEREO_BIQUAD_FMA
    template <std::size_t N>
    QOR_STEREO_BIQUAD_FMA_TARGET static inline __m128d stepFma (const LaneCoefficients* c, __m128d* s1, __m128d* s2,
                                                                __m128d x) noexcept
    {
#pragma GCC unroll 8
        for (std::size_t k = 0; k < N; ++k)
        {
            const auto y = _mm_fmadd_pd (x, _mm_load_pd (c[k].b0), s1[k]);
            s1[k] = _mm_fnmadd_pd (y, _mm_load_pd (c[k].a1), _mm_fmadd_pd (x, _mm_load_pd (c[k].b1), s2[k]));
            s2[k] = _mm_fnmadd_pd (y, _mm_load_pd (c[k].a2), _mm_mul_pd (x, _mm_load_pd (c[k].b2)));
            x = y;
        }
        return x;
    }

    template <std::size_t N>
    QOR_STEREO_BIQUAD_FMA_TARGET static void kernelFma (const LaneCoefficients* c, float* left, float* right, int n,
                                                        double* z1, double* z2) noexcept
    {
        __m128d s1[N], s2[N];
        for (std::size_t k = 0; k < N; ++k)
        {
            s1[k] = _mm_load_pd (z1 + 2 * k);
            s2[k] = _mm_load_pd (z2 + 2 * k);
        }

        if (right != nullptr)
        {
            for (int i = 0; i < n; ++i)
            {
                const auto in = _mm_unpacklo_ps (_mm_load_ss (left + i), _mm_load_ss (right + i));
                const auto out = _mm_cvtpd_ps (stepFma<N> (c, s1, s2, _mm_cvtps_pd (in)));
                _mm_store_ss (left + i, out);
                _mm_store_ss (right + i, _mm_shuffle_ps (out, out, 1));
            }
        }
        else
        {
            __m128d keep1[N], keep2[N];
            for (std::size_t k = 0; k < N; ++k)
            {
                keep1[k] = s1[k];
                keep2[k] = s2[k];
            }
            for (int i = 0; i < n; ++i)
                _mm_store_ss (left + i, _mm_cvtpd_ps (stepFma<N> (c, s1, s2, _mm_cvtps_pd (_mm_load_ss (left + i)))));
            for (std::size_t k = 0; k < N; ++k)
            {
                s1[k] = _mm_move_sd (keep1[k], s1[k]);
                s2[k] = _mm_move_sd (keep2[k], s2[k]);
            }
        }

        for (std::size_t k = 0; k < N; ++k)
        {
            _mm_store_pd (z1 + 2 * k, s1[k]);
            _mm_store_pd (z2 + 2 * k, s2[k]);
        }
    }
#endif

#if QOR_STEREO_BIQUAD_SSE2
    template <std::size_t N>
    static void kernelSse2 (const LaneCoefficients* c, float* left, float* right, int n, double* z1,
                            double* z2) noexcept
    {
        __m128d s1[N], s2[N];
        for (std::size_t k = 0; k < N; ++k)
        {
            s1[k] = _mm_load_pd (z1 + 2 * k);
            s2[k] = _mm_load_pd (z2 + 2 * k);
        }

        const auto step = [&] (__m128d x) noexcept
        {
#pragma GCC unroll 8
            for (std::size_t k = 0; k < N; ++k)
            {
                const auto y = _mm_add_pd (_mm_mul_pd (x, _mm_load_pd (c[k].b0)), s1[k]);
                s1[k] = _mm_add_pd (
                    _mm_sub_pd (_mm_mul_pd (x, _mm_load_pd (c[k].b1)), _mm_mul_pd (y, _mm_load_pd (c[k].a1))), s2[k]);
                s2[k] = _mm_sub_pd (_mm_mul_pd (x, _mm_load_pd (c[k].b2)), _mm_mul_pd (y, _mm_load_pd (c[k].a2)));
                x = y;
            }
            return x;
        };

        if (right != nullptr)
        {
            for (int i = 0; i < n; ++i)
            {
                const auto in = _mm_unpacklo_ps (_mm_load_ss (left + i), _mm_load_ss (right + i));
                const auto out = _mm_cvtpd_ps (step (_mm_cvtps_pd (in)));
                _mm_store_ss (left + i, out);
                _mm_store_ss (right + i, _mm_shuffle_ps (out, out, 1));
            }
        }
        else
        {
            // The second lane's state must survive a mono block untouched.
            __m128d keep1[N], keep2[N];
            for (std::size_t k = 0; k < N; ++k)
            {
                keep1[k] = s1[k];
                keep2[k] = s2[k];
            }
            for (int i = 0; i < n; ++i)
                _mm_store_ss (left + i, _mm_cvtpd_ps (step (_mm_cvtps_pd (_mm_load_ss (left + i)))));
            for (std::size_t k = 0; k < N; ++k)
            {
                s1[k] = _mm_move_sd (keep1[k], s1[k]);
                s2[k] = _mm_move_sd (keep2[k], s2[k]);
            }
        }

        for (std::size_t k = 0; k < N; ++k)
        {
            _mm_store_pd (z1 + 2 * k, s1[k]);
            _mm_store_pd (z2 + 2 * k, s2[k]);
        }
    }
#endif

    template <std::size_t N>
    static void kernelPortable (const LaneCoefficients* c, float* left, float* right, int n, double* z1,
                                double* z2) noexcept
    {
        const int lanes = right != nullptr ? 2 : 1;
        float* data[2] = {left, right};
        for (int lane = 0; lane < lanes; ++lane)
        {
            double s1[N], s2[N];
            for (std::size_t k = 0; k < N; ++k)
            {
                s1[k] = z1[2 * k + static_cast<std::size_t> (lane)];
                s2[k] = z2[2 * k + static_cast<std::size_t> (lane)];
            }
            auto* d = data[lane];
            for (int i = 0; i < n; ++i)
            {
                double x = d[i];
                for (std::size_t k = 0; k < N; ++k)
                {
                    const auto y = x * c[k].b0[0] + s1[k];
                    s1[k] = x * c[k].b1[0] - y * c[k].a1[0] + s2[k];
                    s2[k] = x * c[k].b2[0] - y * c[k].a2[0];
                    x = y;
                }
                d[i] = static_cast<float> (x);
            }
            for (std::size_t k = 0; k < N; ++k)
            {
                z1[2 * k + static_cast<std::size_t> (lane)] = s1[k];
                z2[2 * k + static_cast<std::size_t> (lane)] = s2[k];
            }
        }
    }

    std::array<Section, MaxSections> sections{};
    std::array<LaneCoefficients, MaxSections> runCoefficients{};
    std::array<std::size_t, MaxSections> runIndex{};
    // Live state of the running sections, in run order, both lanes side by side; the
    // sections' own copies are brought up to date when the list is rebuilt.
    alignas (16) std::array<double, MaxSections * 2> runZ1{}, runZ2{};
    std::size_t numRunning = 0;
    bool runListDirty = true;
    bool hasDrainingSections = false;
    Kernel kernel = Kernel::portable;
};
