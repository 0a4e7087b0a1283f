/*
 * Builds the page for a module kind in its simple or advanced form and hands ownership to the
 * caller as a ModulePageFrame. The switch picks the pair of page classes at compile time, and
 * make() constructs one of the two by the run-time flag.
 */
#include "gui/pages/ModulePages.h"

#include "gui/pages/distortion/AdvancedTab_3.h"
#include "gui/pages/distortion/SimpleTab_3.h"
#include "gui/pages/dynamics/AdvancedTab_1.h"
#include "gui/pages/dynamics/SimpleTab_1.h"
#include "gui/pages/eq/AdvancedTab_2.h"
#include "gui/pages/eq/SimpleTab_2.h"
#include "gui/pages/fx/AdvancedTab_5.h"
#include "gui/pages/fx/SimpleTab_5.h"
#include "gui/pages/time/AdvancedTab_4.h"
#include "gui/pages/time/SimpleTab_4.h"

namespace Gui
{
namespace
{
// Both page types must derive from ModulePageFrame and be constructible from (context, variant).
template <typename SimplePage, typename AdvancedPage>
std::unique_ptr<ModulePageFrame> make (bool simple, EditorContext& context, Params::Variant variant)
{
    if (simple)
        return std::make_unique<SimplePage> (context, variant);
    return std::make_unique<AdvancedPage> (context, variant);
}
} // namespace

// The page keeps a reference to the context, so the context must outlive it.
std::unique_ptr<ModulePageFrame> makeModulePage (Params::ModuleKind module, bool simple, EditorContext& context,
                                                 Params::Variant variant)
{
    switch (module)
    {
    case Params::ModuleKind::dynamics:
        return make<SimpleTab_1, AdvancedTab_1> (simple, context, variant);
    case Params::ModuleKind::eq:
        return make<SimpleTab_2, AdvancedTab_2> (simple, context, variant);
    case Params::ModuleKind::distortion:
        return make<SimpleTab_3, AdvancedTab_3> (simple, context, variant);
    case Params::ModuleKind::time:
        return make<SimpleTab_4, AdvancedTab_4> (simple, context, variant);
    case Params::ModuleKind::fx:
        return make<SimpleTab_5, AdvancedTab_5> (simple, context, variant);
    }
    // Reached when module matches none of the cases above; the caller then gets null.
    return nullptr;
}
} // namespace Gui
