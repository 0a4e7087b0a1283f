#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace Service
{
/** Replaces a file with new contents so that a reader sees either the old file or the
    complete new one, never a mixture: the bytes go to a hidden temporary file beside
    the target, are flushed to the disk, and the temporary file is then renamed over
    the target. A failed or interrupted write leaves the target as it was. */
class AtomicFileWriter
{
public:
    /** Writes the bytes to the stream; returns false when they could not be written.
        Replaceable so that a failing device can be simulated. */
    using WriteStep = std::function<bool (juce::OutputStream&, const void* data, size_t numBytes)>;

    static juce::Result write (const juce::File& target, const juce::MemoryBlock& bytes,
                               const WriteStep& writeStep = {});
};
} // namespace Service
