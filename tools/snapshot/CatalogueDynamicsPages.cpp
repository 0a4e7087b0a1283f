// The dynamics pages in the catalogue, each over a real processor: the simple and the
// advanced page of the main chain and of the extra tab, bypassed, and after a sine has
// run through the processor with the page's meter ticking; the same two pages as the
// Dynamics Module plug-in shows them, over its own processor. A live advanced page
// (window only) saves the processor's state when its window closes, for the end-to-end
// test.
#include "CatalogueSections.h"
#include "gui/editors/TabLayout.h"
#include "gui/pages/ModulePages.h"
#include "gui/pages/dynamics/DynamicsPageBase.h"
#include "modules/dynamics/PluginProcessor.h"
#include "processor/PluginProcessor.h"

#include <cmath>
#include <cstdlib>

namespace Snapshot
{
namespace
{
/** The main plug-in's processor, or the Dynamics Module's for Variant::module. */
struct DynamicsProcessor
{
    explicit DynamicsProcessor (Params::Variant variant)
    {
        if (variant == Params::Variant::module)
        {
            auto module = makeWhole<DynamicsModule::AudioPluginAudioProcessor>();
            context = std::make_unique<Gui::EditorContext> (module->createEditorContext());
            processor = std::move (module);
        }
        else
        {
            auto main = makeWhole<QORBasePluginAudioProcessor>();
            context = std::make_unique<Gui::EditorContext> (main->createEditorContext());
            processor = std::move (main);
        }
    }

    ~DynamicsProcessor()
    {
        context.reset();
        processor.reset();
    }

    void setNormalised (const Params::ParameterRow& row, Params::Variant variant, float value)
    {
        if (auto* p = context->parameter (row, variant))
            p->setValueNotifyingHost (value);
    }

    std::unique_ptr<juce::AudioProcessor> processor;
    std::unique_ptr<Gui::EditorContext> context;
};

/** Writes the processor's saved state to $QOR_STATE_OUT when it goes (after the page). */
struct StateOnClose
{
    explicit StateOnClose (std::shared_ptr<DynamicsProcessor> p)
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
    std::shared_ptr<DynamicsProcessor> owner;
};

constexpr int modulePageWidth = 190;
constexpr int modulePageHeight = 573;

struct Setup
{
    bool simple = true;
    Params::Variant variant = Params::Variant::main;
    bool bypassed = false;
    bool signal = false;
    bool saveStateOnClose = false;
};

/** A loud vowel-like sine through the processor, with a tick of the page's meters after
    every 20 ms of audio, so the bars, the line and the histories show a level. */
void feedSine (juce::AudioProcessor& processor, Gui::DynamicsPageBase& page)
{
    constexpr double rate = 48000.0;
    constexpr int block = 960;
    processor.setPlayConfigDetails (2, 2, rate, block);
    processor.prepareToPlay (rate, block);
    juce::AudioBuffer<float> buffer (2, block);
    juce::MidiBuffer midi;
    double phase = 0.0;
    for (int tick = 0; tick < 180; ++tick)
    {
        // A swell and a fall, so the histories show a shape rather than a flat line.
        const float gain = 0.9f * (float) (0.5 + 0.5 * std::sin (tick * 0.07));
        for (int i = 0; i < block; ++i, phase += juce::MathConstants<double>::twoPi * 5500.0 / rate)
        {
            const auto s = gain * (float) (0.6 * std::sin (phase) + 0.4 * std::sin (phase * 0.04));
            buffer.setSample (0, i, s);
            buffer.setSample (1, i, s);
        }
        processor.processBlock (buffer, midi);
        page.tick();
    }
}

std::unique_ptr<juce::Component> makePage (bool dark, Setup s)
{
    useScratchDataHome();
    auto owner = std::make_shared<DynamicsProcessor> (s.variant);
    const auto& compressor = Params::sets.compressor;
    const auto& deEsser = Params::sets.deEsser;
    owner->setNormalised (compressor.bypass, s.variant, s.bypassed ? 1.0f : 0.0f);
    owner->setNormalised (deEsser.bypass, s.variant, s.bypassed ? 1.0f : 0.0f);
    owner->setNormalised (compressor.threshold, s.variant, 0.55f);
    owner->setNormalised (deEsser.threshold, s.variant, 0.6f);
    owner->setNormalised (compressor.style, s.variant, s.variant == Params::Variant::extra ? 1.0f : 0.34f);
    owner->context->uiState().darkTheme = dark;

    auto page = Gui::makeModulePage (Params::ModuleKind::dynamics, s.simple, *owner->context, s.variant);
    page->setDarkUI (dark);
    // The module plug-in's editor gives its page the window's page area.
    if (s.variant == Params::Variant::module)
        page->setSize (modulePageWidth, modulePageHeight);
    else
        page->setSize (Gui::TabLayout::tabWidth, 574 - Gui::TabLayout::pageTop);
    page->setVisible (true);
    if (s.signal)
        if (auto* dynamics = dynamic_cast<Gui::DynamicsPageBase*> (page.get()))
            feedSine (*owner->processor, *dynamics);

    std::vector<std::shared_ptr<void>> kept{owner};
    if (s.saveStateOnClose)
        kept.push_back (std::make_shared<StateOnClose> (owner));
    return std::make_unique<HolderComponent> (std::move (kept), std::move (page));
}
} // namespace

void addDynamicsPageEntries (Catalogue& c)
{
    using Params::Variant;
    for (const bool simple : {true, false})
    {
        const juce::String base = simple ? "page-dynamics-simple" : "page-dynamics-advanced";
        c.add (base, [simple] (bool dark) { return makePage (dark, {simple}); });
        c.add (base + "-extra", [simple] (bool dark) { return makePage (dark, {simple, Variant::extra}); });
        c.add (base + "-bypassed", [simple] (bool dark) { return makePage (dark, {simple, Variant::main, true}); });
        c.add (base + "-signal",
               [simple] (bool dark) {
                   return makePage (dark, {simple, Variant::main, false, true});
               });
    }
    // The Dynamics Module plug-in's pages, over its own processor.
    c.add ("compressor-page", [] (bool dark) { return makePage (dark, {true, Variant::module}); });
    c.add ("advanced-compressor-page", [] (bool dark) { return makePage (dark, {false, Variant::module}); });
    c.add ("advanced-compressor-page-signal",
           [] (bool dark) {
               return makePage (dark, {false, Variant::module, false, true});
           });
    c.add ("compressor-page-bypassed", [] (bool dark) { return makePage (dark, {true, Variant::module, true}); });

    c.addWindowOnly ("page-dynamics-advanced-live",
                     [] (bool dark) {
                         return makePage (dark, {false, Variant::main, false, false, true});
                     });
}

} // namespace Snapshot
