#pragma once

#include "dsp/distortion/Distortion.h"
#include "dsp/dynamics/DeEsser.h"
#include "dsp/dynamics/QORCompressor.h"
#include "dsp/eq/EQ.h"
#include "dsp/fx/FXProcessor.h"
#include "dsp/time/TimeProcessor.h"
#include "gui/context/Telemetry.h"
#include "params/Fifo.h"
#include "params/PreparedSetup.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** The editor context's readings over the effects a processor owns. Each adapter holds a
    reference to one effect and reads only what the effect publishes for other threads
    (atomics, its analyzer queue, its published filter settings) or evaluates the effect's
    own pure conversions of parameter values. The processor that owns the effect owns the
    adapter too. */
namespace Telemetry
{
class CompressorTelemetry final : public Gui::CompressorReadings
{
public:
    explicit CompressorTelemetry (const QORCompressor& c)
        : compressor (c)
    {
    }
    float inputLevelDb() const noexcept override;
    float outputLevelDb() const noexcept override;
    float gainReductionDb() const noexcept override;
    float thresholdDb() const noexcept override;
    float kneeDb() const noexcept override;
    float ratio() const noexcept override;
    CompressorCurve curveFor (float thresholdDb, float style) const noexcept override;
    bool isBypassed() const noexcept override;

private:
    const QORCompressor& compressor;
};

class DeEsserTelemetry final : public Gui::DeEsserReadings
{
public:
    explicit DeEsserTelemetry (const DeEsser& d)
        : deEsser (d)
    {
    }
    float inputLevelDb() const noexcept override;
    float outputLevelDb() const noexcept override;
    float gainReductionDb() const noexcept override;
    float thresholdDb() const noexcept override;
    bool isBypassed() const noexcept override;

private:
    const DeEsser& deEsser;
};

class EqTelemetry final : public Gui::EqReadings
{
public:
    /** Not const: the analyzer drains the EQ's feed. */
    explicit EqTelemetry (EQ& e)
        : eq (e)
    {
    }
    SingleChannelSampleFifo<juce::AudioBuffer<float>>& analyzerFeed() const noexcept override;
    EqFilterSettings appliedSettings() const noexcept override;
    EqFilterSettings settingsFor (const EqValues& values) const noexcept override;
    double magnitudeAt (const EqFilterSettings& settings, double frequencyHz,
                        bool includeStylePeaks) const noexcept override;
    EQChoice currentStyle() const noexcept override;

private:
    EQ& eq;
};

class DistortionTelemetry final : public Gui::DistortionReadings
{
public:
    explicit DistortionTelemetry (const Distortion& d)
        : distortion (d)
    {
    }
    bool isInOutLinked() const noexcept override;
    int model() const noexcept override;
    bool isBypassed() const noexcept override;

private:
    const Distortion& distortion;
};

class TimeTelemetry final : public Gui::TimeReadings
{
public:
    explicit TimeTelemetry (const TimeProcessor& t)
        : time (t)
    {
    }
    bool isBypassed() const noexcept override;
    Gui::StereoLevel reverbInput() const noexcept override;
    Gui::StereoLevel reverbOutput() const noexcept override;
    Gui::StereoLevel delayInput() const noexcept override;
    Gui::StereoLevel delayOutput() const noexcept override;
    float reverbDuckReductionDb() const noexcept override;
    float delayDuckReductionDb() const noexcept override;
    ReverbValues appliedReverbValues() const noexcept override;

private:
    const TimeProcessor& time;
};

class FxTelemetry final : public Gui::FxReadings
{
public:
    explicit FxTelemetry (const FXProcessor& f)
        : fx (f)
    {
    }
    bool isBypassed() const noexcept override;

private:
    const FXProcessor& fx;
};

/** The host-facing side of a processor: rate, block, channels, latency, meter feeds.
    The processor's own latency atomic is read (not the host's copy), so the reading
    follows the audio thread without waiting for the message thread's report. */
class HostTelemetry final : public Gui::HostReadings
{
public:
    HostTelemetry (const PreparedSetup& setup, const std::atomic<int>& latencyOfBlocks,
                   const std::atomic<std::uint32_t>& blocksRun,
                   Fifo<juce::AudioBuffer<float>, 2>* inputMeterFeed = nullptr,
                   Fifo<juce::AudioBuffer<float>, 2>* outputMeterFeed = nullptr)
        : prepared (setup)
        , latency (latencyOfBlocks)
        , blocks (blocksRun)
        , inputMeter (inputMeterFeed)
        , outputMeter (outputMeterFeed)
    {
    }
    double sampleRate() const noexcept override;
    int blockSize() const noexcept override;
    int numInputChannels() const noexcept override;
    int numOutputChannels() const noexcept override;
    int latencySamples() const noexcept override;
    std::uint32_t processedBlocks() const noexcept override { return blocks.load (std::memory_order_relaxed); }
    Fifo<juce::AudioBuffer<float>, 2>* inputMeterFeed() const noexcept override { return inputMeter; }
    Fifo<juce::AudioBuffer<float>, 2>* outputMeterFeed() const noexcept override { return outputMeter; }

private:
    const PreparedSetup& prepared;
    const std::atomic<int>& latency;
    const std::atomic<std::uint32_t>& blocks;
    Fifo<juce::AudioBuffer<float>, 2>* const inputMeter;
    Fifo<juce::AudioBuffer<float>, 2>* const outputMeter;
};
} // namespace Telemetry
