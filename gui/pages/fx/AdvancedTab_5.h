#pragma once

#include "gui/pages/StubPage.h"

/** The advanced page of the FX module, for the main chain, the extra tab or
    the module plug-in by its variant. */
class AdvancedTab_5 : public Gui::StubPage<Params::ModuleKind::fx, false>
{
public:
    using StubPage::StubPage;
};
