#pragma once

#include "gui/pages/StubPage.h"

/** The advanced page of the distortion module, for the main chain, the extra tab or
    the module plug-in by its variant. */
class AdvancedTab_3 : public Gui::StubPage<Params::ModuleKind::distortion, false>
{
public:
    using StubPage::StubPage;
};
