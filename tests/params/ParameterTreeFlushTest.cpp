#include "params/ParameterTreeFlush.h"
#include "tests/support/NullAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
juce::AudioProcessorValueTreeState::ParameterLayout oneParameter()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID{"gain", 1}, "Gain",
                                                             juce::NormalisableRange<float> (-24.0f, 24.0f), 0.0f));
    return layout;
}

/** A processor whose tree is flushed as the products' are. */
struct FlushedTree
{
    juce::ScopedJuceInitialiser_GUI gui;
    testsupport::NullAudioProcessor processor;
    juce::AudioProcessorValueTreeState apvts{processor, nullptr, "parameters", oneParameter()};
    ParameterTreeFlush flush{apvts};

    juce::Timer& treeTimer() { return (juce::Timer&) apvts; } // NOLINT: inaccessible base
    float inTree() { return static_cast<float> (apvts.state.getChildWithProperty ("id", "gain")["value"]); }
};
} // namespace

TEST (ParameterTreeFlush, CopiesAChangedValueOnceAndOnlyThen)
{
    FlushedTree t;
    EXPECT_FALSE (t.treeTimer().isTimerRunning()) << "the tree's own timer stops as soon as the tree is built";
    t.flush.flush();
    EXPECT_FALSE (t.flush.flush()) << "nothing changed since";

    auto* gain = t.apvts.getParameter ("gain");
    gain->setValueNotifyingHost (gain->convertTo0to1 (6.0f));
    EXPECT_TRUE (t.flush.flush());
    EXPECT_FLOAT_EQ (t.inTree(), 6.0f);
    EXPECT_FALSE (t.flush.flush());
}

// The tree's timer runs from the start of its constructor, before its parameters are added:
// a callback met in that window (a host's thread building the processor while the message
// thread runs) starts the timer again as it ends, and the timer would then run, and could
// be called, up to and beyond a destruction on the host's thread.
TEST (ParameterTreeFlush, TheFirstFlushStopsATreeTimerACallbackStartedAgain)
{
    FlushedTree t;
    t.treeTimer().startTimer (20); // what the tree's callback does as it ends
    t.flush.flush();
    EXPECT_FALSE (t.treeTimer().isTimerRunning());
}
