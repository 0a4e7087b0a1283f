// A host's thread holds the message thread around a restore or a prepare. The hold must be
// safe to take and drop in quick succession, and must never wait for a message thread that
// does not answer: a host's GUI thread may be waiting for that very call.
#include "params/MessageThreadHold.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
/** Off the message thread: whether this thread holds the message thread. */
bool heldHere()
{
    return juce::MessageManager::getInstance()->currentThreadHasLockedMessageManager();
}
} // namespace

class MessageThreadHoldTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
};

// Holds taken and dropped in quick succession are each held. The message thread marks a
// hold gained before it has finished handing it over, so a hold dropped at once must not
// free the lock under it (the sanitizers and valgrind would see the freed lock touched).
TEST_F (MessageThreadHoldTest, HeldAndDroppedFromAnotherThreadManyTimesWhileTheLoopRuns)
{
    constexpr int rounds = 2000;
    int held = 0;
    testsupport::runOnAnotherThreadWhileMessagesRun (
        [&]
        {
            for (int i = 0; i < rounds; ++i)
            {
                const MessageThreadHold hold;
                held += heldHere() ? 1 : 0;
            }
        });
    EXPECT_EQ (held, rounds);
}

// A message thread that waits for the host's thread: the first hold gives up at its bound,
// later ones go on at once (with a bound far beyond the test's), and once the message
// thread has answered again a hold is held again.
TEST_F (MessageThreadHoldTest, GivesUpOnAMessageThreadThatDoesNotAnswerUntilItAnswersAgain)
{
    std::atomic<bool> messageRunning{false};
    juce::WaitableEvent released;
    juce::MessageManager::callAsync (
        [&]
        {
            messageRunning = true;
            EXPECT_TRUE (released.wait (30000)) << "a hold waited for the message thread it was waiting for";
        });

    bool first = true, later = true, again = false;
    testsupport::runOnAnotherThreadWhileMessagesRun (
        [&]
        {
            while (! messageRunning.load())
                std::this_thread::yield();
            {
                const MessageThreadHold hold (50);
                first = heldHere();
            }
            {
                const MessageThreadHold hold (60 * 60 * 1000);
                later = heldHere();
            }
            released.signal();

            // Once a message posted now has run, the message thread has answered.
            std::atomic<bool> answered{false};
            juce::MessageManager::callAsync ([&answered] { answered = true; });
            while (! answered.load())
                std::this_thread::yield();
            const MessageThreadHold hold;
            again = heldHere();
        });
    EXPECT_FALSE (first);
    EXPECT_FALSE (later);
    EXPECT_TRUE (again);
}
