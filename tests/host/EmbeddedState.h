#pragma once

#include "params/ValueTreeStreamValidator.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <utility>

/** The plug-in's own state tree inside a format wrapper's saved state. */
namespace embeddedstate
{
/** The plug-in's own state inside a format wrapper's state: both wrappers carry it in
    JUCE's base64 text ("<size>.<chars>"). Returns the position and text of that run. */
inline std::optional<std::pair<size_t, std::string>> findEmbeddedState (const juce::MemoryBlock& hostState)
{
    const std::string text (static_cast<const char*> (hostState.getData()), hostState.getSize());
    static const std::regex base64 ("[0-9]+\\.[.A-Za-z0-9+]+");
    for (auto it = std::sregex_iterator (text.begin(), text.end(), base64); it != std::sregex_iterator(); ++it)
    {
        juce::MemoryBlock inner;
        if (! inner.fromBase64Encoding (it->str()) || inner.getSize() == 0)
            continue;
        if (! ValueTreeStreamValidator::isWellFormed (inner.getData(), inner.getSize()))
            continue;
        if (juce::ValueTree::readFromData (inner.getData(), inner.getSize()).hasType ("parameters"))
            return std::make_pair (static_cast<size_t> (it->position()), it->str());
    }
    return std::nullopt;
}

inline juce::ValueTree embeddedState (const juce::MemoryBlock& hostState)
{
    const auto found = findEmbeddedState (hostState);
    if (! found)
        return {};
    juce::MemoryBlock inner;
    inner.fromBase64Encoding (found->second);
    return juce::ValueTree::readFromData (inner.getData(), inner.getSize());
}

/** Changes the plug-in's own state inside a wrapper's state; the edit must keep the
    tree's size (flipping flags does), so the wrapper's framing stays valid. */
inline bool editEmbeddedState (juce::MemoryBlock& hostState, const std::function<void (juce::ValueTree&)>& edit)
{
    const auto found = findEmbeddedState (hostState);
    if (! found)
        return false;
    juce::MemoryBlock inner;
    inner.fromBase64Encoding (found->second);
    juce::MemoryInputStream in (inner, false);
    auto tree = juce::ValueTree::readFromStream (in);
    const auto treeSize = static_cast<size_t> (in.getPosition());
    edit (tree);
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    if (out.getDataSize() != treeSize)
        return false;
    inner.copyFrom (out.getData(), 0, out.getDataSize());
    const auto encoded = inner.toBase64Encoding().toStdString();
    if (encoded.size() != found->second.size())
        return false;
    std::string text (static_cast<const char*> (hostState.getData()), hostState.getSize());
    text.replace (found->first, encoded.size(), encoded);
    hostState.replaceAll (text.data(), text.size());
    return true;
}
} // namespace embeddedstate
