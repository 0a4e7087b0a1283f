#pragma once

#include "gui/pages/StubPage.h"

/** The advanced page of the time (reverb and delay) module, for the main chain, the extra tab or
    the module plug-in by its variant. */
class AdvancedTab_4 : public Gui::StubPage<Params::ModuleKind::time, false>
{
public:
    using StubPage::StubPage;
};
