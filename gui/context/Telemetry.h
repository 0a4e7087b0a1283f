#pragma once

#include "params/EffectValues.h"
#include "params/EqSettings.h"
#include "params/Fifo.h"
#include "params/ParameterSets.h"
#include "params/SingleChannelSampleFifo.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

/* What the audio side publishes for the editors, as read-only interfaces. The processor
   and the module plug-ins implement them over their effects' atomics and lock-free
   queues; an editor reads them from the message thread (usually on a timer) and never
   sees an effect object itself. Every reading is lock-free and safe to take while the
   audio thread runs. */
namespace Gui
{
/** A stereo pair of levels in dB. */
struct StereoLevel
{
    float left = -100.0f, right = -100.0f;
};

/** One compressor: block peaks before and after, the deepest reduction of the latest
    block, the curve its latest block applied, and the curve it makes of parameter values. */
class CompressorReadings
{
public:
    virtual ~CompressorReadings() = default;
    virtual float inputLevelDb() const noexcept = 0;
    virtual float outputLevelDb() const noexcept = 0;
    virtual float gainReductionDb() const noexcept = 0; // 0 or below
    /** The curve as the audio thread last applied it (it stays while no audio runs). */
    virtual float thresholdDb() const noexcept = 0;
    virtual float kneeDb() const noexcept = 0;
    virtual float ratio() const noexcept = 0;
    /** The curve the compressor applies with these values of its threshold and style
        parameters (plain values, the style as its item index), by the same conversion it
        applies them with: what a page draws, whether or not audio runs. */
    virtual CompressorCurve curveFor (float thresholdDb, float style) const noexcept = 0;
    virtual bool isBypassed() const noexcept = 0;
};

/** One de-esser: its high band before and after reduction, the deepest reduction of the
    latest block and its threshold. */
class DeEsserReadings
{
public:
    virtual ~DeEsserReadings() = default;
    virtual float inputLevelDb() const noexcept = 0;
    virtual float outputLevelDb() const noexcept = 0;
    virtual float gainReductionDb() const noexcept = 0;
    virtual float thresholdDb() const noexcept = 0;
    virtual bool isBypassed() const noexcept = 0;
};

/** One EQ: its analyzer feed, the filter settings it applied, the settings it makes of
    parameter values and how settings respond. */
class EqReadings
{
public:
    virtual ~EqReadings() = default;
    /** The processed mono mix, in blocks of the prepared size (at most 2048 samples each).
        One analyzer drains it. */
    virtual SingleChannelSampleFifo<juce::AudioBuffer<float>>& analyzerFeed() const noexcept = 0;
    /** The settings the audio thread filtered with in its latest block (they stay while no
        audio runs: curves draw from settingsFor instead). */
    virtual EqFilterSettings appliedSettings() const noexcept = 0;
    /** The settings the EQ filters with once it has applied these values of its
        parameters (plain values, indexed by EqValue), at its prepared rate (48 kHz before
        any prepare), by the same conversion it applies them with. A pure function of the
        values and the rate: what a curve draws, whether or not audio runs. */
    virtual EqFilterSettings settingsFor (const EqValues& values) const noexcept = 0;
    /** |H| of settings at a frequency, from the designs the audio thread uses. A pure
        function of its arguments: curves may evaluate edited copies. */
    virtual double magnitudeAt (const EqFilterSettings& settings, double frequencyHz,
                                bool includeStylePeaks) const noexcept = 0;
    virtual EQChoice currentStyle() const noexcept = 0;
};

class DistortionReadings
{
public:
    virtual ~DistortionReadings() = default;
    virtual bool isInOutLinked() const noexcept = 0;
    virtual int model() const noexcept = 0;
    virtual bool isBypassed() const noexcept = 0;
};

/** The time module: its reverb and delay meters, their duckers and the reverb values it
    applied (in the parameters' units). */
class TimeReadings
{
public:
    struct ReverbValues
    {
        float decay = 0.0f, diffusion = 0.0f, damping = 0.0f, roomSize = 0.0f;
    };

    virtual ~TimeReadings() = default;
    virtual bool isBypassed() const noexcept = 0;
    virtual StereoLevel reverbInput() const noexcept = 0;
    virtual StereoLevel reverbOutput() const noexcept = 0;
    virtual StereoLevel delayInput() const noexcept = 0;
    virtual StereoLevel delayOutput() const noexcept = 0;
    virtual float reverbDuckReductionDb() const noexcept = 0;
    virtual float delayDuckReductionDb() const noexcept = 0;
    virtual ReverbValues appliedReverbValues() const noexcept = 0;
};

class FxReadings
{
public:
    virtual ~FxReadings() = default;
    virtual bool isBypassed() const noexcept = 0;
};

/** The plug-in as the host runs it. */
class HostReadings
{
public:
    virtual ~HostReadings() = default;
    /** 0 before the host prepared the plug-in. */
    virtual double sampleRate() const noexcept = 0;
    virtual int blockSize() const noexcept = 0;
    virtual int numInputChannels() const noexcept = 0;
    virtual int numOutputChannels() const noexcept = 0;
    virtual int latencySamples() const noexcept = 0;
    /** How many blocks the plug-in has run (counting wraps around): a count that moved
        since the last look says audio runs, silent or not. */
    virtual std::uint32_t processedBlocks() const noexcept = 0;
    /** The blocks the input and output meters measure; null where the product has none. */
    virtual Fifo<juce::AudioBuffer<float>, 2>* inputMeterFeed() const noexcept = 0;
    virtual Fifo<juce::AudioBuffer<float>, 2>* outputMeterFeed() const noexcept = 0;
};

/** The readings of one build's modules; null where the build has no such module. */
struct ModuleReadings
{
    const CompressorReadings* compressor = nullptr;
    const DeEsserReadings* deEsser = nullptr;
    const EqReadings* eq = nullptr;
    const DistortionReadings* distortion = nullptr;
    const TimeReadings* time = nullptr;
    const FxReadings* fx = nullptr;
};

/** Everything an editor may read of the audio side. */
struct Telemetry
{
    const HostReadings* host = nullptr;
    ModuleReadings main;  // the main chain, or the module plug-in's own module
    ModuleReadings extra; // the main plug-in's extra tab; empty elsewhere

    const ModuleReadings& of (Params::Variant variant) const noexcept
    {
        return variant == Params::Variant::extra ? extra : main;
    }
};
} // namespace Gui
