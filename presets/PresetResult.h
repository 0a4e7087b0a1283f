#pragma once

#include <juce_core/juce_core.h>

namespace Service
{
/** Outcome of a preset operation, with a message the panel can show when it failed. */
struct PresetResult
{
    enum class Status
    {
        done,
        invalidName,    // the typed name or the preset path is not acceptable
        alreadyExists,  // saving would replace a preset: ask the user, then save with overwrite
        notFound,       // no such preset inside the preset folder
        unreadable,     // the file could not be read, or is too large
        invalidContent, // the file is not a preset this product can load
        refused,        // the processor did not take the preset's chain order
        writeFailed     // the file could not be written; the old one is unchanged
    };

    Status status = Status::done;
    juce::String message;    // empty when done
    juce::String presetPath; // the preset concerned

    bool wasSuccessful() const noexcept { return status == Status::done; }

    static PresetResult success (const juce::String& path) { return {Status::done, {}, path}; }
    static PresetResult failure (Status s, const juce::String& why, const juce::String& path = {})
    {
        return {s, why, path};
    }
};
} // namespace Service
