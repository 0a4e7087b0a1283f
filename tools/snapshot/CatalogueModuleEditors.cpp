// The module plug-ins' window over each module's own processor, as the host opens it:
// on the simple page, and on the advanced page (the page flag stored off).
#include "CatalogueSections.h"
#include "Snapshot.h"

#include "gui/editors/ModuleEditor.h"
#include "modules/distortion/PluginProcessor.h"
#include "modules/dynamics/PluginProcessor.h"
#include "modules/eq/PluginProcessor.h"
#include "modules/fx/PluginProcessor.h"
#include "modules/time/PluginProcessor.h"

#include <cstdlib>

namespace Snapshot
{
namespace
{
std::shared_ptr<Modules::ModuleProcessor> makeModule (Params::ModuleKind kind)
{
    switch (kind)
    {
    case Params::ModuleKind::dynamics:
        return std::make_shared<DynamicsModule::AudioPluginAudioProcessor>();
    case Params::ModuleKind::eq:
        return std::make_shared<EqModule::AudioPluginAudioProcessor>();
    case Params::ModuleKind::distortion:
        return std::make_shared<DistortionModule::AudioPluginAudioProcessor>();
    case Params::ModuleKind::time:
        return std::make_shared<TimeModule::AudioPluginAudioProcessor>();
    case Params::ModuleKind::fx:
        return std::make_shared<FXModule::AudioPluginAudioProcessor>();
    }
    return nullptr;
}

std::unique_ptr<juce::Component> moduleEditorEntry (Params::ModuleKind kind, bool simple, bool dark)
{
    useScratchDataHome();
    auto processor = makeModule (kind);
    processor->uiState.darkTheme = dark;
    processor->uiState.mainPages.of (kind) = simple;
    std::unique_ptr<juce::Component> editor (processor->createEditor());
    return std::make_unique<HolderComponent> (std::vector<std::shared_ptr<void>>{processor}, std::move (editor));
}
} // namespace

void addModuleEditorEntries (Catalogue& c)
{
    const std::pair<Params::ModuleKind, const char*> modules[] = {{Params::ModuleKind::dynamics, "dynamics"},
                                                                  {Params::ModuleKind::eq, "eq"},
                                                                  {Params::ModuleKind::distortion, "distortion"},
                                                                  {Params::ModuleKind::time, "time"},
                                                                  {Params::ModuleKind::fx, "fx"}};
    for (const auto& [kind, name] : modules)
    {
        const auto module = kind;
        c.add (juce::String (name) + "-editor",
               [module] (bool dark) { return moduleEditorEntry (module, true, dark); });
        c.add (juce::String (name) + "-editor-advanced",
               [module] (bool dark) { return moduleEditorEntry (module, false, dark); });
    }
}
} // namespace Snapshot
