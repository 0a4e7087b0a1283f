#pragma once

#include <string>

namespace testsupport
{

/** Watches the calling thread for work that must never happen on an audio thread:
    heap allocation or release (operator new/delete, and malloc/free outside
    sanitizer builds) and blocking locks (pthread mutex and rwlock locks, outside
    ThreadSanitizer builds, which own those entry points).

    The guard is armed from construction until disarm() or destruction; guards may
    nest. Only the constructing thread is watched. */
class RealtimeGuard
{
public:
    RealtimeGuard() noexcept;
    ~RealtimeGuard();

    RealtimeGuard (const RealtimeGuard&) = delete;
    RealtimeGuard& operator= (const RealtimeGuard&) = delete;

    /** Stops watching; the counts keep what was seen so far. */
    void disarm() noexcept;

    int allocations() const noexcept;
    int deallocations() const noexcept;
    int locks() const noexcept;
    bool isClean() const noexcept { return allocations() == 0 && deallocations() == 0 && locks() == 0; }

    /** A readable summary for failure messages. */
    std::string describe() const;

    /** True when blocking locks can be detected in this build. */
    static bool detectsLocks() noexcept;
    /** True when plain malloc/free (not only operator new/delete) are detected. */
    static bool detectsMalloc() noexcept;

private:
    bool armed = true;
    int allocationsAtStart = 0, deallocationsAtStart = 0, locksAtStart = 0;
    int allocationsSeen = 0, deallocationsSeen = 0, locksSeen = 0;
};

/** A guard that records a GoogleTest failure when it ends having seen a violation. */
class ScopedRealtimeCheck
{
public:
    explicit ScopedRealtimeCheck (const char* what = "guarded scope")
        : label (what)
    {
    }
    ~ScopedRealtimeCheck();

private:
    const char* label;
    RealtimeGuard guard;
};

} // namespace testsupport

/** Runs a statement under the realtime guard and fails the test if it allocated or locked. */
#define EXPECT_REALTIME_SAFE(statement)                                                                                \
    do                                                                                                                 \
    {                                                                                                                  \
        ::testsupport::RealtimeGuard qorRealtimeGuard_;                                                                \
        statement;                                                                                                     \
        qorRealtimeGuard_.disarm();                                                                                    \
        EXPECT_TRUE (qorRealtimeGuard_.isClean()) << #statement << ": " << qorRealtimeGuard_.describe();               \
    } while (false)
