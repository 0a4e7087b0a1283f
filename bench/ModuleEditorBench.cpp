// The module plug-ins' window on the message thread while audio runs: how many
// milliseconds of message-thread CPU one second costs, with the window on a display
// (its tick, the pages' meters and every repaint they cause, painted by the real peer)
// at 1x and at 2x. Needs a display (run under tools/xvfb.sh); skipped without one.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include "gui/editors/ModuleEditor.h"
#include "modules/distortion/PluginProcessor.h"
#include "modules/dynamics/PluginProcessor.h"
#include "modules/eq/PluginProcessor.h"
#include "modules/fx/PluginProcessor.h"
#include "modules/time/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace
{
using Setup = benchsupport::GuiSetup;

std::unique_ptr<Modules::ModuleProcessor> makeModule (Params::ModuleKind kind)
{
    switch (kind)
    {
    case Params::ModuleKind::dynamics:
        return std::make_unique<DynamicsModule::AudioPluginAudioProcessor>();
    case Params::ModuleKind::eq:
        return std::make_unique<EqModule::AudioPluginAudioProcessor>();
    case Params::ModuleKind::distortion:
        return std::make_unique<DistortionModule::AudioPluginAudioProcessor>();
    case Params::ModuleKind::time:
        return std::make_unique<TimeModule::AudioPluginAudioProcessor>();
    case Params::ModuleKind::fx:
        return std::make_unique<FXModule::AudioPluginAudioProcessor>();
    }
    return nullptr;
}

double threadCpuMilliseconds()
{
    timespec t{};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec / 1.0e6;
}

/** A host's audio thread: 512-sample blocks of a loud voice-like tone at 48 kHz, in real time. */
class AudioThread
{
public:
    explicit AudioThread (juce::AudioProcessor& p)
        : processor (p)
        , thread ([this] { run(); })
    {
    }
    ~AudioThread()
    {
        running = false;
        thread.join();
    }

private:
    void run()
    {
        constexpr int block = 512;
        juce::AudioBuffer<float> buffer (2, block);
        juce::MidiBuffer midi;
        double phase = 0.0;
        auto next = std::chrono::steady_clock::now();
        const auto period = std::chrono::microseconds ((int) (1.0e6 * block / 48000.0));
        while (running.load())
        {
            for (int i = 0; i < block; ++i)
            {
                const auto v = (float) (0.5 * std::sin (phase) * (0.6 + 0.4 * std::sin (phase * 0.003)));
                phase += 2.0 * juce::MathConstants<double>::pi * 220.0 / 48000.0;
                buffer.setSample (0, i, v);
                buffer.setSample (1, i, v);
            }
            processor.processBlock (buffer, midi);
            next += period;
            std::this_thread::sleep_until (next);
        }
    }

    juce::AudioProcessor& processor;
    std::atomic<bool> running{true};
    std::thread thread;
};

/** Arguments: module (0 dynamics ... 4 fx), page (1 simple, 0 advanced), scale (1 or 2). */
void moduleEditorMessageThreadPerSecond (benchmark::State& state)
{
    static Setup setup;
    const char* display = std::getenv ("DISPLAY");
    if (display == nullptr || *display == 0 ||
        juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        state.SkipWithError ("needs a display (run under tools/xvfb.sh)");
        return;
    }

    const auto kind = static_cast<Params::ModuleKind> (state.range (0));
    auto processor = makeModule (kind);
    processor->uiState.mainPages.of (kind) = state.range (1) != 0;
    processor->setRateAndBufferSizeDetails (48000.0, 512);
    processor->prepareToPlay (48000.0, 512);

    juce::Desktop::getInstance().setGlobalScaleFactor ((float) state.range (2));
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
        editor->setTopLeftPosition (10, 10);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
        AudioThread audio (*processor);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (300); // settle: first paints, meters rising

        double total = 0.0;
        for (auto _ : state)
        {
            const auto start = threadCpuMilliseconds();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1000);
            const auto used = threadCpuMilliseconds() - start;
            total += used;
            state.SetIterationTime (used / 1000.0);
        }
        state.counters["msgThreadMsPerSecond"] = total / (double) state.iterations();
        editor->removeFromDesktop();
    }
    juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
    processor->releaseResources();
}
} // namespace

// Manual time: each iteration reports the message thread's CPU time over one second.
BENCHMARK (moduleEditorMessageThreadPerSecond)
    ->ArgNames ({"module", "simple", "scale"})
    ->ArgsProduct ({{0, 1, 2, 3, 4}, {1, 0}, {1, 2}})
    ->Iterations (2)
    ->UseManualTime()
    ->Unit (benchmark::kMillisecond);

namespace
{
/** The window's own painting (background, panel, shadow picture), without its children:
    what every repaint of a page region costs the frame underneath. Argument: scale. */
void moduleEditorFramePaint (benchmark::State& state)
{
    static Setup setup;
    auto processor = makeModule (Params::ModuleKind::dynamics);
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
    const auto scale = (float) state.range (0);
    juce::Image image (juce::Image::ARGB, juce::roundToInt (400 * scale), juce::roundToInt (650 * scale), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        editor->paint (g);
        benchmark::DoNotOptimize (image.getPixelAt (20, 300));
    }
}
} // namespace

BENCHMARK (moduleEditorFramePaint)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
