/*
 * Times the distortion models, the tape stage alone and the oversampler alone on the same stereo
 * test tone. Each benchmark prepares its processor once and passes runOneSecond a callable that
 * takes a replacing context. runOneSecond refills one buffer from the source before every call, so
 * each block starts from the same samples while the processor's state runs on. The refill is
 * inside the timed loop and adds the same small cost to every result.
 */
#include "bench/BenchSupport.h"
#include "dsp/core/HalfBandOversampler.h"
#include "dsp/distortion/Distortion.h"
#include "dsp/distortion/TapeSaturation.h"

#include <cmath>

// Each iteration processes one second of 48 kHz stereo in blocks of 512.
namespace
{
constexpr int sampleRate = 48000;
constexpr int blockSize = 512;

// One block of tone, replayed for every block. 220 Hz makes about 2.35 cycles in 512 frames, so
// the wave jumps where one replay meets the next. The right channel is the left one inverted.
juce::AudioBuffer<float> voiceLikeSignal()
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    for (int i = 0; i < blockSize; ++i)
    {
        const double t = static_cast<double> (i) / sampleRate;
        const auto v = static_cast<float> (0.4 * std::sin (2.0 * juce::MathConstants<double>::pi * 220.0 * t) +
                                           0.1 * std::sin (2.0 * juce::MathConstants<double>::pi * 3300.0 * t));
        buffer.setSample (0, i, v);
        buffer.setSample (1, i, -v);
    }
    return buffer;
}

template <typename Process>
void runOneSecond (benchmark::State& state, Process&& process)
{
    const auto source = voiceLikeSignal();
    juce::AudioBuffer<float> buffer (2, blockSize);
    for (auto _ : state)
    {
        // Whole blocks only: 94 rounds of 512 give 48128 frames, since 93 rounds would stop at
        // 47616.
        for (int done = 0; done < sampleRate; done += blockSize)
        {
            // Restores the tone that the previous call overwrote; passing true keeps the existing
            // allocation when it is large enough.
            buffer.makeCopyOf (source, true);
            juce::dsp::AudioBlock<float> block (buffer);
            juce::dsp::ProcessContextReplacing<float> context (block);
            process (context);
        }
        benchmark::ClobberMemory();
    }
}

void distortionModel (benchmark::State& state, int model, float mix = 0.8f)
{
    Distortion distortion;
    distortion.prepare ({sampleRate, blockSize, 2});
    distortion.set (DistortionValue::model, static_cast<float> (model));
    distortion.set (DistortionValue::link, 1.0f);
    distortion.set (DistortionValue::drive, 12.0f);
    distortion.set (DistortionValue::tone, 1.0f);
    distortion.set (DistortionValue::mix, mix);
    distortion.set (DistortionValue::bias, 0.2f);
    runOneSecond (state, [&] (const auto& context) { distortion.process (context); });
}
} // namespace

/** Model Tape runs at the base rate: the distortion without oversampling. */
static void BM_DistortionTape (benchmark::State& state)
{
    distortionModel (state, Distortion::tapeModel);
}
/** The other three models run through the 4x oversampler. */
static void BM_DistortionSoftClipper (benchmark::State& state)
{
    distortionModel (state, Distortion::softClipperModel);
}
/** Fully wet: the dry path is skipped. */
static void BM_DistortionSoftClipperFullyWet (benchmark::State& state)
{
    distortionModel (state, Distortion::softClipperModel, 1.0f);
}
// Keeps the default mix of 0.8, so it compares directly with the partly wet soft clipper run.
static void BM_DistortionTube (benchmark::State& state)
{
    distortionModel (state, Distortion::tubeModel);
}
static void BM_DistortionFuzz (benchmark::State& state)
{
    distortionModel (state, Distortion::fuzzModel);
}

/** The tape model on its own. */
static void BM_TapeSaturation (benchmark::State& state)
{
    const Distortion distortion;
    // Works on a copy of the tape stage as a default Distortion holds it; none of the values set
    // in distortionModel apply here.
    TapeSaturation tape = distortion.tape;
    tape.prepare ({sampleRate, blockSize, 2});
    runOneSecond (state, [&] (const auto& context) { tape.process (context); });
}

/** The share of the oversampling itself: the up- and down-sampling round trip alone. */
static void BM_DistortionOversamplingRoundTrip (benchmark::State& state)
{
    HalfBandOversampler oversampler;
    oversampler.prepare (2, blockSize);
    runOneSecond (state,
                  [&] (const auto& context)
                  {
                      // In a replacing context this is the input block too, so the down-sampled
                      // result lands where the source was read. Nothing runs between the two
                      // calls.
                      auto& block = context.getOutputBlock();
                      oversampler.processSamplesUp (block);
                      oversampler.processSamplesDown (block);
                  });
}

// These take no Arg because the block size is a constant, so their bodies must not read
// state.range.
QOR_BENCHMARK (BM_DistortionTape);
QOR_BENCHMARK (BM_DistortionSoftClipper);
QOR_BENCHMARK (BM_DistortionSoftClipperFullyWet);
QOR_BENCHMARK (BM_DistortionTube);
QOR_BENCHMARK (BM_DistortionFuzz);
QOR_BENCHMARK (BM_TapeSaturation);
QOR_BENCHMARK (BM_DistortionOversamplingRoundTrip);
