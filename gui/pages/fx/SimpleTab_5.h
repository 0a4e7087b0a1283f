#pragma once

#include "gui/pages/StubPage.h"

/** The simple page of the FX module, for the main chain, the extra tab or
    the module plug-in by its variant. */
class SimpleTab_5 : public Gui::StubPage<Params::ModuleKind::fx, true>
{
public:
    using StubPage::StubPage;
};
