/*
 * Computes real DFTs of power-of-two size by treating n real values as n/2 complex ones. Forward,
 * rdft reorders the points, runs radix-4 passes over them and then separates the result into the
 * bins of the real signal; backward, it takes these steps in the opposite order. The tables lie in
 * two arrays shared by the helpers: ip holds the table sizes in its first two entries and
 * reordering offsets after them, w holds the twiddles followed by a cosine table. OouraFFT copies
 * through its own double buffer and converts to the usual sign and bin layout, while PackedRealFFT
 * works directly on the caller's floats. init must come before a transform.
 */
#include "dsp/core/OouraFFT.h"

#include <algorithm>
#include <cmath>

namespace audiofft
{
namespace
{
template <typename T>
void rdft (int n, int isgn, T* a, int* ip, T* w);
template <typename T>
void makewt (int nw, int* ip, T* w);
template <typename T>
void makect (int nc, int* ip, T* c);
template <typename T>
void bitrv2 (int n, int* ip, T* a);
template <typename T>
void cftfsub (int n, T* a, const T* w);
template <typename T>
void cftbsub (int n, T* a, const T* w);
template <typename T>
void cft1st (int n, T* a, const T* w);
template <typename T>
void cftmdl (int n, int l, T* a, const T* w);
template <typename T>
void rftfsub (int n, T* a, int nc, const T* c);
template <typename T>
void rftbsub (int n, T* a, int nc, const T* c);

//==============================================================================
// Ooura's real DFT. Forward (isgn >= 0): a[2k] = sum a[j] cos(2 pi jk/n),
// a[2k+1] = sum a[j] sin(2 pi jk/n), a[1] = the Nyquist bin. Backward (isgn < 0)
// inverts that up to the factor n/2.
template <typename T>
void rdft (int n, int isgn, T* a, int* ip, T* w)
{
    // ip[0] is the length of the twiddle table in w. After init with the same n of 4 or more it is
    // n / 4, so this test fails and the transform reuses the tables.
    int nw = ip[0];
    if (n > (nw << 2))
    {
        nw = n >> 2;
        makewt (nw, ip, w);
    }

    // Read after makewt, which sets ip[1] to 1. For n above 4 that forces the cosine table to be
    // rebuilt too, as its start, w + nw, has moved.
    int nc = ip[1];
    if (n > (nc << 2))
    {
        nc = n >> 2;
        makect (nc, ip, w + nw);
    }

    if (isgn >= 0)
    {
        // The passes expect bit-reversed input. With n = 4 there are just two complex points: one
        // butterfly does it, with nothing to reorder or separate.
        if (n > 4)
        {
            bitrv2 (n, ip + 2, a);
            cftfsub (n, a, w);
            rftfsub (n, a, nc, w + nw);
        }
        else if (n == 4)
        {
            cftfsub (n, a, w);
        }

        // The complex transform leaves the sum of the even samples in a[0] and of the odd ones in
        // a[1]; their sum is the DC bin, their difference the Nyquist bin. Input 1, 2, 3, 4 gives
        // 4 and 6, hence 10 and -2.
        const T xi = a[0] - a[1];
        a[0] += a[1];
        a[1] = xi;
    }
    else
    {
        // Undoes the DC and Nyquist step: 10 and -2 give a[1] = 6, then a[0] = 10 - 6 = 4. The
        // second line needs the new a[1].
        a[1] = T (0.5) * (a[0] - a[1]);
        a[0] -= a[1];

        if (n > 4)
        {
            rftbsub (n, a, nc, w + nw);
            bitrv2 (n, ip + 2, a);
            cftbsub (n, a, w);
        }
        else if (n == 4)
        {
            // The forward pass serves here because cftbsub conjugates its output and relies on
            // rftbsub having conjugated the input, which is not called for n = 4. The spectrum 10,
            // -2, -2, -2 comes back as 2, 4, 6, 8, the input 1, 2, 3, 4 times n / 2.
            cftfsub (n, a, w);
        }
    }
}

// Fills w with nw / 2 cosine and sine pairs; before reordering, the pair at index j has the angle
// j * pi / (2 * nw). The angles are computed in double even when T is float.
template <typename T>
void makewt (int nw, int* ip, T* w)
{
    ip[0] = nw;
    // Marks the cosine table as not built, since it lies behind this one; makect has to follow.
    ip[1] = 1;

    if (nw > 2)
    {
        const int nwh = nw >> 1;
        const double delta = std::atan (1.0) / nwh;
        w[0] = 1;
        w[1] = 0;
        w[nwh] = static_cast<T> (std::cos (delta * nwh));
        w[nwh + 1] = w[nwh];

        if (nwh > 2)
        {
            for (int j = 2; j < nwh; j += 2)
            {
                const double x = std::cos (delta * j);
                const double y = std::sin (delta * j);
                w[j] = static_cast<T> (x);
                w[j + 1] = static_cast<T> (y);
                // The pair at nw - j has the complementary angle, so sine and cosine trade places
                // and half the evaluations suffice.
                w[nw - j] = static_cast<T> (y);
                w[nw - j + 1] = static_cast<T> (x);
            }
            // The passes walk the table front to back but need the angles in bit-reversed order.
            // For nw = 8 the angles 0, pi/8, pi/4, 3pi/8 become 0, pi/4, pi/8, 3pi/8, which puts
            // cos(pi/4) at w[2], where the passes look for it.
            bitrv2 (nw, ip + 2, w);
        }
    }
}

// Stores half cosines, c[j] = 0.5 * cos(j * pi / (2 * nc)) for 0 < j < nc, the upper half written
// as sines of the mirrored angle. c[0] does not follow this formula; rftfsub and rftbsub do not
// read it.
template <typename T>
void makect (int nc, int* ip, T* c)
{
    ip[1] = nc;

    if (nc > 1)
    {
        const int nch = nc >> 1;
        const double delta = std::atan (1.0) / nch;
        c[0] = static_cast<T> (std::cos (delta * nch));
        c[nch] = T (0.5) * c[0];
        for (int j = 1; j < nch; ++j)
        {
            c[j] = static_cast<T> (0.5 * std::cos (delta * j));
            c[nc - j] = static_cast<T> (0.5 * std::sin (delta * j));
        }
    }
}

// Swaps the n / 2 complex points of a into bit-reversed order, each pair once. For n = 16, with 8
// points, ip becomes 0, 8 and the swaps are 1 with 4 and 3 with 6; points 0, 2, 5 and 7 are their
// own mirror and stay.
template <typename T>
void bitrv2 (int n, int* ip, T* a)
{
    auto swap = [a] (int j1, int k1)
    {
        const T xr = a[j1], xi = a[j1 + 1];
        a[j1] = a[k1];
        a[j1 + 1] = a[k1 + 1];
        a[k1] = xr;
        a[k1 + 1] = xi;
    };

    // The offset table is rebuilt on each call, so ip is written during a transform and one object
    // must not run two transforms at once. It takes m entries, fewer than the square root of n,
    // which init's allocation covers.
    ip[0] = 0;
    int l = n;
    int m = 1;
    while ((m << 3) < l)
    {
        l >>= 1;
        for (int j = 0; j < m; ++j)
            ip[m + j] = ip[j] + l;
        m <<= 1;
    }

    const int m2 = 2 * m;
    // True when the number of points is a power of four, such as n = 32 with 16 points. Each j, k
    // pair then stands for four swaps, and each k has one more among its own points; otherwise two
    // swaps per pair are enough.
    if ((m << 3) == l)
    {
        for (int k = 0; k < m; ++k)
        {
            for (int j = 0; j < k; ++j)
            {
                int j1 = 2 * j + ip[k];
                int k1 = 2 * k + ip[j];
                swap (j1, k1);
                j1 += m2;
                k1 += 2 * m2;
                swap (j1, k1);
                j1 += m2;
                k1 -= m2;
                swap (j1, k1);
                j1 += m2;
                k1 += 2 * m2;
                swap (j1, k1);
            }
            const int j1 = 2 * k + m2 + ip[k];
            swap (j1, j1 + m2);
        }
    }
    else
    {
        for (int k = 1; k < m; ++k)
        {
            for (int j = 0; j < k; ++j)
            {
                int j1 = 2 * j + ip[k];
                int k1 = 2 * k + ip[j];
                swap (j1, k1);
                j1 += m2;
                k1 += m2;
                swap (j1, k1);
            }
        }
    }
}

// Runs the passes, with l the distance in values between butterfly legs, growing fourfold each
// time. For n = 128 that is cft1st, cftmdl with l = 8, then the closing radix-4 pass with l = 32.
// For n = 64 the closing pass is radix-2 with l = 32.
template <typename T>
void cftfsub (int n, T* a, const T* w)
{
    int l = 2;
    if (n > 8)
    {
        cft1st (n, a, w);
        l = 8;
        while ((l << 2) < n)
        {
            cftmdl (n, l, a, w);
            l <<= 2;
        }
    }

    // The closing pass treats the array as one group, whose twiddles are 1, so it has no
    // multiplications. Radix-4 fits if four legs of length l fill n exactly; otherwise a factor of
    // two is left over.
    if ((l << 2) == n)
    {
        for (int j = 0; j < l; j += 2)
        {
            const int j1 = j + l, j2 = j1 + l, j3 = j2 + l;
            const T x0r = a[j] + a[j1], x0i = a[j + 1] + a[j1 + 1];
            const T x1r = a[j] - a[j1], x1i = a[j + 1] - a[j1 + 1];
            const T x2r = a[j2] + a[j3], x2i = a[j2 + 1] + a[j3 + 1];
            const T x3r = a[j2] - a[j3], x3i = a[j2 + 1] - a[j3 + 1];
            a[j] = x0r + x2r;
            a[j + 1] = x0i + x2i;
            a[j2] = x0r - x2r;
            a[j2 + 1] = x0i - x2i;
            // Adds i times x3 to x1. The multiplication by i is a swap of the parts and one sign
            // change, and its sign sets the direction of the transform.
            a[j1] = x1r - x3i;
            a[j1 + 1] = x1i + x3r;
            a[j3] = x1r + x3i;
            a[j3 + 1] = x1i - x3r;
        }
    }
    else
    {
        for (int j = 0; j < l; j += 2)
        {
            const int j1 = j + l;
            const T x0r = a[j] - a[j1], x0i = a[j + 1] - a[j1 + 1];
            a[j] += a[j1];
            a[j + 1] += a[j1 + 1];
            a[j1] = x0r;
            a[j1 + 1] = x0i;
        }
    }
}

// The inverse from the forward passes: conjugating before and after a forward transform reverses
// its direction. rftbsub conjugates the input, and the closing pass here negates the imaginary
// parts of the output, so the earlier passes and the table are shared with cftfsub.
template <typename T>
void cftbsub (int n, T* a, const T* w)
{
    int l = 2;
    if (n > 8)
    {
        cft1st (n, a, w);
        l = 8;
        while ((l << 2) < n)
        {
            cftmdl (n, l, a, w);
            l <<= 2;
        }
    }

    if ((l << 2) == n)
    {
        for (int j = 0; j < l; j += 2)
        {
            const int j1 = j + l, j2 = j1 + l, j3 = j2 + l;
            const T x0r = a[j] + a[j1], x0i = -a[j + 1] - a[j1 + 1];
            const T x1r = a[j] - a[j1], x1i = -a[j + 1] + a[j1 + 1];
            const T x2r = a[j2] + a[j3], x2i = a[j2 + 1] + a[j3 + 1];
            const T x3r = a[j2] - a[j3], x3i = a[j2 + 1] - a[j3 + 1];
            a[j] = x0r + x2r;
            a[j + 1] = x0i - x2i;
            a[j2] = x0r - x2r;
            a[j2 + 1] = x0i + x2i;
            a[j1] = x1r - x3i;
            a[j1 + 1] = x1i - x3r;
            a[j3] = x1r + x3i;
            a[j3 + 1] = x1i + x3r;
        }
    }
    else
    {
        for (int j = 0; j < l; j += 2)
        {
            const int j1 = j + l;
            const T x0r = a[j] - a[j1], x0i = -a[j + 1] + a[j1 + 1];
            a[j] += a[j1];
            a[j + 1] = -a[j + 1] - a[j1 + 1];
            a[j1] = x0r;
            a[j1 + 1] = x0i;
        }
    }
}

// First radix-4 pass, on neighbouring points, 16 values or two groups at a time. It touches a[15]
// without looking at n, so n must be at least 16; the callers check n > 8.
template <typename T>
void cft1st (int n, T* a, const T* w)
{
    T x0r = a[0] + a[2], x0i = a[1] + a[3];
    T x1r = a[0] - a[2], x1i = a[1] - a[3];
    T x2r = a[4] + a[6], x2i = a[5] + a[7];
    T x3r = a[4] - a[6], x3i = a[5] - a[7];
    a[0] = x0r + x2r;
    a[1] = x0i + x2i;
    a[4] = x0r - x2r;
    a[5] = x0i - x2i;
    a[2] = x1r - x3i;
    a[3] = x1i + x3r;
    a[6] = x1r + x3i;
    a[7] = x1i - x3r;

    // The second group turns by 45, 90 and 135 degrees, so the one factor cos(pi/4) is enough: 90
    // degrees is a swap with a sign change, and the other two have parts of equal size.
    T wk1r = w[2];
    x0r = a[8] + a[10];
    x0i = a[9] + a[11];
    x1r = a[8] - a[10];
    x1i = a[9] - a[11];
    x2r = a[12] + a[14];
    x2i = a[13] + a[15];
    x3r = a[12] - a[14];
    x3i = a[13] - a[15];
    a[8] = x0r + x2r;
    a[9] = x0i + x2i;
    a[12] = x2i - x0i;
    a[13] = x0r - x2r;
    x0r = x1r - x3i;
    x0i = x1i + x3r;
    a[10] = wk1r * (x0r - x0i);
    a[11] = wk1r * (x0r + x0i);
    x0r = x3i + x1r;
    x0i = x3r - x1i;
    a[14] = wk1r * (x0i - x0r);
    a[15] = wk1r * (x0i + x0r);

    int k1 = 0;
    for (int j = 16; j < n; j += 16)
    {
        k1 += 2;
        const int k2 = 2 * k1;
        const T wk2r = w[k1], wk2i = w[k1 + 1];
        wk1r = w[k2];
        T wk1i = w[k2 + 1];
        // The table holds the angles t (wk1) and 2t (wk2); 3t follows from cos 3t = cos t - 2 sin
        // 2t sin t and sin 3t = 2 sin 2t cos t - sin t, which saves a third table.
        T wk3r = wk1r - 2 * wk2i * wk1i;
        T wk3i = 2 * wk2i * wk1r - wk1i;

        x0r = a[j] + a[j + 2];
        x0i = a[j + 1] + a[j + 3];
        x1r = a[j] - a[j + 2];
        x1i = a[j + 1] - a[j + 3];
        x2r = a[j + 4] + a[j + 6];
        x2i = a[j + 5] + a[j + 7];
        x3r = a[j + 4] - a[j + 6];
        x3i = a[j + 5] - a[j + 7];
        a[j] = x0r + x2r;
        a[j + 1] = x0i + x2i;
        x0r -= x2r;
        x0i -= x2i;
        a[j + 4] = wk2r * x0r - wk2i * x0i;
        a[j + 5] = wk2r * x0i + wk2i * x0r;
        x0r = x1r - x3i;
        x0i = x1i + x3r;
        a[j + 2] = wk1r * x0r - wk1i * x0i;
        a[j + 3] = wk1r * x0i + wk1i * x0r;
        x0r = x1r + x3i;
        x0i = x1i - x3r;
        a[j + 6] = wk3r * x0r - wk3i * x0i;
        a[j + 7] = wk3r * x0i + wk3i * x0r;

        wk1r = w[k2 + 2];
        wk1i = w[k2 + 3];
        // The second group's double angle is the first one's plus 90 degrees, so its cosine is
        // -wk2i and its sine wk2r. That is why wk2r stands here where wk2i did above, and why a[j
        // + 12] uses -wk2i and wk2r.
        wk3r = wk1r - 2 * wk2r * wk1i;
        wk3i = 2 * wk2r * wk1r - wk1i;
        x0r = a[j + 8] + a[j + 10];
        x0i = a[j + 9] + a[j + 11];
        x1r = a[j + 8] - a[j + 10];
        x1i = a[j + 9] - a[j + 11];
        x2r = a[j + 12] + a[j + 14];
        x2i = a[j + 13] + a[j + 15];
        x3r = a[j + 12] - a[j + 14];
        x3i = a[j + 13] - a[j + 15];
        a[j + 8] = x0r + x2r;
        a[j + 9] = x0i + x2i;
        x0r -= x2r;
        x0i -= x2i;
        a[j + 12] = -wk2i * x0r - wk2r * x0i;
        a[j + 13] = -wk2i * x0i + wk2r * x0r;
        x0r = x1r - x3i;
        x0i = x1i + x3r;
        a[j + 10] = wk1r * x0r - wk1i * x0i;
        a[j + 11] = wk1r * x0i + wk1i * x0r;
        x0r = x1r + x3i;
        x0i = x1i - x3r;
        a[j + 14] = wk3r * x0r - wk3i * x0i;
        a[j + 15] = wk3r * x0i + wk3i * x0r;
    }
}

// The middle pass: cft1st's butterflies with legs l values apart, the l / 2 butterflies of a group
// sharing one set of twiddles. Groups are m = 4 * l values long and are taken in pairs, so n must
// be at least 8 * l, which the callers' loop condition ensures.
template <typename T>
void cftmdl (int n, int l, T* a, const T* w)
{
    const int m = l << 2;
    for (int j = 0; j < l; j += 2)
    {
        const int j1 = j + l, j2 = j1 + l, j3 = j2 + l;
        const T x0r = a[j] + a[j1], x0i = a[j + 1] + a[j1 + 1];
        const T x1r = a[j] - a[j1], x1i = a[j + 1] - a[j1 + 1];
        const T x2r = a[j2] + a[j3], x2i = a[j2 + 1] + a[j3 + 1];
        const T x3r = a[j2] - a[j3], x3i = a[j2 + 1] - a[j3 + 1];
        a[j] = x0r + x2r;
        a[j + 1] = x0i + x2i;
        a[j2] = x0r - x2r;
        a[j2 + 1] = x0i - x2i;
        a[j1] = x1r - x3i;
        a[j1 + 1] = x1i + x3r;
        a[j3] = x1r + x3i;
        a[j3 + 1] = x1i - x3r;
    }

    T wk1r = w[2];
    for (int j = m; j < l + m; j += 2)
    {
        const int j1 = j + l, j2 = j1 + l, j3 = j2 + l;
        T x0r = a[j] + a[j1], x0i = a[j + 1] + a[j1 + 1];
        const T x1r = a[j] - a[j1], x1i = a[j + 1] - a[j1 + 1];
        const T x2r = a[j2] + a[j3], x2i = a[j2 + 1] + a[j3 + 1];
        const T x3r = a[j2] - a[j3], x3i = a[j2 + 1] - a[j3 + 1];
        a[j] = x0r + x2r;
        a[j + 1] = x0i + x2i;
        a[j2] = x2i - x0i;
        a[j2 + 1] = x0r - x2r;
        x0r = x1r - x3i;
        x0i = x1i + x3r;
        a[j1] = wk1r * (x0r - x0i);
        a[j1 + 1] = wk1r * (x0r + x0i);
        x0r = x3i + x1r;
        x0i = x3r - x1i;
        a[j3] = wk1r * (x0i - x0r);
        a[j3 + 1] = wk1r * (x0i + x0r);
    }

    int k1 = 0;
    const int m2 = 2 * m;
    for (int k = m2; k < n; k += m2)
    {
        k1 += 2;
        const int k2 = 2 * k1;
        const T wk2r = w[k1], wk2i = w[k1 + 1];
        wk1r = w[k2];
        T wk1i = w[k2 + 1];
        T wk3r = wk1r - 2 * wk2i * wk1i;
        T wk3i = 2 * wk2i * wk1r - wk1i;

        for (int j = k; j < l + k; j += 2)
        {
            const int j1 = j + l, j2 = j1 + l, j3 = j2 + l;
            T x0r = a[j] + a[j1], x0i = a[j + 1] + a[j1 + 1];
            const T x1r = a[j] - a[j1], x1i = a[j + 1] - a[j1 + 1];
            const T x2r = a[j2] + a[j3], x2i = a[j2 + 1] + a[j3 + 1];
            const T x3r = a[j2] - a[j3], x3i = a[j2 + 1] - a[j3 + 1];
            a[j] = x0r + x2r;
            a[j + 1] = x0i + x2i;
            x0r -= x2r;
            x0i -= x2i;
            a[j2] = wk2r * x0r - wk2i * x0i;
            a[j2 + 1] = wk2r * x0i + wk2i * x0r;
            x0r = x1r - x3i;
            x0i = x1i + x3r;
            a[j1] = wk1r * x0r - wk1i * x0i;
            a[j1 + 1] = wk1r * x0i + wk1i * x0r;
            x0r = x1r + x3i;
            x0i = x1i - x3r;
            a[j3] = wk3r * x0r - wk3i * x0i;
            a[j3 + 1] = wk3r * x0i + wk3i * x0r;
        }

        wk1r = w[k2 + 2];
        wk1i = w[k2 + 3];
        wk3r = wk1r - 2 * wk2r * wk1i;
        wk3i = 2 * wk2r * wk1r - wk1i;

        for (int j = k + m; j < l + (k + m); j += 2)
        {
            const int j1 = j + l, j2 = j1 + l, j3 = j2 + l;
            T x0r = a[j] + a[j1], x0i = a[j + 1] + a[j1 + 1];
            const T x1r = a[j] - a[j1], x1i = a[j + 1] - a[j1 + 1];
            const T x2r = a[j2] + a[j3], x2i = a[j2 + 1] + a[j3 + 1];
            const T x3r = a[j2] - a[j3], x3i = a[j2 + 1] - a[j3 + 1];
            a[j] = x0r + x2r;
            a[j + 1] = x0i + x2i;
            x0r -= x2r;
            x0i -= x2i;
            a[j2] = -wk2i * x0r - wk2r * x0i;
            a[j2 + 1] = -wk2i * x0i + wk2r * x0r;
            x0r = x1r - x3i;
            x0i = x1i + x3r;
            a[j1] = wk1r * x0r - wk1i * x0i;
            a[j1 + 1] = wk1r * x0i + wk1i * x0r;
            x0r = x1r + x3i;
            x0i = x1i - x3r;
            a[j3] = wk3r * x0r - wk3i * x0i;
            a[j3 + 1] = wk3r * x0i + wk3i * x0r;
        }
    }
}

// Separates the transform of the even (real part) and odd (imaginary part) samples into bins of
// the real signal, working on bin j / 2 and its mirror together. The bin at a[m] is its own mirror
// and is already right, so the loop stops short of it; a[0] and a[1] are left to rdft.
template <typename T>
void rftfsub (int n, T* a, int nc, const T* c)
{
    const int m = n >> 1;
    // Step through the cosine table: 1 when the table was built for this n, larger if it was built
    // for a longer transform.
    const int ks = 2 * nc / m;
    int kk = 0;
    for (int j = 2; j < m; j += 2)
    {
        const int k = n - j;
        kk += ks;
        const T wkr = T (0.5) - c[nc - kk];
        const T wki = c[kk];
        const T xr = a[j] - a[k];
        const T xi = a[j + 1] + a[k + 1];
        const T yr = wkr * xr - wki * xi;
        const T yi = wkr * xi + wki * xr;
        a[j] -= yr;
        a[j + 1] -= yi;
        a[k] += yr;
        a[k + 1] -= yi;
    }
}

// Reverses rftfsub by using the conjugate factor, and conjugates the spectrum on the way for
// cftbsub. The loop skips a[1] and a[m + 1], so they are negated separately.
template <typename T>
void rftbsub (int n, T* a, int nc, const T* c)
{
    a[1] = -a[1];
    const int m = n >> 1;
    const int ks = 2 * nc / m;
    int kk = 0;
    for (int j = 2; j < m; j += 2)
    {
        const int k = n - j;
        kk += ks;
        const T wkr = T (0.5) - c[nc - kk];
        const T wki = c[kk];
        const T xr = a[j] - a[k];
        const T xi = a[j + 1] + a[k + 1];
        const T yr = wkr * xr + wki * xi;
        const T yi = wkr * xi - wki * xr;
        a[j] -= yr;
        a[j + 1] = yi - a[j + 1];
        a[k] += yr;
        a[k + 1] = yi - a[k + 1];
    }
    a[m + 1] = -a[m + 1];
}

} // namespace

void OouraFFT::init (size_t newSize)
{
    if (newSize == size)
        return;

    ip.assign (2 + static_cast<size_t> (std::sqrt (static_cast<double> (newSize))), 0);
    // A quarter of the size for twiddles and a quarter for cosines; at least one element, so that
    // data() points at storage for tiny sizes.
    w.assign (std::max<size_t> (newSize / 2, 1), 0.0);
    buffer.assign (newSize, 0.0);
    size = newSize;

    const auto n = static_cast<int> (size);
    // makewt must run first: it resets ip[1], which makect then sets.
    makewt (n >> 2, ip.data(), w.data());
    makect (n >> 2, ip.data(), w.data() + (n >> 2));
}

// re and im each receive size / 2 + 1 values; data is left as it was.
void OouraFFT::fft (const float* data, float* re, float* im)
{
    const auto half = size / 2;

    for (size_t i = 0; i < size; ++i)
        buffer[i] = static_cast<double> (data[i]);

    rdft (static_cast<int> (size), +1, buffer.data(), ip.data(), w.data());

    for (size_t k = 0; k < half; ++k)
    {
        re[k] = static_cast<float> (buffer[2 * k]);
        // rdft sums with a positive sine, whereas the usual forward transform has a negative one,
        // so the imaginary part changes sign.
        im[k] = static_cast<float> (-buffer[2 * k + 1]);
    }

    // The loop put the Nyquist bin, negated, in im[0]. It has to be moved before im[0] is cleared.
    re[half] = -im[0];
    im[0] = 0.0f;
    im[half] = 0.0f;
}

void OouraFFT::ifft (float* data, const float* re, const float* im)
{
    const auto half = size / 2;

    for (size_t k = 0; k < half; ++k)
    {
        buffer[2 * k] = static_cast<double> (re[k]);
        buffer[2 * k + 1] = static_cast<double> (-im[k]);
    }
    // Replaces what the loop wrote there from im[0], so it must come after the loop. im[0] and
    // im[size / 2] have no effect on the result.
    buffer[1] = static_cast<double> (re[half]);

    rdft (static_cast<int> (size), -1, buffer.data(), ip.data(), w.data());

    // Cancels the factor size / 2 that the backward transform leaves.
    const auto scale = 2.0 / static_cast<double> (size);
    for (size_t i = 0; i < size; ++i)
        data[i] = static_cast<float> (buffer[i] * scale);
}

//==============================================================================
void PackedRealFFT::init (size_t newSize)
{
    if (newSize == size)
        return;

    ip.assign (2 + static_cast<size_t> (std::sqrt (static_cast<double> (newSize))), 0);
    w.assign (std::max<size_t> (newSize / 2, 1), 0.0f);
    size = newSize;

    const auto n = static_cast<int> (size);
    makewt (n >> 2, ip.data(), w.data());
    makect (n >> 2, ip.data(), w.data() + (n >> 2));
}

// data must hold getSize() values and is overwritten by its spectrum.
void PackedRealFFT::forward (float* a) noexcept
{
    rdft (static_cast<int> (size), +1, a, ip.data(), w.data());
}

void PackedRealFFT::inverseUnscaled (float* a) noexcept
{
    rdft (static_cast<int> (size), -1, a, ip.data(), w.data());
}
} // namespace audiofft
