// The Time Module's pages on the message thread: one second of a shown page, that is 50
// strip ticks (20 ms apart) with the reverb and the delay halves fed and moving, each
// followed by the repaint it causes, at 1x and 2x. "Time per iteration" reads as the
// message thread's cost per second of a page on screen.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include "gui/pages/ModulePages.h"
#include "gui/pages/time/TimePageBase.h"
#include "modules/time/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace
{
using Setup = benchsupport::GuiSetup;

void timeModulePageSecond (benchmark::State& state)
{
    static Setup setup;
    const bool simple = state.range (0) != 0;
    const auto scale = (float) state.range (1);

    WholeProcessor<TimeModule::AudioPluginAudioProcessor> processor;
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::stereo());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    processor.setBusesLayout (layout);
    processor.setRateAndBufferSizeDetails (48000.0, 512);
    processor.prepareToPlay (48000.0, 512);
    for (const auto* id : {"reverbMixParam", "delayLevelParam", "reverbDuck", "delayDuckParam"})
        if (auto* p = processor.apvts.getParameter (id))
            p->setValueNotifyingHost (0.8f);
    // A loud block: the duckers hold a reduction the strips show.
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 512; ++i)
            buffer.setSample (ch, i, 0.8f * std::sin (0.03f * (float) i));
    processor.processBlock (buffer, midi);

    auto context = processor.createEditorContext();
    auto built = Gui::makeModulePage (Params::ModuleKind::time, simple, context, Params::Variant::module);
    built->setSize (190, 574);
    built->setDarkUI (true);
    auto& strip = dynamic_cast<Gui::TimePageBase&> (*built).meterStrip();
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) strip.getWidth() * scale),
                       juce::roundToInt ((float) strip.getHeight() * scale), true);

    auto& time = processor.timeProcessor;
    int tick = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < 50; ++i, ++tick)
        {
            const auto level = -6.0f - (float) (tick % 30);
            time.reverb.inputLevelLeft = level;
            time.reverb.inputLevelRight = level - 2.0f;
            time.reverb.outputLevelLeft = level - 9.0f;
            time.reverb.outputLevelRight = level - 11.0f;
            time.delay.inputLevelLeft = level;
            time.delay.inputLevelRight = level - 2.0f;
            time.delay.wetLevelLeft = level - 15.0f;
            time.delay.wetLevelRight = level - 13.0f;
            strip.tick();
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (scale));
            strip.paintEntireComponent (g, false);
        }
        benchmark::DoNotOptimize (image.getPixelAt (10, 10));
    }
    processor.releaseResources();
}
} // namespace

BENCHMARK (timeModulePageSecond)
    ->ArgNames ({"simple", "scale"})
    ->Args ({1, 1})
    ->Args ({1, 2})
    ->Args ({0, 1})
    ->Args ({0, 2})
    ->Unit (benchmark::kMillisecond);
