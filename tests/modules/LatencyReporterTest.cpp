// The latency a block found reaches the host once that block has ended: the block wakes the
// message loop, whose next turn tells, whatever any timer does. Where nothing can be woken
// (before start, after stop) the owner's tick tells; under LV2 the block itself tells and
// the ticks never write. No wake-up reaches a reporter that stopped, whichever thread stops it.
#include "params/LatencyReporter.h"
#include "tests/support/NullAudioProcessor.h"
#include "tests/support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace
{
/** Runs the message loop until `done` holds, generously bounded; whether it held. */
template <typename Condition>
bool pumpUntil (Condition done)
{
    const auto giveUp = juce::Time::getMillisecondCounter() + 10000;
    while (! done() && juce::Time::getMillisecondCounter() < giveUp)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    return done();
}

/** A processor, the atomic its blocks store and the reporter over both. */
struct Reported
{
    testsupport::NullAudioProcessor processor;
    std::atomic<int> latency{0};
    LatencyReporter reporter{processor, latency};

    /** What a block does at its end. */
    void block (int samples)
    {
        latency = samples;
        reporter.blockFound (samples);
    }
};
} // namespace

TEST (LatencyReporter, TheMessageLoopTellsWhatABlockFoundAndTheTicksNeedNotAsk)
{
    Reported r;
    r.reporter.start();
    ASSERT_TRUE (r.reporter.isWoken()) << "this platform's message loop watches the wake-up";

    for (const int found : {64, 64, 0, 243, 12})
    {
        SCOPED_TRACE (found);
        const int before = r.processor.getLatencySamples();
        {
            testsupport::RealtimeGuard guard;
            r.block (found);
            guard.disarm();
            EXPECT_EQ (guard.allocations() + guard.deallocations() + guard.locks(), 0) << "the block only wakes";
        }
        EXPECT_EQ (r.processor.getLatencySamples(), before) << "nothing is told on the audio thread";
        EXPECT_TRUE (pumpUntil ([&] { return r.processor.getLatencySamples() == found; }));
        EXPECT_FALSE (r.reporter.reportPending()) << "the ticks have nothing left to tell";
    }

    // Many blocks before the loop turns: the newest value is told.
    for (const int found : {5, 6, 7})
        r.block (found);
    EXPECT_TRUE (pumpUntil ([&] { return r.processor.getLatencySamples() == 7; }));

    // A prepare's latency is told at once, and the blocks that follow it wake nothing.
    r.latency = 99;
    r.reporter.settle (99);
    EXPECT_EQ (r.processor.getLatencySamples(), 99);
}

TEST (LatencyReporter, WithNothingToWakeTheTicksTell)
{
    Reported r; // never started, as a processor before it is whole
    EXPECT_FALSE (r.reporter.isWoken());
    EXPECT_FALSE (r.reporter.reportPending()) << "nothing found yet";
    for (const int found : {64, 0, 243})
    {
        const int told = r.processor.getLatencySamples();
        r.block (found);
        EXPECT_EQ (r.processor.getLatencySamples(), told) << "a block tells nothing outside LV2";
        EXPECT_EQ (r.reporter.reportPending(), found != told) << found;
        EXPECT_EQ (r.processor.getLatencySamples(), found);
        EXPECT_FALSE (r.reporter.reportPending()) << "told already";
    }
}

TEST (LatencyReporter, UnderLV2TheBlockTellsAndTheTicksNeverWrite)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_LV2);
    Reported r;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    ASSERT_EQ (r.processor.wrapperType, juce::AudioProcessor::wrapperType_LV2);
    r.reporter.start();
    EXPECT_FALSE (r.reporter.isWoken()) << "the latency port carries it";

    r.latency = 48;
    EXPECT_FALSE (r.reporter.reportPending());
    EXPECT_EQ (r.processor.getLatencySamples(), 0) << "the audio thread is the value's one writer";
    r.block (48);
    EXPECT_EQ (r.processor.getLatencySamples(), 48) << "the port written after this run";
}

TEST (LatencyReporter, NoWakeUpReachesAReporterThatStoppedWhicheverThreadStopsIt)
{
    // Reporters come and go on a thread of their own while the message loop serves the
    // others' wake-ups; each one's blocks wake the loop until it stops, then it is freed.
    // A wake-up that reached a freed reporter shows as a crash here, or under the
    // sanitizers as a use after free or a race.
    Reported survivor;
    survivor.reporter.start();
    std::atomic<bool> done{false};
    std::atomic<int> cycles{0};
    std::thread churn (
        [&]
        {
            for (int i = 0; i < 200; ++i)
            {
                auto r = std::make_unique<Reported>();
                r->reporter.start();
                r->block (i + 1);
                survivor.block (i % 2 == 0 ? 10 : 20);
                std::this_thread::yield();
                r->reporter.stop();
                r.reset();
                ++cycles;
            }
            done = true;
        });
    while (! done.load())
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    churn.join();
    EXPECT_EQ (cycles.load(), 200);

    // The one that stayed still hears its blocks.
    survivor.block (321);
    EXPECT_TRUE (pumpUntil ([&] { return survivor.processor.getLatencySamples() == 321; }));
}
