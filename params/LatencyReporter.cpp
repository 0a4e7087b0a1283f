#include "params/LatencyReporter.h"

#if JUCE_LINUX || JUCE_BSD
#include <sys/eventfd.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

/** One eventfd for every reporter of this plug-in binary, watched by JUCE's event loop
    while any reporter has joined. One descriptor rather than one per instance: it is
    registered when the first instance starts and unregistered when the last one stops,
    so a host's run loop (attached only while an editor is open) never sees the set of
    descriptors change under it as instances come and go on other threads. */
class LatencyReporter::Wakeup
{
public:
    /** Any thread but the audio thread: the descriptor the reporter's blocks write to, or
        -1 where no event loop watches one. */
    static int join (LatencyReporter& reporter)
    {
#if JUCE_LINUX || JUCE_BSD
        if (juce::MessageManager::getInstanceWithoutCreating() == nullptr)
            return -1; // no event loop to register with: the ticks serve
        const std::lock_guard lock (mutex());
        auto& s = shared();
        if (s.descriptor < 0)
        {
            s.descriptor = ::eventfd (0, EFD_NONBLOCK | EFD_CLOEXEC);
            if (s.descriptor < 0)
                return -1;
            const int descriptor = s.descriptor;
            juce::LinuxEventLoop::registerFdCallback (descriptor, [descriptor] (int) { serveAll (descriptor); });
        }
        s.reporters.push_back (&reporter);
        return s.descriptor;
#else
        juce::ignoreUnused (reporter);
        return -1;
#endif
    }

    /** Any thread: once it returns no wake-up reaches the reporter (one being served on
        the message thread is waited for). */
    static void leave (LatencyReporter& reporter)
    {
#if JUCE_LINUX || JUCE_BSD
        int closing = -1;
        {
            const std::lock_guard lock (mutex());
            auto& s = shared();
            s.reporters.erase (std::remove (s.reporters.begin(), s.reporters.end(), &reporter), s.reporters.end());
            if (s.reporters.empty())
                closing = std::exchange (s.descriptor, -1);
        }
        if (closing >= 0)
        {
            // A wake-up of the old descriptor that is already on its way finds it gone
            // (serveAll compares) and touches nothing.
            juce::LinuxEventLoop::unregisterFdCallback (closing);
            ::close (closing);
        }
#else
        juce::ignoreUnused (reporter);
#endif
    }

    /** Audio thread: wakes the message loop. One non-blocking write, no lock, no
        allocation; a counter that is already raised stays raised. */
    static void wake (int descriptor) noexcept
    {
#if JUCE_LINUX || JUCE_BSD
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write (descriptor, &one, sizeof (one));
#else
        juce::ignoreUnused (descriptor);
#endif
    }

private:
    struct Shared
    {
        int descriptor = -1;
        std::vector<LatencyReporter*> reporters;
    };

    static Shared& shared()
    {
        static Shared s;
        return s;
    }

    /** Re-entrant: a host may build or destroy another instance from inside the report it
        hears. */
    static std::recursive_mutex& mutex()
    {
        static std::recursive_mutex m;
        return m;
    }

    /** Message thread, from the event loop. */
    static void serveAll (int descriptor)
    {
#if JUCE_LINUX || JUCE_BSD
        const std::lock_guard lock (mutex());
        auto& s = shared();
        if (descriptor != s.descriptor)
            return;
        std::uint64_t count = 0;
        [[maybe_unused]] const auto got = ::read (descriptor, &count, sizeof (count));
        // By index: a reporter that leaves meanwhile (on this thread) shortens the list.
        for (size_t i = 0; i < s.reporters.size(); ++i)
            s.reporters[i]->serve();
#else
        juce::ignoreUnused (descriptor);
#endif
    }
};

//==============================================================================
LatencyReporter::LatencyReporter (juce::AudioProcessor& processorToReport, const std::atomic<int>& latencyToReport)
    : processor (processorToReport)
    , latency (latencyToReport)
    , reportsInRun (processorToReport.wrapperType == juce::AudioProcessor::wrapperType_LV2)
    , told (processorToReport.getLatencySamples())
{
}

LatencyReporter::~LatencyReporter()
{
    stop();
}

void LatencyReporter::start()
{
    if (reportsInRun || joined.load())
        return;
    const int descriptor = Wakeup::join (*this);
    wakeDescriptor.store (descriptor);
    joined.store (descriptor >= 0);
}

void LatencyReporter::stop()
{
    if (! joined.exchange (false))
        return;
    wakeDescriptor.store (-1);
    Wakeup::leave (*this);
}

bool LatencyReporter::reportPending()
{
    if (reportsInRun || joined.load())
        return false;
    const std::lock_guard lock (telling);
    return tell (latency.load());
}

void LatencyReporter::settle (int samples)
{
    // A report being told on the message thread takes a moment; one stuck in a host's
    // call (which might wait for this very thread) is not waited for.
    // Tried rather than waited on with a timeout (which ThreadSanitizer cannot follow).
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (1);
    std::unique_lock lock (telling, std::try_to_lock);
    while (! lock.owns_lock() && std::chrono::steady_clock::now() < giveUp)
    {
        std::this_thread::sleep_for (std::chrono::microseconds (200));
        lock.try_lock();
    }
    tell (samples);
}

void LatencyReporter::blockFound (int samples) noexcept
{
    if (reportsInRun)
    {
        // No other thread tells while a run goes on (prepares and restores come between runs).
        tell (samples);
        return;
    }
    if (samples == told.load())
        return;
    const int descriptor = wakeDescriptor.load();
    if (descriptor >= 0 && ! awaitingReport.exchange (true))
        Wakeup::wake (descriptor);
}

void LatencyReporter::serve()
{
    // Lowered before the value is read: a block that finds another value after this wakes
    // the loop again.
    awaitingReport.store (false);
    const std::lock_guard lock (telling);
    tell (latency.load());
}

bool LatencyReporter::tell (int samples)
{
    told.store (samples);
    if (samples == processor.getLatencySamples())
        return false;
    processor.setLatencySamples (samples);
    return true;
}
