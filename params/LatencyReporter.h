#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** Hands latency changes found on the audio thread to the host from the message thread.

    JUCE 7's AsyncUpdater posts a message (allocating and locking) when triggered, so the
    audio thread only stores the new value in an atomic; this timer polls it and calls
    setLatencySamples when it differs from what the host was told. Construct and destroy
    on the message thread, after and before the atomic it watches. */
class LatencyReporter : private juce::Timer
{
public:
    LatencyReporter (juce::AudioProcessor& processorToReport, const std::atomic<int>& latencyToReport,
                     int intervalMilliseconds = 20)
        : processor (processorToReport)
        , latency (latencyToReport)
    {
        startTimer (intervalMilliseconds);
    }

    ~LatencyReporter() override { stopTimer(); }

    /** Reports a pending change at once (message thread). */
    void reportNow()
    {
        const int samples = latency.load();
        if (samples != processor.getLatencySamples())
            processor.setLatencySamples (samples);
    }

private:
    void timerCallback() override { reportNow(); }

    juce::AudioProcessor& processor;
    const std::atomic<int>& latency;

    JUCE_DECLARE_NON_COPYABLE (LatencyReporter)
};
