#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** Hands latency changes found on the audio thread to the host.

    JUCE 7's AsyncUpdater posts a message (allocating and locking) when triggered, so the
    audio thread only stores the new value in an atomic; this timer polls it and calls
    setLatencySamples when it differs from what the host was told. Construct and destroy
    on the message thread, after and before the atomic it watches.

    An LV2 host is the exception. It never hears of a change by message: JUCE's LV2 wrapper
    writes getLatencySamples() into the plug-in's latency port at the end of every run,
    and the host reads the port after the run. The wrapper's message thread is a thread of
    the plug-in's own that no host drives, so a timer there would reach the port after
    however many runs the clock allows, and a host reading after a block would see a stale
    value. Under LV2 the owner calls reportInRun() at the end of each block instead, and the
    timer never starts (the value then has a single writer, the audio thread). */
class LatencyReporter : private juce::Timer
{
public:
    LatencyReporter (juce::AudioProcessor& processorToReport, const std::atomic<int>& latencyToReport,
                     int intervalMilliseconds = 20)
        : processor (processorToReport)
        , latency (latencyToReport)
        , reportsInRun (processorToReport.wrapperType == juce::AudioProcessor::wrapperType_LV2)
    {
        if (! reportsInRun)
            startTimer (intervalMilliseconds);
    }

    ~LatencyReporter() override { stopTimer(); }

    /** Reports a pending change at once (message thread; under LV2 only while no block
        runs, as a prepare or a state restore). */
    void reportNow()
    {
        const int samples = latency.load();
        if (samples != processor.getLatencySamples())
            processor.setLatencySamples (samples);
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
    void timerCallback() override { reportNow(); }

    juce::AudioProcessor& processor;
    const std::atomic<int>& latency;
    const bool reportsInRun;

    JUCE_DECLARE_NON_COPYABLE (LatencyReporter)
};
