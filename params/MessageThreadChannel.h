#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>
#include <mutex>

/** Whether the calling thread is the message thread, without a lock (the audio thread
    asks too). JUCE's own check takes a lock, and reading its thread ID without that lock
    races the wrappers, which hand the message thread's role to a thread of their own
    after a processor was built. So the answer comes from a copy that every callback we
    get on the message thread refreshes, as does anything that may take JUCE's lock
    (refreshMessageThread). */
bool isMessageThread() noexcept;

/** Off the audio thread: asks JUCE (under its lock) whether this is the message thread
    and, if so, remembers it for isMessageThread. */
void refreshMessageThread();

/** A processor's way onto the message thread: one timer and one posted message, both
    calling one client, cut by stop() before anything the client uses goes, whichever
    thread stops it. The timer ticks quickly while the client says it is busy and slows
    down to a few ticks a second at rest; what is heard, read or saved never waits for a
    tick (the client's work there is what nothing else asks for: tidying up, a report a
    host takes at its own pace anyway).

    The callbacks only try the channel's mutex, so the message thread never waits for a
    host's thread; a host's call that must not meet them (a restore, a prepare) holds the
    mutex through exclude(). */
class MessageThreadChannel
{
public:
    /** What the channel calls, on the message thread, while it runs. */
    struct Client
    {
        virtual ~Client() = default;
        /** The message posted by post() has come: the message that posted it is done. */
        virtual void postedMessageArrived() = 0;
        /** A tick of the timer: true while there is work, which keeps the ticks quick. */
        virtual bool tick() = 0;
    };

    explicit MessageThreadChannel (Client& client);
    ~MessageThreadChannel();

    /** From here on the timer and the posted message may call the client. */
    void start();

    /** Any thread: no callback runs after it returns (one running has finished). Safe to
        call twice. */
    void stop();

    /** Message thread: the client's postedMessageArrived() runs once the message being
        handled is done. Does nothing before start() or after stop(). */
    void post();

    /** While it lives, no callback runs: one running is waited for, up to a second (a
        callback never waits on the caller; one that takes longer is stuck in a host's call,
        and the caller goes on). Any thread but the audio thread; re-entrant. */
    std::unique_lock<std::recursive_mutex> exclude();

private:
    class Callbacks;
    std::shared_ptr<Callbacks> callbacks;
    std::atomic<bool> running{false};

    JUCE_DECLARE_NON_COPYABLE (MessageThreadChannel)
};
