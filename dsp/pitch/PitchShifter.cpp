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
// Above this the stretcher runs at half the rate, or a quarter, or an eighth: its window,
// rings and the memory every instance pays for grow with the rate, the harmony gains
// nothing audible from it.
constexpr double highestStretcherRate = 96000.0;
// The half-band stages around a stretcher at a lower rate pass up to 0.4 of its rate
// (35 kHz at 88.2 kHz) and keep what would fold back below that 90 dB down.
constexpr float halvingTransitionWidth = 0.1f;
constexpr float halvingStopbandDb = -90.0f;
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
    rateUp = 1;
    rateDown = 1;
    halvingStages = 0;

    // Rubber Band never sizes itself for a rate it cannot run at (at 0 Hz its set-up
    // never ends): such a spec leaves the shifter unprepared, and it leaves its blocks as
    // they are.
    if (! isUsable (spec))
    {
        stretcher.reset();
        return;
    }

    while (spec.sampleRate / rateDown > highestStretcherRate && halvingStages < maximumHalvings)
    {
        halvings[static_cast<size_t> (halvingStages++)].prepare (halvingTransitionWidth, halvingStopbandDb);
        rateDown *= 2;
    }

    // Where the stretcher's window at the host rate would change size with the ratio, it
    // runs at twice or four times the rate instead. (One stretcher at a time: each holds
    // megabytes of resampler tables.)
    for (;;)
    {
        stretcher.reset();
        const auto rate = rateDown > 1 ? static_cast<size_t> (spec.sampleRate / rateDown)
                                       : static_cast<size_t> (spec.sampleRate) * static_cast<size_t> (rateUp);
        stretcher = std::make_unique<RubberBandStretcher> (rate, 1, stretcherOptions, 1.0, 1.0);
        if (stretcher->getStartDelay() >= steadyStartDelay || rateUp >= maximumRateFactor || rateDown > 1)
            break;
        rateUp *= 2;
    }
    const auto stretcherRate = spec.sampleRate * rateUp / rateDown;
    const auto hostBlock = static_cast<int> (spec.maximumBlockSize);
    const auto hostPiece = rateUp > 1 ? std::min (hostBlock, rateChangerPiece) : hostBlock;
    // Halving a block may give one sample more than its share, the rest of a block the
    // stages began before.
    const auto maxBlock = rateDown > 1 ? hostBlock / rateDown + 1 : hostPiece * rateUp;

    startDelay = static_cast<int> (stretcher->getStartDelay());
    // A whole number of host samples, so that the latency is one too (any number of the
    // stretcher's samples is one where it runs slower).
    baseDelay = rateUp * static_cast<int> (spec.sampleRate / rateDown / 1000.0 * 4.0);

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
    pitchScale.reset (0);
    pitchScale.setCurrentAndTargetValue (1.0f);

    // Output held ahead of the reader when the stretcher is about to take its next
    // chunk is latency - window while all is well; steer when it leaves +-2 ms of that.
    lowWatermark = latency - window - baseDelay / 2;
    highWatermark = latency - window + baseDelay / 2;

    reportedLatency = latency;
    if (rateUp > 1)
    {
        // Linear-phase half-band stages (JUCE's maximum quality) with a whole number of
        // samples of delay, so the voice's latency stays exact.
        rateChanger = std::make_unique<juce::dsp::Oversampling<float>> (
            1, static_cast<size_t> (rateUp == 2 ? 1 : 2), juce::dsp::Oversampling<float>::filterHalfBandFIREquiripple,
            true, true);
        rateChanger->initProcessing (static_cast<size_t> (hostPiece));
        reportedLatency = latency / rateUp + static_cast<int> (std::lround (rateChanger->getLatencyInSamples()));
    }
    else if (rateDown > 1)
    {
        // Each stage's round trip delays by its order at its higher rate; a stage further
        // from the host runs at half the rate of the one before.
        reportedLatency = latency * rateDown;
        for (int stage = 0; stage < halvingStages; ++stage)
            reportedLatency += halvings[static_cast<size_t> (stage)].getRoundTripDelay() << stage;
        lowerRateBlock.setSize (1, maxBlock, false, true, false);
        raisedBack.setSize (1, hostBlock + 2 * rateDown, false, true, false);
        raisedBackReady = 0;
    }

    // The wet voice fades in from the dry one, both at the host's rate: the dry side is
    // the input delayed by the whole latency, untouched by any rate change.
    wetMix.reset (static_cast<int> (std::floor (0.1 * spec.sampleRate)));
    wetMix.setCurrentAndTargetValue (0.0f);
    mixer = std::make_unique<juce::dsp::DryWetMixer<float>> (2 * reportedLatency);
    mixer->prepare ({spec.sampleRate, static_cast<juce::uint32> (hostBlock), 1});
    mixer->setWetLatency (static_cast<float> (reportedLatency));
    mixPercent = 100.0f;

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

void PitchShifter::holdWetMixForTesting (float proportion) noexcept
{
    const auto held = std::isfinite (proportion) ? std::clamp (proportion, 0.0f, 1.0f) : 1.0f;
    mixPercent = 100.0f * held;
    wetMix.setCurrentAndTargetValue (held);
}

void PitchShifter::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    auto& block = context.getOutputBlock();
    if (stretcher == nullptr || block.getNumSamples() == 0)
        return;

    auto voice = block.getSingleChannelBlock (0);
    // A non-finite sample would stay in the rate changers' state as long as in the
    // stretcher's, and in the dry delay.
    NonFinite::silence (voice.getChannelPointer (0), static_cast<int> (voice.getNumSamples()));
    mixer->pushDrySamples (voice);

    if (rateUp > 1)
    {
        for (size_t start = 0; start < voice.getNumSamples(); start += static_cast<size_t> (rateChangerPiece))
        {
            auto piece = voice.getSubBlock (
                start, std::min (voice.getNumSamples() - start, static_cast<size_t> (rateChangerPiece)));
            const auto fast = rateChanger->processSamplesUp (piece);
            processAtStretcherRate (fast);
            rateChanger->processSamplesDown (piece);
        }
    }
    else if (rateDown > 1)
    {
        processAtLowerRate (voice.getChannelPointer (0), static_cast<int> (voice.getNumSamples()));
    }
    else
    {
        processAtStretcherRate (voice);
    }

    wetMix.setTargetValue (mixPercent / 100.0f);
    wetMix.skip (static_cast<int> (voice.getNumSamples()));
    mixer->setWetMixProportion (juce::jlimit (0.0f, 1.0f, wetMix.getCurrentValue()));
    mixer->mixWetSamples (voice);
}

void PitchShifter::processAtLowerRate (float* samples, int numSamples) noexcept
{
    // Every stage passes on the first of each pair it takes, so after any number of host
    // samples the stretcher has had one for each rateDown of them begun: doubled back,
    // that is never fewer than the host's samples and at most rateDown - 1 more, which
    // wait for the next block.
    auto* lower = lowerRateBlock.getWritePointer (0);
    int count = 0;
    for (int i = 0; i < numSamples; ++i)
    {
        auto sample = samples[i];
        auto passed = true;
        for (int stage = 0; stage < halvingStages && passed; ++stage)
            passed = halvings[static_cast<size_t> (stage)].decimate (sample, sample);
        if (passed)
            lower[count++] = sample;
    }

    if (count > 0)
        processAtStretcherRate (juce::dsp::AudioBlock<float> (&lower, 1, static_cast<size_t> (count)));

    for (int i = 0; i < count; ++i)
        interpolateFrom (halvingStages - 1, lower[i]);

    auto* raised = raisedBack.getWritePointer (0);
    std::copy (raised, raised + numSamples, samples);
    raisedBackReady -= numSamples;
    std::copy (raised + numSamples, raised + numSamples + raisedBackReady, raised);
}

void PitchShifter::interpolateFrom (int stage, float sample) noexcept
{
    float first = 0.0f, second = 0.0f;
    halvings[static_cast<size_t> (stage)].interpolate (sample, first, second);
    if (stage == 0)
    {
        auto* raised = raisedBack.getWritePointer (0);
        raised[raisedBackReady++] = first;
        raised[raisedBackReady++] = second;
        return;
    }
    interpolateFrom (stage - 1, first);
    interpolateFrom (stage - 1, second);
}

void PitchShifter::processAtStretcherRate (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto numSamples = static_cast<int> (block.getNumSamples());
    auto* samples = block.getChannelPointer (0);

    // A non-finite sample would stay in the stretcher's phase state for good.
    NonFinite::silence (samples, numSamples);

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
