#include "bench/BenchSupport.h"
#include "dsp/pitch/PitchClass.h"
#include "dsp/pitch/PitchCorrector.h"
#include "dsp/pitch/PitchDetector.h"
#include "tests/support/ResidentMemory.h"

#include <cmath>
#include <malloc.h>
#include <vector>

// Cost of the harmony effect per second of 48 kHz audio, fed with a sung-like line:
// eight harmonics with vibrato, a new note of a C major arpeggio every quarter second,
// so the voices keep detecting, snapping and gliding.
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int secondFrames = 48000;
constexpr int blockSize = 512;

juce::AudioBuffer<float> sungLine (int channels)
{
    static const int notes[] = {57, 60, 64, 67, 64, 60, 62, 65};
    juce::AudioBuffer<float> b (channels, secondFrames);
    double phase = 0.0;
    for (int i = 0; i < secondFrames; ++i)
    {
        const auto t = i / sampleRate;
        const auto note = notes[(i / (secondFrames / 4)) % 8] + 0.25 * std::sin (2.0 * M_PI * 5.5 * t);
        phase += 2.0 * M_PI * 440.0 * std::pow (2.0, (note - 69.0) / 12.0) / sampleRate;
        double v = 0.0;
        for (int h = 1; h <= 8; ++h)
            v += std::sin (h * phase) / h;
        for (int c = 0; c < channels; ++c)
            b.setSample (c, i, static_cast<float> (0.2 * v));
    }
    return b;
}

template <typename Processor>
void runSecond (Processor& processor, const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& work)
{
    for (int start = 0; start < secondFrames; start += blockSize)
    {
        const auto n = std::min (blockSize, secondFrames - start);
        for (int c = 0; c < work.getNumChannels(); ++c)
            work.copyFrom (c, 0, input, c, start, n);
        juce::dsp::AudioBlock<float> block (work.getArrayOfWritePointers(), static_cast<size_t> (work.getNumChannels()),
                                            static_cast<size_t> (n));
        processor.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
}

void harmony (benchmark::State& state, int channels)
{
    PitchClass unit;
    unit.setParameter (PitchClass::Setting::voice1Interval, 3.0f); // "3rd"
    unit.setParameter (PitchClass::Setting::voice2Interval, 1.0f); // "-5ths"
    unit.setParameter (PitchClass::Setting::scale, 0.0f);
    unit.setParameter (PitchClass::Setting::level, 70.0f);
    unit.prepare ({sampleRate, static_cast<juce::uint32> (blockSize), static_cast<juce::uint32> (channels)});

    const auto input = sungLine (channels);
    juce::AudioBuffer<float> work (channels, blockSize);
    for (auto _ : state)
    {
        runSecond (unit, input, work);
        benchmark::DoNotOptimize (work.getReadPointer (0));
    }
}

void BM_HarmonyTwoVoicesStereo (benchmark::State& state)
{
    harmony (state, 2);
}
void BM_HarmonyTwoVoicesMono (benchmark::State& state)
{
    harmony (state, 1);
}

void BM_HarmonyOneVoice (benchmark::State& state)
{
    PitchCorrector voice;
    voice.scale = 1;
    voice.interval = 4.0f;
    voice.prepare ({sampleRate, static_cast<juce::uint32> (blockSize), 1});

    const auto input = sungLine (1);
    juce::AudioBuffer<float> work (1, blockSize);
    for (auto _ : state)
    {
        runSecond (voice, input, work);
        benchmark::DoNotOptimize (work.getReadPointer (0));
    }
}

void BM_PitchDetectionOnly (benchmark::State& state)
{
    // One voice's detection load: a 2048-sample frame analysed per 2048 input samples.
    constexpr int frameSize = PitchCorrector::analysisSize;
    PitchDetector detector (frameSize, static_cast<float> (sampleRate));
    const auto input = sungLine (1);
    int position = 0;
    for (auto _ : state)
    {
        for (int consumed = 0; consumed < secondFrames;)
        {
            const auto step = std::min (frameSize - position % frameSize, secondFrames - consumed);
            consumed += step;
            position += step;
            if (position % frameSize == 0)
                benchmark::DoNotOptimize (
                    detector.getPitch (input.getReadPointer (0, (position - frameSize) % (secondFrames - frameSize))));
        }
    }
}

long residentKilobytes()
{
    return static_cast<long> (testsupport::residentBytes() / 1024.0);
}

void BM_HarmonyPrepare (benchmark::State& state)
{
    // What an FX section's harmony holds once prepared (both voices, stereo): run it
    // under heaptrack, one rate and block size at a time, for the voices' heap. The
    // counter "resident_kB" is what preparing a second unit makes resident while a
    // first one stays alive, for each rate and block size (the first pays the libraries'
    // one-time set-up, and the allocator's free pages are handed back before the count).
    const auto rate = static_cast<double> (state.range (0));
    const auto block = static_cast<juce::uint32> (state.range (1));
    long secondResident = 0;
    {
        PitchClass first;
        first.prepare ({rate, block, 2});
        malloc_trim (0);
        const auto before = residentKilobytes();
        PitchClass second;
        second.prepare ({rate, block, 2});
        secondResident = residentKilobytes() - before;
    }
    for (auto _ : state)
    {
        PitchClass unit;
        unit.prepare ({rate, block, 2});
        benchmark::DoNotOptimize (unit.getLatencySamples());
    }
    state.counters["resident_kB"] = static_cast<double> (secondResident);
}
} // namespace

BENCHMARK (BM_HarmonyPrepare)
    ->Args ({44100, 512})
    ->Args ({48000, 512})
    ->Args ({48000, 8192})
    ->Args ({96000, 512})
    ->Args ({192000, 512})
    ->Args ({192000, 8192})
    ->Unit (benchmark::kMillisecond);
QOR_BENCHMARK (BM_HarmonyTwoVoicesStereo);
QOR_BENCHMARK (BM_HarmonyTwoVoicesMono);
QOR_BENCHMARK (BM_HarmonyOneVoice);
QOR_BENCHMARK (BM_PitchDetectionOnly);
