// The EQ pages as the message thread runs them at 50 Hz: one iteration is one frame
// (reported in microseconds). The advanced page frame takes the 20 ms of audio that
// arrived since the last one (960 samples at 48 kHz) and paints what its timer
// invalidates, the analyzer's area with the page under it ("whole" paints the whole
// page instead, as after a theme change or a drag of a gain slider). The simple page frame is its timer's work: the
// curve is rebuilt and repainted only when the EQ's settings changed (the "changing" variant changes them before every
// frame), so a frame at rest paints nothing.
#include "bench/BenchSupport.h"
#include "bench/EqBenchReadings.h"
#include "gui/editors/TabLayout.h"
#include "gui/pages/eq/AdvancedTab_2.h"
#include "gui/pages/eq/SimpleTab_2.h"
#include "modules/eq/PluginProcessor.h"
#include "processor/PluginProcessor.h"

#include <random>

namespace
{
constexpr int samplesPerFrame = 960; // 20 ms at 48 kHz

struct PageSetup
{
    PageSetup()
    {
        static juce::ScopedJuceInitialiser_GUI juce;
        eq.feed.prepare (512);
        benchsupport::setVocalSettings (eq.settings);

        Gui::Telemetry telemetry;
        telemetry.host = &host;
        telemetry.main.eq = &eq;
        context = std::make_unique<Gui::EditorContext> (
            Gui::EditorContext::Parts{processor.apvts, Params::Variant::main, processor.getUiState(), telemetry,
                                      nullptr, processor.getPresetManager()});
    }

    WholeProcessor<QORBasePluginAudioProcessor> processor;
    benchsupport::BenchEq eq;
    benchsupport::BenchHost host;
    std::unique_ptr<Gui::EditorContext> context;
};

constexpr int pageWidth = Gui::TabLayout::tabWidth;
constexpr int pageHeight = 574 - Gui::TabLayout::pageTop;

void AdvancedEqPageFrame_Signal (benchmark::State& state)
{
    PageSetup setup;
    AdvancedTab_2 page (*setup.context, Params::Variant::main);
    page.setSize (pageWidth, pageHeight);
    page.setDarkUI (state.range (0) != 0);
    const auto whole = state.range (1) != 0;
    juce::Image canvas (juce::Image::ARGB, pageWidth, pageHeight, true);

    std::mt19937 random (1);
    std::uniform_real_distribution<float> noise (-0.3f, 0.3f);
    std::vector<float> audio (1 << 16);
    for (auto& s : audio)
        s = noise (random);
    size_t position = 0;

    for (auto _ : state)
    {
        for (int i = 0; i < samplesPerFrame; ++i)
            setup.eq.feed.pushNextSampleIntoFifo (audio[position++ & (audio.size() - 1)]);
        juce::Graphics g (canvas);
        if (! whole)
            g.reduceClipRegion (page.analyzer.getBounds());
        page.paintEntireComponent (g, false);
    }
}

/** The EQ module's advanced page at its 190 x 574 over the module's own processor, fed
    20 ms of noise through the EQ per frame and painted whole at 1x or 2x. */
void ModuleAdvancedEqPageFrame (benchmark::State& state)
{
    static benchsupport::GuiSetup gui;

    WholeProcessor<EqModule::AudioPluginAudioProcessor> processor;
    processor.setRateAndBufferSizeDetails (48000.0, samplesPerFrame);
    processor.prepareToPlay (48000.0, samplesPerFrame);
    auto context = processor.createEditorContext();
    AdvancedTab_2 page (context, Params::Variant::module);
    page.setSize (190, 574);
    page.setDarkUI (true);
    const auto scale = (float) state.range (0);
    juce::Image canvas (juce::Image::ARGB, (int) (190 * scale), (int) (574 * scale), true);

    juce::AudioBuffer<float> block (2, samplesPerFrame);
    juce::MidiBuffer midi;
    juce::Random random (1);
    for (auto _ : state)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < samplesPerFrame; ++i)
                block.setSample (ch, i, 0.3f * (random.nextFloat() * 2.0f - 1.0f));
        processor.processBlock (block, midi);
        juce::Graphics g (canvas);
        g.addTransform (juce::AffineTransform::scale (scale));
        page.paintEntireComponent (g, false);
    }
}

void SimpleEqCurveFrame (benchmark::State& state)
{
    const auto changing = state.range (0) != 0;
    PageSetup setup;
    SimpleTab_2 page (*setup.context, Params::Variant::main);
    page.setSize (pageWidth, pageHeight);
    auto& curve = page.responseCurve;
    juce::Image canvas (juce::Image::ARGB, curve.getWidth(), curve.getHeight(), true);

    int frames = 0;
    for (auto _ : state)
    {
        if (changing)
            setup.eq.settings.lowMidPeak.gainDb = (float) (frames++ % 24) - 12.0f;
        // What the page's timer does: repaint only after a rebuild.
        if (curve.updateResponseCurve())
        {
            juce::Graphics g (canvas);
            curve.paintEntireComponent (g, false);
        }
    }
}

void microseconds (benchmark::internal::Benchmark* b)
{
    benchsupport::configure (b);
    b->Unit (benchmark::kMicrosecond);
}
} // namespace

BENCHMARK (AdvancedEqPageFrame_Signal)
    ->Apply (microseconds)
    ->ArgNames ({"dark", "whole"})
    ->Args ({1, 0})
    ->Args ({0, 0})
    ->Args ({1, 1})
    ->Args ({0, 1});
BENCHMARK (ModuleAdvancedEqPageFrame)->Apply (microseconds)->ArgName ("scale")->Arg (1)->Arg (2);
BENCHMARK (SimpleEqCurveFrame)->Apply (microseconds)->ArgName ("changing")->Arg (0)->Arg (1);
