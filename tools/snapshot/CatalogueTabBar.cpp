// The module tab bar and the page frame in the catalogue, each with a main processor
// behind it: five tabs, six tabs with the extra slot, and one page on its own.
#include "CatalogueSections.h"
#include "gui/editors/TabLayout.h"
#include "gui/editors/TabbedBar.h"
#include "gui/pages/ModulePages.h"
#include "processor/PluginProcessor.h"

#include <cstdlib>

namespace Snapshot
{
namespace
{
struct ProcessorAndContext
{
    ProcessorAndContext()
        : context (processor.createEditorContext())
    {
    }
    WholeProcessor<QORBasePluginAudioProcessor> processor;
    Gui::EditorContext context;
};

std::unique_ptr<juce::Component> makeTabBar (bool dark, bool withExtraSlot)
{
    useScratchDataHome();
    auto owner = std::make_shared<ProcessorAndContext>();
    owner->context.uiState().darkTheme = dark;
    // Both kinds of page show: the EQ tab its advanced page.
    owner->context.uiState().mainPages.eq = false;

    auto order = DSP_Options::defaultOrder();
    if (withExtraSlot)
    {
        owner->context.chainOrder()->addExtraSlot (Params::ModuleKind::distortion);
        order.push_back (DSP_Options::extraModule);
    }

    auto bar = std::make_unique<TabbedBar> (owner->context);
    bar->setBounds (0, 0, Gui::TabLayout::fiveTabBarWidth, 574);
    for (auto entry : order)
        bar->addTab (TabbedBar::tabNameFor (entry), juce::Colours::transparentBlack, -1);
    bar->setCurrentTabIndex (0);
    return std::make_unique<HolderComponent> (std::vector<std::shared_ptr<void>>{owner}, std::move (bar));
}

std::unique_ptr<juce::Component> makePageFrame (bool dark)
{
    useScratchDataHome();
    auto owner = std::make_shared<ProcessorAndContext>();
    auto page = Gui::makeModulePage (Params::ModuleKind::dynamics, true, owner->context, Params::Variant::main);
    page->setDarkUI (dark);
    page->setSize (Gui::TabLayout::tabWidth, 574 - Gui::TabLayout::pageTop);
    return std::make_unique<HolderComponent> (std::vector<std::shared_ptr<void>>{owner}, std::move (page));
}
} // namespace

void addTabBarEntries (Catalogue& c)
{
    c.add ("tab-bar", [] (bool dark) { return makeTabBar (dark, false); });
    c.add ("tab-bar-extra", [] (bool dark) { return makeTabBar (dark, true); });
    c.add ("page-frame", [] (bool dark) { return makePageFrame (dark); });
}

} // namespace Snapshot
