// Rebuilding the module tabs: the editor clears and rebuilds them at every order
// change (a drop, Add or Remove Tab, a preset), blocking the message thread while each
// tab builds its module's pages. Five tabs, and six with the extra slot.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include "gui/editors/TabbedBar.h"
#include "processor/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace
{
using Setup = benchsupport::GuiSetup;

void rebuildTabs (benchmark::State& state)
{
    static Setup setup;
    WholeProcessor<QORBasePluginAudioProcessor> processor;
    auto context = processor.createEditorContext();
    auto order = DSP_Options::defaultOrder();
    if (state.range (0) == 6)
    {
        context.chainOrder()->addExtraSlot (Params::ModuleKind::time);
        order.push_back (DSP_Options::extraModule);
    }

    TabbedBar bar (context);
    bar.setBounds (0, 0, 946, 574);
    for (auto _ : state)
    {
        bar.clearTabs();
        for (auto entry : order)
            bar.addTab (TabbedBar::tabNameFor (entry), juce::Colours::transparentBlack, -1);
        benchmark::DoNotOptimize (bar.getNumTabs());
    }
}
} // namespace

BENCHMARK (rebuildTabs)->Arg (5)->Arg (6)->Unit (benchmark::kMillisecond);
