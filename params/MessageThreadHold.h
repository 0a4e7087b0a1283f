#pragma once

#include <juce_events/juce_events.h>

#include <memory>

/** Holds the message thread between messages while it lives, for a host's call made on
    another thread (a restore, a prepare) that should not meet the message thread's work
    half-way: an editor reading what the call replaces, say. The wait is bounded: a host
    may call while its own GUI thread, which is the plug-in's message thread once an editor
    is open, waits for that very call or is held by the host itself. A message thread that
    does not answer within the bound runs nothing of the plug-in's meanwhile, so the call
    goes on without the hold; until it answers again, later holds do not wait at all. On
    the message thread, or with no message manager, nothing is held. */
class MessageThreadHold
{
public:
    explicit MessageThreadHold (int maxWaitMilliseconds = 250);
    ~MessageThreadHold();

    MessageThreadHold (const MessageThreadHold&) = delete;
    MessageThreadHold& operator= (const MessageThreadHold&) = delete;

private:
    // Shared so that the message thread, which may still be signalling the lock's event
    // when the holder has already gone on (see the destructor), can keep it alive.
    std::shared_ptr<juce::MessageManager::Lock> lock;
    bool held = false;
};
