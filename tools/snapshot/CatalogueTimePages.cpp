// The time pages in the catalogue: over a main processor, the simple and the advanced
// page of the main chain and of the extra tab, bypassed, with signal on the meters, and
// the advanced page on a mono track; over the Time Module's processor, the two pages at
// the module window's page size (190 x 574), on a mono track and with signal. A live
// advanced page (window only) saves the processor's state when its window closes, for
// the end-to-end session.
#include "CatalogueSections.h"
#include "gui/editors/TabLayout.h"
#include "gui/pages/ModulePages.h"
#include "gui/pages/time/TimePageBase.h"
#include "modules/time/PluginProcessor.h"
#include "processor/MainProcessorInternals.h"
#include "processor/PluginProcessor.h"

#include <cstdlib>

namespace Snapshot
{
namespace
{
void useLayout (juce::AudioProcessor& processor, int outputs)
{
    juce::AudioProcessor::BusesLayout layout;
    const auto set = outputs == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    processor.setBusesLayout (layout);
    processor.setRateAndBufferSizeDetails (48000.0, 512);
}

/** The processor behind a page: the main plug-in's (main chain and extra tab) or the
    Time Module's. */
struct TimeProcessorOwner
{
    virtual ~TimeProcessorOwner() = default;
    virtual juce::AudioProcessor& audioProcessor() = 0;
    virtual Gui::EditorContext& editorContext() = 0;
    /** The time processor whose meters a page of the build reads. */
    virtual TimeProcessor& dsp (Params::Variant variant) = 0;

    void set (const Params::ParameterRow& row, Params::Variant variant, float plainValue)
    {
        if (auto* p = editorContext().parameter (row, variant))
            p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
    }

    /** Sets a parameter the way a host's restore does, as part of a whole state: what a
        change of it drives (the reverb type's knobs) stays as it is, so the page shows
        the knobs a fresh window shows. */
    void restore (const Params::ParameterRow& row, Params::Variant variant, float plainValue)
    {
        auto* p = editorContext().parameter (row, variant);
        if (p == nullptr)
            return;
        auto& processor = audioProcessor();
        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        auto state = juce::ValueTree::readFromData (saved.getData(), saved.getSize());
        auto entry = state.getChildWithProperty ("id", p->paramID);
        if (! entry.isValid())
            return;
        entry.setProperty ("value", plainValue, nullptr);
        juce::MemoryOutputStream changed;
        state.writeToStream (changed);
        processor.setStateInformation (changed.getData(), static_cast<int> (changed.getDataSize()));
    }
};

struct MainProcessorOwner final : TimeProcessorOwner
{
    explicit MainProcessorOwner (int outputs) { useLayout (processor, outputs); }
    juce::AudioProcessor& audioProcessor() override { return processor; }
    Gui::EditorContext& editorContext() override { return context; }
    TimeProcessor& dsp (Params::Variant variant) override
    {
        return variant == Params::Variant::extra ? internalsOf (processor).extraTime.dsp
                                                 : internalsOf (processor).mainTime.dsp;
    }

    WholeProcessor<QORBasePluginAudioProcessor> processor;
    Gui::EditorContext context{processor.createEditorContext()};
};

struct ModuleProcessorOwner final : TimeProcessorOwner
{
    explicit ModuleProcessorOwner (int outputs) { useLayout (processor, outputs); }
    juce::AudioProcessor& audioProcessor() override { return processor; }
    Gui::EditorContext& editorContext() override { return context; }
    TimeProcessor& dsp (Params::Variant) override { return processor.timeProcessor; }

    WholeProcessor<TimeModule::AudioPluginAudioProcessor> processor;
    Gui::EditorContext context{processor.createEditorContext()};
};

/** Writes the processor's saved state to $QOR_STATE_OUT when it goes (after the page). */
struct StateOnClose
{
    explicit StateOnClose (std::shared_ptr<TimeProcessorOwner> p)
        : owner (std::move (p))
    {
    }
    ~StateOnClose()
    {
        if (const auto* path = std::getenv ("QOR_STATE_OUT"))
        {
            juce::MemoryBlock state;
            owner->audioProcessor().getStateInformation (state);
            juce::File (juce::String (path)).replaceWithData (state.getData(), state.getSize());
        }
    }
    std::shared_ptr<TimeProcessorOwner> owner;
};

struct Setup
{
    bool simple = true;
    Params::Variant variant = Params::Variant::main;
    bool bypassed = false;
    int reverbType = 0;
    bool signal = false;
    int outputs = 2;
    bool saveStateOnClose = false;
    bool pingPong = true;
};

std::unique_ptr<juce::Component> makePage (bool dark, Setup s)
{
    useScratchDataHome();
    std::shared_ptr<TimeProcessorOwner> owner;
    if (s.variant == Params::Variant::module)
        owner = std::make_shared<ModuleProcessorOwner> (s.outputs);
    else
        owner = std::make_shared<MainProcessorOwner> (s.outputs);
    const auto& rows = Params::sets.time;
    owner->restore (rows.reverbType, s.variant, (float) s.reverbType);
    owner->set (rows.bypass, s.variant, s.bypassed ? 1.0f : 0.0f);
    owner->set (rows.reverbLevel, s.variant, 40.0f);
    owner->set (rows.delayLevel, s.variant, 25.0f);
    owner->set (rows.delaySync, s.variant, 4.0f);
    owner->set (rows.delayPingPong, s.variant, s.pingPong ? 1.0f : 0.0f);
    owner->set (rows.delayFeedback, s.variant, 35.0f);
    owner->editorContext().uiState().darkTheme = dark;

    if (s.signal)
    {
        auto& time = owner->dsp (s.variant);
        time.reverb.inputLevelLeft = -9.0f;
        time.reverb.inputLevelRight = -11.0f;
        time.reverb.outputLevelLeft = -18.0f;
        time.reverb.outputLevelRight = -20.0f;
        time.delay.inputLevelLeft = -9.0f;
        time.delay.inputLevelRight = -11.0f;
        time.delay.wetLevelLeft = -26.0f;
        time.delay.wetLevelRight = -24.0f;
    }

    auto page = Gui::makeModulePage (Params::ModuleKind::time, s.simple, owner->editorContext(), s.variant);
    page->setDarkUI (dark);
    // The module window gives its pages 190 x 574; the main editor's tabs are narrower.
    if (s.variant == Params::Variant::module)
        page->setSize (190, 574);
    else
        page->setSize (Gui::TabLayout::tabWidth, 574 - Gui::TabLayout::pageTop);
    page->setVisible (true);
    if (s.signal)
        if (auto* timePage = dynamic_cast<Gui::TimePageBase*> (page.get()))
        {
            auto& strip = timePage->meterStrip();
            strip.tick();
            strip.reverbDuckMeter.gainReduction = -6.0f; // as a ducked block would show
            strip.delayDuckMeter.gainReduction = -3.0f;
        }

    std::vector<std::shared_ptr<void>> kept{owner};
    if (s.saveStateOnClose)
        kept.push_back (std::make_shared<StateOnClose> (owner));
    return std::make_unique<HolderComponent> (std::move (kept), std::move (page));
}
} // namespace

void addTimePageEntries (Catalogue& c)
{
    using Params::Variant;
    for (const bool simple : {true, false})
    {
        const juce::String base = simple ? "page-time-simple" : "page-time-advanced";
        c.add (base, [simple] (bool dark) { return makePage (dark, {simple}); });
        c.add (base + "-extra", [simple] (bool dark) { return makePage (dark, {simple, Variant::extra, false, 2}); });
        c.add (base + "-bypassed", [simple] (bool dark) { return makePage (dark, {simple, Variant::main, true, 1}); });
        c.add (base + "-signal",
               [simple] (bool dark) {
                   return makePage (dark, {simple, Variant::main, false, 6, true});
               });
    }
    c.add ("page-time-advanced-mono",
           [] (bool dark) {
               return makePage (dark, {false, Variant::main, false, 3, false, 1});
           });

    // The Time Module plug-in's pages.
    c.add ("time-page", [] (bool dark) { return makePage (dark, {true, Variant::module}); });
    c.add ("advanced-time-page", [] (bool dark) { return makePage (dark, {false, Variant::module}); });
    c.add ("advanced-time-page-mono",
           [] (bool dark) {
               return makePage (dark, {false, Variant::module, false, 3, false, 1});
           });
    c.add ("time-page-signal", [] (bool dark) { return makePage (dark, {true, Variant::module, false, 6, true}); });
    c.addWindowOnly ("page-time-advanced-live",
                     [] (bool dark) {
                         return makePage (dark, {false, Variant::main, false, 0, false, 2, true, false});
                     });
}

} // namespace Snapshot
