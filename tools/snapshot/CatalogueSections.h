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
void addButtonStyleEntries (Catalogue&); // icon buttons, toggles, dialogs, scroll bars, tab bar
void addPresetPanelEntries (Catalogue&);
/** The EQ analyzer and response curve panels. */
void addAnalyzerEntries (Catalogue& catalogue);
void addCarouselAndHistoryEntries (Catalogue&);
/** The dynamics module's simple and advanced pages. */
void addDynamicsPageEntries (Catalogue&);
void addDistortionPageEntries (Catalogue&);
void addMainEditorEntries (Catalogue&);
/** The time pages, simple and advanced, over the main or the Time module's processor. */
void addTimePageEntries (Catalogue&);
/** The EQ module's simple and advanced pages. */
void addEqPageEntries (Catalogue&);
void addFxPageEntries (Catalogue&);
/** The module plug-ins' window, each module on its simple and its advanced page. */
void addModuleEditorEntries (Catalogue&);
} // namespace Snapshot
