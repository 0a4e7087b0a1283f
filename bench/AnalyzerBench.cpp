// The EQ page panels as the message thread runs them every 20 ms: one iteration is one
// paint of a 159 x 105 panel (reported in microseconds). The analyzer paint takes the
// 20 ms of audio that arrived since the last one (960 samples at 48 kHz, in blocks of
// the benchmark's size) through its spectrum stage; the response curve paint redraws a
// line that is rebuilt only when the EQ's settings changed (the "changing" variant
// changes them before every paint).
#include "bench/BenchSupport.h"
#include "bench/EqBenchReadings.h"
#include "dsp/eq/EQ.h"
#include "gui/widgets/ResponseCurve.h"
#include "gui/widgets/SpectrumAnalyzer.h"
#include "processor/PluginProcessor.h"

#include <random>

namespace
{
constexpr int panelWidth = 159, panelHeight = 105;
constexpr double rate = 48000.0;
constexpr int samplesPerPaint = 960; // 20 ms

void ensureJuce()
{
    static juce::ScopedJuceInitialiser_GUI juce;
}

/** A processor for the parameter tree, with the benchmark's EQ and host readings. */
struct Setup
{
    explicit Setup (int blockSize)
    {
        ensureJuce();
        host.block = blockSize;
        host.rate = rate;
        eq.feed.prepare (blockSize);
        benchsupport::setVocalSettings (eq.settings);
    }

    Gui::EditorContext makeContext()
    {
        Gui::Telemetry telemetry;
        telemetry.host = &host;
        telemetry.main.eq = &eq;
        return Gui::EditorContext ({processor.apvts, Params::Variant::main, processor.getUiState(), telemetry, nullptr,
                                    processor.getPresetManager()});
    }

    WholeProcessor<QORBasePluginAudioProcessor> processor;
    benchsupport::BenchEq eq;
    benchsupport::BenchHost host;
    juce::Image canvas{juce::Image::ARGB, panelWidth, panelHeight, true};
};

void paintOnce (juce::Component& c, juce::Image& canvas)
{
    juce::Graphics g (canvas);
    c.paintEntireComponent (g, false);
}

void AnalyzerPaint_159x105_48k (benchmark::State& state)
{
    Setup setup (static_cast<int> (state.range (0)));
    auto context = setup.makeContext();
    Gui::SpectrumAnalyzer analyzer (context, Params::Variant::main);
    analyzer.setSize (panelWidth, panelHeight);

    std::mt19937 random (1);
    std::uniform_real_distribution<float> noise (-0.3f, 0.3f);
    std::vector<float> audio (1 << 16);
    for (auto& s : audio)
        s = noise (random);
    size_t position = 0;

    for (auto _ : state)
    {
        for (int i = 0; i < samplesPerPaint; ++i)
            setup.eq.feed.pushNextSampleIntoFifo (audio[position++ & (audio.size() - 1)]);
        paintOnce (analyzer, setup.canvas);
    }
}

void ResponseCurvePaint_159x105 (benchmark::State& state)
{
    const auto changing = state.range (0) != 0;
    Setup setup (512);
    auto context = setup.makeContext();
    Gui::ResponseCurve curve (context, Params::Variant::main);
    curve.setSize (panelWidth, panelHeight);

    int paints = 0;
    for (auto _ : state)
    {
        if (changing)
            setup.eq.settings.lowMidPeak.gainDb = (float) (paints++ % 24) - 12.0f;
        paintOnce (curve, setup.canvas);
    }
}

void microseconds (benchmark::internal::Benchmark* b)
{
    benchsupport::configure (b);
    b->Unit (benchmark::kMicrosecond);
}
} // namespace

BENCHMARK (AnalyzerPaint_159x105_48k)->Apply (microseconds)->ArgName ("block")->Arg (64)->Arg (512)->Arg (4096);
BENCHMARK (ResponseCurvePaint_159x105)->Apply (microseconds)->ArgName ("changing")->Arg (0)->Arg (1);
