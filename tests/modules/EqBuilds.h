/*
 * Lets one test body run against several EQs: a caller makes a processor from a row, passes that
 * same processor to the row's context, and uses the variant to pick the matching parameter IDs.
 * The first two rows build the same processor class, so only their name and variant tell them
 * apart.
 */
#pragma once

#include "gui/context/EditorContext.h"
#include "modules/eq/PluginProcessor.h"
#include "processor/PluginProcessor.h"

#include <functional>
#include <memory>
#include <vector>

namespace moduletest
{
/** Every build of the EQ: the main plug-in's EQ, its extra tab's, the EQ Module's. */
struct EqBuild
{
    const char* name;
    std::function<std::unique_ptr<juce::AudioProcessor>()> make;
    // Casts without a check, so it must be given a processor of the class this row's make builds.
    std::function<Gui::EditorContext (juce::AudioProcessor&)> context;
    Params::Variant variant;
};

inline const std::vector<EqBuild>& eqBuilds()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<EqBuild> builds{
        {"main EQ", [] { return makeWhole<QORBasePluginAudioProcessor>(); },
         [] (juce::AudioProcessor& p) { return static_cast<QORBasePluginAudioProcessor&> (p).createEditorContext(); },
         Params::Variant::main},
        {"extra EQ", [] { return makeWhole<QORBasePluginAudioProcessor>(); },
         [] (juce::AudioProcessor& p) { return static_cast<QORBasePluginAudioProcessor&> (p).createEditorContext(); },
         Params::Variant::extra},
        {"EQ Module", [] { return makeWhole<EqModule::AudioPluginAudioProcessor>(); },
         [] (juce::AudioProcessor& p)
         { return static_cast<EqModule::AudioPluginAudioProcessor&> (p).createEditorContext(); },
         Params::Variant::module},
    };
    return builds;
}
} // namespace moduletest
