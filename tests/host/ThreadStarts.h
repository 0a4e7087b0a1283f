#pragma once

/** Counts the threads a thread starts (std::thread, juce::Thread and the like, in the test
    program and in every bundle it loads) while a ThreadStarts::Count lives on it. The
    program's pthread_create passes each call on to the C library's; under a sanitizer,
    whose runtime owns pthread_create, nothing is counted. */
namespace ThreadStarts
{
/** Whether this build counts at all. */
bool counted() noexcept;

class Count
{
public:
    Count() noexcept;
    ~Count();
    Count (const Count&) = delete;
    Count& operator= (const Count&) = delete;

    /** Threads started on this thread since the count began. */
    int started() const noexcept;

private:
    int atStart;
};
} // namespace ThreadStarts
