#pragma once

#include "gui/pages/StubPage.h"

/** The simple page of the compressor (dynamics) module, for the main chain, the extra tab or
    the module plug-in by its variant. */
class SimpleTab_1 : public Gui::StubPage<Params::ModuleKind::dynamics, true>
{
public:
    using StubPage::StubPage;
};
