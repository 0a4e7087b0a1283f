#pragma once

#include "params/ParameterSets.h"

#include <juce_core/juce_core.h>

/* The master section's IDs and the preset category folders belong to the main
   plug-in's processor side only, so they live apart from Params, which the DSP code
   includes. The module plug-ins have neither. */

/** IDs of the master section; the extra tab has no master section of its own. */
namespace MainParamIDs
{
inline const juce::String mainBypass{Params::sets.master.bypass.mainId};
inline const juce::String mainInput{Params::sets.master.input.mainId};
inline const juce::String mainOutput{Params::sets.master.output.mainId};
inline const juce::String mainMix{Params::sets.master.mix.mainId};
inline const juce::String masterOS{"masterOS"};
inline const juce::String OS4X{"OS4X"};
inline const juce::String OS8X{"OS8X"};
} // namespace MainParamIDs

/** Names of the preset category folders, in the order they are created under the
    preset root. "Major" and "Minor" get a folder per key below them. */
inline const juce::String directories[14]{"Male",
                                          "Female",
                                          "Pop",
                                          "HipHop",
                                          "R&B",
                                          "Electronic",
                                          "Rock",
                                          "Major",
                                          "Minor",
                                          "Dynamics Presets",
                                          "EQ Presets",
                                          "Saturation Presets",
                                          "Spatial Presets",
                                          "FX Presets"};
