#pragma once

#include "modules/distortion/PluginProcessor.h"
#include "modules/dynamics/PluginProcessor.h"
#include "modules/eq/PluginProcessor.h"
#include "modules/fx/PluginProcessor.h"
#include "modules/time/PluginProcessor.h"

#include <memory>

namespace Modules
{
/** A new processor of the module plug-in of that kind, for the tools and tests that take
    every module plug-in in turn (the plug-ins themselves each build their own). */
inline std::unique_ptr<ModuleProcessor> makeModuleProcessor (Params::ModuleKind kind)
{
    switch (kind)
    {
    case Params::ModuleKind::dynamics:
        return makeWhole<DynamicsModule::AudioPluginAudioProcessor>();
    case Params::ModuleKind::eq:
        return makeWhole<EqModule::AudioPluginAudioProcessor>();
    case Params::ModuleKind::distortion:
        return makeWhole<DistortionModule::AudioPluginAudioProcessor>();
    case Params::ModuleKind::time:
        return makeWhole<TimeModule::AudioPluginAudioProcessor>();
    case Params::ModuleKind::fx:
        return makeWhole<FXModule::AudioPluginAudioProcessor>();
    }
    return nullptr;
}
} // namespace Modules
