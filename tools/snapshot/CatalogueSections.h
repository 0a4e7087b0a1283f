#pragma once

#include "Snapshot.h"

/* Each section of the catalogue lives in its own file and adds its entries here;
   Catalogue::standard() calls every section once. */
namespace Snapshot
{
void addComboMenuEntries (Catalogue&);
void addSliderAndToggleStyleEntries (Catalogue&);
void addKnobEntries (Catalogue&);
void addMeterWidgetEntries (Catalogue&);
void addTabBarEntries (Catalogue&);
void addPresetPanelEntries (Catalogue&);
void addMainEditorEntries (Catalogue&);
} // namespace Snapshot
