#include "dsp/core/NoDenormals.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace
{
/** Halves the smallest normal float: a denormal where denormals live, zero where they are
    flushed. volatile keeps the compiler from working it out itself. */
float halfOfSmallestNormal()
{
    volatile float smallest = FLT_MIN;
    volatile float half = smallest * 0.5f;
    return half;
}
} // namespace

// The scope flushes denormals, a nested scope keeps the outer mode, and the mode from
// before the outer scope comes back at its end.
TEST (ScopedFlushToZero, FlushesInsideAndRestoresTheModeFromBefore)
{
    ASSERT_NE (halfOfSmallestNormal(), 0.0f) << "denormals are on outside any scope";
    {
        const ScopedFlushToZero outer;
        EXPECT_EQ (halfOfSmallestNormal(), 0.0f);
        {
            const ScopedFlushToZero nested;
            EXPECT_EQ (halfOfSmallestNormal(), 0.0f);
        }
        EXPECT_EQ (halfOfSmallestNormal(), 0.0f) << "the nested scope left the outer mode alone";
    }
    EXPECT_NE (halfOfSmallestNormal(), 0.0f) << "the mode from before came back";
    EXPECT_EQ (std::fpclassify (halfOfSmallestNormal()), FP_SUBNORMAL);
}
