#pragma once

#include "gui/context/Telemetry.h"

#include <cstdint>

namespace fixture
{
/** Host readings a test sets: the rate, the block size and the blocks run so far (a
    stereo host with no latency and no meter feeds). */
struct SettableHost final : Gui::HostReadings
{
    double sampleRate() const noexcept override { return rate; }
    int blockSize() const noexcept override { return block; }
    int numInputChannels() const noexcept override { return 2; }
    int numOutputChannels() const noexcept override { return 2; }
    int latencySamples() const noexcept override { return 0; }
    std::uint32_t processedBlocks() const noexcept override { return blocks; }
    Fifo<juce::AudioBuffer<float>, 2>* inputMeterFeed() const noexcept override { return nullptr; }
    Fifo<juce::AudioBuffer<float>, 2>* outputMeterFeed() const noexcept override { return nullptr; }

    double rate = 48000.0;
    int block = 512;
    std::uint32_t blocks = 0;
};
} // namespace fixture
