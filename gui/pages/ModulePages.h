#pragma once

#include "gui/pages/ModulePageFrame.h"

#include <memory>

namespace Gui
{
/** Builds a module's simple or advanced page (SimpleTab_1 … AdvancedTab_5) for a build. */
std::unique_ptr<ModulePageFrame> makeModulePage (Params::ModuleKind module, bool simple, EditorContext& context,
                                                 Params::Variant variant);
} // namespace Gui
