// The components the harness and the gallery know by name. Add each new widget,
// page or editor here with a factory that builds it sized and in the given theme;
// a page or editor that needs a processor comes wrapped in a HolderComponent that
// keeps the processor alive behind it.
#include "SampleComponents.h"
#include "Snapshot.h"

namespace Snapshot
{
const Catalogue& Catalogue::standard()
{
    static const Catalogue catalogue = []
    {
        Catalogue c;
        c.add ("theme-sample", [] (bool dark) { return std::make_unique<ThemeSampleComponent> (dark); });
        c.add ("font-specimen", [] (bool dark) { return std::make_unique<FontSpecimenComponent> (dark); });
        c.add ("resource-sheet", [] (bool dark) { return std::make_unique<ResourceSheetComponent> (dark); });
        return c;
    }();
    return catalogue;
}

} // namespace Snapshot
