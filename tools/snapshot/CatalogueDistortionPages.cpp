// The distortion pages in the catalogue: over a main processor the simple and the
// advanced page of the main chain and of the extra tab, bypassed, and with Link holding
// the output at minus a raised drive; over the Distortion Module's own processor the
// two pages at the module editor's page size. A live advanced page (window only) saves
// the processor's state when its window closes, for the end-to-end drag test.
#include "CatalogueSections.h"
#include "gui/editors/TabLayout.h"
#include "gui/pages/ModulePages.h"
#include "modules/distortion/PluginProcessor.h"
#include "processor/PluginProcessor.h"

#include <cstdlib>

namespace Snapshot
{
namespace
{
/** A processor (the main plug-in's or the module's) with its editor context. */
struct DistortionProcessor
{
    explicit DistortionProcessor (bool moduleBuild)
        : processor (moduleBuild
                         ? std::unique_ptr<juce::AudioProcessor> (
                               new WholeProcessor<DistortionModule::AudioPluginAudioProcessor>())
                         : std::unique_ptr<juce::AudioProcessor> (new WholeProcessor<QORBasePluginAudioProcessor>()))
        , context (moduleBuild
                       ? static_cast<DistortionModule::AudioPluginAudioProcessor&> (*processor).createEditorContext()
                       : static_cast<QORBasePluginAudioProcessor&> (*processor).createEditorContext())
    {
    }

    void set (const Params::ParameterRow& row, Params::Variant variant, float plainValue)
    {
        if (auto* p = context.parameter (row, variant))
            p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
    }

    std::unique_ptr<juce::AudioProcessor> processor;
    Gui::EditorContext context;
};

/** Writes the processor's saved state to $QOR_STATE_OUT when it goes (after the page). */
struct StateOnClose
{
    explicit StateOnClose (std::shared_ptr<DistortionProcessor> p)
        : owner (std::move (p))
    {
    }
    ~StateOnClose()
    {
        if (const auto* path = std::getenv ("QOR_STATE_OUT"))
        {
            juce::MemoryBlock state;
            owner->processor->getStateInformation (state);
            juce::File (juce::String (path)).replaceWithData (state.getData(), state.getSize());
        }
    }
    std::shared_ptr<DistortionProcessor> owner;
};

struct Setup
{
    bool simple = true;
    Params::Variant variant = Params::Variant::main;
    bool bypassed = false;
    float drive = 6.0f;
    int model = 0;
    bool saveStateOnClose = false;
    bool link = true;
};

std::unique_ptr<juce::Component> makePage (bool dark, Setup s)
{
    useScratchDataHome();
    const bool moduleBuild = s.variant == Params::Variant::module;
    auto owner = std::make_shared<DistortionProcessor> (moduleBuild);
    const auto& rows = Params::sets.distortion;
    owner->set (rows.drive, s.variant, s.drive);
    owner->set (rows.link, s.variant, s.link ? 1.0f : 0.0f);
    // In line with Link; with Link off the output is set apart from the drive.
    owner->set (rows.output, s.variant, s.link ? -s.drive : 4.0f);
    owner->set (rows.bypass, s.variant, s.bypassed ? 1.0f : 0.0f);
    owner->set (rows.model, s.variant, (float) s.model);
    owner->set (rows.tone, s.variant, 0.8f);
    owner->set (rows.bias, s.variant, 0.3f);
    owner->set (rows.mix, s.variant, 0.75f);
    owner->context.uiState().darkTheme = dark;

    auto page = Gui::makeModulePage (Params::ModuleKind::distortion, s.simple, owner->context, s.variant);
    page->setDarkUI (dark);
    // The module editor's page area is 190 x 574; a tab's page is narrower and shorter.
    if (moduleBuild)
        page->setSize (190, 574);
    else
        page->setSize (Gui::TabLayout::tabWidth, 574 - Gui::TabLayout::pageTop);
    page->setVisible (true);

    std::vector<std::shared_ptr<void>> kept{owner};
    if (s.saveStateOnClose)
        kept.push_back (std::make_shared<StateOnClose> (owner));
    return std::make_unique<HolderComponent> (std::move (kept), std::move (page));
}
} // namespace

void addDistortionPageEntries (Catalogue& c)
{
    using Params::Variant;
    for (const bool simple : {true, false})
    {
        const juce::String base = simple ? "page-distortion-simple" : "page-distortion-advanced";
        c.add (base, [simple] (bool dark) { return makePage (dark, {simple}); });
        c.add (base + "-extra",
               [simple] (bool dark) {
                   return makePage (dark, {simple, Variant::extra, false, 9.0f, 2});
               });
        c.add (base + "-bypassed",
               [simple] (bool dark) {
                   return makePage (dark, {simple, Variant::main, true, 6.0f, 3});
               });
    }
    c.add ("page-distortion-advanced-linked",
           [] (bool dark) {
               return makePage (dark, {false, Variant::main, false, 12.0f, 1});
           });
    c.addWindowOnly ("page-distortion-advanced-live",
                     [] (bool dark) {
                         return makePage (dark, {false, Variant::main, false, 0.0f, 0, true});
                     });

    // The Distortion Module plug-in's own pages.
    c.add ("distortion-page", [] (bool dark) { return makePage (dark, {true, Variant::module, false, 6.0f, 0}); });
    c.add ("advanced-distortion-page",
           [] (bool dark) {
               return makePage (dark, {false, Variant::module, false, 6.0f, 2, false, false});
           });
    c.add ("advanced-distortion-page-linked",
           [] (bool dark) {
               return makePage (dark, {false, Variant::module, false, 12.0f, 3});
           });
}

} // namespace Snapshot
