/*
 * Replaces pthread_create for the process and tallies calls per calling thread while a Count lives
 * there. Count reads the tally as a difference from its start. Sanitizer builds get stubs that
 * report zero.
 */
#include "tests/host/ThreadStarts.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

namespace ThreadStarts
{
bool counted() noexcept
{
    return false;
}
Count::Count() noexcept
    : atStart (0)
{
}
Count::~Count() = default;
int Count::started() const noexcept
{
    return 0;
}
} // namespace ThreadStarts

#else

#include <dlfcn.h>
#include <pthread.h>

namespace
{
// Never reset, so nested Counts can each subtract their own start.
thread_local int startedHere = 0;
// A depth, not a flag: an inner Count's end leaves the outer one counting.
thread_local int counting = 0;
} // namespace

// Exported from the program (area.cmake), so that the bundles' calls come here as well.
extern "C" __attribute__ ((visibility ("default"))) int
pthread_create (pthread_t* thread, const pthread_attr_t* attributes, void* (*run) (void*), void* argument)
{
    using Create = int (*) (pthread_t*, const pthread_attr_t*, void* (*) (void*), void*);
    // RTLD_NEXT looks past this definition, which would otherwise call itself.
    static const auto create = reinterpret_cast<Create> (dlsym (RTLD_NEXT, "pthread_create"));
    // Tallied before the call, so a failed creation counts too.
    if (counting > 0)
        ++startedHere;
    return create (thread, attributes, run, argument);
}

namespace ThreadStarts
{
bool counted() noexcept
{
    return true;
}
Count::Count() noexcept
    : atStart (startedHere)
{
    ++counting;
}
Count::~Count()
{
    // Thread-local, so a Count must end on the thread that made it.
    --counting;
}
int Count::started() const noexcept
{
    return startedHere - atStart;
}
} // namespace ThreadStarts

#endif
