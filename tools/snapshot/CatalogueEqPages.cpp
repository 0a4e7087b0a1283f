// The EQ pages in the catalogue, each over a prepared processor: the simple and the
// advanced page of the main chain and of the extra tab, bypassed, and an advanced page
// whose EQ has run pink noise so that its spectrum shows; the same pages as the EQ
// Module plug-in shows them, over its own processor at its 190 x 574. A live advanced
// page (window only) saves the processor's state when its window closes, for the
// end-to-end drag test.
#include "CatalogueSections.h"
#include "gui/editors/TabLayout.h"
#include "gui/pages/ModulePages.h"
#include "modules/eq/PluginProcessor.h"
#include "processor/PluginProcessor.h"

#include <cstdlib>
#include <type_traits>

namespace Snapshot
{
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** A prepared processor of the main plug-in or of the EQ module, with its editor context. */
template <typename Processor>
struct EqProcessor
{
    EqProcessor()
        : context (processor.createEditorContext())
    {
        juce::AudioProcessor::BusesLayout stereo;
        stereo.inputBuses.add (juce::AudioChannelSet::stereo());
        stereo.outputBuses.add (juce::AudioChannelSet::stereo());
        processor.setBusesLayout (stereo);
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize); // as a host does before preparing
        processor.prepareToPlay (sampleRate, blockSize);
    }

    void set (const Params::ParameterRow& row, Params::Variant variant, float plainValue)
    {
        if (auto* p = context.parameter (row, variant))
            p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
    }

    /** Pink noise (about -38 dBFS, a quiet voice) through the chain; the EQ applies the
        settings as it runs and feeds its analyzer. */
    void run (int blocks)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        juce::Random random (2024);
        // Paul Kellet's economy filter: white noise to a -3 dB per octave slope.
        float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
        for (int b = 0; b < blocks; ++b)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                const auto white = random.nextFloat() * 2.0f - 1.0f;
                b0 = 0.99765f * b0 + white * 0.0990460f;
                b1 = 0.96300f * b1 + white * 0.2965164f;
                b2 = 0.57000f * b2 + white * 1.0526913f;
                const auto pink = 0.005f * (b0 + b1 + b2 + white * 0.1848f);
                buffer.setSample (0, i, pink);
                buffer.setSample (1, i, pink);
            }
            processor.processBlock (buffer, midi);
        }
    }

    WholeProcessor<Processor> processor;
    Gui::EditorContext context;
};

using MainEq = EqProcessor<QORBasePluginAudioProcessor>;
using ModuleEq = EqProcessor<EqModule::AudioPluginAudioProcessor>;

/** Writes the processor's saved state to $QOR_STATE_OUT when it goes (after the page). */
struct StateOnClose
{
    explicit StateOnClose (std::shared_ptr<MainEq> p)
        : owner (std::move (p))
    {
    }
    ~StateOnClose()
    {
        if (const auto* path = std::getenv ("QOR_STATE_OUT"))
        {
            juce::MemoryBlock state;
            owner->processor.getStateInformation (state);
            juce::File (juce::String (path)).replaceWithData (state.getData(), state.getSize());
        }
    }
    std::shared_ptr<MainEq> owner;
};

struct Setup
{
    bool simple = true;
    Params::Variant variant = Params::Variant::main;
    bool bypassed = false;
    int style = 0;
    int noiseBlocks = 2;
    bool saveStateOnClose = false;
};

template <typename Host = MainEq>
std::unique_ptr<juce::Component> makePage (bool dark, Setup s)
{
    useScratchDataHome();
    auto owner = std::make_shared<Host>();
    const auto& rows = Params::sets.eq;
    owner->set (rows.style, s.variant, (float) s.style);
    owner->set (rows.lowMidGain, s.variant, 6.0f);
    owner->set (rows.highShelfGain, s.variant, 4.0f);
    owner->set (rows.lowPeakGain, s.variant, -3.0f);
    owner->set (rows.lowCut, s.variant, 120.0f);
    owner->set (rows.bypass, s.variant, s.bypassed ? 1.0f : 0.0f);
    owner->run (s.noiseBlocks);
    owner->context.uiState().darkTheme = dark;

    auto page = Gui::makeModulePage (Params::ModuleKind::eq, s.simple, owner->context, s.variant);
    page->setDarkUI (dark);
    if (s.variant == Params::Variant::module)
        page->setSize (190, 574); // the module window's page area
    else
        page->setSize (Gui::TabLayout::tabWidth, 574 - Gui::TabLayout::pageTop);
    page->setVisible (true);

    std::vector<std::shared_ptr<void>> kept{owner};
    if constexpr (std::is_same_v<Host, MainEq>)
        if (s.saveStateOnClose)
            kept.push_back (std::make_shared<StateOnClose> (owner));
    return std::make_unique<HolderComponent> (std::move (kept), std::move (page));
}
} // namespace

void addEqPageEntries (Catalogue& c)
{
    using Params::Variant;
    for (const bool simple : {true, false})
    {
        const juce::String base = simple ? "page-eq-simple" : "page-eq-advanced";
        c.add (base, [simple] (bool dark) { return makePage (dark, {simple}); });
        c.add (base + "-extra", [simple] (bool dark) { return makePage (dark, {simple, Variant::extra, false, 2}); });
        c.add (base + "-bypassed", [simple] (bool dark) { return makePage (dark, {simple, Variant::main, true, 1}); });
    }
    c.add ("page-eq-advanced-signal", [] (bool dark) { return makePage (dark, {false, Variant::main, false, 3, 60}); });

    // The EQ Module plug-in's pages.
    c.add ("eq-page", [] (bool dark) { return makePage<ModuleEq> (dark, {true, Variant::module}); });
    c.add ("advanced-eq-page",
           [] (bool dark) {
               return makePage<ModuleEq> (dark, {false, Variant::module, false, 2});
           });
    c.add ("advanced-eq-page-signal",
           [] (bool dark) {
               return makePage<ModuleEq> (dark, {false, Variant::module, false, 1, 60});
           });

    c.addWindowOnly ("page-eq-advanced-live",
                     [] (bool dark) {
                         return makePage (dark, {false, Variant::main, false, 0, 2, true});
                     });
}

} // namespace Snapshot
