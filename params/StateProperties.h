#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <functional>
#include <vector>

/** The values a plug-in saves next to its parameters in the host state, under keys that
    stored projects rely on: page, history, tooltip and theme flags, and values only the
    plug-in itself knows how to restore (chain order details, reverb knob values).

    Entries are written in the order they were added, which fixes the bytes of a saved
    state. Flags are restored here; a value entry is only written, because putting it
    back has effects its owner sequences itself. Set up at construction, then used from
    the message thread (or whichever thread the host saves and restores on). */
class StateProperties
{
public:
    /** A flag saved under `key` and restored when a state holds that key. */
    void addFlag (const juce::Identifier& key, std::atomic<bool>& flag);

    /** A value saved under `key`; `read` is asked for it at every save. */
    void addValue (const juce::Identifier& key, std::function<juce::var()> read);

    /** Writes every entry into `state`, in the order they were added. */
    void writeTo (juce::ValueTree& state) const;

    /** Restores each flag whose key `state` holds; a state written before a flag existed
        leaves that flag as it is. */
    void readFlagsFrom (const juce::ValueTree& state) const;

    /** The flag saved under `key`, or null when there is none. */
    std::atomic<bool>* findFlag (const juce::String& key) const;

private:
    struct Entry
    {
        juce::Identifier key;
        std::atomic<bool>* flag = nullptr;
        std::function<juce::var()> read;
    };
    std::vector<Entry> entries;
};
