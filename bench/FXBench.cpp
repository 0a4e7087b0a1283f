// Cost of each FX effect per second of 48 kHz stereo audio, in blocks of 512.
#include "bench/BenchSupport.h"
#include "tests/common/AudibleFXSettings.h"
#include "dsp/core/PartitionedConvolver.h"
#include "dsp/fx/FXProcessor.h"
#include "params/ParameterIDs.h"

#include <juce_dsp/juce_dsp.h>

namespace
{
namespace Main = Params::FXIDs;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int framesPerIteration = 48000;

/** Cuts one iteration into host blocks as a host with a fixed block size would: the stream
    of blocks continues across iterations (48000 is no multiple of 512), so a block split
    by an iteration boundary is finished at the start of the next. */
template <typename Process>
void processAsHostBlocks (juce::AudioBuffer<float>& buffer, int& phase, Process&& process, int hostBlock = blockSize)
{
    juce::dsp::AudioBlock<float> whole (buffer);
    for (int start = 0; start < framesPerIteration;)
    {
        const int n = std::min (hostBlock - phase, framesPerIteration - start);
        auto block = whole.getSubBlock (static_cast<size_t> (start), static_cast<size_t> (n));
        process (block);
        phase = (phase + n) % hostBlock;
        start += n;
    }
}

struct FxBench
{
    juce::AudioParameterChoice fxChoice{juce::ParameterID{"paramFXChoices", 1}, "FX Model",
                                        juce::StringArray{Main::Choices::doubler, Main::Choices::phone,
                                                          Main::Choices::chorus, Main::Choices::amplifier,
                                                          Main::Choices::harmony, Main::Choices::phaser},
                                        0};
    juce::AudioParameterChoice ampChoice{
        juce::ParameterID{"paramAmpChoices", 1}, "Amp Model",
        juce::StringArray{Main::AmpChoices::amp1, Main::AmpChoices::amp2, Main::AmpChoices::amp3}, 0};
    juce::StringArray intervals{"-6rds", "-5ths", "-3rd", "3rd", "5ths", "6ths"};
    juce::AudioParameterChoice voice1{juce::ParameterID{"v1", 1}, "Voice 1 Interval", intervals, 2};
    juce::AudioParameterChoice voice2{juce::ParameterID{"v2", 1}, "Voice 2 Interval", intervals, 3};
    FXProcessor fx;
    juce::AudioBuffer<float> buffer{2, framesPerIteration};

    explicit FxBench (int choice)
    {
        fxChoice = choice;
        fx.fxChoiceParameter = &fxChoice;
        fx.amplifier.ampChoiceParameter = &ampChoice;
        fx.pitchClass.voice1IntervalParameter = &voice1;
        fx.pitchClass.voice2IntervalParameter = &voice2;
        fx.prepare ({sampleRate, static_cast<juce::uint32> (blockSize), 2});

        for (const auto& [id, v] : fixture::audibleFxSettings (false))
            fx.parameterChanged (id, v);

        fill();
        processOneSecond();
    }

    void fill()
    {
        juce::Random random (7);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < framesPerIteration; ++i)
                buffer.setSample (
                    c, i, 0.3f * std::sin (0.03f * static_cast<float> (i)) + 0.05f * (random.nextFloat() - 0.5f));
    }

    void processOneSecond()
    {
        processAsHostBlocks (buffer, phase,
                             [this] (juce::dsp::AudioBlock<float>& block)
                             { fx.process (juce::dsp::ProcessContextReplacing<float> (block)); });
    }

    int phase = 0;
};

void run (benchmark::State& state, int choice)
{
    FxBench bench (choice);
    for (auto _ : state)
    {
        bench.processOneSecond();
        benchmark::DoNotOptimize (bench.buffer.getReadPointer (0));
    }
}

void FXDoubler (benchmark::State& state)
{
    run (state, 0);
}
void FXPhone (benchmark::State& state)
{
    run (state, 1);
}
void FXChorus (benchmark::State& state)
{
    run (state, 2);
}
void FXAmplifierCabinet (benchmark::State& state)
{
    run (state, 3);
}
void FXHarmony (benchmark::State& state)
{
    run (state, 4);
}
void FXPhaser (benchmark::State& state)
{
    run (state, 5);
}

/** The cassette runs only when called directly (no model selects it). */
void FXCassette (benchmark::State& state)
{
    Cassette cassette;
    cassette.prepare ({sampleRate, static_cast<juce::uint32> (blockSize), 2});
    cassette.setParameter (Cassette::levelPercent, 100.0f);
    cassette.setParameter (Cassette::hiss, 1.0f);
    cassette.loopPlayer.hostIsPlaying = true;
    juce::AudioBuffer<float> buffer (2, framesPerIteration);
    buffer.clear();
    int phase = 0;
    auto oneSecond = [&]
    {
        processAsHostBlocks (buffer, phase,
                             [&] (juce::dsp::AudioBlock<float>& block)
                             { cassette.process (juce::dsp::ProcessContextReplacing<float> (block)); });
    };
    oneSecond();
    for (auto _ : state)
    {
        oneSecond();
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
}

/** The convolver alone: a 2732-tap stereo response (the amplifier's first cabinet at
    48 kHz is that long) at host blocks of 32, 512 and 4096. */
void ConvolverCabinet (benchmark::State& state)
{
    const int block = static_cast<int> (state.range (0));
    juce::AudioBuffer<float> response (2, 2732);
    juce::Random random (3);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < response.getNumSamples(); ++i)
            response.setSample (c, i, (random.nextFloat() - 0.5f) * std::exp (-0.002f * static_cast<float> (i)));
    PartitionedConvolver convolver;
    convolver.prepare ({sampleRate, static_cast<juce::uint32> (block), 2}, response.getNumSamples());
    const auto prepared = ConvolutionResponse::create (response, convolver.getPartitionSize());
    convolver.useResponse (prepared.get());
    juce::AudioBuffer<float> buffer (2, framesPerIteration);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < framesPerIteration; ++i)
            buffer.setSample (c, i, 0.3f * std::sin (0.03f * static_cast<float> (i + c)));
    int phase = 0;
    for (auto _ : state)
    {
        processAsHostBlocks (
            buffer, phase, [&] (juce::dsp::AudioBlock<float>& b) { convolver.process (b); }, block);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
}
} // namespace

BENCHMARK (ConvolverCabinet)->Arg (32)->Arg (512)->Arg (4096)->Apply (benchsupport::configure);
QOR_BENCHMARK (FXDoubler);
QOR_BENCHMARK (FXPhone);
QOR_BENCHMARK (FXChorus);
QOR_BENCHMARK (FXPhaser);
QOR_BENCHMARK (FXAmplifierCabinet);
QOR_BENCHMARK (FXCassette);
QOR_BENCHMARK (FXHarmony);
