#pragma once

#include "gui/pages/StubPage.h"

/** The simple page of the distortion module, for the main chain, the extra tab or
    the module plug-in by its variant. */
class SimpleTab_3 : public Gui::StubPage<Params::ModuleKind::distortion, true>
{
public:
    using StubPage::StubPage;
};
