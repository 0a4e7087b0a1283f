#include "params/SavedStateFrame.h"

#include "params/MessageThreadHold.h"
#include "params/ValueTreeStreamValidator.h"

#include <cmath>

SavedStateFrame::SavedStateFrame (juce::AudioProcessorValueTreeState& parameters, HostParameterSync& parameterSync)
    : apvts (parameters)
    , sync (parameterSync)
{
}

void SavedStateFrame::addLegacyParameterValue (const juce::Identifier& key, const juce::String& parameterID)
{
    legacyValues.emplace_back (key, parameterID);
}

void SavedStateFrame::addExtra (Extra extra)
{
    extras.push_back (std::move (extra));
}

void SavedStateFrame::setOwnerSteps (std::function<void (juce::ValueTree&)> save,
                                     std::function<void (const juce::ValueTree&)> restore)
{
    ownerSave = std::move (save);
    ownerRestore = std::move (restore);
}

void SavedStateFrame::save (juce::MemoryBlock& destination) const
{
    auto state = apvts.copyState();
    if (ownerSave)
        ownerSave (state);
    stateProperties.writeTo (state);
    for (const auto& extra : extras)
        extra.save (state);

    destination.reset();
    juce::MemoryOutputStream stream (destination, false);
    state.writeToStream (stream);
    stream.flush();
    destination.setSize (stream.getDataSize());
}

void SavedStateFrame::completePresetCopy (juce::ValueTree& copy) const
{
    for (const auto& extra : extras)
        extra.save (copy);
}

bool SavedStateFrame::restore (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return false;
    auto tree =
        ValueTreeStreamValidator::readValueTreeSafely (data, static_cast<size_t> (sizeInBytes), apvts.state.getType());
    if (! tree.isValid())
        return false;
    apply (std::move (tree), true);
    return true;
}

void SavedStateFrame::applyPreset (const juce::ValueTree& tree)
{
    apply (tree.createCopy(), false);
}

void SavedStateFrame::apply (juce::ValueTree tree, bool hostState)
{
    // What an older host state kept beside a parameter is what that parameter ran with.
    // (Presets never read those keys; a preset's copy of the live tree may hold stale ones.)
    for (const auto& [key, parameterID] : legacyValues)
    {
        if (! hostState)
            break;
        if (! tree.hasProperty (key))
            continue;
        const auto value = static_cast<double> (tree.getProperty (key));
        auto child = tree.getChildWithProperty ("id", parameterID);
        if (std::isfinite (value) && child.isValid())
            child.setProperty ("value", value, nullptr);
    }

    // An editor on the message thread reads what this replaces: hold it, as long as it
    // answers; the unit's own message-thread work waits either way.
    const MessageThreadHold hold;
    const auto exclusion = sync.excludeMessageThreadWork();
    const HostParameterSync::WholeState whole (sync);

    apvts.replaceState (tree);
    if (hostState)
        stateProperties.readFlagsFrom (tree);
    for (const auto& extra : extras)
        extra.load (tree);
    if (hostState && ownerRestore)
        ownerRestore (tree);
}
