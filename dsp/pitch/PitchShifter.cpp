#include "dsp/pitch/PitchShifter.h"
#include "dsp/core/UsableProcessSpec.h"

#include "dsp/core/NonFinite.h"

#include <rubberband/RubberBandStretcher.h>

#include <algorithm>
#include <cmath>

namespace
{
using RubberBand::RubberBandStretcher;

// Real-time R2 engine: smooth transients, soft onset detector, independent phases and
// the short window (0x102A01).
constexpr RubberBandStretcher::Options stretcherOptions =
    RubberBandStretcher::OptionProcessRealTime | RubberBandStretcher::OptionTransientsSmooth |
    RubberBandStretcher::OptionDetectorSoft | RubberBandStretcher::OptionPhaseIndependent |
    RubberBandStretcher::OptionWindowShort;

static_assert (stretcherOptions == 0x102A01);

// The steering's time ratio factors: the stretcher runs 10 % faster or slower than the
// pitch ratio while its output drifts from the reader.
constexpr float steerFaster = 1.1f;
constexpr float steerSlower = 0.9f;

// The start delay of a 1024-sample window, the narrowest Rubber Band keeps over the whole
// range of time ratios (narrower ones it widens for ratios below about 0.75).
constexpr size_t steadyStartDelay = 512;
// 8 kHz needs 4 to reach 32 kHz.
constexpr int maximumRateFactor = 4;
// Host blocks reach a faster-running stretcher in pieces of at most this many samples,
// so its rings are not sized for blocks four times the largest.
constexpr int rateChangerPiece = 1024;

// Catmull-Rom interpolation between b and c.
inline float interpolate (float a, float b, float c, float d, float t) noexcept
{
    const auto c1 = 0.5f * (c - a);
    const auto c2 = a - 2.5f * b + 2.0f * c - 0.5f * d;
    const auto c3 = 0.5f * (d - a) + 1.5f * (b - c);
    return ((c3 * t + c2) * t + c1) * t + b;
}
} // namespace

PitchShifter::PitchShifter() = default;
PitchShifter::~PitchShifter() = default;

void PitchShifter::prepare (const juce::dsp::ProcessSpec& spec)
{
    rateChanger.reset();
    rateFactor = 1;

    // Rubber Band never sizes itself for a rate it cannot run at (at 0 Hz its set-up
    // never ends): such a spec leaves the shifter unprepared, and it leaves its blocks as
    // they are.
    if (! isUsable (spec))
    {
        stretcher.reset();
        return;
    }

    // Where the stretcher's window at the host rate would change size with the ratio, it
    // runs at twice or four times the rate instead. (One stretcher at a time: each holds
    // megabytes of resampler tables.)
    for (;;)
    {
        stretcher.reset();
        stretcher = std::make_unique<RubberBandStretcher> (
            static_cast<size_t> (spec.sampleRate) * static_cast<size_t> (rateFactor), 1, stretcherOptions, 1.0, 1.0);
        if (stretcher->getStartDelay() >= steadyStartDelay || rateFactor >= maximumRateFactor)
            break;
        rateFactor *= 2;
    }
    const auto stretcherRate = spec.sampleRate * rateFactor;
    const auto hostPiece = rateFactor > 1 ? std::min (static_cast<int> (spec.maximumBlockSize), rateChangerPiece)
                                          : static_cast<int> (spec.maximumBlockSize);
    const auto maxBlock = hostPiece * rateFactor;

    startDelay = static_cast<int> (stretcher->getStartDelay());
    // A whole number of host samples, so that the latency is one too.
    baseDelay = rateFactor * static_cast<int> (spec.sampleRate / 1000.0 * 4.0);

    // The stretcher takes its input a window (twice its start delay) at a time before
    // it returns the matching output; the reader keeps that, half a start delay and
    // the 4 ms steering band in reserve so it never runs dry.
    const auto window = 2 * startDelay;
    latency = window + startDelay / 2 + baseDelay;

    // The input waits for the stretcher's next chunk, which it sizes to its analysis
    // window (the ring takes up to four). The stretched stream runs up to the largest ratio
    // times faster than the input and is held for the latency, a whole block and the
    // chunk that arrives at once: three times latency + block + window, of which an
    // octave up in 8192-sample blocks fills about half (two thirds with the steering
    // held fast for a quarter second). Sized for what they hold, never for a fixed
    // time: every instance builds its voices at prepare, so what they hold counts for
    // every instance.
    const auto maxChunk = 4 * window;
    inputRing.initialise (maxChunk + 1, maxChunk);
    const auto outputCapacity = 3 * (latency + maxBlock + window) + 1;
    // The stretched stream is taken from the stretcher a window at a time.
    outputRing.initialise (outputCapacity, window);
    outputRates.initialise (outputCapacity, 0); // read and written sample by sample only

    // Rubber Band grows its buffers the first time a wider window or a larger time ratio
    // shows up: take it through the extremes process() can reach now (the pitch ratio's
    // range with the steering on top, in the arithmetic feedStretcher() uses), so the
    // audio thread never does. It is fed no more than it asks for, so it sizes its
    // output buffer for the widest window it has used times the time ratio: the
    // slowest ratio comes first, then the fastest sizes the output buffer for that
    // window.
    {
        auto* silence = inputRing.scratchBuffer.getWritePointer (0);
        std::fill (silence, silence + maxChunk, 0.0f);
        const float* in[] = {silence};
        float* out[] = {outputRing.scratchBuffer.getWritePointer (0)};
        const auto outCapacity = static_cast<size_t> (outputRing.scratchBuffer.getNumSamples());

        for (const double ratio : {static_cast<double> (minimumRatio) * static_cast<double> (steerSlower),
                                   static_cast<double> (maximumRatio) * static_cast<double> (steerFaster), 1.0})
        {
            stretcher->setTimeRatio (ratio);
            for (int chunk = 0; chunk < 16; ++chunk)
            {
                const auto required =
                    std::clamp<size_t> (stretcher->getSamplesRequired(), 1, static_cast<size_t> (maxChunk));
                stretcher->process (in, required, false);
                while (stretcher->available() > 0)
                    stretcher->retrieve (out, std::min (static_cast<size_t> (stretcher->available()), outCapacity));
            }
        }
        stretcher->reset();
        stretcher->setTimeRatio (1.0);
    }
    lastTimeRatio = 1.0;

    for (auto pad = static_cast<int> (stretcher->getPreferredStartPad()); pad > 0; --pad)
        inputRing.push (0, 0.0f);
    startDelayRemaining = static_cast<int> (stretcher->getStartDelay());

    // The reader interpolates from one sample before its position: start with a zero.
    outputRing.push (0, 0.0f);
    outputRates.push (0, 1.0f);
    heldInputTime = 1.0;
    firstChunk = true;
    readPosition = 1.0;
    silentOutputRemaining = latency;

    timeRatio.reset (static_cast<int> (std::floor (0.05 * stretcherRate)));
    timeRatio.setCurrentAndTargetValue (1.0f);
    wetMix.reset (static_cast<int> (std::floor (0.1 * stretcherRate)));
    wetMix.setCurrentAndTargetValue (0.0f);
    pitchScale.reset (0);
    pitchScale.setCurrentAndTargetValue (1.0f);

    // Output held ahead of the reader when the stretcher is about to take its next
    // chunk is latency - window while all is well; steer when it leaves +-2 ms of that.
    lowWatermark = latency - window - baseDelay / 2;
    highWatermark = latency - window + baseDelay / 2;

    mixer = std::make_unique<juce::dsp::DryWetMixer<float>> (2 * latency);
    mixer->prepare ({stretcherRate, static_cast<juce::uint32> (maxBlock), 1});
    mixer->setWetLatency (static_cast<float> (latency));
    mixPercent = 100.0f;

    reportedLatency = latency;
    if (rateFactor > 1)
    {
        // Linear-phase half-band stages (JUCE's maximum quality) with a whole number of
        // samples of delay, so the voice's latency stays exact.
        rateChanger = std::make_unique<juce::dsp::Oversampling<float>> (
            1, static_cast<size_t> (rateFactor == 2 ? 1 : 2),
            juce::dsp::Oversampling<float>::filterHalfBandFIREquiripple, true, true);
        rateChanger->initProcessing (static_cast<size_t> (hostPiece));
        reportedLatency = latency / rateFactor + static_cast<int> (std::lround (rateChanger->getLatencyInSamples()));
    }

    samplesRequired = std::clamp (static_cast<int> (stretcher->getSamplesRequired()), 1, inputRing.getCapacity() - 1);
    steeringHoldOff = 2 * window;
    underrunSamples = 0;
}

void PitchShifter::setPitchRatio (float ratio) noexcept
{
    if (! std::isfinite (ratio))
        return;

    pitchScale.setTargetValue (std::clamp (ratio, minimumRatio, maximumRatio));
}

void PitchShifter::holdSteeringForTesting (float factor) noexcept
{
    heldSteering = factor > 0.0f ? std::clamp (factor, steerSlower, steerFaster) : 0.0f;
}

void PitchShifter::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    auto& block = context.getOutputBlock();
    if (stretcher == nullptr || block.getNumSamples() == 0)
        return;

    if (rateChanger == nullptr)
    {
        processAtStretcherRate (block);
        return;
    }

    auto voice = block.getSingleChannelBlock (0);
    // A non-finite sample would stay in the upsampler's state as long as in the stretcher's.
    NonFinite::silence (voice.getChannelPointer (0), static_cast<int> (voice.getNumSamples()));
    for (size_t start = 0; start < voice.getNumSamples(); start += static_cast<size_t> (rateChangerPiece))
    {
        auto piece =
            voice.getSubBlock (start, std::min (voice.getNumSamples() - start, static_cast<size_t> (rateChangerPiece)));
        const auto fast = rateChanger->processSamplesUp (piece);
        processAtStretcherRate (fast);
        rateChanger->processSamplesDown (piece);
    }
}

void PitchShifter::processAtStretcherRate (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto numSamples = static_cast<int> (block.getNumSamples());
    auto* samples = block.getChannelPointer (0);

    // A non-finite sample would stay in the stretcher's phase state for good.
    NonFinite::silence (samples, numSamples);

    mixer->pushDrySamples (juce::dsp::AudioBlock<float> (block).getSingleChannelBlock (0));

    pitchScale.skip (numSamples);

    pushedThisBlock = 0;
    int position = 0;
    while (position < numSamples)
    {
        const auto wanted = std::max (samplesRequired - inputRing.getNumReady(), 0);
        const auto count = std::min (wanted, numSamples - position);
        inputRing.pushBlock (0, samples + position, count);
        position += count;
        pushedThisBlock += count;

        if (inputRing.getNumReady() >= samplesRequired)
            feedStretcher (samplesRequired);
    }

    readOutput (samples, numSamples);

    wetMix.setTargetValue (mixPercent / 100.0f);
    wetMix.skip (numSamples);
    mixer->setWetMixProportion (juce::jlimit (0.0f, 1.0f, wetMix.getCurrentValue()));
    mixer->mixWetSamples (juce::dsp::AudioBlock<float> (block).getSingleChannelBlock (0));
}

void PitchShifter::feedStretcher (int count) noexcept
{
    // How far (in input samples) the stretched stream reaches beyond what the reader
    // will have taken once this block is out: latency minus the stretcher's lag.
    const auto ratio = pitchScale.getCurrentValue();
    const auto ahead = heldInputTime - readPosition / static_cast<double> (outputRates.peek (0, 0));
    const auto fill = static_cast<int> (ahead) + silentOutputRemaining - pushedThisBlock;

    // Until the stretcher has filled its window its lag says nothing about drift.
    if (heldSteering > 0.0f)
        timeRatio.setCurrentAndTargetValue (heldSteering);
    else if (steeringHoldOff > 0)
        steeringHoldOff -= count;
    else
        timeRatio.setTargetValue (fill < lowWatermark ? steerFaster : (fill > highWatermark ? steerSlower : 1.0f));
    timeRatio.skip (count);

    const auto stretch = static_cast<double> (ratio) * static_cast<double> (timeRatio.getCurrentValue());
    if (stretch != lastTimeRatio)
    {
        stretcher->setTimeRatio (stretch);
        lastTimeRatio = stretch;
    }

    // The start delay is counted in input samples: at the first chunk's stretch it is
    // that many input samples' worth of stretched output.
    if (firstChunk)
    {
        startDelayRemaining =
            static_cast<int> (std::lround (static_cast<double> (stretcher->getStartDelay()) * stretch));
        firstChunk = false;
    }
    currentOutputRate = ratio;

    auto* scratch = inputRing.scratchBuffer.getWritePointer (0);
    inputRing.popBlock (0, scratch, count);
    const float* input[] = {scratch};
    stretcher->process (input, static_cast<size_t> (count), false);

    collectOutput();
    samplesRequired = std::clamp (static_cast<int> (stretcher->getSamplesRequired()), 1, inputRing.getCapacity() - 1);
}

void PitchShifter::collectOutput() noexcept
{
    auto available = stretcher->available();
    auto* scratch = outputRing.scratchBuffer.getWritePointer (0);

    while (available > 0)
    {
        const auto room = outputRing.getCapacity() - 1 - outputRing.getNumReady();
        const auto count = std::min ({available, outputRing.scratchBuffer.getNumSamples(), std::max (room, 1)});
        float* output[] = {scratch};
        const auto got = static_cast<int> (stretcher->retrieve (output, static_cast<size_t> (count)));
        if (got <= 0)
            break;
        available -= got;

        auto offset = 0;
        if (startDelayRemaining > 0)
        {
            offset = std::min (startDelayRemaining, got);
            startDelayRemaining -= offset;
        }
        const auto keep = std::min (got - offset, outputRing.getCapacity() - 1 - outputRing.getNumReady());
        outputRing.pushBlock (0, scratch + offset, keep);

        // Each stretched sample stands for 1 / ratio input samples and is read back at
        // that ratio, so pitch and timing stay with the stretch that produced it.
        for (int i = 0; i < keep; ++i)
            outputRates.push (0, currentOutputRate);
        heldInputTime += keep / static_cast<double> (currentOutputRate);
    }
}

void PitchShifter::readOutput (float* destination, int numSamples) noexcept
{
    int k = 0;
    for (; k < numSamples && silentOutputRemaining > 0; ++k, --silentOutputRemaining)
        destination[k] = 0.0f;

    for (; k < numSamples; ++k)
    {
        const auto index = static_cast<int> (readPosition);
        if (index + 2 >= outputRing.getNumReady())
        {
            // The stretcher is late: stay silent here rather than read stale samples;
            // the steering speeds it up again.
            destination[k] = 0.0f;
            ++underrunSamples;
            continue;
        }

        const auto t = static_cast<float> (readPosition - index);
        destination[k] = interpolate (outputRing.peek (0, index - 1), outputRing.peek (0, index),
                                      outputRing.peek (0, index + 1), outputRing.peek (0, index + 2), t);

        readPosition += static_cast<double> (outputRates.peek (0, index));
        if (const auto passed = static_cast<int> (readPosition) - 1; passed > 0)
        {
            for (int i = 0; i < passed; ++i)
                heldInputTime -= 1.0 / static_cast<double> (outputRates.pop (0));
            outputRing.discard (passed);
            readPosition -= passed;
        }
    }
}
