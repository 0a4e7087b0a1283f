/*
 * Turns blocks of audio waiting in a fifo into peak levels in decibels, with meterFloorDb standing
 * for silence. Both reading functions first drain the fifo into the caller's buffer, so older
 * waiting blocks are skipped and the newest one pulled is measured. The other functions size that
 * kind of buffer and copy a processing block into one.
 */
#include "params/UtilityFunctions.h"

#include <cmath>

namespace Utility
{
namespace
{
float levelDb (float peak) noexcept
{
    // Written as a negated comparison so that NaN, which compares false with everything, also ends
    // at the floor.
    if (! (peak > 0.0f) || ! std::isfinite (peak))
        return meterFloorDb; // silence, or a broken signal a meter cannot show

    // A peak of 1.0 gives 0 dB and 0.5 about -6 dB.
    return juce::jmax (meterFloorDb, 20.0f * std::log10 (peak));
}

float channelPeak (const juce::AudioBuffer<float>& buffer, int channel, int numSamples)
{
    return buffer.getMagnitude (channel, 0, numSamples);
}

// The loudest channel of the buffer, or the floor for a buffer known to be silent.
float loudestChannelDb (const juce::AudioBuffer<float>& buffer)
{
    if (buffer.hasBeenCleared() || buffer.getNumChannels() == 0)
        return meterFloorDb;

    float peak = 0.0f;
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        peak = juce::jmax (peak, channelPeak (buffer, ch, buffer.getNumSamples()));

    return levelDb (peak);
}

void drain (Fifo<juce::AudioBuffer<float>, 2>& fifo, juce::AudioBuffer<float>& buffer)
{
    // A failed pull ends the loop, which could otherwise spin while the count stays above zero.
    while (fifo.getNumAvailableForReading() > 0)
        if (! fifo.pull (buffer))
            break;
}

} // namespace

void copyContextToBuffer (const juce::dsp::ProcessContextReplacing<float>& context, juce::AudioBuffer<float>& buffer)
{
    const auto& block = context.getOutputBlock();
    const auto numChannels = (int) block.getNumChannels();

    if (numChannels == 0)
        return;

    const auto channelsToCopy = juce::jmin (numChannels, buffer.getNumChannels());
    // The smaller shape wins: 512 samples into a 256-sample buffer copies the first 256, and
    // whatever lies beyond the copied area keeps its old contents.
    const auto samplesToCopy = juce::jmin ((int) block.getNumSamples(), buffer.getNumSamples());

    for (int ch = 0; ch < channelsToCopy; ++ch)
        juce::FloatVectorOperations::copy (buffer.getWritePointer (ch), block.getChannelPointer ((size_t) ch),
                                           samplesToCopy);

    buffer.setNotClear();
}

void calculateMeterValues (Fifo<juce::AudioBuffer<float>, 2>& fifo, juce::AudioBuffer<float>& buffer, int numChannels,
                           float& left, float& right)
{
    drain (fifo, buffer);

    if (numChannels != 2)
    {
        left = right = loudestChannelDb (buffer);
        return;
    }

    if (buffer.hasBeenCleared() || buffer.getNumChannels() == 0)
    {
        left = right = meterFloorDb;
        return;
    }

    // A mono block on a stereo meter shows on both sides instead of reading past it.
    const auto n = buffer.getNumSamples();
    left = levelDb (channelPeak (buffer, 0, n));
    right = levelDb (channelPeak (buffer, juce::jmin (1, buffer.getNumChannels() - 1), n));
}

void prepareBuffers (juce::AudioBuffer<float>& buffer, std::vector<float>& values, juce::AudioProcessor& processor)
{
    const auto blockSize = juce::jmax (0, processor.getBlockSize());
    const auto numChannels = juce::jmax (0, processor.getTotalNumInputChannels());

    // An unchanged shape keeps its samples; a new one is cleared because setSize leaves its
    // contents undefined.
    if (buffer.getNumChannels() != numChannels || buffer.getNumSamples() != blockSize)
    {
        buffer.setSize (numChannels, blockSize);
        buffer.clear();
    }

    values.resize ((size_t) blockSize, 0.0f);
}

float getSpecificSizeFloatValueFromFifo (Fifo<juce::AudioBuffer<float>, 2>& fifo, juce::AudioBuffer<float>& buffer,
                                         std::vector<float>& pending, int blockSize, double sampleRate)
{
    drain (fifo, buffer);

    // One fiftieth of a second: 882 samples at 44100 Hz.
    const auto window = (int) (sampleRate / 50.0);

    // A window shorter than a sample (no usable rate) cannot be measured; use the block.
    if (window > blockSize || window < 1)
        return loudestChannelDb (buffer);

    if (buffer.getNumChannels() > 0)
    {
        const auto* samples = buffer.getReadPointer (0);
        pending.insert (pending.end(), samples, samples + buffer.getNumSamples());
    }

    auto result = meterFloorDb;
    // Taken after the insert, which may reallocate and invalidate iterators.
    auto measured = pending.begin();

    while (pending.end() - measured >= window)
    {
        float peak = 0.0f;
        for (auto it = measured; it != measured + window; ++it)
            peak = juce::jmax (peak, std::abs (*it));

        // Each full window replaces the result, so the latest one counts, not the loudest.
        result = levelDb (peak);
        measured += window;
    }

    // The remainder waits for the next call: with a window of 882, 1024 pending samples leave 142.
    pending.erase (pending.begin(), measured);
    return result;
}
} // namespace Utility
