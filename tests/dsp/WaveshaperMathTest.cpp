/*
 * Measures fast float versions of three saturation curves against the double-precision standard
 * library, over a sweep spanning ten decades. The in-place buffer versions are then held to the
 * scalar ones bit for bit, so the accuracy shown for the scalar curves carries over to them.
 */
#include "dsp/distortion/WaveshaperMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
/** Arguments from 1e-8 to 100 in small ratio steps, both signs, and zero. */
std::vector<float> arguments()
{
    // Ratio steps of 1.0007 test tiny and large arguments equally densely, with about 32900
    // magnitudes and twice as many signed values.
    std::vector<float> xs{0.0f};
    for (double v = 1.0e-8; v < 100.0; v *= 1.0007)
    {
        xs.push_back (static_cast<float> (v));
        xs.push_back (static_cast<float> (-v));
    }
    return xs;
}

/** Largest error relative to the exact (double) result, in units of float epsilon. */
double worstRelativeError (const std::function<float (float)>& approx, const std::function<double (double)>& exact)
{
    double worst = 0.0;
    for (const float x : arguments())
    {
        const double reference = exact (x);
        const double error = std::abs (static_cast<double> (approx (x)) - reference);
        // The floor avoids 0 / 0 at x = 0. There the error is divided by 1e-30, so anything but a
        // zero result fails by a huge margin.
        const double scale = std::max (std::abs (reference), 1.0e-30);
        worst = std::max (worst, error / scale / std::numeric_limits<float>::epsilon());
    }
    return worst;
}

// The curve is 1 - e^-u above zero and its mirror image below, so u = 1 gives 0.632 and u = -1
// gives -0.632. Using expm1 keeps the digits that subtracting from 1 would lose near zero.
double exactExpSaturate (double u)
{
    return u > 0.0 ? -std::expm1 (-u) : std::expm1 (u);
}
} // namespace

TEST (WaveshaperMath, CurvesStayWithinAFewUlpsOverTheWholeRange)
{
    EXPECT_LT (
        worstRelativeError ([] (float x) { return waveshaper::atan (x); }, [] (double x) { return std::atan (x); }),
        4.0);
    EXPECT_LT (worstRelativeError ([] (float x) { return waveshaper::expSaturate (x); }, exactExpSaturate), 4.0);
    EXPECT_LT (
        worstRelativeError ([] (float x) { return waveshaper::tanh (x); }, [] (double x) { return std::tanh (x); }),
        4.0);

    // Far outside the range the curves settle on their limits instead of overflowing.
    EXPECT_FLOAT_EQ (waveshaper::expSaturate (1.0e6f), 1.0f);
    EXPECT_FLOAT_EQ (waveshaper::expSaturate (-1.0e6f), -1.0f);
    EXPECT_FLOAT_EQ (waveshaper::tanh (-1.0e6f), -1.0f);
    EXPECT_FLOAT_EQ (waveshaper::atan (1.0e20f), 1.5707963267948966f);
}

TEST (WaveshaperMath, BufferVersionsMatchTheScalarCurvesSampleForSample)
{
    const auto xs = arguments();
    for (const float bias : {0.0f, 0.35f, 1.0f})
    {
        // The buffer functions overwrite their input, so each one gets its own copy and xs keeps
        // the original arguments.
        auto soft = xs, tube = xs, fuzz = xs;
        // This is the tube curve's output for silence. Subtracting it keeps zero input at zero:
        // for a bias of 0.35 it is 0.295.
        const float t = waveshaper::expSaturate (bias);
        // With zero bias both slopes are 1.5 and the soft clip is symmetric. A bias of 1 raises
        // the upper one to 1.5 x 1.632 = 2.448.
        const float above = 1.5f * (1.0f + t), below = 1.5f, scale = 0.6f;
        waveshaper::softClipBuffer (soft.data(), soft.size(), above, below, scale);
        waveshaper::tubeBuffer (tube.data(), tube.size(), bias, t);
        waveshaper::fuzzBuffer (fuzz.data(), fuzz.size(), bias);
        for (size_t i = 0; i < xs.size(); ++i)
        {
            const float x = xs[i];
            ASSERT_EQ (soft[i], scale * waveshaper::atan (x * (x > 0.0f ? above : below))) << x;
            ASSERT_EQ (tube[i], waveshaper::expSaturate (x + bias) - t) << x;
            ASSERT_EQ (fuzz[i], waveshaper::expSaturate (waveshaper::tanh (x + bias))) << x;
        }
    }
}
