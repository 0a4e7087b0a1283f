// The latency reporter keeps no timer: the latency a block found reaches the host when the
// owner's tick asks (reportPending), which says whether there was anything to tell; under
// LV2 the block itself tells, and the ticks never write.
#include "params/LatencyReporter.h"
#include "tests/support/NullAudioProcessor.h"

#include <gtest/gtest.h>

#include <atomic>

TEST (LatencyReporter, TheHostHearsWhatTheBlocksFoundAtTheNextTickAndATickWithNothingNewSaysSo)
{
    testsupport::NullAudioProcessor processor;
    std::atomic<int> latency{0};
    LatencyReporter reporter (processor, latency);
    EXPECT_FALSE (reporter.reportPending()) << "nothing found yet";

    for (const int found : {64, 64, 0, 243})
    {
        const int told = processor.getLatencySamples();
        latency = found; // what a block stores
        reporter.reportInRun();
        EXPECT_EQ (processor.getLatencySamples(), told) << "a block tells nothing outside LV2";
        EXPECT_EQ (reporter.reportPending(), found != told) << found;
        EXPECT_EQ (processor.getLatencySamples(), found);
        EXPECT_FALSE (reporter.reportPending()) << "told already";
    }
}

TEST (LatencyReporter, UnderLV2TheBlockTellsAndTheTicksNeverWrite)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_LV2);
    testsupport::NullAudioProcessor processor;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    ASSERT_EQ (processor.wrapperType, juce::AudioProcessor::wrapperType_LV2);

    std::atomic<int> latency{0};
    LatencyReporter reporter (processor, latency);
    latency = 48;
    EXPECT_FALSE (reporter.reportPending());
    EXPECT_EQ (processor.getLatencySamples(), 0) << "the audio thread is the value's one writer";
    reporter.reportInRun();
    EXPECT_EQ (processor.getLatencySamples(), 48);
}
