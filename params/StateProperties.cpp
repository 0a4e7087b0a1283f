/*
 * Keeps one ordered list in which a non-null flag pointer marks an entry that can be restored,
 * while an entry without one is written from its function. The flags themselves stay the caller's
 * and must outlive this object.
 */
#include "params/StateProperties.h"

void StateProperties::addFlag (const juce::Identifier& key, std::atomic<bool>& flag)
{
    // With a repeated key, the later entry would overwrite the earlier one's saved property.
    jassert (findFlag (key.toString()) == nullptr);
    entries.push_back ({key, &flag, {}});
}

void StateProperties::addValue (const juce::Identifier& key, std::function<juce::var()> read)
{
    jassert (read != nullptr);
    entries.push_back ({key, nullptr, std::move (read)});
}

void StateProperties::writeTo (juce::ValueTree& state) const
{
    for (const auto& entry : entries)
        state.setProperty (entry.key, entry.flag != nullptr ? juce::var (entry.flag->load()) : entry.read(), nullptr);
}

void StateProperties::readFlagsFrom (const juce::ValueTree& state) const
{
    for (const auto& entry : entries)
        if (entry.flag != nullptr && state.hasProperty (entry.key))
            entry.flag->store (static_cast<bool> (state.getProperty (entry.key)));
}

std::atomic<bool>* StateProperties::findFlag (const juce::String& key) const
{
    for (const auto& entry : entries)
        if (entry.flag != nullptr && entry.key.toString() == key)
            return entry.flag;
    return nullptr;
}
