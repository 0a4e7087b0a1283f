#pragma once

#include "gui/pages/StubPage.h"

/** The advanced page of the compressor (dynamics) module, for the main chain, the extra tab or
    the module plug-in by its variant. */
class AdvancedTab_1 : public Gui::StubPage<Params::ModuleKind::dynamics, false>
{
public:
    using StubPage::StubPage;
};
