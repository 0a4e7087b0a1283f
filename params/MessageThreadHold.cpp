#include "params/MessageThreadHold.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
std::atomic<bool> unanswered{false};
} // namespace

MessageThreadHold::MessageThreadHold (int maxWaitMilliseconds)
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager == nullptr || messageManager->isThisTheMessageThread() ||
        messageManager->currentThreadHasLockedMessageManager() || unanswered.load())
        return;

    lock = std::make_shared<juce::MessageManager::Lock>();
    std::mutex waiting;
    std::condition_variable finished;
    bool done = false;
    // Gives up on the wait at the bound: the lock then returns without being held.
    std::thread watchdog (
        [&]
        {
            std::unique_lock guard (waiting);
            if (! finished.wait_for (guard, std::chrono::milliseconds (maxWaitMilliseconds), [&] { return done; }))
                lock->abort();
        });
    held = lock->tryEnter();
    {
        const std::lock_guard guard (waiting);
        done = true;
    }
    finished.notify_one();
    watchdog.join();

    if (! held)
    {
        // Later holds go on at once until the message thread handles this.
        unanswered.store (true);
        juce::MessageManager::callAsync ([] { unanswered.store (false); });
    }
}

MessageThreadHold::~MessageThreadHold()
{
    if (! held)
        return;
    lock->exit();
    // The message that handed the hold over marks it gained before it signals the lock's
    // event, so this thread may have gone on, done its work and come here while the message
    // thread is still about to touch the lock. That message is done before the next one
    // runs: the lock goes with a message posted after it.
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        juce::MessageManager::callAsync ([kept = std::move (lock)] {});
}
