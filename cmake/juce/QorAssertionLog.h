#pragma once

/* Forced into every translation unit of the sanitizer builds (see cmake/QorJuce.cmake),
   JUCE's included. There JUCE's assertions are compiled in, and each one that fails is
   noted here instead of being formatted and logged: noting allocates nothing and takes
   no lock, so an assertion on the audio thread is still seen by the tests without
   tripping the realtime checks itself. */
namespace qor::assertions
{
/** Notes a failed assertion (any thread). */
void note (const char* file, int line) noexcept;
/** Failed assertions noted since the process started. */
int count() noexcept;
/** Where the n-th noted assertion failed (n < count(); the last 64 are kept). */
const char* fileOf (int n) noexcept;
int lineOf (int n) noexcept;
} // namespace qor::assertions

#define JUCE_LOG_CURRENT_ASSERTION ::qor::assertions::note (__FILE__, __LINE__);
