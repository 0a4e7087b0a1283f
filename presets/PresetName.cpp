#include "presets/PresetName.h"

namespace Service::PresetName
{
namespace
{
// The longest file name the common file systems take, in UTF-8 bytes.
constexpr size_t maxFileNameBytes = 255;
} // namespace

juce::Result check (const juce::String& name)
{
    if (name.trim().isEmpty())
        return juce::Result::fail ("Please enter a name for the preset.");

    if (name.containsChar ('/') || name.containsChar ('\\'))
        return juce::Result::fail ("A preset name cannot contain \"/\" or \"\\\".");

    // A leading tilde would be read as a home folder by file-name parsing.
    if (name.startsWithChar ('~'))
        return juce::Result::fail ("A preset name cannot start with \"~\".");

    // The file would be hidden, and the preset would never show up in the list.
    if (name.startsWithChar ('.'))
        return juce::Result::fail ("A preset name cannot start with \".\".");

    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0))
            return juce::Result::fail ("A preset name cannot contain control characters.");
    }

    if (toFileName (name).getNumBytesAsUTF8() > maxFileNameBytes)
        return juce::Result::fail ("The preset name is too long.");

    return juce::Result::ok();
}

juce::String toFileName (const juce::String& name)
{
    return name + "." + extension;
}

juce::String fromFile (const juce::File& file)
{
    const auto fileName = file.getFileName();
    const auto suffix = "." + extension;

    if (fileName.endsWithIgnoreCase (suffix))
        return fileName.dropLastCharacters (suffix.length());

    return fileName;
}
} // namespace Service::PresetName
