/*
 * Turns an audio file held in memory into a convolution response: decode reads it, cuts the quiet
 * ends, converts the rate and sets the level, and shared partitions the result and caches it. The
 * cache is a mutex-guarded list of weak references, so it does not keep a response alive by
 * itself. Decoding happens under that lock, so callers can block.
 */
#include "dsp/fx/EmbeddedImpulseResponse.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <mutex>
#include <numeric>
#include <vector>

namespace EmbeddedImpulseResponse
{
namespace
{
juce::AudioBuffer<float> unitTap()
{
    juce::AudioBuffer<float> b (1, 1);
    b.setSample (0, 0, 1.0f);
    return b;
}

juce::AudioBuffer<float> trimmed (const juce::AudioBuffer<float>& in)
{
    // -80 dB is a magnitude of 0.0001. The smallest lead and trail over the channels are cut from
    // all of them, which keeps their relative timing: with 1000 frames, leads of 10 and 14 and
    // trails of 200 and 150, frames 10 to 849 remain.
    const auto threshold = juce::Decibels::decibelsToGain (-80.0f);
    const int channels = in.getNumChannels(), frames = in.getNumSamples();
    int lead = frames, trail = frames;
    for (int c = 0; c < channels; ++c)
    {
        const auto* x = in.getReadPointer (c);
        int first = 0;
        while (first < frames && std::abs (x[first]) < threshold)
            ++first;
        int last = 0;
        while (last < frames && std::abs (x[frames - 1 - last]) < threshold)
            ++last;
        lead = std::min (lead, first);
        trail = std::min (trail, last);
    }
    // No channel reached the threshold; one zero sample keeps the response non-empty.
    if (lead == frames)
    {
        juce::AudioBuffer<float> silent (channels, 1);
        silent.clear();
        return silent;
    }
    juce::AudioBuffer<float> out (channels, std::max (1, frames - lead - trail));
    for (int c = 0; c < channels; ++c)
        out.copyFrom (c, 0, in, c, lead, out.getNumSamples());
    return out;
}

juce::AudioBuffer<float> resampled (const juce::AudioBuffer<float>& in, double fromRate, double toRate)
{
    if (fromRate == toRate)
        return in;
    const auto ratio = fromRate / toRate;
    // The memory source refers to this copy instead of making its own, so the copy must outlive
    // the resampler.
    juce::AudioBuffer<float> source (in);
    juce::MemoryAudioSource memory (source, false);
    juce::ResamplingAudioSource resampler (&memory, false, in.getNumChannels());
    // The ratio is input frames per output frame: from 48 to 96 kHz it is 0.5, so 1000 frames
    // become 2000.
    const auto frames = juce::roundToInt (std::max (1.0, in.getNumSamples() / ratio));
    resampler.setResamplingRatio (ratio);
    resampler.prepareToPlay (frames, fromRate);
    juce::AudioBuffer<float> out (in.getNumChannels(), frames);
    resampler.getNextAudioBlock ({&out, 0, frames});
    return out;
}

void normalise (juce::AudioBuffer<float>& b)
{
    float loudest = 0.0f;
    for (int c = 0; c < b.getNumChannels(); ++c)
    {
        const auto* x = b.getReadPointer (c);
        loudest = std::max (
            loudest, std::accumulate (x, x + b.getNumSamples(), 0.0f, [] (float sum, float s) { return sum + s * s; }));
    }
    // One gain for all channels keeps their balance. An energy of 4 gives 0.125 / 2 = 0.0625,
    // leaving 4 * 0.0625 * 0.0625 = 1/64. Near-silent responses are left alone, which also avoids
    // dividing by zero.
    if (loudest >= 1.0e-8f)
        b.applyGain (0.125f / std::sqrt (loudest));
}
} // namespace

juce::AudioBuffer<float> decode (const void* data, size_t size, double sampleRate)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (
        formats.createReaderFor (std::make_unique<juce::MemoryInputStream> (data, size, false)));
    if (reader == nullptr || reader->lengthInSamples <= 0 || reader->numChannels == 0)
        return unitTap();

    const int channels = juce::jlimit (1, 2, static_cast<int> (reader->numChannels));
    const auto frames = static_cast<int> (std::min<juce::int64> (reader->lengthInSamples, 1 << 24));
    juce::AudioBuffer<float> raw (channels, frames);
    raw.clear();
    reader->read (raw.getArrayOfWritePointers(), channels, 0, frames);

    // Levelling comes last because resampling changes the number of samples and with it the summed
    // energy.
    auto ready = resampled (trimmed (raw), reader->sampleRate, sampleRate);
    normalise (ready);
    return ready;
}

std::shared_ptr<const ConvolutionResponse> shared (const void* data, size_t size, double sampleRate, int partitionSize)
{
    struct Entry
    {
        const void* data;
        double sampleRate;
        int partitionSize;
        std::weak_ptr<const ConvolutionResponse> response;
    };
    static std::mutex mutex;
    static std::vector<Entry> entries;

    const std::lock_guard<std::mutex> lock (mutex);
    // The file is identified by its address, not its contents. An expired entry fails to lock, so
    // the response is rebuilt and the dead entry dropped below.
    for (auto& e : entries)
        if (e.data == data && e.sampleRate == sampleRate && e.partitionSize == partitionSize)
            if (auto r = e.response.lock())
                return r;

    auto response = ConvolutionResponse::create (decode (data, size, sampleRate), partitionSize);
    entries.erase (
        std::remove_if (entries.begin(), entries.end(), [] (const Entry& e) { return e.response.expired(); }),
        entries.end());
    entries.push_back ({data, sampleRate, partitionSize, response});
    return response;
}
} // namespace EmbeddedImpulseResponse
