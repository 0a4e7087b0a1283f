#pragma once

#include "dsp/eq/EQ.h"
#include "gui/context/Telemetry.h"

namespace benchsupport
{
/** An EQ as the telemetry shows it: a feed the benchmark fills and settings it sets (its
    conversion of parameter values gives them, whatever the values). */
class BenchEq final : public Gui::EqReadings
{
public:
    SingleChannelSampleFifo<juce::AudioBuffer<float>>& analyzerFeed() const noexcept override { return feed; }
    EqFilterSettings appliedSettings() const noexcept override { return settings; }
    EqFilterSettings settingsFor (const EqValues&) const noexcept override { return settings; }
    double magnitudeAt (const EqFilterSettings& s, double f, bool stylePeaks) const noexcept override
    {
        return EQ::magnitudeAt (s, f, stylePeaks);
    }
    EQChoice currentStyle() const noexcept override { return EQChoice::Classic; }

    mutable SingleChannelSampleFifo<juce::AudioBuffer<float>> feed{0};
    EqFilterSettings settings;
};

class BenchHost final : public Gui::HostReadings
{
public:
    double sampleRate() const noexcept override { return rate; }
    int blockSize() const noexcept override { return block; }
    int numInputChannels() const noexcept override { return 2; }
    int numOutputChannels() const noexcept override { return 2; }
    int latencySamples() const noexcept override { return 0; }
    std::uint32_t processedBlocks() const noexcept override { return blocks; }
    Fifo<juce::AudioBuffer<float>, 2>* inputMeterFeed() const noexcept override { return nullptr; }
    Fifo<juce::AudioBuffer<float>, 2>* outputMeterFeed() const noexcept override { return nullptr; }

    int block = 512;
    double rate = 48000.0;
    std::uint32_t blocks = 0;
};

/** A typical vocal setting: low cut, three bands, a shelf. */
inline void setVocalSettings (EqFilterSettings& settings)
{
    settings.lowCutFrequency = 80.0f;
    settings.lowCutSlope = Slope::Slope24;
    settings.lowPeak = {210.0f, -3.0f, 0.71f};
    settings.lowMidPeak = {1000.0f, 4.0f, 0.71f};
    settings.midHighPeak = {4000.0f, 3.0f, 0.71f};
    settings.highShelf = {11000.0f, 5.0f, 0.71f};
}
} // namespace benchsupport
