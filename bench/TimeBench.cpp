#include "bench/BenchSupport.h"
#include "dsp/time/QORDelay.h"
#include "dsp/time/QORReverb.h"

#include <cmath>

namespace
{
/** One second of a voice-like stereo signal at the given rate: a harmonic tone whose
    level swells and falls like syllables, so the duckers keep working. */
juce::AudioBuffer<float> makeVoiceLike (double sampleRate)
{
    const auto frames = static_cast<int> (sampleRate);
    juce::AudioBuffer<float> b (2, frames);
    for (int i = 0; i < frames; ++i)
    {
        const double t = i / sampleRate;
        const double syllable = std::pow (std::abs (std::sin (juce::MathConstants<double>::pi * 2.5 * t)), 2.0);
        const double voice = 0.3 * std::sin (juce::MathConstants<double>::twoPi * 180.0 * t) +
                             0.15 * std::sin (juce::MathConstants<double>::twoPi * 360.0 * t) +
                             0.08 * std::sin (juce::MathConstants<double>::twoPi * 900.0 * t);
        b.setSample (0, i, static_cast<float> (syllable * voice));
        b.setSample (1, i, static_cast<float> (0.9 * syllable * voice));
    }
    return b;
}

/** Processes one second of audio per iteration in blocks of `blockSize`. */
template <typename Processor>
void runSecond (benchmark::State& state, Processor& processor, double sampleRate, int blockSize)
{
    const auto input = makeVoiceLike (sampleRate);
    auto work = input;
    const auto frames = input.getNumSamples();
    for (auto _ : state)
    {
        for (int c = 0; c < 2; ++c)
            work.copyFrom (c, 0, input, c, 0, frames);
        for (int start = 0; start < frames; start += blockSize)
        {
            juce::dsp::AudioBlock<float> block (work.getArrayOfWritePointers(), 2, static_cast<size_t> (start),
                                                static_cast<size_t> (std::min (blockSize, frames - start)));
            processor.process (juce::dsp::ProcessContextReplacing<float> (block));
        }
        benchmark::DoNotOptimize (work.getReadPointer (0));
    }
}

/** Reverb "Room" at full level with the ducker at -10 dB; argument: sample rate. */
void BM_ReverbRoomDucked (benchmark::State& state)
{
    const auto rate = static_cast<double> (state.range (0));
    QORReverb reverb;
    reverb.setReverbType (QORReverb::room);
    reverb.setMix (1.0f);
    reverb.setDuck (-10.0f);
    reverb.prepare ({rate, 512, 2});
    runSecond (state, reverb, rate, 512);
}

/** Delay (dotted eighth at 120 bpm, ping-pong, feedback 40 %) ducked at -10 dB; argument: block size. */
void BM_DelayDucked (benchmark::State& state)
{
    const auto blockSize = static_cast<int> (state.range (0));
    QORDelay delay;
    delay.setLevel (0.5f);
    delay.setFeedback (0.4f);
    delay.setPingPong (true);
    delay.setWidth (0.3f);
    delay.setSyncToBpm (false);
    delay.setDelayTimeMs (375.0f);
    delay.setDuck (-10.0f);
    delay.prepare ({48000.0, static_cast<juce::uint32> (blockSize), 2});
    runSecond (state, delay, 48000.0, blockSize);
}
} // namespace

QOR_BENCHMARK (BM_ReverbRoomDucked)->Arg (48000)->Arg (44100)->Arg (96000)->Arg (192000);
QOR_BENCHMARK (BM_DelayDucked)->Arg (512)->Arg (64);
