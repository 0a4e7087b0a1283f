#include "params/SavedStateFrame.h"

#include "params/ParameterTreeFlush.h"
#include "params/ValueTreeStreamValidator.h"

#include <cmath>

namespace
{
// The type and keys JUCE's parameter tree gives each parameter's child.
const juce::Identifier parameterType{"PARAM"}, parameterIdKey{"id"}, parameterValueKey{"value"};
} // namespace

SavedStateFrame::SavedStateFrame (juce::AudioProcessorValueTreeState& parameters, HostParameterSync& parameterSync)
    : apvts (parameters)
    , sync (parameterSync)
    , mailbox (std::make_shared<Mailbox>())
{
    mailbox->owner = this;
}

SavedStateFrame::~SavedStateFrame()
{
    stop();
}

void SavedStateFrame::stop()
{
    const std::lock_guard lock (mailbox->mutex); // waits for a hand-over that is running
    mailbox->owner = nullptr;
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
    juce::ValueTree state;
    {
        // The parameters as they are now; the rest as the last loaded tree left it, whether
        // or not the live tree has taken it yet.
        const std::lock_guard lock (treeLock);
        state = ParameterTreeFlush::copyWithEveryValue (apvts);
        if (pending.isValid())
            takeTreeValues (pending, state);
    }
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

    // The unit's own message-thread work (its ticks flush the live tree) waits meanwhile.
    const auto exclusion = sync.excludeMessageThreadWork();
    {
        const HostParameterSync::WholeState whole (sync);
        applyParameters (tree);
        if (hostState)
            stateProperties.readFlagsFrom (tree);
        for (const auto& extra : extras)
            extra.load (tree);
        if (hostState && ownerRestore)
            ownerRestore (tree);
    }

    // The live tree is the message thread's: it takes the rest of the loaded tree there.
    // The loaded tree is this call's own and nobody changes it from here on.
    {
        const std::lock_guard lock (treeLock);
        pending = std::move (tree);
    }
    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr || isMessageThread())
    {
        adoptPending();
        return;
    }
    juce::MessageManager::callAsync (
        [box = std::weak_ptr<Mailbox> (mailbox)]
        {
            if (const auto held = box.lock())
            {
                const std::lock_guard lock (held->mutex);
                if (held->owner != nullptr)
                    held->owner->adoptPending();
            }
        });
}

void SavedStateFrame::applyParameters (const juce::ValueTree& tree)
{
    // As JUCE's tree applies a tree it is given (a parameter's child without a value brings
    // its default, a parameter without a child keeps its value), but straight into the
    // parameters, which any thread may set, and nothing non-finite.
    for (const auto& child : tree)
    {
        if (! child.hasType (parameterType))
            continue;
        const auto id = child.getProperty (parameterIdKey).toString();
        auto* parameter = apvts.getParameter (id);
        auto* current = apvts.getRawParameterValue (id);
        if (parameter == nullptr || current == nullptr)
            continue;
        const auto value = static_cast<float> (
            child.getProperty (parameterValueKey, parameter->convertFrom0to1 (parameter->getDefaultValue())));
        if (std::isfinite (value) && value != current->load())
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }
}

void SavedStateFrame::adoptPending()
{
    const std::lock_guard lock (treeLock);
    if (! pending.isValid())
        return;
    auto live = apvts.state;
    takeTreeValues (pending, live);
    pending = {};
    // What could be undone belongs to the state this one replaced.
    if (apvts.undoManager != nullptr)
        apvts.undoManager->clearUndoHistory();
}

void SavedStateFrame::takeTreeValues (const juce::ValueTree& from, juce::ValueTree& into)
{
    // In the loaded tree's order, as a save writes them.
    bool sameNames = into.getNumProperties() == from.getNumProperties();
    for (int i = 0; sameNames && i < from.getNumProperties(); ++i)
        sameNames = into.getPropertyName (i) == from.getPropertyName (i);
    if (! sameNames)
        into.removeAllProperties (nullptr);
    for (int i = 0; i < from.getNumProperties(); ++i)
    {
        const auto name = from.getPropertyName (i);
        into.setProperty (name, from.getProperty (name), nullptr);
    }
    for (int i = into.getNumChildren(); --i >= 0;)
        if (! into.getChild (i).hasType (parameterType))
            into.removeChild (i, nullptr);
    for (const auto& child : from)
        if (! child.hasType (parameterType))
            into.appendChild (child.createCopy(), nullptr);
}
