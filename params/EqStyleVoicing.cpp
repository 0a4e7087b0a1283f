#include "params/EqStyleVoicing.h"

#include "params/HostParameterSync.h"

#include <cmath>

EqStyleVoicing::EqStyleVoicing (juce::AudioProcessorValueTreeState& parameters, const juce::Identifier& stateKey,
                                const juce::String& styleParameterID, std::function<bool()> isVoiced,
                                std::function<void (bool)> setVoicedTo)
    : apvts (parameters)
    , key (stateKey)
    , styleID (styleParameterID)
    , voiced (std::move (isVoiced))
    , setVoiced (std::move (setVoicedTo))
{
    apvts.state.addListener (this);
}

EqStyleVoicing::~EqStyleVoicing()
{
    apvts.state.removeListener (this);
}

bool EqStyleVoicing::voicedByStyle (const juce::ValueTree& tree) const
{
    const auto style = tree.getChildWithProperty ("id", styleID);
    const auto value = style.isValid() ? static_cast<double> (style.getProperty ("value", 0.0)) : 0.0;
    return std::isfinite (value) && std::abs (value) <= 1.0e6 && static_cast<int> (value) != 0;
}

SavedStateFrame::Extra EqStyleVoicing::savedState() const
{
    SavedStateFrame::Extra extra;
    extra.save = [this] (juce::ValueTree& copy)
    {
        const bool isVoiced = voiced();
        if (isVoiced != voicedByStyle (copy))
            copy.setProperty (key, isVoiced, nullptr);
        else
            copy.removeProperty (key, nullptr);
    };
    extra.load = [this] (const juce::ValueTree& loaded)
    { setVoiced (loaded.hasProperty (key) ? static_cast<bool> (loaded.getProperty (key)) : voicedByStyle (loaded)); };
    return extra;
}

void EqStyleVoicing::styleSet()
{
    // The live tree is the message thread's; a change on a host's thread is in no undo step.
    if (! isMessageThread() || apvts.undoManager == nullptr)
        return;
    apvts.state.setProperty (key, true, apvts.undoManager);
}

void EqStyleVoicing::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // An undo or redo step puts the voicing back as it was (the style it came with is
    // undone first, being the later of the step's changes).
    if (property != key || tree != apvts.state || apvts.undoManager == nullptr ||
        ! apvts.undoManager->isPerformingUndoRedo())
        return;
    setVoiced (tree.hasProperty (key) ? static_cast<bool> (tree.getProperty (key)) : voicedByStyle (tree));
}
