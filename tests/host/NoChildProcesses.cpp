// The host tests start no program of their own. JUCE does, in every copy of it that builds a
// desktop (the test program's and each loaded bundle's): it asks gsettings for the desktop's
// theme and scale, forking this many-threaded process. Under the sanitizers the forked child
// can stop for good on the sanitizer allocator's lock before it runs the program, left
// spinning with the test's output still open. Here fork fails, and JUCE takes its defaults
// (no dark desktop theme, a scale of 1), which also keeps the tests off the machine's own
// desktop settings.
#include <cerrno>
#include <sys/types.h>

extern "C" pid_t fork()
{
    errno = EAGAIN;
    return -1;
}
