#pragma once

#include "gui/pages/StubPage.h"

/** The advanced page of the EQ module, for the main chain, the extra tab or
    the module plug-in by its variant. */
class AdvancedTab_2 : public Gui::StubPage<Params::ModuleKind::eq, false>
{
public:
    using StubPage::StubPage;
};
