#pragma once

#include <juce_events/juce_events.h>

#include <memory>

/** Lets a processor go safely whichever thread destroys it.

    A processor's timers, async updates and JUCE's own parameter-tree timer run on the
    message thread; stopping a timer from another thread does not wait for a callback that
    is already running, so a host that destroys the processor on its own thread (an LV2
    host re-creating its instance in prepareToPlay, say) could free it under a running
    callback. Derive from this class first and call holdMessageThread() as the first step
    of the most derived destructor: off the message thread it waits until the message
    thread is between messages and holds it there until the last member and base of the
    processor are gone (this base is destroyed last), so no callback runs during
    destruction and none is left to run afterwards. On the message thread, or with no
    message manager at all, nothing needs holding. JUCE's own Linux VST3 wrapper deletes
    its editor under the same lock. */
class MessageThreadTeardown
{
public:
    MessageThreadTeardown (const MessageThreadTeardown&) = delete;
    MessageThreadTeardown& operator= (const MessageThreadTeardown&) = delete;

protected:
    MessageThreadTeardown() = default;
    ~MessageThreadTeardown() = default;

    /** First step of the most derived destructor. Safe to call more than once. */
    void holdMessageThread()
    {
        if (held != nullptr)
            return;
        auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
        if (messageManager == nullptr || messageManager->isThisTheMessageThread() ||
            messageManager->currentThreadHasLockedMessageManager())
            return;
        held = std::make_unique<juce::MessageManagerLock>();
    }

private:
    std::unique_ptr<juce::MessageManagerLock> held;
};
