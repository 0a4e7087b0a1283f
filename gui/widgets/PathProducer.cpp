#include "gui/widgets/PathProducer.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace Gui
{
PathProducer::PathProducer (SingleChannelSampleFifo<juce::AudioBuffer<float>>& stream)
    : source (stream)
{
    const auto size = generator.getFFTSize();
    slidingBuffer.setSize (1, size, false, true, false);
    slidingBuffer.clear();
    spectrum.assign ((size_t) size * 2, 0.0f);
}

void PathProducer::slideIn (const float* samples, int n)
{
    const auto size = slidingBuffer.getNumSamples();
    if (n <= 0)
        return;

    auto* window = slidingBuffer.getWritePointer (0);
    const auto place = [samples] (float* destination, int offset, int count)
    {
        if (samples != nullptr)
            juce::FloatVectorOperations::copy (destination, samples + offset, count);
        else
            juce::FloatVectorOperations::clear (destination, count);
    };

    if (n >= size)
    {
        place (window, n - size, size);
        return;
    }

    // memmove semantics: the ranges overlap.
    std::memmove (window, window + n, sizeof (float) * (size_t) (size - n));
    place (window + (size - n), 0, n);
}

void PathProducer::process (juce::Rectangle<float> fftBounds, double sampleRate)
{
    // Only the blocks already waiting: the audio thread may keep adding while we drain,
    // and a paint must end.
    for (auto waiting = source.numCompleteBlocks(); waiting > 0; --waiting)
    {
        if (! source.pullBlock (incoming))
            break;

        if (incoming.getNumChannels() > 0)
            slideIn (incoming.getReadPointer (0), incoming.getNumSamples());
        generator.produceSpectrum (slidingBuffer);
    }

    // Keep only the newest spectrum: it is the one on screen.
    bool haveSpectrum = false;
    while (generator.getNumBlocksReady() > 0)
        haveSpectrum = generator.pullBlock (spectrum) || haveSpectrum;

    if (! haveSpectrum || ! (sampleRate > 0.0) || ! std::isfinite (sampleRate))
        return;

    layOut (latestPath, spectrum, generator.getFFTSize() / 2, fftBounds, sampleRate);
}

void PathProducer::processSilence (juce::Rectangle<float> fftBounds, double sampleRate, int samples,
                                   float releaseFactor)
{
    if (latestPath.isEmpty() || samples <= 0 || ! (sampleRate > 0.0) || ! std::isfinite (sampleRate))
        return;

    slideIn (nullptr, samples);
    const auto blockFactor = generator.releaseFactor;
    generator.releaseFactor = releaseFactor;
    generator.produceSpectrum (slidingBuffer);
    generator.releaseFactor = blockFactor;

    bool haveSpectrum = false;
    while (generator.getNumBlocksReady() > 0)
        haveSpectrum = generator.pullBlock (spectrum) || haveSpectrum;
    if (haveSpectrum)
        layOut (latestPath, spectrum, generator.getFFTSize() / 2, fftBounds, sampleRate);
}

void PathProducer::layOut (juce::Path& path, const std::vector<float>& levels, int numBins,
                           juce::Rectangle<float> fftBounds, double sampleRate)
{
    numBins = juce::jmin (numBins, (int) levels.size());
    const auto fftSize = numBins * 2;
    const auto binWidth = (float) (sampleRate / (double) juce::jmax (1, fftSize));
    const auto width = fftBounds.getWidth();
    // The height, not the bottom edge: the analyzer lays out from y = 0, where they agree.
    const auto top = fftBounds.getY() - 6.0f;
    const auto bottom = fftBounds.getHeight() + 2.0f;
    const auto map = [top, bottom] (float level)
    { return bottom + (level - FFTDataGenerator<std::vector<float>>::floorDb) * (top - bottom) / 108.0f; };
    const auto log20 = std::log10 (20.0f);

    path.clear();
    path.preallocateSpace (3 * (numBins + 2));
    path.startNewSubPath (0.0f, bottom);

    if (numBins < 1)
        return;

    const auto y0 = map (levels[0]);
    path.lineTo (0.0f, std::isfinite (y0) ? y0 : bottom);

    if (fftSize < 4)
        return;

    // Most high bins share a pixel column. A point between two others on the same column
    // only zigzags along a zero-width vertical line, which encloses no area, so it is
    // left out: the filled shape stays the same at a fraction of the rasterising cost.
    std::optional<juce::Point<float>> held; // the newest point, not yet added

    for (int i = 1; i < numBins; ++i)
    {
        const auto y = map (levels[(size_t) i]);
        if (! std::isfinite (y))
            continue;

        const auto position = (std::log10 ((float) i * binWidth) - log20) / 3.0f * width;
        // Far outside any screen: an absurd rate, not a bin to draw.
        if (! std::isfinite (position) || std::abs (position) > 1.0e6f)
            continue;

        const juce::Point<float> point ((float) (int) std::floor (position), y);

        if (held.has_value() && ! (path.getCurrentPosition().x == held->x && held->x == point.x))
            path.lineTo (*held);

        held = point;
    }

    if (held.has_value())
        path.lineTo (*held);
}
} // namespace Gui
