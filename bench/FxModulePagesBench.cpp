// The FX Module's pages on the message thread: re-showing and laying out the chosen
// model's controls (what every model change costs) and building both pages (what
// opening the editor costs).
#include "BenchSupport.h"

#include "gui/pages/fx/AdvancedTab_5.h"
#include "gui/pages/fx/SimpleTab_5.h"
#include "modules/fx/PluginProcessor.h"

namespace
{
using Setup = benchsupport::GuiSetup;

/** One model (the argument, in choice order) shown again and laid out. */
void fxModuleUpdateVisibleControls (benchmark::State& state)
{
    static Setup setup;
    WholeProcessor<FXModule::AudioPluginAudioProcessor> processor;
    auto context = processor.createEditorContext();
    auto* choice = context.parameter (Params::sets.fx.model, Params::Variant::module);
    choice->setValueNotifyingHost (choice->convertTo0to1 ((float) state.range (0)));
    AdvancedTab_5 advanced (context, Params::Variant::module);
    SimpleTab_5 simple (context, Params::Variant::module);
    advanced.setSize (190, 574);
    simple.setSize (190, 574);
    for (auto _ : state)
    {
        advanced.updateVisibleControls();
        simple.updateVisibleControls();
    }
}

/** A model change from the message thread: both pages follow at once. */
void fxModuleModelChange (benchmark::State& state)
{
    static Setup setup;
    WholeProcessor<FXModule::AudioPluginAudioProcessor> processor;
    auto context = processor.createEditorContext();
    auto* choice = context.parameter (Params::sets.fx.model, Params::Variant::module);
    AdvancedTab_5 advanced (context, Params::Variant::module);
    SimpleTab_5 simple (context, Params::Variant::module);
    advanced.setSize (190, 574);
    simple.setSize (190, 574);
    int model = 0;
    for (auto _ : state)
    {
        model = (model + 1) % 6;
        choice->setValueNotifyingHost (choice->convertTo0to1 ((float) model));
    }
}

void buildFxModulePages (benchmark::State& state)
{
    static Setup setup;
    WholeProcessor<FXModule::AudioPluginAudioProcessor> processor;
    auto context = processor.createEditorContext();
    for (auto _ : state)
    {
        SimpleTab_5 simple (context, Params::Variant::module);
        AdvancedTab_5 advanced (context, Params::Variant::module);
        simple.setSize (190, 574);
        advanced.setSize (190, 574);
        benchmark::DoNotOptimize (advanced.getNumChildComponents());
    }
}
} // namespace

BENCHMARK (fxModuleUpdateVisibleControls)->DenseRange (0, 5);
BENCHMARK (fxModuleModelChange);
BENCHMARK (buildFxModulePages)->Unit (benchmark::kMillisecond);
