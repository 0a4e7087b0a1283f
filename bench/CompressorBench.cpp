/*
 * Times the compressor styles and the de-esser on one second of synthetic 48 kHz stereo per
 * iteration. Each benchmark configures and prepares its processor once, then hands runBlocks a
 * lambda that processes one block in place. runBlocks builds the signal before timing starts,
 * restores it in each iteration and cuts it into blocks of the registered size. The processor
 * outlives the iterations, so its state carries over from one second to the next.
 */
#include "bench/BenchSupport.h"
#include "dsp/dynamics/DeEsser.h"
#include "dsp/dynamics/QORCompressor.h"

#include <cmath>
#include <random>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int framesPerIteration = 48000;

// One second of a voice-like stereo signal: a harmonic tone whose level swells and
// falls like syllables, with noisy high-frequency bursts standing in for sibilants,
// so the compressor and the de-esser keep attacking and releasing.
juce::AudioBuffer<float> makeVoiceLike()
{
    juce::AudioBuffer<float> b (2, framesPerIteration);
    // The fixed seed gives the same noise in every run, so timings stay comparable.
    std::mt19937 rng (42);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
    float hiss = 0.0f;
    for (int i = 0; i < framesPerIteration; ++i)
    {
        const double t = i / sampleRate;
        // The squared sine peaks every 0.25 s: 0 at t = 0, 1 at t = 0.125, 0 again at t = 0.25,
        // which makes four swells per second.
        const double syllable = std::pow (std::abs (std::sin (juce::MathConstants<double>::pi * 4.0 * t)), 2.0);
        const double voice = 0.3 * std::sin (2.0 * juce::MathConstants<double>::pi * 180.0 * t) +
                             0.15 * std::sin (2.0 * juce::MathConstants<double>::pi * 360.0 * t) +
                             0.08 * std::sin (2.0 * juce::MathConstants<double>::pi * 900.0 * t);
        const float white = noise (rng);
        const float highNoise = white - hiss; // crude high-pass
        hiss = white;
        // True for the last 50 ms of each 0.25 s swell, while the tone fades: at t = 0.2 syllable
        // is about 0.35 and still falling.
        const bool sibilant = std::fmod (t, 0.25) > 0.2;
        const auto left = static_cast<float> (syllable * voice) + (sibilant ? 0.2f * highNoise : 0.0f);
        b.setSample (0, i, left);
        b.setSample (1, i, 0.9f * left);
    }
    return b;
}

template <typename ProcessBlock>
void runBlocks (benchmark::State& state, ProcessBlock&& processBlock)
{
    const auto input = makeVoiceLike();
    juce::AudioBuffer<float> work (2, framesPerIteration);
    const int blockSize = static_cast<int> (state.range (0));

    for (auto _ : state)
    {
        // Processing overwrites work, so without this copy later iterations would run on already
        // processed audio. The copy is part of the measured time.
        for (int c = 0; c < 2; ++c)
            work.copyFrom (c, 0, input, c, 0, framesPerIteration);
        for (int start = 0; start < framesPerIteration; start += blockSize)
        {
            // The last block may be short: at 512, 93 full blocks cover 47616 frames and 384
            // remain.
            const int n = std::min (blockSize, framesPerIteration - start);
            float* channels[] = {work.getWritePointer (0, start), work.getWritePointer (1, start)};
            processBlock (channels, n);
        }
        benchmark::DoNotOptimize (work.getReadPointer (0));
    }
}

// The main plug-in's compressor at its parameter defaults (slow timing, range -20 dB,
// automatic makeup) with a threshold the test signal crosses.
void compressorBench (benchmark::State& state, int style)
{
    QORCompressor compressor;
    compressor.setCompressorModel (style);
    compressor.setTimeConstants (QORCompressor::slow);
    compressor.setThreshold (-24.0f);
    compressor.setRangeParameter (-20.0f);
    compressor.setAutoMakeup (true);
    compressor.prepare ({sampleRate, static_cast<juce::uint32> (state.range (0)), 2});

    runBlocks (state,
               [&] (float* const* channels, int n)
               {
                   // Wraps the channel pointers without copying, so the compressor writes straight
                   // into work.
                   juce::dsp::AudioBlock<float> block (channels, 2, static_cast<size_t> (n));
                   compressor.process (juce::dsp::ProcessContextReplacing<float> (block));
               });
}

void BM_CompressorLookAhead (benchmark::State& state)
{
    compressorBench (state, QORCompressor::dynamic);
}
void BM_CompressorClean (benchmark::State& state)
{
    compressorBench (state, QORCompressor::clean);
}
void BM_CompressorAnalogue (benchmark::State& state)
{
    compressorBench (state, QORCompressor::analogue);
}

void BM_DeEsser (benchmark::State& state)
{
    DeEsser deEsser;
    deEsser.setThreshold (-30.0f);
    deEsser.setRange (-10.0f);
    deEsser.setCrossoverFrequency (5000.0f);
    deEsser.prepare ({sampleRate, static_cast<juce::uint32> (state.range (0)), 2});

    runBlocks (state,
               [&] (float* const* channels, int n)
               {
                   // This buffer refers to work's own samples and serves as both input and output.
                   juce::AudioBuffer<float> audio (channels, 2, n);
                   deEsser.process (audio, audio);
               });
}
} // namespace

// The Arg is the block size; prepare and runBlocks both read it as range (0), so a registration
// without one would not work.
QOR_BENCHMARK (BM_CompressorLookAhead)->Arg (32)->Arg (512)->Arg (4096);
QOR_BENCHMARK (BM_CompressorClean)->Arg (32)->Arg (512)->Arg (4096);
QOR_BENCHMARK (BM_CompressorAnalogue)->Arg (32)->Arg (512)->Arg (4096);
QOR_BENCHMARK (BM_DeEsser)->Arg (32)->Arg (512)->Arg (4096);
