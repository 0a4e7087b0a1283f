#include "params/MessageThreadChannel.h"

#include <chrono>
#include <thread>

namespace
{
std::atomic<juce::Thread::ThreadID> knownMessageThread{nullptr};

/** The message thread's ID as its own callbacks see it: they run on it by definition. */
void noteMessageThread() noexcept
{
    knownMessageThread.store (juce::Thread::getCurrentThreadId());
}

// Quick while there is work; at rest a few ticks a second.
constexpr int fastTickMs = 20, slowestTickMs = 100, tickStepMs = 20;
} // namespace

bool isMessageThread() noexcept
{
    return knownMessageThread.load() == juce::Thread::getCurrentThreadId();
}

void refreshMessageThread()
{
    if (auto* messageManager = juce::MessageManager::getInstanceWithoutCreating())
        if (messageManager->isThisTheMessageThread())
            noteMessageThread();
}

//==============================================================================
/** The timer and the posted message. The client pointer is cut under the mutex by stop(),
    so a callback either runs whole before that or finds nothing; the callbacks themselves
    go on the message thread, where JUCE's timer and async updater may be destroyed
    safely. */
class MessageThreadChannel::Callbacks final : private juce::Timer, private juce::AsyncUpdater
{
public:
    explicit Callbacks (Client& c)
        : client (&c)
    {
    }
    ~Callbacks() override
    {
        stopTimer();
        cancelPendingUpdate();
    }

    std::recursive_mutex mutex;
    Client* client; // guarded by mutex

    void post() { triggerAsyncUpdate(); }
    void startTicking() { startTimer (fastTickMs); }
    void quiet()
    {
        stopTimer();
        cancelPendingUpdate();
    }

    /** Destroys the callbacks on the message thread (at once when this is it). */
    static void dispose (std::shared_ptr<Callbacks> callbacks)
    {
        auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
        if (messageManager == nullptr || messageManager->isThisTheMessageThread())
            return;
        juce::MessageManager::callAsync ([held = std::move (callbacks)]() mutable { held.reset(); });
    }

private:
    void handleAsyncUpdate() override
    {
        noteMessageThread();
        const std::unique_lock lock (mutex, std::try_to_lock);
        if (! lock.owns_lock())
        {
            triggerAsyncUpdate(); // a host's restore or prepare holds it: come back after it
            return;
        }
        if (client != nullptr)
            client->postedMessageArrived();
    }

    void timerCallback() override
    {
        noteMessageThread();
        const std::unique_lock lock (mutex, std::try_to_lock);
        if (! lock.owns_lock() || client == nullptr)
            return;
        const bool busy = client->tick();
        const int next = busy ? fastTickMs : juce::jlimit (fastTickMs, slowestTickMs, getTimerInterval() + tickStepMs);
        if (next != getTimerInterval())
            startTimer (next);
    }
};

//==============================================================================
MessageThreadChannel::MessageThreadChannel (Client& client)
    : callbacks (std::make_shared<Callbacks> (client))
{
    refreshMessageThread();
}

MessageThreadChannel::~MessageThreadChannel()
{
    stop();
}

void MessageThreadChannel::start()
{
    if (callbacks == nullptr)
        return;
    running = true;
    callbacks->startTicking();
}

void MessageThreadChannel::stop()
{
    if (callbacks == nullptr)
        return;
    running = false;
    {
        const std::lock_guard lock (callbacks->mutex); // waits for a callback that is running
        callbacks->client = nullptr;
    }
    callbacks->quiet();
    Callbacks::dispose (std::move (callbacks));
    callbacks.reset();
}

void MessageThreadChannel::post()
{
    if (callbacks != nullptr && running.load())
        callbacks->post();
}

std::unique_lock<std::recursive_mutex> MessageThreadChannel::exclude()
{
    if (callbacks == nullptr)
        return {};
    // Tried rather than waited on with a timeout: a callback holds it for a moment at most.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (1);
    std::unique_lock lock (callbacks->mutex, std::try_to_lock);
    while (! lock.owns_lock() && std::chrono::steady_clock::now() < giveUp)
    {
        std::this_thread::sleep_for (std::chrono::microseconds (200));
        lock.try_lock();
    }
    return lock;
}
