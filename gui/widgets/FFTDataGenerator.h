#pragma once

#include "params/Fifo.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Gui
{
/** log2 of the transform length. */
enum class FFTOrder : int
{
    order2048 = 11,
    order4096 = 12,
    order8192 = 13
};

/** Turns windows of audio into smoothed level spectra for the analyzer display.

    Each call of produceSpectrum() transforms the first fftSize samples of a buffer
    (Blackman-Harris window normalised so that its entries sum to fftSize, so a full-scale
    sine on a bin reads 0 dB), converts the magnitudes of the fftSize / 2 bins to decibels
    floored at -108 dB and smooths them: a rising bin is shown at once, a falling one moves
    towards its new level by the factor 1 - releaseFactor per spectrum (landing on it once
    within 0.01 dB). The result, the
    first fftSize / 2 entries of a 2 x fftSize block, waits in a queue until the owner
    pulls it.

    Message thread only (the owner calls it from paint): the queue's both ends are on the
    same thread, and every slot is sized up front so that moving a spectrum reuses storage. */
template <typename BlockType>
class FFTDataGenerator
{
public:
    static constexpr float floorDb = -108.0f;

    FFTDataGenerator() { changeOrder (FFTOrder::order2048); }

    /** Rebuilds transform, window and buffers; every bin restarts at the floor. */
    void changeOrder (FFTOrder newOrder)
    {
        order = newOrder;
        const auto size = getFFTSize();

        fftEngine = std::make_unique<juce::dsp::FFT> (static_cast<int> (newOrder));

        window.assign ((size_t) size, 0.0f);
        juce::dsp::WindowingFunction<float>::fillWindowingTables (
            window.data(), (size_t) size, juce::dsp::WindowingFunction<float>::blackmanHarris, true);

        fftBuffer.clear();
        fftBuffer.resize ((size_t) size * 2, 0.0f);
        blockFifo.prepare (fftBuffer.size());

        smoothedLevels.clear();
        smoothedLevels.resize ((size_t) size / 2, floorDb);
    }

    /** Analyses the first fftSize samples of channel 0 (a shorter buffer leaves the rest
        at zero) and queues the smoothed spectrum; dropped when 29 already wait. */
    void produceSpectrum (const juce::AudioBuffer<float>& audio)
    {
        const auto size = getFFTSize();
        const auto numBins = size / 2;
        auto* data = fftBuffer.data();

        juce::FloatVectorOperations::clear (data, (int) fftBuffer.size());

        if (audio.getNumChannels() > 0)
            juce::FloatVectorOperations::copy (data, audio.getReadPointer (0),
                                               juce::jmin (size, audio.getNumSamples()));

        juce::FloatVectorOperations::multiply (data, window.data(), size);

        if (size > 1)
            fftEngine->performFrequencyOnlyForwardTransform (data, true); // bins above fftSize / 2 are never read

        const auto binScale = 1.0f / (float) juce::jmax (1, numBins);
        const auto weight = releaseFactor;

        for (int k = 0; k < numBins; ++k)
        {
            // A NaN or infinite sample poisons the transform; such bins count as silence
            // so that the display falls instead of breaking.
            const auto magnitude = std::isfinite (data[k]) ? data[k] * binScale : 0.0f;
            auto level = magnitude > 0.0f ? juce::jmax (floorDb, 20.0f * std::log10 (magnitude)) : floorDb;
            const auto previous = smoothedLevels[(size_t) k];

            // A fall within a hundredth of a dB of its level (far below a pixel) lands on
            // it, so a spectrum that stays comes to rest instead of creeping by rounding
            // steps for seconds.
            if (level <= previous)
            {
                const auto target = level;
                level = level * (1.0f - weight) + previous * weight;
                if (level - target < 0.01f)
                    level = target;
            }

            data[k] = level;
            smoothedLevels[(size_t) k] = level;
        }

        blockFifo.push (fftBuffer);
    }

    int getFFTSize() const noexcept { return 1 << static_cast<int> (order); }
    int getNumBlocksReady() const noexcept { return blockFifo.getNumAvailableForReading(); }

    /** Moves the oldest waiting spectrum into `block`; false (block untouched) when none waits. */
    bool pullBlock (BlockType& block) { return blockFifo.pull (block); }

    /** The window each analysed buffer is multiplied with. */
    const std::vector<float>& getWindow() const noexcept { return window; }
    /** The smoothed level of every bin after the latest spectrum. */
    const std::vector<float>& getSmoothedLevels() const noexcept { return smoothedLevels; }

    /** Weight of the previous level when a bin falls (0: no smoothing); the owner sets it
        from the rate at which spectra arrive. */
    float releaseFactor = 0.8f;
    /** Time constant of a falling bin, seconds. */
    float releaseTime = 0.5f;

private:
    FFTOrder order = FFTOrder::order2048;
    BlockType fftBuffer;
    std::unique_ptr<juce::dsp::FFT> fftEngine;
    std::vector<float> window;
    std::vector<float> smoothedLevels;
    Fifo<BlockType, 30> blockFifo;
};
} // namespace Gui
