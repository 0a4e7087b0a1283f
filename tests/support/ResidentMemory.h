#pragma once

#include <cstdio>
#include <unistd.h>

namespace testsupport
{
/** The pages this process holds in memory now, in bytes (0 where /proc cannot say). */
inline double residentBytes()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen ("/proc/self/statm", "r"))
    {
        if (std::fscanf (statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose (statm);
    }
    return static_cast<double> (resident) * static_cast<double> (sysconf (_SC_PAGESIZE));
}
} // namespace testsupport
