#include "dsp/core/DryWetBlend.h"

#include <algorithm>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace
{
// Both loops run four lanes at a time with no set-up, as short blocks need; each lane
// computes exactly what the scalar expression does.
void addZero (float* out, int n) noexcept
{
    int i = 0;
#if defined(__SSE2__)
    const __m128 zero = _mm_setzero_ps();
    for (; i + 4 <= n; i += 4)
        _mm_storeu_ps (out + i, _mm_add_ps (_mm_loadu_ps (out + i), zero));
#endif
    for (; i < n; ++i)
        out[i] += 0.0f;
}

void mixSteady (float* out, const float* dry, float w, float d, int n) noexcept
{
    int i = 0;
#if defined(__SSE2__)
    const __m128 wetGain = _mm_set1_ps (w), dryGain = _mm_set1_ps (d);
    for (; i + 4 <= n; i += 4)
        _mm_storeu_ps (out + i, _mm_add_ps (_mm_mul_ps (_mm_loadu_ps (out + i), wetGain),
                                            _mm_mul_ps (_mm_loadu_ps (dry + i), dryGain)));
#endif
    for (; i < n; ++i)
        out[i] = out[i] * w + dry[i] * d;
}
} // namespace

void DryWetBlend::prepare (double sampleRate, int numChannels, int maxBlockSize, int maximumLatency)
{
    rate = sampleRate > 0.0 ? sampleRate : 44100.0;
    channels = std::max (1, numChannels);
    maxBlock = std::max (1, maxBlockSize);
    maxLatency = std::max (0, maximumLatency);
    const int size = juce::nextPowerOfTwo (maxBlock + maxLatency + 1);
    mask = size - 1;
    history.setSize (channels, size, false, true, false);
    delayed.setSize (channels, maxBlock, false, true, false);
    latency = std::min (latency, maxLatency);
    reset();
}

void DryWetBlend::reset() noexcept
{
    history.clear();
    delayed.clear();
    writePosition = 0;
    pushedFullyWet = true;
    for (auto* g : {&dryGain, &wetGain})
        g->reset (rate, 0.05);
    dryGain.setCurrentAndTargetValue (1.0f - mix);
    wetGain.setCurrentAndTargetValue (mix);
}

void DryWetBlend::setWetLatency (int samples) noexcept
{
    latency = std::clamp (samples, 0, maxLatency);
}

void DryWetBlend::setWetMixProportion (float wetProportion) noexcept
{
    mix = juce::jlimit (0.0f, 1.0f, wetProportion);
    dryGain.setTargetValue (1.0f - mix);
    wetGain.setTargetValue (mix);
}

void DryWetBlend::pushDrySamples (const juce::dsp::AudioBlock<const float>& dry) noexcept
{
    const int n = std::min (static_cast<int> (dry.getNumSamples()), maxBlock);
    const int numChannels = std::min (static_cast<int> (dry.getNumChannels()), channels);
    const int size = mask + 1;
    const int blockStart = writePosition;
    pushedFullyWet = isFullyWet();

    if (maxLatency == 0)
    {
        // No delay to make up: the dry block is the block itself, and nothing of it is
        // needed once the block is mixed.
        if (! pushedFullyWet)
            for (int c = 0; c < numChannels; ++c)
                std::copy (dry.getChannelPointer (static_cast<size_t> (c)),
                           dry.getChannelPointer (static_cast<size_t> (c)) + n, delayed.getWritePointer (c));
        return;
    }

    // Fully wet, only the samples a later block could still read are kept.
    const int kept = pushedFullyWet ? std::min (n, maxLatency) : n;
    for (int c = 0; c < numChannels; ++c)
    {
        const float* in = dry.getChannelPointer (static_cast<size_t> (c)) + (n - kept);
        float* ring = history.getWritePointer (c);
        const int start = (blockStart + n - kept) & mask;
        const int first = std::min (kept, size - start);
        std::copy (in, in + first, ring + start);
        std::copy (in + first, in + kept, ring);

        if (pushedFullyWet)
            continue;
        const int readStart = (blockStart - latency) & mask;
        const int firstRead = std::min (n, size - readStart);
        float* out = delayed.getWritePointer (c);
        std::copy (ring + readStart, ring + readStart + firstRead, out);
        std::copy (ring, ring + (n - firstRead), out + firstRead);
    }
    writePosition = (blockStart + n) & mask;
}

void DryWetBlend::mixWetSamples (juce::dsp::AudioBlock<float> wet) noexcept
{
    const int n = std::min (static_cast<int> (wet.getNumSamples()), maxBlock);
    const int numChannels = std::min (static_cast<int> (wet.getNumChannels()), channels);
    if (pushedFullyWet)
    {
        // Steady at 100 %: wet * 1 + dry * 0 is the wet signal itself, up to the sign of a
        // silent sample, which the sum makes positive (as it would with the silent dry
        // signal a silent wet one comes from).
        for (int c = 0; c < numChannels; ++c)
            addZero (wet.getChannelPointer (static_cast<size_t> (c)), n);
        return;
    }

    if (! wetGain.isSmoothing() && ! dryGain.isSmoothing())
    {
        const float w = wetGain.getTargetValue(), d = dryGain.getTargetValue();
        for (int c = 0; c < numChannels; ++c)
            mixSteady (wet.getChannelPointer (static_cast<size_t> (c)), delayed.getReadPointer (c), w, d, n);
        return;
    }

    for (int i = 0; i < n; ++i)
    {
        const float w = wetGain.getNextValue(), d = dryGain.getNextValue();
        for (int c = 0; c < numChannels; ++c)
            wet.getChannelPointer (static_cast<size_t> (c))[i] =
                wet.getChannelPointer (static_cast<size_t> (c))[i] * w + delayed.getSample (c, i) * d;
    }
}
