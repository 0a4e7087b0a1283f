// The main editor: how long a host waits for the window to open (the editor builds
// every tab's pages), and what its 20 ms tick costs on the message thread, idle and
// with chain orders arriving (each differing order rebuilds the tabs).
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include "gui/editors/QORBasePluginAudioProcessorEditor.h"
#include "processor/MainProcessorInternals.h"
#include "processor/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace
{
using Setup = benchsupport::GuiSetup;

// Times the main editor's construction, its tick and its painting, without an audio thread or a
// window on the desktop. The tick benchmarks prepare a processor, create its editor and call tick
// directly, so no timer decides when it runs. Before each timed tick, the same short block with a
// single 0.5 sample is pushed into the input and output meter FIFOs, standing in for audio that
// has just been processed. The order benchmark also queues a chain order before ticking.
void feedMeters (QORBasePluginAudioProcessor& processor)
{
    static juce::AudioBuffer<float> block = []
    {
        juce::AudioBuffer<float> b (2, 512);
        b.clear();
        b.setSample (0, 3, 0.5f);
        return b;
    }();
    internalsOf (processor).inputMeterFifo.push (block);
    internalsOf (processor).outputMeterFifo.push (block);
}

void editorConstruction (benchmark::State& state)
{
    static Setup setup;
    WholeProcessor<QORBasePluginAudioProcessor> processor;
    for (auto _ : state)
    {
        // The editor is destroyed at the end of each iteration, so the result covers closing as
        // well as opening. The processor lives on across iterations.
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        benchmark::DoNotOptimize (editor.get());
    }
}

void editorTickIdle (benchmark::State& state)
{
    static Setup setup;
    WholeProcessor<QORBasePluginAudioProcessor> processor;
    processor.setRateAndBufferSizeDetails (48000.0, 512);
    processor.prepareToPlay (48000.0, 512);
    std::unique_ptr<juce::AudioProcessorEditor> created (processor.createEditor());
    // Casting to a reference throws if the processor creates another kind of editor, so the
    // benchmark cannot go on with a wrong type.
    auto& editor = dynamic_cast<QORBasePluginAudioProcessorEditor&> (*created);
    // An untimed first tick keeps one-time work out of the idle figure.
    editor.tick();
    for (auto _ : state)
    {
        feedMeters (processor);
        editor.tick();
    }
}

void editorTickWithOrders (benchmark::State& state)
{
    static Setup setup;
    WholeProcessor<QORBasePluginAudioProcessor> processor;
    processor.setRateAndBufferSizeDetails (48000.0, 512);
    processor.prepareToPlay (48000.0, 512);
    std::unique_ptr<juce::AudioProcessorEditor> created (processor.createEditor());
    auto& editor = dynamic_cast<QORBasePluginAudioProcessorEditor&> (*created);
    // The two orders must differ from each other, or the alternation below would stop presenting a
    // change.
    const std::vector<DSP_Options::Option> orders[] = {DSP_Options::defaultOrder(),
                                                       {DSP_Options::eqModule, DSP_Options::compressorModule,
                                                        DSP_Options::distortionModule, DSP_Options::timeModule,
                                                        DSP_Options::fxModule}};
    size_t next = 0;
    for (auto _ : state)
    {
        // Alternates 0, 1, 0, 1, so from the second iteration on each order differs from the one
        // before it.
        const auto& order = orders[next++ % 2];
        processor.submitOrder (order, false);
        // Pushed by hand because this loop never calls processBlock. The order has to be queued
        // before the tick that is meant to pick it up.
        internalsOf (processor).outboundOrderFifo.push (order);
        feedMeters (processor);
        editor.tick();
    }
}
} // namespace

BENCHMARK (editorConstruction)->Unit (benchmark::kMillisecond);
BENCHMARK (editorTickIdle)->Unit (benchmark::kMicrosecond);
BENCHMARK (editorTickWithOrders)->Unit (benchmark::kMillisecond);

namespace
{
/** A whole-window repaint (theme switch, tab set change), into a software image. */
void editorPaint (benchmark::State& state)
{
    static Setup setup;
    WholeProcessor<QORBasePluginAudioProcessor> processor;
    // Set before the editor is created, so that it is built with the chosen theme already in
    // place.
    processor.getUiState().darkTheme = state.range (0) == 1;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        editor->paintEntireComponent (g, false);
        // Reading a pixel back makes the painted result count as used.
        benchmark::DoNotOptimize (image.getPixelAt (20, 300));
    }
}
} // namespace

// Dark theme first (1), then light (0).
BENCHMARK (editorPaint)->Arg (1)->Arg (0)->Unit (benchmark::kMillisecond);
