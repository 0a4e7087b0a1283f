#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** Hands latency changes found on the audio thread to the host.

    JUCE 7's AsyncUpdater posts a message (allocating and locking) when triggered, so the
    audio thread only stores the new value in an atomic. The owner's message-thread work
    (the parameter sync's ticks, which run anyway) calls reportPending(), which calls
    setLatencySamples when the value differs from what the host was told: the reporter
    keeps no timer of its own. A change shows at the next tick, quickly while parameters
    move (a model switch, a bypass), and within a tenth of a second at rest. The owner's
    prepare and state restore tell the host at once. Construct and destroy on the message
    thread, after and before the atomic it watches.

    An LV2 host is the exception. It never hears of a change by message: JUCE's LV2 wrapper
    writes getLatencySamples() into the plug-in's latency port at the end of every run,
    and the host reads the port after the run. The wrapper's message thread is a thread of
    the plug-in's own that no host drives, so a report from there would reach the port
    after however many runs the clock allows, and a host reading after a block would see a
    stale value. Under LV2 the owner calls reportInRun() at the end of each block instead,
    and reportPending() tells nothing (the value then has a single writer, the audio
    thread). */
class LatencyReporter
{
public:
    LatencyReporter (juce::AudioProcessor& processorToReport, const std::atomic<int>& latencyToReport)
        : processor (processorToReport)
        , latency (latencyToReport)
        , reportsInRun (processorToReport.wrapperType == juce::AudioProcessor::wrapperType_LV2)
    {
    }

    /** Message thread, at the owner's ticks: tells the host a latency the blocks found
        since, except under LV2; true when it did. */
    bool reportPending() { return ! reportsInRun && reportNow(); }

    /** Reports a pending change at once; true when there was one (message thread; under
        LV2 only while no block runs, as a prepare or a state restore). */
    bool reportNow()
    {
        const int samples = latency.load();
        if (samples == processor.getLatencySamples())
            return false;
        processor.setLatencySamples (samples);
        return true;
    }

    /** Audio thread, at the end of every block, after the atomic was stored: under LV2 the
        latency port written after this run carries the block's latency. Elsewhere nothing.
        The LV2 wrapper's listeners ignore latency changes; what setLatencySamples costs
        then is the wrapper's listener lock, uncontended (listeners come and go only with
        the instance, never during a run) and taken by every parameter change the wrapper
        passes on in the same run. A change is rare: a model switch, a bypass. */
    void reportInRun() noexcept
    {
        if (reportsInRun)
            reportNow();
    }

private:
    juce::AudioProcessor& processor;
    const std::atomic<int>& latency;
    const bool reportsInRun;

    JUCE_DECLARE_NON_COPYABLE (LatencyReporter)
};
