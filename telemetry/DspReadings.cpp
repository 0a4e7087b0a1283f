/*
 * Answers an editor's questions about the effects and the host setup by asking the referenced
 * object anew on each call; no adapter keeps a value of its own. What was asked therefore has to
 * outlive the adapter. A method either loads a value the effect publishes or passes parameter
 * values to the effect's own conversion, so an editor's curve and the sound come from the same
 * code. Groups of values are loaded one after the other and may straddle an update.
 */
#include "telemetry/DspReadings.h"

namespace Telemetry
{
float CompressorTelemetry::inputLevelDb() const noexcept
{
    return compressor.inputLevelDb.load();
}
float CompressorTelemetry::outputLevelDb() const noexcept
{
    return compressor.outputLevelDb.load();
}
float CompressorTelemetry::gainReductionDb() const noexcept
{
    // The reduction lives in the compressor's gain reduction computer, not beside its two levels;
    // it reads negative while the compressor reduces and 0 when it does not.
    return compressor.getGainReductionComputer().maxGainReduction.load();
}
float CompressorTelemetry::thresholdDb() const noexcept
{
    return compressor.getThreshold();
}
float CompressorTelemetry::kneeDb() const noexcept
{
    return compressor.getKnee();
}
float CompressorTelemetry::ratio() const noexcept
{
    return compressor.getRatio();
}
CompressorCurve CompressorTelemetry::curveFor (float thresholdDb, float style) const noexcept
{
    return compressor.curveFor (thresholdDb, style);
}
bool CompressorTelemetry::isBypassed() const noexcept
{
    return compressor.isBypassed();
}

float DeEsserTelemetry::inputLevelDb() const noexcept
{
    return deEsser.inputLevelDb.load();
}
float DeEsserTelemetry::outputLevelDb() const noexcept
{
    return deEsser.outputLevelDb.load();
}
float DeEsserTelemetry::gainReductionDb() const noexcept
{
    return deEsser.getGainReductionComputer().maxGainReduction.load();
}
float DeEsserTelemetry::thresholdDb() const noexcept
{
    return deEsser.getThreshold();
}
bool DeEsserTelemetry::isBypassed() const noexcept
{
    return deEsser.isBypassed();
}

SingleChannelSampleFifo<juce::AudioBuffer<float>>& EqTelemetry::analyzerFeed() const noexcept
{
    // Hands out the queue itself, so whoever reads from it takes blocks away from other readers;
    // the method can be const because the adapter holds only a reference.
    return eq.analyzerFifoB;
}
EqFilterSettings EqTelemetry::appliedSettings() const noexcept
{
    return eq.getAppliedSettings();
}
EqFilterSettings EqTelemetry::settingsFor (const EqValues& values) const noexcept
{
    return eq.settingsFor (values);
}
double EqTelemetry::magnitudeAt (const EqFilterSettings& settings, double frequencyHz,
                                 bool includeStylePeaks) const noexcept
{
    // Works on the settings passed in, not on those the EQ runs with, so a caller may evaluate an
    // edited copy.
    return EQ::magnitudeAt (settings, frequencyHz, includeStylePeaks);
}
EQChoice EqTelemetry::currentStyle() const noexcept
{
    return eq.currentStyle.load();
}

bool DistortionTelemetry::isInOutLinked() const noexcept
{
    return distortion.isInOutLinked();
}
int DistortionTelemetry::model() const noexcept
{
    return distortion.getDistortionModel();
}
bool DistortionTelemetry::isBypassed() const noexcept
{
    return distortion.isBypassed();
}

bool TimeTelemetry::isBypassed() const noexcept
{
    return time.bypassed.load();
}
Gui::StereoLevel TimeTelemetry::reverbInput() const noexcept
{
    return {time.reverb.inputLevelLeft.load(), time.reverb.inputLevelRight.load()};
}
Gui::StereoLevel TimeTelemetry::reverbOutput() const noexcept
{
    return {time.reverb.outputLevelLeft.load(), time.reverb.outputLevelRight.load()};
}
Gui::StereoLevel TimeTelemetry::delayInput() const noexcept
{
    return {time.delay.inputLevelLeft.load(), time.delay.inputLevelRight.load()};
}
Gui::StereoLevel TimeTelemetry::delayOutput() const noexcept
{
    // The delay's output reading is its wet level, unlike the reverb's, which comes from output
    // levels.
    return {time.delay.wetLevelLeft.load(), time.delay.wetLevelRight.load()};
}
float TimeTelemetry::reverbDuckReductionDb() const noexcept
{
    return time.reverb.getDucker().getGainReductionComputer().maxGainReduction.load();
}
float TimeTelemetry::delayDuckReductionDb() const noexcept
{
    return time.delay.getDucker().getGainReductionComputer().maxGainReduction.load();
}
Gui::TimeReadings::ReverbValues TimeTelemetry::appliedReverbValues() const noexcept
{
    const auto& r = time.reverb;
    // The initialisers follow the member order of ReverbValues: decay, diffusion, damping, room
    // size. Swapping two would still compile.
    return {r.decayValue.load(), r.diffusionValue.load(), r.dampingValue.load(), r.roomSizeValue.load()};
}

bool FxTelemetry::isBypassed() const noexcept
{
    return fx.bypassed.load();
}

double HostTelemetry::sampleRate() const noexcept
{
    return prepared.sampleRate.load();
}
int HostTelemetry::blockSize() const noexcept
{
    return prepared.blockSize.load();
}
int HostTelemetry::numInputChannels() const noexcept
{
    return prepared.inputChannels.load();
}
int HostTelemetry::numOutputChannels() const noexcept
{
    return prepared.outputChannels.load();
}
int HostTelemetry::latencySamples() const noexcept
{
    // Loads the atomic on each call, so a latency found by a later block shows without rebuilding
    // the adapter.
    return latency.load();
}
} // namespace Telemetry
