#pragma once

#include "params/ParameterChangeOrigin.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <thread>

/** Tells single changes on the message thread from those a host delivers on its own
    threads, and ends the message thread's group of changes once the message being handled
    is done (a posted message: the message loop's own call boundary, not a time). The host's
    group is ended by its owner at each block, restore and preset load.

    Asking JUCE which thread is the message thread takes a lock, which the audio thread
    must not: the message thread is remembered, and noted again by a slow timer (a host
    may hand that role to its own thread after construction). */
class ChangeGroupBoundaries : private juce::AsyncUpdater,
                             private juce::Timer
{
public:
    explicit ChangeGroupBoundaries (std::function<void (ChangeGroup)> endGroupToCall)
        : endGroup (std::move (endGroupToCall))
    {
        if (juce::MessageManager::existsAndIsCurrentThread())
            noteMessageThread();
        startTimer (noteIntervalMilliseconds);
    }

    ~ChangeGroupBoundaries() override
    {
        stopTimer();
        cancelPendingUpdate();
    }

    /** Message thread. */
    void noteMessageThread() noexcept { messageThread.store (std::this_thread::get_id()); }

    /** Any thread, lock-free. */
    bool onMessageThread() const noexcept { return messageThread.load() == std::this_thread::get_id(); }

    /** Any thread. The origin of a change, with a single change on the message thread told
        apart; such a change also schedules the end of its group. Lock-free off the message
        thread. */
    ParameterChangeOrigin refine (ParameterChangeOrigin origin)
    {
        if (origin != ParameterChangeOrigin::singleChange || ! onMessageThread())
            return origin;
        triggerAsyncUpdate();
        return ParameterChangeOrigin::singleChangeOnMessageThread;
    }

private:
    static constexpr int noteIntervalMilliseconds = 50;

    void timerCallback() override { noteMessageThread(); }

    void handleAsyncUpdate() override
    {
        if (endGroup)
            endGroup (ChangeGroup::messageThread);
    }

    std::function<void (ChangeGroup)> endGroup;
    std::atomic<std::thread::id> messageThread{};

    JUCE_DECLARE_NON_COPYABLE (ChangeGroupBoundaries)
};
