// The editors' windows on the message thread: how many milliseconds of message-thread
// CPU one second costs with the window on a display (its ticks, the pages' meters,
// histories and analyzers and every repaint they cause, painted by the real peer), at
// rest (no audio: meters at their floor, histories flat) and with a voice-like signal
// running, at 1x and at 2x. The main editor with five and with six tabs, each module
// plug-in's window; simple and advanced pages. A second counter takes the whole process
// (processMsPerSecond): at rest that adds JUCE's timer thread, which wakes for every
// running timer (with signal it adds the audio thread's processing too). Needs a display
// (run under tools/xvfb.sh); skipped without one.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include "gui/editors/ModuleEditor.h"
#include "gui/editors/QORBasePluginAudioProcessorEditor.h"
#include "modules/ModuleProcessors.h"
#include "processor/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace juce
{
// The message loop's own step (declared in JUCE's message manager, not in a header).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
using Setup = benchsupport::GuiSetup;

/** Runs the message loop for `milliseconds` as a host's does: asleep until an event
    arrives. (MessageManager::runDispatchLoopUntil polls with 1 ms sleeps, which alone
    costs the thread a few per cent of a core and would hide what the window costs.) */
void runMessageLoopFor (int milliseconds)
{
    struct End : juce::Timer
    {
        void timerCallback() override
        {
            stopTimer();
            done = true;
        }
        bool done = false;
    } end;
    end.startTimer (milliseconds);
    while (! end.done)
        juce::dispatchNextMessageOnSystemQueue (false);
}

double cpuMilliseconds (clockid_t clock)
{
    timespec t{};
    clock_gettime (clock, &t);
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

bool hasDisplay (benchmark::State& state)
{
    const char* display = std::getenv ("DISPLAY");
    if (display == nullptr || *display == 0 ||
        juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        state.SkipWithError ("needs a display (run under tools/xvfb.sh)");
        return false;
    }
    return true;
}

/** Shows the editor at `scale`, lets it settle, then measures each iteration's second of
    message-thread CPU time; audio runs through the processor when `signal` is set. */
void measureWindow (benchmark::State& state, juce::AudioProcessor& processor, bool signal, float scale,
                    const std::function<void (juce::AudioProcessorEditor&)>& prepare = {})
{
    processor.setRateAndBufferSizeDetails (48000.0, 512);
    processor.prepareToPlay (48000.0, 512);
    juce::Desktop::getInstance().setGlobalScaleFactor (scale);
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        if (prepare)
            prepare (*editor);
        editor->setTopLeftPosition (10, 10);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
        std::unique_ptr<AudioThread> audio;
        if (signal)
            audio = std::make_unique<AudioThread> (processor);
        // Settle: first paints, meters rising (or falling to their floor at rest).
        runMessageLoopFor (signal ? 300 : 1500);

        double total = 0.0, process = 0.0;
        for (auto _ : state)
        {
            const auto start = cpuMilliseconds (CLOCK_THREAD_CPUTIME_ID);
            const auto processStart = cpuMilliseconds (CLOCK_PROCESS_CPUTIME_ID);
            runMessageLoopFor (1000);
            const auto used = cpuMilliseconds (CLOCK_THREAD_CPUTIME_ID) - start;
            process += cpuMilliseconds (CLOCK_PROCESS_CPUTIME_ID) - processStart;
            total += used;
            state.SetIterationTime (used / 1000.0);
        }
        state.counters["msgThreadMsPerSecond"] = total / (double) state.iterations();
        state.counters["processMsPerSecond"] = process / (double) state.iterations();
        audio.reset();
        editor->removeFromDesktop();
    }
    juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
    processor.releaseResources();
}

/** Arguments: module (0 dynamics ... 4 fx), page (1 simple, 0 advanced), signal (0 at
    rest, 1 a voice-like tone), scale (1 or 2). */
void moduleEditorMessageThreadPerSecond (benchmark::State& state)
{
    static Setup setup;
    if (! hasDisplay (state))
        return;
    const auto kind = static_cast<Params::ModuleKind> (state.range (0));
    auto processor = Modules::makeModuleProcessor (kind);
    processor->uiState.mainPages.of (kind) = state.range (1) != 0;
    measureWindow (state, *processor, state.range (2) != 0, (float) state.range (3));
}

/** Arguments: tabs (5, or 6 with an FX module in the extra slot), page (1 every tab
    simple, 0 every tab advanced), signal (0 at rest, 1 a voice-like tone), scale (1 or 2). */
void mainEditorMessageThreadPerSecond (benchmark::State& state)
{
    static Setup setup;
    if (! hasDisplay (state))
        return;
    WholeProcessor<QORBasePluginAudioProcessor> processor;
    const bool simple = state.range (1) != 0;
    for (auto* pages : {&processor.getUiState().mainPages, &processor.getUiState().extraPages})
        for (auto kind : {Params::ModuleKind::dynamics, Params::ModuleKind::eq, Params::ModuleKind::distortion,
                          Params::ModuleKind::time, Params::ModuleKind::fx})
            pages->of (kind) = simple;
    const bool sixTabs = state.range (0) == 6;
    measureWindow (state, processor, state.range (2) != 0, (float) state.range (3),
                   [sixTabs] (juce::AudioProcessorEditor& editor)
                   {
                       auto& main = dynamic_cast<QORBasePluginAudioProcessorEditor&> (editor);
                       if (sixTabs)
                           main.addTabMenuResult (5);
                       main.tick();
                   });
}
} // namespace

// Manual time: each iteration reports the message thread's CPU time over one second.
BENCHMARK (moduleEditorMessageThreadPerSecond)
    ->ArgNames ({"module", "simple", "signal", "scale"})
    ->ArgsProduct ({{0, 1, 2, 3, 4}, {1, 0}, {0, 1}, {1, 2}})
    ->Iterations (2)
    ->UseManualTime()
    ->Unit (benchmark::kMillisecond);

BENCHMARK (mainEditorMessageThreadPerSecond)
    ->ArgNames ({"tabs", "simple", "signal", "scale"})
    ->ArgsProduct ({{5, 6}, {1, 0}, {0, 1}, {1, 2}})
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
    auto processor = Modules::makeModuleProcessor (Params::ModuleKind::dynamics);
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
