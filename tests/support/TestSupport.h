#pragma once

#include "tests/support/RealtimeGuard.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

/** Signal generators, block-by-block rendering and measurements shared by the tests.
    Every render helper runs each process call under the realtime guard and records a
    test failure if that call allocated or locked. */
namespace testsupport
{
using Buffer = juce::AudioBuffer<float>;

//==============================================================================
// Signals
Buffer makeSilence (int numSamples, int numChannels = 2);
Buffer makeSine (double sampleRate, double frequencyHz, int numSamples, float amplitude = 1.0f, int numChannels = 2);
Buffer makeImpulse (int numSamples, int position = 0, int numChannels = 2, float amplitude = 1.0f);
/** Deterministic white noise in [-amplitude, amplitude]. */
Buffer makeNoise (int numSamples, int numChannels = 2, unsigned seed = 1, float amplitude = 1.0f);
/** Exponential sine sweep from f0 to f1. */
Buffer makeSweep (double sampleRate, double f0, double f1, int numSamples, float amplitude = 1.0f, int numChannels = 2);
/** Concatenates buffers of equal channel count. */
Buffer concat (const std::vector<Buffer>& parts);

inline float dbToGain (double db)
{
    return static_cast<float> (std::pow (10.0, db / 20.0));
}
inline double gainToDb (double gain)
{
    return 20.0 * std::log10 (std::max (gain, 1.0e-12));
}

//==============================================================================
// Block patterns
/** Sizes used in turn (cycled) when rendering. */
using BlockPattern = std::vector<int>;
inline BlockPattern blocksOf (int size)
{
    return {size};
}
/** An irregular pattern that visits tiny, odd and large blocks. */
BlockPattern varyingBlocks();

//==============================================================================
// Rendering
using BlockProcess = std::function<void (juce::dsp::AudioBlock<float>&)>;

/** Renders a copy of `input` in place, block by block following `pattern` (each block
    at most `maxBlock` samples if given), calling `process` for each block. */
Buffer renderInBlocks (const Buffer& input, const BlockPattern& pattern, const BlockProcess& process,
                       bool checkRealtime = true);

/** Renders through any DSP object with process (const ProcessContextReplacing<float>&). */
template <typename Processor>
Buffer renderDsp (Processor& processor, const Buffer& input, const BlockPattern& pattern = blocksOf (512),
                  bool checkRealtime = true)
{
    return renderInBlocks (
        input, pattern,
        [&processor] (juce::dsp::AudioBlock<float>& block)
        {
            juce::dsp::ProcessContextReplacing<float> context (block);
            processor.process (context);
        },
        checkRealtime);
}

/** Renders through an AudioProcessor's processBlock. The processor must already be
    prepared with at least the largest block of the pattern. */
Buffer renderProcessor (juce::AudioProcessor& processor, const Buffer& input, const BlockPattern& pattern,
                        bool checkRealtime = true);

/** A ProcessSpec for tests. */
inline juce::dsp::ProcessSpec makeSpec (double sampleRate, int maxBlock = 4096, int channels = 2)
{
    return {sampleRate, static_cast<juce::uint32> (maxBlock), static_cast<juce::uint32> (channels)};
}

//==============================================================================
// Measurements (a length of -1 means "to the end")
double rms (const Buffer& b, int channel, int start = 0, int length = -1);
double rmsDb (const Buffer& b, int channel, int start = 0, int length = -1);
float peak (const Buffer& b, int channel, int start = 0, int length = -1);
double peakDb (const Buffer& b, int channel, int start = 0, int length = -1);
int argMaxAbs (const Buffer& b, int channel, int start = 0, int length = -1);
/** First index at or after `start` whose magnitude exceeds `threshold`, or -1. */
int firstIndexAbove (const Buffer& b, int channel, float threshold, int start = 0);
bool allFinite (const Buffer& b);
/** Largest absolute sample difference between two buffers over the common range. */
float maxAbsDifference (const Buffer& a, const Buffer& b, int offsetInB = 0);
/** Same channels, same length, every sample the same bits. */
bool bitIdentical (const Buffer& a, const Buffer& b);
/** For failure messages: how two renders differ (the first differing sample and the
    level of the difference relative to `reference`, in dB), or "identical". */
std::string describeDifference (const Buffer& reference, const Buffer& other);

/** Delay of the strongest peak of `output` relative to an impulse at `impulsePosition`. */
int measureLatency (const Buffer& output, int channel, int impulsePosition = 0);

/** Lag (0..maxLag samples) at which `output` best matches `input`, by cross-correlation. */
int measureDelayByCorrelation (const Buffer& input, const Buffer& output, int channel, int maxLag);

/** Level of one frequency component in dB re. a full-scale sine (a sine of
    amplitude 1 reads 0 dB), measured with a Hann-windowed Goertzel filter. */
double toneLevelDb (const Buffer& b, int channel, double sampleRate, double frequencyHz, int start = 0,
                    int length = -1);

/** Magnitude spectrum (dB re. full-scale sine) of 2^order samples from `start`, Hann windowed. */
std::vector<double> spectrumDb (const Buffer& b, int channel, int start, int order);
/** Level of `output` relative to `input` (dB) in a sixth-octave band around each frequency,
    from Hann-windowed power spectra averaged over half-overlapping frames from `start`. */
std::vector<double> bandResponseDb (const Buffer& input, const Buffer& output, int channel, double sampleRate,
                                    const std::vector<double>& frequencies, int start = 0);

/** Third-octave centres from 100 Hz to 10 kHz. */
const std::vector<double>& thirdOctavesTo10k();

/** How far a partial mix strays from what a dry/wet blend should give: the largest distance
    (dB) between the response of `half` (mix 50 %) and the mean of the dry (unity) and the
    `full` (mix 100 %) magnitudes over the third octaves from 100 Hz to 10 kHz. `worstHz`
    receives the band where it happens. */
double partialMixDeviationDb (const Buffer& input, const Buffer& full, const Buffer& half, int channel,
                              double sampleRate, int start, double* worstHz = nullptr);

/** Frequency of the strongest bin between minHz and maxHz, refined by parabolic interpolation. */
double peakFrequency (const Buffer& b, int channel, double sampleRate, int start, int order, double minHz = 20.0,
                      double maxHz = 20000.0);
inline double cents (double frequency, double reference)
{
    return 1200.0 * std::log2 (frequency / reference);
}

/** Steady-state gain (dB) of a process at one frequency: renders a sine of the given
    level for `seconds`, then compares output and input levels of that frequency over
    the second half. `prepareFresh` is called first so each measurement starts clean. */
double measureGainAtDb (const std::function<void()>& prepareFresh, const BlockProcess& process, double sampleRate,
                        double frequencyHz, float amplitude = 0.25f, double seconds = 0.5, int channel = 0);

/** Runs `work` on a thread of its own while this (the message) thread keeps handling
    messages, as a host's message loop does while its other thread works. */
inline void runOnAnotherThreadWhileMessagesRun (const std::function<void()>& work)
{
    std::atomic<bool> done{false};
    std::thread other (
        [&]
        {
            work();
            done = true;
        });
    while (! done.load())
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    other.join();
}

/** Off the message thread: waits until a message-thread timer started now for
    `milliseconds` has come due. JUCE serves its timers in the order they come due, so the
    timers of whatever runs there that were due by then have been served or are being
    served. False if the message thread served none within a minute. */
inline bool waitForAMessageThreadTimer (int milliseconds)
{
    auto due = std::make_shared<juce::WaitableEvent>();
    juce::MessageManager::callAsync ([due, milliseconds]
                                     { juce::Timer::callAfterDelay (milliseconds, [due] { due->signal(); }); });
    return due->wait (60000);
}
} // namespace testsupport
