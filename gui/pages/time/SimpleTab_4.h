#pragma once

#include "gui/pages/StubPage.h"

/** The simple page of the time (reverb and delay) module, for the main chain, the extra tab or
    the module plug-in by its variant. */
class SimpleTab_4 : public Gui::StubPage<Params::ModuleKind::time, true>
{
public:
    using StubPage::StubPage;
};
