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

/** Lets a processor be built and go safely whichever thread builds or destroys it.

    A processor's timers, async updates and JUCE's own parameter-tree timer run on the
    message thread; they start while the processor is still being built (the parameter
    tree starts its timer before it has its parameters), and stopping a timer from another
    thread does not wait for a callback that is already running. A host that builds or
    destroys the processor on its own thread (an LV2 host re-creating its instance in
    prepareToPlay, say) could otherwise have a callback run on a half-built processor, or
    free it under a running one.

    Derive from this class first. Off the message thread it waits until the message thread
    is between messages and holds it there from the start of construction (this base is
    built first) until the most derived constructor calls releaseMessageThread() as its
    last step, and again from holdMessageThread(), the first step of the most derived
    destructor, until the last member and base are gone (this base is destroyed last). No
    callback runs on a processor that is not whole, and none is left to run afterwards. On
    the message thread, or with no message manager at all, nothing needs holding. JUCE's
    own Linux VST3 wrapper deletes its editor under the same lock. */
class MessageThreadGuard
{
public:
    MessageThreadGuard (const MessageThreadGuard&) = delete;
    MessageThreadGuard& operator= (const MessageThreadGuard&) = delete;

protected:
    MessageThreadGuard()
        : held (std::make_unique<ScopedMessageThreadHold>())
    {
    }
    ~MessageThreadGuard() = default;

    /** Last step of the most derived constructor: the processor is whole. */
    void releaseMessageThread() { held.reset(); }

    /** First step of the most derived destructor. Safe to call more than once. */
    void holdMessageThread()
    {
        if (held == nullptr)
            held = std::make_unique<ScopedMessageThreadHold>();
    }

private:
    std::unique_ptr<ScopedMessageThreadHold> held;
};
