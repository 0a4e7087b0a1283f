#include "dsp/core/HalfBandFir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
struct RoundTripCase
{
    double frequency; // relative to the higher rate
    bool passes;
};

class HalfBandFirRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

/** Halved and doubled back, a tone in the passband (up to 0.2 of the higher rate) comes
    out as it went in, delayed by getRoundTripDelay() to the sample; one in the stopband
    (from 0.3) is gone, as is what it would fold back to at the lower rate. */
TEST_P (HalfBandFirRoundTrip, PassbandComesBackDelayedByTheOrderAndStopbandIsGone)
{
    const auto [frequency, passes] = GetParam();
    HalfBandFir fir;
    fir.prepare (0.1f, -90.0f);
    const auto delay = fir.getRoundTripDelay();
    ASSERT_GT (delay, 0);

    constexpr int n = 8192;
    std::vector<float> input (n), halved, output;
    for (int i = 0; i < n; ++i)
        input[static_cast<size_t> (i)] = static_cast<float> (0.5 * std::sin (2.0 * M_PI * frequency * i));
    for (const auto x : input)
        if (float y = 0.0f; fir.decimate (x, y))
            halved.push_back (y);
    ASSERT_EQ (halved.size(), static_cast<size_t> (n / 2));
    for (const auto y : halved)
    {
        float first = 0.0f, second = 0.0f;
        fir.interpolate (y, first, second);
        output.push_back (first);
        output.push_back (second);
    }

    double halvedPeak = 0.0, error = 0.0, outputPeak = 0.0;
    for (int i = 2 * delay; i < n; ++i)
    {
        const auto index = static_cast<size_t> (i);
        outputPeak = std::max (outputPeak, std::abs (static_cast<double> (output[index])));
        error = std::max (error,
                          std::abs (static_cast<double> (output[index] - input[index - static_cast<size_t> (delay)])));
        if (i % 2 == 0)
            halvedPeak = std::max (halvedPeak, std::abs (static_cast<double> (halved[index / 2])));
    }
    if (passes)
    {
        EXPECT_LT (error, 1.0e-3) << "out of step or shaped";
    }
    else
    {
        EXPECT_LT (halvedPeak, 0.5 * std::pow (10.0, -85.0 / 20.0)) << "folds back into the lower rate";
        EXPECT_LT (outputPeak, 0.5 * std::pow (10.0, -85.0 / 20.0));
    }
}

INSTANTIATE_TEST_SUITE_P (Frequencies, HalfBandFirRoundTrip,
                          ::testing::Values (RoundTripCase{0.005, true}, RoundTripCase{0.07, true},
                                             RoundTripCase{0.19, true}, RoundTripCase{0.31, false},
                                             RoundTripCase{0.4, false}, RoundTripCase{0.49, false}));

/** reset() forgets everything the stages held, including which of a pair comes next. */
TEST (HalfBandFir, ResetStartsBothDirectionsAfresh)
{
    HalfBandFir fir;
    fir.prepare (0.1f, -90.0f);
    const auto run = [&fir]
    {
        std::vector<float> out;
        for (int i = 0; i < 301; ++i)
            if (float y = 0.0f; fir.decimate (i % 7 == 0 ? 1.0f : -0.25f, y))
            {
                float a = 0.0f, b = 0.0f;
                fir.interpolate (y, a, b);
                out.push_back (a);
                out.push_back (b);
            }
        return out;
    };
    const auto first = run();
    fir.reset();
    EXPECT_EQ (run(), first);
}
} // namespace
