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

// The state a tree's timer callback met inside the tree's constructor leaves: a parameter's
// child without its value, while the parameter holds that value (its default) and so never
// flushes it. A copy for a save or a preset has the value all the same.
TEST (ParameterTreeFlush, ACopyHasTheValueOfAParameterWhoseChildNeverGotIt)
{
    FlushedTree t;
    auto child = t.apvts.state.getChildWithProperty ("id", "gain");
    child.removeProperty ("value", nullptr);
    t.apvts.state.appendChild (juce::ValueTree ("EXTRA"), nullptr);
    ASSERT_FALSE (t.apvts.copyState().getChildWithProperty ("id", "gain").hasProperty ("value"))
        << "the tree's own copy leaves it out";

    const auto copy = ParameterTreeFlush::copyWithEveryValue (t.apvts);
    EXPECT_FLOAT_EQ (static_cast<float> (copy.getChildWithProperty ("id", "gain")["value"]), 0.0f);
    EXPECT_TRUE (copy.getChildWithName ("EXTRA").isValid());
    EXPECT_EQ (copy.getChildWithName ("EXTRA").getNumProperties(), 0) << "only parameters' children get a value";
    EXPECT_FALSE (t.apvts.state.getChildWithProperty ("id", "gain").hasProperty ("value"))
        << "the live tree is not touched";

    auto* gain = t.apvts.getParameter ("gain");
    gain->setValueNotifyingHost (gain->convertTo0to1 (-6.5f));
    EXPECT_FLOAT_EQ (static_cast<float> (
                         ParameterTreeFlush::copyWithEveryValue (t.apvts).getChildWithProperty ("id", "gain")["value"]),
                     -6.5f);
}
