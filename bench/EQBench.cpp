/*
 * Times the EQ on one second of stereo noise per iteration, split into blocks of the registered
 * size. The noise is made and the EQ prepared and configured before the timed loop. Each block is
 * then copied into a work buffer and filtered in place, which leaves the source intact for the
 * next iteration.
 */
#include "bench/BenchSupport.h"
#include "dsp/eq/EQ.h"

#include <random>

namespace
{
constexpr double benchRate = 48000.0;
constexpr int framesPerIteration = 48000;

// The main chain's EQ at work: low cut plus five bands that are not flat (four user
// bands and one hidden style peak), with the analyzer fed.
void configureFiveBandsAndLowCut (EQ& eq)
{
    eq.lowCutFrequency = 80.0f;
    eq.lowPeak = {210.0f, -3.0f, 0.3f};
    eq.lowMidPeak = {1000.0f, -4.0f, 0.56f};
    eq.midHighPeak = {4000.0f, 3.0f, 0.42f};
    eq.highStylePeak = {7400.0f, -1.25f, 6.0f};
    eq.highShelf = {11000.0f, 10.0f, 0.71f};
}

void EQ_FiveBandsAndLowCut_Stereo48k (benchmark::State& state)
{
    const auto blockSize = static_cast<int> (state.range (0));

    juce::AudioBuffer<float> source (2, framesPerIteration);
    std::mt19937 random (1);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < framesPerIteration; ++i)
            source.setSample (ch, i, noise (random));

    EQ eq;
    eq.prepare ({benchRate, static_cast<juce::uint32> (blockSize), 2});
    configureFiveBandsAndLowCut (eq);

    juce::AudioBuffer<float> work (2, blockSize);
    for (auto _ : state)
    {
        for (int start = 0; start < framesPerIteration; start += blockSize)
        {
            // Shortens the last block when needed: at 4096, eleven full blocks cover 45056 frames
            // and 2944 remain.
            const auto n = std::min (blockSize, framesPerIteration - start);
            for (int ch = 0; ch < 2; ++ch)
                work.copyFrom (ch, 0, source, ch, start, n);
            // Spans only n frames, so a short last block leaves out the old samples at the end of
            // work.
            juce::dsp::AudioBlock<float> block (work.getArrayOfWritePointers(), 2, static_cast<size_t> (n));
            eq.process (juce::dsp::ProcessContextReplacing<float> (block));
        }
        benchmark::DoNotOptimize (work.getReadPointer (0));
    }
    // Reported beside the time, so a change in the number of active sections shows up with the
    // change in cost.
    state.counters["sections"] = eq.getNumActiveSections();
}
} // namespace

QOR_BENCHMARK (EQ_FiveBandsAndLowCut_Stereo48k)->Arg (32)->Arg (512)->Arg (4096);
