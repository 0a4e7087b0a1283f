/*
 * Delays audio by whole samples through one ring per channel. prepare turns the delay time into
 * samples and sizes the ring; process and push then cut long blocks into pieces and advance the
 * same write index, so calls to either continue one stream. Before prepare the ring has no
 * channels and both return at once.
 */
#include "dsp/core/Delay.h"
#include "dsp/core/NoDenormals.h"

#include <algorithm>
#include <cmath>

void Delay::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    // The fraction is dropped: 0.0025 s at 44100 Hz is 110.25, so 110 samples.
    const auto samples = std::floor (std::max (0.0, delayTime) * std::max (0.0, spec.sampleRate));
    // Converting an infinity or NaN to int is undefined, so such a delay becomes 0.
    delaySamples = std::isfinite (samples) ? static_cast<int> (samples) : 0;

    // A delay of 110 with blocks of 512 needs 622 samples. Counting at least one sample for the
    // block keeps the piece size in process and push above zero, without which their loops would
    // not advance.
    const auto ringLength = delaySamples + static_cast<int> (std::max<juce::uint32> (spec.maximumBlockSize, 1));
    delayBuffer.setSize (static_cast<int> (spec.numChannels), ringLength, false, true, false);
    delayBuffer.clear();
    writeIndex = 0;
}

void Delay::reset() {}

void Delay::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    ScopedFlushToZero noDenormals;

    if (bypassed.load (std::memory_order_relaxed))
        return;

    auto block = context.getOutputBlock();
    // Channels beyond the prepared ones pass through undelayed.
    const auto numChannels = std::min (block.getNumChannels(), static_cast<size_t> (delayBuffer.getNumChannels()));
    if (numChannels == 0 || delayBuffer.getNumSamples() == 0)
        return;

    // The ring holds the delay plus one prepared block; a longer block is taken in
    // prepared-size pieces so it never overruns the ring.
    const auto maxChunk = static_cast<size_t> (delayBuffer.getNumSamples() - delaySamples);
    for (size_t start = 0; start < block.getNumSamples(); start += maxChunk)
    {
        auto chunk = block.getSubBlock (start, std::min (maxChunk, block.getNumSamples() - start));
        processChunk (chunk, numChannels);
    }
}

void Delay::push (const juce::dsp::AudioBlock<const float>& block) noexcept
{
    if (bypassed.load (std::memory_order_relaxed))
        return;
    const auto numChannels = std::min (block.getNumChannels(), static_cast<size_t> (delayBuffer.getNumChannels()));
    const auto ringLength = delayBuffer.getNumSamples();
    if (numChannels == 0 || ringLength == 0)
        return;

    // As process: pieces of at most one prepared block, each written after the last.
    const auto maxChunk = static_cast<size_t> (ringLength - delaySamples);
    for (size_t start = 0; start < block.getNumSamples(); start += maxChunk)
    {
        const auto n = static_cast<int> (std::min (maxChunk, block.getNumSamples() - start));
        const auto write = ((writeIndex % ringLength) + ringLength) % ringLength;
        // In a ring of 622 with write at 500, a piece of 200 puts 122 samples at the end and the
        // other 78 at the start.
        const auto firstWrite = std::min (n, ringLength - write);
        for (size_t ch = 0; ch < numChannels; ++ch)
        {
            const auto* audio = block.getChannelPointer (ch) + start;
            auto* ring = delayBuffer.getWritePointer (static_cast<int> (ch));
            std::copy (audio, audio + firstWrite, ring + write);
            std::copy (audio + firstWrite, audio + n, ring);
        }
        writeIndex = (write + n) % ringLength;
    }
}

void Delay::processChunk (juce::dsp::AudioBlock<float>& block, size_t numChannels) noexcept
{
    const auto ringLength = delayBuffer.getNumSamples();
    const auto n = static_cast<int> (block.getNumSamples());

    const auto wrap = [ringLength] (int index) { return ((index % ringLength) + ringLength) % ringLength; };

    // Writing before reading lets a delay shorter than the block come out right.
    const auto write = wrap (writeIndex);
    // The index goes negative when write is smaller than the delay, and % keeps the sign, hence
    // the added ring length in wrap: 0 - 110 in a ring of 622 gives 512.
    const auto read = wrap (writeIndex - delaySamples);
    const auto firstWrite = std::min (n, ringLength - write);
    const auto firstRead = std::min (n, ringLength - read);

    for (size_t ch = 0; ch < numChannels; ++ch)
    {
        auto* audio = block.getChannelPointer (ch);
        auto* ring = delayBuffer.getWritePointer (static_cast<int> (ch));

        std::copy (audio, audio + firstWrite, ring + write);
        std::copy (audio + firstWrite, audio + n, ring);

        // The input is already in the ring, so its block can be overwritten. A piece is at most
        // the ring length less the delay, so the write above has not touched older samples still
        // to be read here.
        std::copy (ring + read, ring + read + firstRead, audio);
        std::copy (ring, ring + (n - firstRead), audio + firstRead);
    }

    // Moved on only after the loop, since the channels share one index.
    writeIndex = (write + n) % ringLength;
}
