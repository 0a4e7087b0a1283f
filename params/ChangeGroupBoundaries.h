#pragma once

#include "params/ParameterChangeOrigin.h"

#include <juce_events/juce_events.h>

#include <functional>

/** Whether the calling thread is the message thread, without a lock (the audio thread
    asks too). JUCE's own check takes a lock; the thread's ID is read as JUCE reads it
    for getCurrentMessageThread. A wrapper may hand the message thread's role to another
    thread after a processor was built (JUCE's VST3 and LV2 wrappers start their own
    message thread), so the answer is never remembered. */
inline bool isMessageThread() noexcept
{
    const auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    return messageManager != nullptr && messageManager->getCurrentMessageThread() == juce::Thread::getCurrentThreadId();
}

/** Tells single changes on the message thread from those a host delivers on its own
    threads, and ends the message thread's group of changes once the message being handled
    is done (a posted message: the message loop's own call boundary, not a time). The host's
    group is ended by its owner at each block, restore and preset load. */
class ChangeGroupBoundaries : private juce::AsyncUpdater
{
public:
    explicit ChangeGroupBoundaries (std::function<void (ChangeGroup)> endGroupToCall)
        : endGroup (std::move (endGroupToCall))
    {
    }

    ~ChangeGroupBoundaries() override { cancelPendingUpdate(); }

    /** Any thread, lock-free. */
    static bool onMessageThread() noexcept { return isMessageThread(); }

    /** Any thread. The origin of a change, with a single change on the message thread told
        apart; such a change also schedules the end of its group. Lock-free off the message
        thread. */
    ParameterChangeOrigin refine (ParameterChangeOrigin origin)
    {
        if (origin != ParameterChangeOrigin::singleChange || ! isMessageThread())
            return origin;
        triggerAsyncUpdate();
        return ParameterChangeOrigin::singleChangeOnMessageThread;
    }

private:
    void handleAsyncUpdate() override
    {
        if (endGroup)
            endGroup (ChangeGroup::messageThread);
    }

    std::function<void (ChangeGroup)> endGroup;

    JUCE_DECLARE_NON_COPYABLE (ChangeGroupBoundaries)
};
