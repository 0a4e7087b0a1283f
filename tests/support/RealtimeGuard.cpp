/*
 * Counts the allocations, frees and lock calls a thread makes while a guard is armed on it. The
 * program's own operator new and delete, malloc family and pthread lock functions note each call
 * in thread-local counters, then forward to the real function. RealtimeGuard remembers the
 * counters when it starts and reports the difference, and ScopedRealtimeCheck turns a violation
 * into a test failure. Work on other threads is not seen.
 */
#include "tests/support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <new>
#include <pthread.h>

namespace
{
// Plain thread-locals of trivial type live in static TLS, so reading them from
// inside malloc can never itself allocate.
thread_local int armedDepth = 0;
// The counters grow and are never reset; each guard subtracts its own starting values. That lets
// guards nest: if an outer guard starts at 0 and an inner one at 2, one more allocation reads as 3
// outside and 1 inside.
thread_local int allocationCount = 0;
thread_local int deallocationCount = 0;
thread_local int lockCount = 0;

// QOR_REALTIME_GUARD_ABORT=1 turns the first violation into an abort, so a debugger
// shows exactly where it happened.
const bool abortOnViolation = std::getenv ("QOR_REALTIME_GUARD_ABORT") != nullptr;

// Called after the counter is raised, so a debugger stopped at the abort sees the updated count.
inline void violation() noexcept
{
    if (abortOnViolation)
        std::abort();
}

// Runs inside malloc and operator new, so it must not allocate or lock itself, or it would
// recurse.
inline void noteAllocation() noexcept
{
    if (armedDepth > 0)
    {
        ++allocationCount;
        violation();
    }
}

inline void noteDeallocation (void* p) noexcept
{
    // Freeing null does nothing, so it is not counted.
    if (p != nullptr && armedDepth > 0)
    {
        ++deallocationCount;
        violation();
    }
}

inline void noteLock() noexcept
{
    if (armedDepth > 0)
    {
        ++lockCount;
        violation();
    }
}
} // namespace

namespace testsupport
{
RealtimeGuard::RealtimeGuard() noexcept
    : allocationsAtStart (allocationCount)
    , deallocationsAtStart (deallocationCount)
    , locksAtStart (lockCount)
{
    // Arms only after the member initialisers have taken the starting counts. A depth instead of a
    // flag keeps the thread armed when an inner guard ends before an outer one.
    ++armedDepth;
}

RealtimeGuard::~RealtimeGuard()
{
    disarm();
}

void RealtimeGuard::disarm() noexcept
{
    // Makes repeated calls harmless. ScopedRealtimeCheck disarms early and the guard's destructor
    // disarms again; without this test the depth would drop twice and could switch off an outer
    // guard.
    if (! armed)
        return;

    armed = false;
    // Freezes the results, so later activity on the thread no longer changes what this guard
    // reports. Must run on the thread that built the guard, since the counters and depth are
    // thread-local.
    allocationsSeen = allocationCount - allocationsAtStart;
    deallocationsSeen = deallocationCount - deallocationsAtStart;
    locksSeen = lockCount - locksAtStart;
    --armedDepth;
}

int RealtimeGuard::allocations() const noexcept
{
    return armed ? allocationCount - allocationsAtStart : allocationsSeen;
}
int RealtimeGuard::deallocations() const noexcept
{
    return armed ? deallocationCount - deallocationsAtStart : deallocationsSeen;
}
int RealtimeGuard::locks() const noexcept
{
    return armed ? lockCount - locksAtStart : locksSeen;
}

// Building the string can allocate, so call it after disarm() or its own work may be counted.
std::string RealtimeGuard::describe() const
{
    return std::to_string (allocations()) + " allocation(s), " + std::to_string (deallocations()) +
           " deallocation(s), " + std::to_string (locks()) + " lock(s) on the guarded thread";
}

bool RealtimeGuard::detectsLocks() noexcept
{
#if defined(__SANITIZE_THREAD__)
    return false;
#else
    return true;
#endif
}

// In a sanitized build direct malloc calls go unseen, but operator new and delete are still
// counted.
bool RealtimeGuard::detectsMalloc() noexcept
{
#if defined(QOR_SANITIZED_BUILD)
    return false;
#else
    return true;
#endif
}

ScopedRealtimeCheck::~ScopedRealtimeCheck()
{
    // Disarm first: composing the failure message allocates, which would add to the counts or
    // trigger the abort.
    guard.disarm();
    if (! guard.isClean())
        ADD_FAILURE() << label << ": " << guard.describe();
}
} // namespace testsupport

//==============================================================================
// Global allocation functions. They count, then defer to malloc.
void* operator new (std::size_t size)
{
    noteAllocation();
    // A request for 0 bytes asks for 1, because operator new must return a non-null pointer while
    // malloc (0) may return null. Where malloc is replaced below, one armed `new` is noted here
    // and again there, so read the counts as zero or not zero.
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* operator new[] (std::size_t size)
{
    return operator new (size);
}

void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation();
    return std::malloc (size == 0 ? 1 : size);
}

void* operator new[] (std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new (size, tag);
}

void* operator new (std::size_t size, std::align_val_t alignment)
{
    noteAllocation();
    void* p = nullptr;
    // posix_memalign rejects alignments smaller than a pointer, so 4 is raised to 8 on a 64-bit
    // machine.
    const auto align = std::max (sizeof (void*), static_cast<std::size_t> (alignment));
    if (posix_memalign (&p, align, size == 0 ? 1 : size) != 0)
        throw std::bad_alloc();
    return p;
}

void* operator new[] (std::size_t size, std::align_val_t alignment)
{
    return operator new (size, alignment);
}

void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    // The nothrow form reports failure as null; an exception leaving this noexcept function would
    // end the program.
    try
    {
        return operator new (size, alignment);
    }
    catch (...)
    {
        return nullptr;
    }
}

void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t& tag) noexcept
{
    return operator new (size, alignment, tag);
}

// The other delete forms end here. This works for aligned blocks too, since memory from
// posix_memalign is released with plain free.
void operator delete (void* p) noexcept
{
    noteDeallocation (p);
    std::free (p);
}
void operator delete[] (void* p) noexcept
{
    operator delete (p);
}
void operator delete (void* p, std::size_t) noexcept
{
    operator delete (p);
}
void operator delete[] (void* p, std::size_t) noexcept
{
    operator delete (p);
}
void operator delete (void* p, const std::nothrow_t&) noexcept
{
    operator delete (p);
}
void operator delete[] (void* p, const std::nothrow_t&) noexcept
{
    operator delete (p);
}
void operator delete (void* p, std::align_val_t) noexcept
{
    operator delete (p);
}
void operator delete[] (void* p, std::align_val_t) noexcept
{
    operator delete (p);
}
void operator delete (void* p, std::size_t, std::align_val_t) noexcept
{
    operator delete (p);
}
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept
{
    operator delete (p);
}

//==============================================================================
// malloc family: only where no sanitizer owns these symbols.
#if ! defined(QOR_SANITIZED_BUILD)
extern "C"
{
    // glibc's own entry points. Calling them directly avoids looking up the real malloc with
    // dlsym, which may itself allocate and re-enter these functions.
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
    void __libc_free (void*);

    // The operator new above already counted; only direct malloc callers reach these
    // counts a second time when armed, which still reports the violation.
    void* malloc (size_t size)
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (size_t n, size_t size)
    {
        noteAllocation();
        return __libc_calloc (n, size);
    }

    void* realloc (void* p, size_t size)
    {
        // Counts as one allocation even if the block shrinks or stays in place; the release of an
        // old block is not counted separately.
        noteAllocation();
        return __libc_realloc (p, size);
    }

    void free (void* p)
    {
        noteDeallocation (p);
        __libc_free (p);
    }

    void* memalign (size_t alignment, size_t size)
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (size_t alignment, size_t size)
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** result, size_t alignment, size_t size)
    {
        noteAllocation();
        // The alignment must be a multiple of the pointer size and a power of two: 24 passes the
        // first test with 8-byte pointers but fails the second, as 24 & 23 is 16. Errors are
        // returned as codes, and *result is left untouched.
        if (alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0)
            return 22; // EINVAL
        void* p = __libc_memalign (alignment, size);
        if (p == nullptr)
            return 12; // ENOMEM
        *result = p;
        return 0;
    }
}
#endif

//==============================================================================
// Blocking locks. ThreadSanitizer intercepts these itself, so they stay untouched there.
#if ! defined(__SANITIZE_THREAD__)
namespace
{
using MutexFn = int (*) (pthread_mutex_t*);
using RwFn = int (*) (pthread_rwlock_t*);

// Plain pointers, resolved on first use: no static-initialisation guard (which could
// itself lock) stands between a lock call and the real function.
MutexFn nextMutexLock = nullptr;
MutexFn nextMutexTryLock = nullptr;
RwFn nextRdLock = nullptr;
RwFn nextWrLock = nullptr;

// Finds the next definition of `name` after this one, which is the real function, and caches it.
// Two threads arriving together at worst look it up twice and store the same pointer; the atomics
// keep that race well defined.
template <typename Fn>
Fn resolve (Fn& slot, const char* name) noexcept
{
    auto fn = __atomic_load_n (&slot, __ATOMIC_ACQUIRE);
    if (fn == nullptr)
    {
        fn = reinterpret_cast<Fn> (dlsym (RTLD_NEXT, name));
        __atomic_store_n (&slot, fn, __ATOMIC_RELEASE);
    }
    return fn;
}

MutexFn realMutexLock() noexcept
{
    return resolve (nextMutexLock, "pthread_mutex_lock");
}
MutexFn realMutexTryLock() noexcept
{
    return resolve (nextMutexTryLock, "pthread_mutex_trylock");
}
RwFn realRdLock() noexcept
{
    return resolve (nextRdLock, "pthread_rwlock_rdlock");
}
RwFn realWrLock() noexcept
{
    return resolve (nextWrLock, "pthread_rwlock_wrlock");
}

// Resolve before any test arms a guard, so the lookup's own work is never counted.
[[maybe_unused]] const bool resolvedAtStartup = (realMutexLock(), realMutexTryLock(), realRdLock(), realWrLock(), true);
} // namespace

// Each call is noted before it is forwarded, so an attempt counts even if it fails or finds the
// lock free. Unlocking is not noted.
extern "C"
{
    int pthread_mutex_lock (pthread_mutex_t* m)
    {
        noteLock();
        return realMutexLock() (m);
    }

    int pthread_mutex_trylock (pthread_mutex_t* m)
    {
        // A try-lock counts as well, although it does not wait.
        noteLock();
        return realMutexTryLock() (m);
    }

    int pthread_rwlock_rdlock (pthread_rwlock_t* l)
    {
        noteLock();
        return realRdLock() (l);
    }

    int pthread_rwlock_wrlock (pthread_rwlock_t* l)
    {
        noteLock();
        return realWrLock() (l);
    }
}
#endif
