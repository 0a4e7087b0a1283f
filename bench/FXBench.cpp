// Cost of each FX effect per second of 48 kHz stereo audio, in blocks of 512.
#include "bench/BenchSupport.h"
#include "tests/support/AudibleFXSettings.h"
#include "dsp/core/PartitionedConvolver.h"
#include "dsp/fx/FXProcessor.h"
#include "params/EffectValueRows.h"
#include "params/ParameterIDs.h"

#include <juce_dsp/juce_dsp.h>

namespace
{
namespace Main = Params::FXIDs;

// Measures processors on one second of stereo audio per iteration. The FX benchmarks share a
// fixture that configures, prepares and warms up an FXProcessor before timing, while the cassette
// and the convolver are set up in their own functions. All of them pass one long buffer through
// the same block cutter, which hands sub-blocks to a callback and carries its position from one
// second to the next. The input is written once, so later iterations work on whatever the previous
// one left in the buffer.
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
        // A piece ends at the host block's end or at the buffer's end, whichever comes first. With
        // 512, the first second gives 93 full blocks and a piece of 384, and the next second opens
        // with the missing 128.
        const int n = std::min (hostBlock - phase, framesPerIteration - start);
        auto block = whole.getSubBlock (static_cast<size_t> (start), static_cast<size_t> (n));
        process (block);
        // Back to 0 once a host block is complete. Since n never exceeds hostBlock - phase, phase
        // stays below hostBlock, and the caller must keep it between calls with the same
        // hostBlock.
        phase = (phase + n) % hostBlock;
        start += n;
    }
}

struct FxBench
{
    FXProcessor fx;
    juce::AudioBuffer<float> buffer{2, framesPerIteration};

    explicit FxBench (int choice)
    {
        fx.set (FXValue::model, static_cast<float> (choice));
        fx.set (FXValue::ampModel, 0.0f);
        fx.set (FXValue::voice1Interval, 2.0f);
        fx.set (FXValue::voice2Interval, 3.0f);
        fx.prepare ({sampleRate, static_cast<juce::uint32> (blockSize), 2});

        // Handed over before the untimed second below, so the first effects of the new values fall
        // there and not in the measurement.
        for (const auto& [id, v] : fixture::audibleFxSettings (false))
            Params::handOverTo (fx, Params::fxValues, id, Params::Variant::main, v);

        fill();
        // Untimed warm-up. It also leaves phase at 384, so the first timed second starts in the
        // middle of a host block.
        processOneSecond();
    }

    void fill()
    {
        // The fixed seed gives the same input on every run. The noise adds at most 0.025 either
        // way to the 0.3 sine, and it differs between the channels because the generator runs on
        // from one to the other.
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

    // Although declared last, this is set before the constructor's body runs, so the warm-up there
    // starts on a block boundary.
    int phase = 0;
};

void run (benchmark::State& state, int choice)
{
    // Built outside the timed loop, which keeps preparation, filling and warm-up out of the
    // result.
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
    // The cassette starts from silence. As it processes in place, each later second receives the
    // output of the one before.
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
    // The noise decays to about 0.4 % of its starting level by the last tap (exp (-0.002 * 2731)
    // is about 0.004).
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < response.getNumSamples(); ++i)
            response.setSample (c, i, (random.nextFloat() - 0.5f) * std::exp (-0.002f * static_cast<float> (i)));
    PartitionedConvolver convolver;
    // The same block size is used for preparing and for cutting, so no piece is longer than the
    // convolver was prepared for.
    convolver.prepare ({sampleRate, static_cast<juce::uint32> (block), 2}, response.getNumSamples());
    // Needs the partition size, so the convolver must be prepared first. The convolver is given
    // only a raw pointer, and this local keeps the response alive through the loop.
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
