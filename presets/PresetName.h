#pragma once

#include <juce_core/juce_core.h>

namespace Service
{
/** Rules for the names of presets, which are also the names of their files. A name is a
    name, never a path: it must stay a single file in the folder it is saved to. */
namespace PresetName
{
/** The file-name extension of preset files, without the dot. */
inline const juce::String extension{"preset"};

/** Whether name can name a preset file (or a folder of a preset path); the failure
    message says what is wrong in words the user understands. */
juce::Result check (const juce::String& name);

/** The file name of a preset called name: "Lead v1.2" gives "Lead v1.2.preset". */
juce::String toFileName (const juce::String& name);

/** The preset name of a preset file, or of a file a save dialog returned: only a
    trailing ".preset" is taken off, so "Lead v1.2" stays "Lead v1.2". */
juce::String fromFile (const juce::File& file);
} // namespace PresetName
} // namespace Service
