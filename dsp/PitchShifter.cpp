#include "dsp/PitchShifter.h"

#include <rubberband/RubberBandStretcher.h>

#include <algorithm>
#include <cmath>

namespace
{
// Real-time R2 engine: smooth transients, soft onset detector, independent phases
// and the short window (0x102A01).
constexpr RubberBand::RubberBandStretcher::Options stretcherOptions =
    RubberBand::RubberBandStretcher::OptionProcessRealTime | RubberBand::RubberBandStretcher::OptionTransientsSmooth |
    RubberBand::RubberBandStretcher::OptionDetectorSoft | RubberBand::RubberBandStretcher::OptionPhaseIndependent |
    RubberBand::RubberBandStretcher::OptionWindowShort;

static_assert (stretcherOptions == 0x102A01);
} // namespace

PitchShifter::PitchShifter() = default;
PitchShifter::~PitchShifter() = default;

void PitchShifter::prepare (const juce::dsp::ProcessSpec& spec)
{
    const auto sampleRate = static_cast<int> (spec.sampleRate);
    const auto maxBlock = static_cast<int> (spec.maximumBlockSize);

    stretcher = std::make_unique<RubberBand::RubberBandStretcher> (static_cast<size_t> (sampleRate), 1,
                                                                   stretcherOptions, 1.0, 1.0);
    startDelay = static_cast<int> (stretcher->getStartDelay());
    baseDelay = static_cast<int> (spec.sampleRate / 1000.0 * 4.0);

    // The stretcher takes its input in chunks of up to a window (twice its start
    // delay) before it returns the matching output, and a little more while shifting
    // down; the output ring keeps that much in reserve so it never runs dry.
    latency = baseDelay + 3 * startDelay;

    // One second, or more when a block could be longer than that.
    const auto capacity = std::max (sampleRate, 2 * (latency + maxBlock + 4 * startDelay));
    inputRing.initialise (capacity, 0);
    outputRing.initialise (capacity, 0);

    // Rubber Band allocates some of its buffers lazily: on the first chunks it
    // processes, and again the first time the pitch scale leaves 1 (its resampler).
    // Run it through both here, then start afresh, so the audio thread never does.
    stretcher->setMaxProcessSize (static_cast<size_t> (capacity));
    {
        auto* scratch = inputRing.scratchBuffer.getWritePointer (0);
        std::fill (scratch, scratch + capacity, 0.0f);
        const float* in[] = {scratch};
        float* out[] = {outputRing.scratchBuffer.getWritePointer (0)};

        for (const double scale : {1.0, 0.5, 2.0, 1.0})
        {
            stretcher->setPitchScale (scale);
            for (const double ratio : {1.1, 0.9, 1.0})
            {
                stretcher->setTimeRatio (ratio);
                for (int chunk = 0; chunk < 8; ++chunk)
                {
                    const auto required = std::max<size_t> (stretcher->getSamplesRequired(), 1);
                    stretcher->process (in, std::min (required, static_cast<size_t> (capacity)), false);
                    if (const auto available = stretcher->available(); available > 0)
                        stretcher->retrieve (
                            out, std::min (static_cast<size_t> (available), static_cast<size_t> (capacity)));
                }
            }
        }
        stretcher->reset();
        stretcher->setTimeRatio (1.0);
        stretcher->setPitchScale (1.0);
    }

    for (auto pad = static_cast<int> (stretcher->getPreferredStartPad()); pad > 0; --pad)
        inputRing.push (0, 0.0f);
    startDelayRemaining = static_cast<int> (stretcher->getStartDelay());

    // The fixed latency: the output starts with that many zeros.
    for (int i = 0; i < latency; ++i)
        outputRing.push (0, 0.0f);

    timeRatio.reset (static_cast<int> (std::floor (0.05 * spec.sampleRate)));
    timeRatio.setCurrentAndTargetValue (1.0f);
    wetMix.reset (static_cast<int> (std::floor (0.1 * spec.sampleRate)));
    wetMix.setCurrentAndTargetValue (0.0f);
    pitchScale.reset (0);
    pitchScale.setCurrentAndTargetValue (1.0f);
    lastPitchScale = 1.0f;

    lowWatermark = baseDelay / 2;
    highWatermark = latency - startDelay / 2;

    mixer = std::make_unique<juce::dsp::DryWetMixer<float>> (2 * latency);
    mixer->prepare ({spec.sampleRate, spec.maximumBlockSize, 1});
    mixer->setWetLatency (static_cast<float> (latency));
    mixPercent = 100.0f;

    samplesRequired = std::max (static_cast<int> (stretcher->getSamplesRequired()), 1);
    underrunSamples = 0;
}

void PitchShifter::setPitchRatio (float ratio) noexcept
{
    if (!std::isfinite (ratio) || ratio <= 0.0f)
        return;

    pitchScale.setTargetValue (ratio);
}

void PitchShifter::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    auto& block = context.getOutputBlock();
    const auto numSamples = static_cast<int> (block.getNumSamples());
    if (stretcher == nullptr || numSamples == 0)
        return;

    auto* samples = block.getChannelPointer (0);

    // A non-finite sample would stay in the stretcher's phase state for good.
    for (int i = 0; i < numSamples; ++i)
        if (!std::isfinite (samples[i]))
            samples[i] = 0.0f;

    mixer->pushDrySamples (juce::dsp::AudioBlock<float> (block).getSingleChannelBlock (0));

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

    // Take exactly one block out; a shortfall (never expected) is padded at the front.
    const auto held = outputRing.getNumReady();
    const auto taken = std::min (held, numSamples);
    const auto gap = numSamples - taken;
    std::fill (samples, samples + gap, 0.0f);
    outputRing.popBlock (0, samples + gap, taken);
    underrunSamples = std::max (underrunSamples, gap);

    wetMix.setTargetValue (mixPercent / 100.0f);
    wetMix.skip (numSamples);
    mixer->setWetMixProportion (juce::jlimit (0.0f, 1.0f, wetMix.getCurrentValue()));
    mixer->mixWetSamples (juce::dsp::AudioBlock<float> (block).getSingleChannelBlock (0));
}

void PitchShifter::feedStretcher (int count) noexcept
{
    // Output held as if this block had already been taken out: independent of the
    // block size, it falls while the stretcher lags and rises when it runs ahead.
    const auto fill = outputRing.getNumReady() - pushedThisBlock;
    const auto target = fill < lowWatermark ? 1.1f : (fill > highWatermark ? 0.9f : 1.0f);
    timeRatio.setTargetValue (target);
    timeRatio.skip (count);
    stretcher->setTimeRatio (static_cast<double> (timeRatio.getCurrentValue()));

    pitchScale.skip (count);
    if (const auto scale = pitchScale.getCurrentValue(); scale != lastPitchScale)
    {
        stretcher->setPitchScale (static_cast<double> (scale));
        lastPitchScale = scale;
    }

    auto* scratch = inputRing.scratchBuffer.getWritePointer (0);
    inputRing.popBlock (0, scratch, count);
    const float* input[] = {scratch};
    stretcher->process (input, static_cast<size_t> (count), false);

    collectOutput();
    samplesRequired = std::max (static_cast<int> (stretcher->getSamplesRequired()), 1);
}

void PitchShifter::collectOutput() noexcept
{
    auto available = stretcher->available();
    auto* scratch = outputRing.scratchBuffer.getWritePointer (0);
    const auto room = outputRing.getCapacity() - 1 - outputRing.getNumReady();

    while (available > 0)
    {
        const auto count = std::min ({available, outputRing.getCapacity(), std::max (room, 1)});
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
    }
}
