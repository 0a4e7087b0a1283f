#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Checks that bytes form a complete juce::ValueTree stream before JUCE parses them.

    JUCE's reader trusts the counts and sizes inside the stream: a damaged or hostile
    state blob can make it reserve gigabytes (child and array counts, binary sizes) or
    recurse without bound. This walks the same format with every count checked against
    the bytes that remain, so only a well-formed stream ever reaches the real reader.
    Every plug-in's setStateInformation goes through readValueTreeSafely(). */
namespace ValueTreeStreamValidator
{
/** True when the bytes hold exactly one well-formed tree (trailing bytes are allowed,
    as JUCE ignores them), nested no deeper than maxDepth. */
bool isWellFormed (const void* data, size_t numBytes, int maxDepth = 32);

/** The tree in the bytes, or an invalid tree when they are malformed or the root type
    differs from expectedType (when given). */
juce::ValueTree readValueTreeSafely (const void* data, size_t numBytes, const juce::Identifier& expectedType = {});
} // namespace ValueTreeStreamValidator
