/*
 * Keeps failed assertions in a ring of 64 atomic slots, indexed by a running count that note
 * raises.
 */
#include "QorAssertionLog.h"

#include <atomic>

namespace qor::assertions
{
namespace
{
constexpr int kept = 64;
std::atomic<int> noted{0};
std::atomic<const char*> files[kept];
std::atomic<int> lines[kept];
} // namespace

void note (const char* file, int line) noexcept
{
    const auto n = noted.load();
    files[n % kept].store (file);
    lines[n % kept].store (line);
    noted.fetch_add (1);
}

int count() noexcept
{
    return noted.load();
}

const char* fileOf (int n) noexcept
{
    // With 70 noted, entries 6 to 69 are readable; 5 is refused because 70 - 5 exceeds 64.
    const auto* f = n >= 0 && n < count() && count() - n <= kept ? files[n % kept].load() : nullptr;
    return f != nullptr ? f : "?";
}

int lineOf (int n) noexcept
{
    return n >= 0 && n < count() && count() - n <= kept ? lines[n % kept].load() : 0;
}
} // namespace qor::assertions
