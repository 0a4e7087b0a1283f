#pragma once

#include "Snapshot.h"

/* Each section of the catalogue lives in its own file and adds its entries here;
   Catalogue::standard() calls every section once. */
namespace Snapshot
{
/** The EQ analyzer and response curve panels. */
void addAnalyzerEntries (Catalogue& catalogue);
} // namespace Snapshot
