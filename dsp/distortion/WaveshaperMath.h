#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#define QOR_WAVESHAPER_SSE2 1
#else
#define QOR_WAVESHAPER_SSE2 0
#endif

/** Single-precision arctangent and exponential for the oversampled waveshapers, which
    evaluate them eight times per stereo frame, and the three curves built on them.

    Every function exists as a scalar and, on x86, as a four-lane SSE2 version that runs
    the same operations in the same order, so both give the same result for the same
    input. Both are accurate relative to the result near zero, so a quiet signal passes
    a curve with its exact unit slope; errors stay within a few units in the last place
    over the whole range. */
namespace waveshaper
{
namespace detail
{
constexpr float log2e = 1.44269504088896341f;
constexpr float ln2High = 0.693359375f, ln2Low = -2.12194440e-4f;
constexpr float roundingShift = 12582912.0f; // 1.5 * 2^23: adding and removing it rounds to an integer
constexpr float c2 = 0.5f, c3 = 1.0f / 6.0f, c4 = 1.0f / 24.0f, c5 = 1.0f / 120.0f, c6 = 1.0f / 720.0f,
                c7 = 1.0f / 5040.0f;
constexpr float tanPiOver8 = 0.4142135623730950f, tan3PiOver8 = 2.414213562373095f;
constexpr float halfPi = 1.5707963267948966f, quarterPi = 0.7853981633974483f;
constexpr float a0 = 8.05374449538e-2f, a1 = -1.38776856032e-1f, a2 = 1.99777106478e-1f, a3 = -3.33329491539e-1f;
} // namespace detail

/** e^u - 1 for u <= 0 (larger arguments count as 0). */
inline float expm1NonPositive (float u) noexcept
{
    using namespace detail;
    u = u > 0.0f ? 0.0f : u;
    u = u < -87.0f ? -87.0f : u;
    // u = n ln2 + r with |r| <= ln2 / 2; e^r - 1 by its series to r^7.
    const float nf = (u * log2e + roundingShift) - roundingShift;
    const float r = (u - nf * ln2High) - nf * ln2Low;
    const float q = r + r * r * (c2 + r * (c3 + r * (c4 + r * (c5 + r * (c6 + r * c7)))));
    // 2^n from its bits; n lies in -126 ... 0.
    const auto bits = static_cast<std::uint32_t> (static_cast<std::int32_t> (nf) + 127) << 23;
    float scale;
    std::memcpy (&scale, &bits, sizeof scale);
    return scale * q + (scale - 1.0f);
}

/** 1 - e^-u above zero, e^u - 1 below: an odd curve bounded by +-1. */
inline float expSaturate (float u) noexcept
{
    const float magnitude = 0.0f - expm1NonPositive (u < 0.0f ? u : -u);
    return u < 0.0f ? -magnitude : magnitude;
}

/** tanh through e^-2|v| - 1: exact in relative terms near zero, never overflowing. */
inline float tanh (float v) noexcept
{
    const float m = expm1NonPositive (-2.0f * (v < 0.0f ? -v : v));
    const float magnitude = (0.0f - m) / (2.0f + m);
    return v < 0.0f ? -magnitude : magnitude;
}

/** Arctangent with the three-interval reduction at tan(pi/8) and tan(3pi/8). */
inline float atan (float x) noexcept
{
    using namespace detail;
    const float ax = x < 0.0f ? -x : x;
    const float inverse = -1.0f / (ax + 1.0e-30f);
    const float shifted = (ax - 1.0f) / (ax + 1.0f);
    const float xr = ax > tan3PiOver8 ? inverse : (ax > tanPiOver8 ? shifted : ax);
    const float offset = ax > tan3PiOver8 ? halfPi : (ax > tanPiOver8 ? quarterPi : 0.0f);
    const float z = xr * xr;
    const float result = offset + ((((a0 * z + a1) * z + a2) * z + a3) * z * xr + xr);
    return x < 0.0f ? -result : result;
}

#if QOR_WAVESHAPER_SSE2
namespace simd
{
inline __m128 set (float v) noexcept
{
    return _mm_set1_ps (v);
}
inline __m128 select (__m128 mask, __m128 a, __m128 b) noexcept
{
    return _mm_or_ps (_mm_and_ps (mask, a), _mm_andnot_ps (mask, b));
}
inline __m128 negate (__m128 v) noexcept
{
    return _mm_xor_ps (v, set (-0.0f));
}
inline __m128 abs (__m128 v) noexcept
{
    return _mm_andnot_ps (set (-0.0f), v);
}

inline __m128 expm1NonPositive (__m128 u) noexcept
{
    using namespace detail;
    u = _mm_min_ps (u, _mm_setzero_ps());
    u = _mm_max_ps (u, set (-87.0f));
    const __m128 nf = _mm_sub_ps (_mm_add_ps (_mm_mul_ps (u, set (log2e)), set (roundingShift)), set (roundingShift));
    const __m128 r = _mm_sub_ps (_mm_sub_ps (u, _mm_mul_ps (nf, set (ln2High))), _mm_mul_ps (nf, set (ln2Low)));
    __m128 p = _mm_add_ps (set (c6), _mm_mul_ps (r, set (c7)));
    p = _mm_add_ps (set (c5), _mm_mul_ps (r, p));
    p = _mm_add_ps (set (c4), _mm_mul_ps (r, p));
    p = _mm_add_ps (set (c3), _mm_mul_ps (r, p));
    p = _mm_add_ps (set (c2), _mm_mul_ps (r, p));
    const __m128 q = _mm_add_ps (r, _mm_mul_ps (_mm_mul_ps (r, r), p));
    const __m128i bits = _mm_slli_epi32 (_mm_add_epi32 (_mm_cvttps_epi32 (nf), _mm_set1_epi32 (127)), 23);
    const __m128 scale = _mm_castsi128_ps (bits);
    return _mm_add_ps (_mm_mul_ps (scale, q), _mm_sub_ps (scale, set (1.0f)));
}

inline __m128 expSaturate (__m128 u) noexcept
{
    const __m128 negative = _mm_cmplt_ps (u, _mm_setzero_ps());
    const __m128 magnitude = _mm_sub_ps (_mm_setzero_ps(), expm1NonPositive (select (negative, u, negate (u))));
    return select (negative, negate (magnitude), magnitude);
}

inline __m128 tanh (__m128 v) noexcept
{
    const __m128 negative = _mm_cmplt_ps (v, _mm_setzero_ps());
    const __m128 m = expm1NonPositive (_mm_mul_ps (set (-2.0f), select (negative, negate (v), v)));
    const __m128 magnitude = _mm_div_ps (_mm_sub_ps (_mm_setzero_ps(), m), _mm_add_ps (set (2.0f), m));
    return select (negative, negate (magnitude), magnitude);
}

inline __m128 atan (__m128 x) noexcept
{
    using namespace detail;
    const __m128 negative = _mm_cmplt_ps (x, _mm_setzero_ps());
    const __m128 ax = select (negative, negate (x), x);
    const __m128 inverse = _mm_div_ps (set (-1.0f), _mm_add_ps (ax, set (1.0e-30f)));
    const __m128 shifted = _mm_div_ps (_mm_sub_ps (ax, set (1.0f)), _mm_add_ps (ax, set (1.0f)));
    const __m128 large = _mm_cmpgt_ps (ax, set (tan3PiOver8));
    const __m128 medium = _mm_cmpgt_ps (ax, set (tanPiOver8));
    const __m128 xr = select (large, inverse, select (medium, shifted, ax));
    const __m128 offset = select (large, set (halfPi), select (medium, set (quarterPi), _mm_setzero_ps()));
    const __m128 z = _mm_mul_ps (xr, xr);
    __m128 p = _mm_add_ps (_mm_mul_ps (set (a0), z), set (a1));
    p = _mm_add_ps (_mm_mul_ps (p, z), set (a2));
    p = _mm_add_ps (_mm_mul_ps (p, z), set (a3));
    p = _mm_add_ps (_mm_mul_ps (_mm_mul_ps (p, z), xr), xr);
    const __m128 result = _mm_add_ps (offset, p);
    return select (negative, negate (result), result);
}
} // namespace simd
#endif

/** Soft clipper with a steady bias: scale * atan (x * slope), the slope chosen by the sign of x. */
inline void softClipBuffer (float* data, std::size_t n, float slopeAbove, float slopeBelow, float scale) noexcept
{
    std::size_t i = 0;
#if QOR_WAVESHAPER_SSE2
    for (; i + 4 <= n; i += 4)
    {
        const __m128 x = _mm_loadu_ps (data + i);
        const __m128 slope =
            simd::select (_mm_cmpgt_ps (x, _mm_setzero_ps()), simd::set (slopeAbove), simd::set (slopeBelow));
        _mm_storeu_ps (data + i, _mm_mul_ps (simd::set (scale), simd::atan (_mm_mul_ps (x, slope))));
    }
#endif
    for (; i < n; ++i)
    {
        const float x = data[i];
        data[i] = scale * atan (x * (x > 0.0f ? slopeAbove : slopeBelow));
    }
}

/** Tube with a steady bias: expSaturate (x + bias) - offset. */
inline void tubeBuffer (float* data, std::size_t n, float bias, float offset) noexcept
{
    std::size_t i = 0;
#if QOR_WAVESHAPER_SSE2
    for (; i + 4 <= n; i += 4)
    {
        const __m128 x = _mm_loadu_ps (data + i);
        _mm_storeu_ps (data + i, _mm_sub_ps (simd::expSaturate (_mm_add_ps (x, simd::set (bias))), simd::set (offset)));
    }
#endif
    for (; i < n; ++i)
        data[i] = expSaturate (data[i] + bias) - offset;
}

/** Fuzz with a steady bias: expSaturate (tanh (x + bias)). */
inline void fuzzBuffer (float* data, std::size_t n, float bias) noexcept
{
    std::size_t i = 0;
#if QOR_WAVESHAPER_SSE2
    for (; i + 4 <= n; i += 4)
    {
        const __m128 x = _mm_loadu_ps (data + i);
        _mm_storeu_ps (data + i, simd::expSaturate (simd::tanh (_mm_add_ps (x, simd::set (bias)))));
    }
#endif
    for (; i < n; ++i)
        data[i] = expSaturate (tanh (data[i] + bias));
}
} // namespace waveshaper
