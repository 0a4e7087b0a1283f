// The components the harness and the gallery know by name. Each family of styles,
// widgets, pages or editors adds its entries from its own file (CatalogueXxx.cpp,
// declared in CatalogueSections.h) with factories that build them sized and in the
// given theme; a page or editor that needs a processor comes wrapped in a
// HolderComponent that keeps the processor alive behind it.
#include "CatalogueSections.h"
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
        // One line per section, in the order the gallery lists them.
        addComboMenuEntries (c);
        addSliderAndToggleStyleEntries (c);
        addKnobEntries (c);
        addMeterWidgetEntries (c);
        addTabBarEntries (c);
        addButtonStyleEntries (c);
        addPresetPanelEntries (c);
        addAnalyzerEntries (c);
        addCarouselAndHistoryEntries (c);
        addDynamicsPageEntries (c);
        addDistortionPageEntries (c);
        addMainEditorEntries (c);
        addTimePageEntries (c);
        addEqPageEntries (c);
        addFxPageEntries (c);
        addModuleEditorEntries (c);
        return c;
    }();
    return catalogue;
}

} // namespace Snapshot
