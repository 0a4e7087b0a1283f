// What opening an editor costs in styles: pages build dozens of look-and-feel objects
// (fonts, parsed drawings, decoded pictures) before the first paint. One benchmark per
// registered style, and one building every registered style once.
#include <benchmark/benchmark.h>

#include "gui/laf/GeneralComboBoxLAF.h"
#include "gui/laf/PopupMenuLAF.h"
#include "gui/laf/PresetManagerComboBoxLAF.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
/** Styles make fonts through JUCE's typeface cache, which needs JUCE started. */
void startJuce()
{
    static juce::ScopedJuceInitialiser_GUI juce;
}

template <typename Style>
void constructStyle (benchmark::State& state)
{
    startJuce();
    for (auto _ : state)
    {
        Style style;
        benchmark::DoNotOptimize (&style);
    }
}

/** Every registered style, one line per class; each family adds its own. */
template <typename... Styles>
void constructEvery (benchmark::State& state)
{
    startJuce();
    for (auto _ : state)
    {
        auto all = std::make_tuple (std::make_unique<Styles>()...);
        benchmark::DoNotOptimize (&all);
    }
}
} // namespace

#define QOR_STYLE_BENCHMARK(Style) BENCHMARK_TEMPLATE (constructStyle, Style)->Unit (benchmark::kMicrosecond)

QOR_STYLE_BENCHMARK (GeneralComboBoxLAF);
QOR_STYLE_BENCHMARK (PresetManagerComboBoxLAF);
QOR_STYLE_BENCHMARK (PopupMenuLAF);

BENCHMARK_TEMPLATE (constructEvery, GeneralComboBoxLAF, PresetManagerComboBoxLAF, PopupMenuLAF)
    ->Unit (benchmark::kMicrosecond);
