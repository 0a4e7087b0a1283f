/*
 * Checks the guard that counts allocations, deallocations and locks between its construction and
 * disarm. The tests that hold a guard commit known violations inside that window, or none, and
 * disarm before asserting so that gtest's own work is not counted. The last two go through the
 * testsupport helpers, which must turn a violation into an ordinary test failure.
 */
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <memory>
#include <mutex>
#include <vector>

using testsupport::RealtimeGuard;

namespace
{
// Opaque to the optimiser, so the allocations below really happen.
void* volatile sink = nullptr;
} // namespace

TEST (RealtimeGuard, CatchesOperatorNewAndDelete)
{
    RealtimeGuard guard;
    auto* p = new int (42);
    sink = p;
    delete p;
    guard.disarm();
    EXPECT_GE (guard.allocations(), 1);
    EXPECT_GE (guard.deallocations(), 1);
    EXPECT_FALSE (guard.isClean());
}

TEST (RealtimeGuard, CatchesContainerGrowth)
{
    // Made before the guard and freed after disarm, so only the growth falls in the window.
    std::vector<float> v;
    RealtimeGuard guard;
    v.resize (1000);
    guard.disarm();
    EXPECT_GE (guard.allocations(), 1);
}

TEST (RealtimeGuard, CatchesMallocWhereNoSanitizerOwnsIt)
{
    if (! RealtimeGuard::detectsMalloc())
        GTEST_SKIP() << "malloc belongs to the sanitizer in this build";

    RealtimeGuard guard;
    void* p = std::malloc (64);
    sink = p;
    std::free (p);
    guard.disarm();
    EXPECT_EQ (guard.allocations(), 1);
    EXPECT_EQ (guard.deallocations(), 1);
}

TEST (RealtimeGuard, CatchesStdMutexAndJuceCriticalSection)
{
    if (! RealtimeGuard::detectsLocks())
        GTEST_SKIP() << "locks belong to ThreadSanitizer in this build";

    // Both locks are built outside the window, so that only taking them counts.
    std::mutex mutex;
    juce::CriticalSection section;
    RealtimeGuard guard;
    {
        std::lock_guard<std::mutex> lock (mutex);
    }
    {
        const juce::ScopedLock lock (section);
    }
    guard.disarm();
    // One for each lock taken; releasing them adds nothing.
    EXPECT_EQ (guard.locks(), 2);
}

TEST (RealtimeGuard, CleanCodeStaysClean)
{
    // The vector's own allocation must come before the guard, or the clean case would count it.
    std::vector<float> v (256, 1.0f);
    float sum = 0.0f;
    RealtimeGuard guard;
    for (auto x : v)
        sum += x;
    guard.disarm();
    EXPECT_TRUE (guard.isClean()) << guard.describe();
    EXPECT_FLOAT_EQ (sum, 256.0f);
}

TEST (RealtimeGuard, OnlyWatchesItsOwnThread)
{
    RealtimeGuard guard;
    std::thread other; // constructing an empty thread object does not allocate
    guard.disarm();
    std::thread worker (
        []
        {
            sink = new int (1);
            delete static_cast<int*> (sink);
        });
    worker.join();
    EXPECT_TRUE (guard.isClean()) << guard.describe();
}

TEST (RealtimeGuard, RenderHelpersReportAViolatingProcessAsAFailure)
{
    // 1024 samples in blocks of 256 make four allocating calls, but EXPECT_NONFATAL_FAILURE
    // accepts exactly one failure, so the helper has to report once for the whole render.
    const auto input = testsupport::makeSine (48000.0, 440.0, 1024);
    EXPECT_NONFATAL_FAILURE (testsupport::renderInBlocks (input, testsupport::blocksOf (256),
                                                          [] (juce::dsp::AudioBlock<float>&)
                                                          {
                                                              std::vector<float> scratch (16);
                                                              sink = scratch.data();
                                                          }),
                             "allocation");
}

TEST (RealtimeGuard, ScopedCheckReportsALock)
{
    if (! RealtimeGuard::detectsLocks())
        GTEST_SKIP() << "locks belong to ThreadSanitizer in this build";

    // The braces end the check's scope inside the statement, so its report is still captured. The
    // mutex is built before the check and the lock taken after it, leaving exactly one lock to
    // count.
    EXPECT_NONFATAL_FAILURE (
        {
            std::mutex m;
            testsupport::ScopedRealtimeCheck check ("audio callback");
            std::lock_guard<std::mutex> lock (m);
        },
        "1 lock(s)");
}
