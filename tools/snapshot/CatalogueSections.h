#pragma once

#include "Snapshot.h"

/* Each section of the catalogue lives in its own file and adds its entries here;
   Catalogue::standard() calls every section once. */
namespace Snapshot
{
void addButtonStyleEntries (Catalogue&); // icon buttons, toggles, dialogs, scroll bars, tab bar
} // namespace Snapshot
