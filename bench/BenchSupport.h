#pragma once

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

/** Benchmarks here process one second of audio per iteration (48000 stereo frames at
    48 kHz unless the benchmark says otherwise), so "time per iteration" reads as the
    cost of one second of audio. Registering through QOR_BENCHMARK lets the callgrind
    script fix the iteration count (QOR_BENCH_ITERATIONS) for repeatable instruction
    counts. */
namespace benchsupport
{
inline void configure (benchmark::internal::Benchmark* b)
{
    if (const char* fixed = std::getenv ("QOR_BENCH_ITERATIONS"))
        b->Iterations (std::atoll (fixed));
    b->Unit (benchmark::kMillisecond);
}

/** What a benchmark of editors or pages needs first: JUCE's message manager, and the
    preset folders processors make kept out of the user's data folder. Hold one static
    instance per benchmark function. */
struct GuiSetup
{
    GuiSetup()
    {
        const auto scratch = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("qor-bench-data");
        scratch.createDirectory();
        setenv ("XDG_DATA_HOME", scratch.getFullPathName().toRawUTF8(), 1);
    }
    juce::ScopedJuceInitialiser_GUI juce;
};
} // namespace benchsupport

#define QOR_BENCHMARK(fn) BENCHMARK (fn)->Apply (benchsupport::configure)
