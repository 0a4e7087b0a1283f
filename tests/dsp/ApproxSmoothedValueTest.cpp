/*
 * Checks that a target almost equal to the current one leaves a running ramp alone, while a
 * clearly different target ramps linearly and a ramp of zero length jumps at once.
 */
#include "dsp/core/ApproxSmoothedValue.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (ApproxSmoothedValue, ATargetOneUlpAwayDoesNotRestartTheRamp)
{
    ApproxSmoothedValue<float> smoother (0.0f);
    smoother.reset (100);
    smoother.setTargetValue (1.0f);
    smoother.skip (60);
    const auto before = smoother.getCurrentValue();

    smoother.setTargetValue (std::nextafter (1.0f, 2.0f));
    // 60 + 40 steps use up the 100-step ramp, so this ends at the target only if the second call
    // kept the countdown.
    smoother.skip (40);
    EXPECT_FLOAT_EQ (smoother.getCurrentValue(), 1.0f) << "ramp ends on time, from " << before;
    EXPECT_FALSE (smoother.isSmoothing());

    // plain juce::SmoothedValue restarts the countdown here and is still ramping
    juce::SmoothedValue<float> plain (0.0f);
    plain.reset (100);
    plain.setTargetValue (1.0f);
    plain.skip (60);
    plain.setTargetValue (std::nextafter (1.0f, 2.0f));
    plain.skip (40);
    EXPECT_TRUE (plain.isSmoothing());
}

TEST (ApproxSmoothedValue, RealChangesStillRampAndZeroLengthJumps)
{
    ApproxSmoothedValue<float> smoother (-2.0f);
    smoother.reset (10);
    smoother.setTargetValue (-1.0f);
    smoother.skip (5);
    EXPECT_NEAR (smoother.getCurrentValue(), -1.5f, 1.0e-6f);

    // negative values compare by magnitude too (a near-equal negative target is kept)
    smoother.setTargetValue (std::nextafter (-1.0f, 0.0f));
    // With 5 of 10 steps left the ramp ends here; a restarted one would only be halfway, near
    // -1.25.
    smoother.skip (5);
    EXPECT_FLOAT_EQ (smoother.getCurrentValue(), -1.0f);

    ApproxSmoothedValue<float> instant (1.0f);
    instant.reset (0);
    instant.setTargetValue (1.5f);
    EXPECT_EQ (instant.getCurrentValue(), 1.5f);
}
