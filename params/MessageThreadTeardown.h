#pragma once

#include <juce_events/juce_events.h>

#include <memory>

/** Holds the message thread between messages for as long as it lives, when made on
    another thread (on the message thread, or with no message manager, it holds nothing):
    no timer or posted callback runs meanwhile. For a host's call that must not meet the
    message thread's work half-way, a state restore say. */
class ScopedMessageThreadHold
{
public:
    ScopedMessageThreadHold()
    {
        auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
        if (messageManager != nullptr && ! messageManager->isThisTheMessageThread() &&
            ! messageManager->currentThreadHasLockedMessageManager())
            held = std::make_unique<juce::MessageManagerLock>();
    }

    ScopedMessageThreadHold (const ScopedMessageThreadHold&) = delete;
    ScopedMessageThreadHold& operator= (const ScopedMessageThreadHold&) = delete;

private:
    std::unique_ptr<juce::MessageManagerLock> held;
};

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
        if (held == nullptr)
            held = std::make_unique<ScopedMessageThreadHold>();
    }

private:
    std::unique_ptr<ScopedMessageThreadHold> held;
};
