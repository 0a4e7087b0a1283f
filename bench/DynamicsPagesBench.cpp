// The dynamics pages on the message thread: one meter tick of each page (20 ms apart
// while a page shows) and building the four pages a main chain with a dynamics extra
// tab holds (the editor builds them at every tab rebuild).
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include "gui/pages/dynamics/AdvancedTab_1.h"
#include "gui/pages/dynamics/SimpleTab_1.h"
#include "processor/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace
{
using Setup = benchsupport::GuiSetup;

template <typename Page>
void dynamicsPageTick (benchmark::State& state)
{
    static Setup setup;
    WholeProcessor<QORBasePluginAudioProcessor> processor;
    processor.prepareToPlay (48000.0, 512);
    auto context = processor.createEditorContext();
    Page page (context, Params::Variant::main);
    page.setSize (188, 563);
    for (auto _ : state)
        page.tick();
    processor.releaseResources();
}

void buildFourDynamicsPages (benchmark::State& state)
{
    static Setup setup;
    WholeProcessor<QORBasePluginAudioProcessor> processor;
    auto context = processor.createEditorContext();
    for (auto _ : state)
    {
        SimpleTab_1 simpleMain (context, Params::Variant::main), simpleExtra (context, Params::Variant::extra);
        AdvancedTab_1 advancedMain (context, Params::Variant::main), advancedExtra (context, Params::Variant::extra);
        for (juce::Component* page : {(juce::Component*) &simpleMain, (juce::Component*) &simpleExtra,
                                      (juce::Component*) &advancedMain, (juce::Component*) &advancedExtra})
            page->setSize (188, 563);
        benchmark::DoNotOptimize (advancedExtra.getNumChildComponents());
    }
}
} // namespace

BENCHMARK_TEMPLATE (dynamicsPageTick, SimpleTab_1);
BENCHMARK_TEMPLATE (dynamicsPageTick, AdvancedTab_1);
BENCHMARK (buildFourDynamicsPages)->Unit (benchmark::kMillisecond);
