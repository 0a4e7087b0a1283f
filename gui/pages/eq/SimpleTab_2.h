#pragma once

#include "gui/pages/StubPage.h"

/** The simple page of the EQ module, for the main chain, the extra tab or
    the module plug-in by its variant. */
class SimpleTab_2 : public Gui::StubPage<Params::ModuleKind::eq, true>
{
public:
    using StubPage::StubPage;
};
