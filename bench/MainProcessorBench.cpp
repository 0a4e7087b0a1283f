#include "bench/BenchSupport.h"

#include "processor/PluginProcessor.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
void setPlain (QORBasePluginAudioProcessor& p, const char* id, float value)
{
    auto* param = p.apvts.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (value));
}

// Every module doing audible work: compression, EQ, distortion, reverb and delay,
// chorus; `oversampled` picks an oversampled distortion model instead of tape.
void activateEverything (QORBasePluginAudioProcessor& p, bool oversampled)
{
    setPlain (p, "compressorThreshold", -24.0f);
    setPlain (p, "lowMidGain", 4.0f);
    setPlain (p, "distModel", oversampled ? 2.0f : 0.0f);
    setPlain (p, "distDrive", 8.0f);
    setPlain (p, "reverbMixParam", 30.0f);
    setPlain (p, "delayLevelParam", 20.0f);
    setPlain (p, "paramFXChoices", 2.0f);
    setPlain (p, "paramChorusLevel", 50.0f);
    setPlain (p, "deEsserThreshold", -30.0f);
}

// One iteration processes exactly one second of stereo audio at the benchmark's rate
// (the last block of the second shorter when the block size does not divide it); the
// real-time factor is that second divided by the time it took.
void fullChain (benchmark::State& state, double sampleRate, bool oversampled, int block = 512)
{
    juce::ScopedJuceInitialiser_GUI juce;
    WholeProcessor<QORBasePluginAudioProcessor> processor;
    processor.setRateAndBufferSizeDetails (sampleRate, block);
    processor.prepareToPlay (sampleRate, block);
    activateEverything (processor, oversampled);

    juce::AudioBuffer<float> buffer (2, block);
    juce::Random random (1);
    juce::MidiBuffer midi;
    const int framesPerSecond = static_cast<int> (sampleRate);
    for (auto _ : state)
        for (int done = 0; done < framesPerSecond; done += block)
        {
            const int n = std::min (block, framesPerSecond - done);
            buffer.setSize (2, n, false, false, true);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < n; ++i)
                    buffer.setSample (c, i, 0.2f * (random.nextFloat() - 0.5f));
            processor.processBlock (buffer, midi);
        }

    state.counters["realtime_factor"] =
        benchmark::Counter (static_cast<double> (state.iterations()), benchmark::Counter::kIsRate);
}

/** The argument is the block size: 32, 512 and 4096 show the fixed cost per block. */
void MainChain48k (benchmark::State& s)
{
    fullChain (s, 48000.0, false, static_cast<int> (s.range (0)));
}
void MainChain44k (benchmark::State& s)
{
    fullChain (s, 44100.0, false);
}
void MainChain48kOversampled (benchmark::State& s)
{
    fullChain (s, 48000.0, true);
}
void MainChain96k (benchmark::State& s)
{
    fullChain (s, 96000.0, false);
}
void MainChain192k (benchmark::State& s)
{
    fullChain (s, 192000.0, false);
}

// Creates `count` instances, prepares each at 48 kHz / 512 with default settings and
// destroys them together: the time per iteration over count is one instance's create +
// prepare + destroy, and a heap profiler sees count prepared instances alive at once.
void MainProcessorConstruction (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const auto count = static_cast<size_t> (state.range (0));
    std::vector<std::unique_ptr<QORBasePluginAudioProcessor>> instances;
    instances.reserve (count);
    for (auto _ : state)
    {
        for (size_t i = 0; i < count; ++i)
        {
            instances.push_back (makeWhole<QORBasePluginAudioProcessor>());
            instances.back()->setRateAndBufferSizeDetails (48000.0, 512);
            instances.back()->prepareToPlay (48000.0, 512);
        }
        benchmark::DoNotOptimize (instances.back()->getParameters().size());
        instances.clear();
    }
}
} // namespace

QOR_BENCHMARK (MainChain48k)->Arg (32)->Arg (512)->Arg (4096);
QOR_BENCHMARK (MainChain44k);
QOR_BENCHMARK (MainChain48kOversampled);
QOR_BENCHMARK (MainChain96k);
QOR_BENCHMARK (MainChain192k);
BENCHMARK (MainProcessorConstruction)->Arg (1)->Arg (10)->Unit (benchmark::kMillisecond);
