#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <mutex>

/** Hands latency changes found on the audio thread to the host, as soon as the block that
    found them has ended.

    The audio thread cannot post a JUCE message (posting locks and may allocate), so it
    stores the new value in an atomic and, when that differs from what the host was told,
    wakes the message thread through a file descriptor the message loop watches (one
    eventfd for every reporter of the plug-in binary, registered with JUCE's Linux event
    loop): writing to it is a single non-blocking system call. The message loop that
    serves it is the wrapper's own thread or, once a VST3 editor is open, the host's run
    loop, to which JUCE's wrapper hands every registered descriptor; either way the host
    is told at the next turn of that loop, however fast or slow anything ticks. Where no
    such loop exists (another platform, no message manager), the owner's ticks serve the
    value instead (reportPending()).

    An LV2 host never hears of a change by message: JUCE's LV2 wrapper writes
    getLatencySamples() into the plug-in's latency port at the end of every run, and the
    host reads the port after the run. Under LV2 the block itself tells (the value then
    has a single writer, the audio thread).

    start() and stop() frame the time wake-ups may reach the reporter: call start() once
    the owner is whole, stop() before anything it reports on goes (any thread; a report
    running on the message thread is waited for, never the message thread itself). */
class LatencyReporter
{
public:
    LatencyReporter (juce::AudioProcessor& processorToReport, const std::atomic<int>& latencyToReport);
    ~LatencyReporter();

    /** Lets the blocks wake the message thread from now on (not under LV2). */
    void start();

    /** No wake-up reaches this reporter once it returns; safe to call twice. Call it after
        the last block. */
    void stop();

    /** Message thread, at the owner's ticks: tells the host a latency the blocks found
        that no wake-up serves (no event loop to wake, and never under LV2); true when it
        did. */
    bool reportPending();

    /** A latency that holds from now on (a prepare, a restore, no block running): the host
        is told at once. */
    void settle (int samples);

    /** Audio thread, at the end of every block, after the atomic was stored: under LV2 the
        latency port written after this run carries the block's latency; elsewhere a
        change wakes the message thread, which tells the host. Never locks or allocates.
        The LV2 wrapper's listeners ignore latency changes; what setLatencySamples costs
        there is the wrapper's listener lock, uncontended (listeners come and go only with
        the instance, never during a run). */
    void blockFound (int samples) noexcept;

    /** Whether a wake-up serves this reporter (false before start(), after stop(), under
        LV2, and where no event loop runs). */
    bool isWoken() const noexcept { return joined.load(); }

private:
    class Wakeup;

    /** Message thread, from the wake-up: tells the host what the blocks found. */
    void serve();
    bool tell (int samples);

    juce::AudioProcessor& processor;
    const std::atomic<int>& latency;
    const bool reportsInRun;

    /** What the host was told last: the audio thread compares against it. */
    std::atomic<int> told{0};
    /** Raised by the audio thread when it woke the message thread, lowered as that runs:
        one wake-up per change, however many blocks pass before it is served. */
    std::atomic<bool> awaitingReport{false};
    std::atomic<int> wakeDescriptor{-1};
    std::atomic<bool> joined{false};
    /** Serialises telling the host between the message thread and a host's prepare or
        restore on another thread. Re-entrant: a host may prepare again from inside the
        report it hears. */
    std::recursive_mutex telling;

    JUCE_DECLARE_NON_COPYABLE (LatencyReporter)
};
