#include "params/ParameterTreeFlush.h"

// The tree's timer is a private base of it: C++ names an inaccessible base only through an
// explicit conversion. This is the one place that does, to stop it.
ParameterTreeFlush::ParameterTreeFlush (juce::AudioProcessorValueTreeState& tree)
    : apvts (tree)
    , treeTimer ((juce::Timer&) tree) // NOLINT: inaccessible base
{
    treeTimer.stopTimer();
    for (auto* parameter : apvts.processor.getParameters())
        parameter->addListener (this);
}

ParameterTreeFlush::~ParameterTreeFlush()
{
    for (auto* parameter : apvts.processor.getParameters())
        parameter->removeListener (this);
}

bool ParameterTreeFlush::flush()
{
    if (treeTimer.isTimerRunning())
        treeTimer.stopTimer();
    if (! pending.exchange (false))
        return false;
    apvts.copyState(); // the tree's public flush; the copy itself is not needed
    return true;
}

juce::ValueTree ParameterTreeFlush::copyWithEveryValue (juce::AudioProcessorValueTreeState& tree)
{
    // The type and keys JUCE's parameter tree gives each parameter's child.
    static const juce::Identifier parameterType{"PARAM"}, idKey{"id"}, valueKey{"value"};
    auto copy = tree.copyState();
    for (auto child : copy)
    {
        if (! child.hasType (parameterType) || child.hasProperty (valueKey))
            continue;
        if (auto* parameter = tree.getParameter (child[idKey].toString()))
            child.setProperty (valueKey, parameter->convertFrom0to1 (parameter->getValue()), nullptr);
    }
    return copy;
}
