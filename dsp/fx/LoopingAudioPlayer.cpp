/*
 * Decodes an audio file held in memory and mixes it repeatedly into blocks while the transport
 * runs. Loading goes through decode and then setLoop, which swaps the buffer and rewinds; data
 * that fail to decode never reach setLoop, so the read position survives too.
 */
#include "dsp/fx/LoopingAudioPlayer.h"

LoopingAudioPlayer::LoopingAudioPlayer() = default;

LoopingAudioPlayer::Loop LoopingAudioPlayer::decode (const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return nullptr;

    juce::AudioFormatManager formatManager;
    formatManager.registerBasicFormats();

    for (int i = 0; i < formatManager.getNumKnownFormats(); ++i)
    {
        // Each format gets a fresh stream, since a failed attempt may have moved the read
        // position. The stream reads the caller's memory without copying it, so the data must stay
        // valid until decoding ends.
        auto stream = std::make_unique<juce::MemoryInputStream> (data, size, false);
        std::unique_ptr<juce::AudioFormatReader> reader (
            formatManager.getKnownFormat (i)->createReaderFor (stream.get(), false));
        if (reader == nullptr)
            continue;

        stream.release(); // the reader owns it now
        const auto frames = static_cast<int> (reader->lengthInSamples);
        const auto channels = static_cast<int> (reader->numChannels);
        // A file that is recognised but empty ends the search; later formats are not tried.
        if (frames <= 0 || channels <= 0)
            return nullptr;

        auto buffer = std::make_shared<juce::AudioBuffer<float>> (channels, frames);
        reader->read (buffer.get(), 0, frames, 0, true, true);
        return buffer;
    }
    return nullptr;
}

bool LoopingAudioPlayer::loadFromBinaryData (const void* data, size_t size)
{
    auto decoded = decode (data, size);
    if (decoded == nullptr)
        return false;
    setLoop (std::move (decoded));
    return true;
}

void LoopingAudioPlayer::setLoop (Loop newLoop) noexcept
{
    // Empty buffers are refused because addNextBlock takes remainders by the loop's length and
    // channel count, which must not be zero.
    if (newLoop == nullptr || newLoop->getNumSamples() == 0 || newLoop->getNumChannels() == 0)
        return;
    loop = std::move (newLoop);
    position = 0;
}

void LoopingAudioPlayer::addNextBlock (juce::dsp::AudioBlock<float>& block) noexcept
{
    // The position is left alone while the host is stopped, so playback resumes where it paused.
    if (! hostIsPlaying.load (std::memory_order_relaxed) || loop == nullptr)
        return;

    const auto n = static_cast<int> (block.getNumSamples());
    const auto length = loop->getNumSamples();
    const auto loopChannels = loop->getNumChannels();
    const auto numChannels = static_cast<int> (block.getNumChannels());

    for (int c = 0; c < numChannels; ++c)
    {
        const auto* source = loop->getReadPointer (c % loopChannels);
        auto* dest = block.getChannelPointer (static_cast<size_t> (c));
        // Every channel starts from the same position, so the member moves only after the channel
        // loop. With length 100, position 90 and n = 30, the runs are 10 and 20 frames and the new
        // position is 20.
        int done = 0, read = position;
        while (done < n) // at most two runs unless the block is longer than the loop
        {
            const auto run = juce::jmin (n - done, length - read);
            juce::FloatVectorOperations::addWithMultiply (dest + done, source + read, gain, run);
            done += run;
            read = (read + run) % length;
        }
    }
    // The sum is formed in 64 bits so that a position near the integer limit cannot overflow.
    position = static_cast<int> ((static_cast<juce::int64> (position) + n) % length);
}
