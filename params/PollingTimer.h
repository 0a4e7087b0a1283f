#pragma once

#include <juce_events/juce_events.h>

#include <functional>

/** Calls a function on the message thread every few milliseconds until destroyed: the
    message-thread half of work that a flag or a value changed on another thread asks
    for. Construct and destroy on the message thread. */
class PollingTimer : private juce::Timer
{
public:
    explicit PollingTimer (std::function<void()> pollFunction, int intervalMilliseconds = 20)
        : poll (std::move (pollFunction))
    {
        startTimer (intervalMilliseconds);
    }

    ~PollingTimer() override { stopTimer(); }

private:
    void timerCallback() override { poll(); }

    std::function<void()> poll;

    JUCE_DECLARE_NON_COPYABLE (PollingTimer)
};
