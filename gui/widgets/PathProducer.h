#pragma once

#include "gui/widgets/FFTDataGenerator.h"
#include "params/SingleChannelSampleFifo.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace Gui
{
/** Reads one analyzer stream of an EQ on the message thread and keeps the drawable
    spectrum of its newest samples.

    Every block that arrives slides a 2048-sample window (oldest first) and yields one
    smoothed spectrum, so the smoothing runs at the block rate whatever the paint rate;
    only the newest spectrum of a process() call is laid out as a path, over a
    logarithmic axis from 20 Hz at x = 0 (three decades across the width) and a level
    axis from 0 dB at 6 px above the area to -108 dB at 2 px below its height. Between
    calls that find no new block the path stays as it was, so a silent stream holds the
    last picture. */
class PathProducer
{
public:
    explicit PathProducer (SingleChannelSampleFifo<juce::AudioBuffer<float>>& stream);

    /** Drains the stream (the blocks waiting when the call starts), produces a spectrum
        per block and lays out the newest one in `fftBounds` for the analysed rate. A rate
        that is not positive leaves the path as it was. */
    void process (juce::Rectangle<float> fftBounds, double sampleRate);

    /** What `samples` of silence arriving as one block would show, for a stream that has
        stopped: they slide into the window and make one spectrum, smoothed with
        `releaseFactor` (the factor of a block of that length), which becomes the path.
        Nothing before the first block was analysed (there is nothing to fall), nor
        without a rate. */
    void processSilence (juce::Rectangle<float> fftBounds, double sampleRate, int samples, float releaseFactor);

    /** The newest path (empty until the first block has been analysed). */
    juce::Path getPath() const { return latestPath; }
    const juce::Path& path() const noexcept { return latestPath; }

    /** The samples the next spectrum would analyse, oldest first. */
    const juce::AudioBuffer<float>& window() const noexcept { return slidingBuffer; }

    /** The line of one spectrum over `fftBounds` (one point per bin from bin 0), as
        process() lays it out. */
    static void layOut (juce::Path& path, const std::vector<float>& spectrum, int numBins,
                        juce::Rectangle<float> fftBounds, double sampleRate);

    FFTDataGenerator<std::vector<float>> generator;

private:
    /** Slides n samples into the window (null: silence). */
    void slideIn (const float* samples, int n);

    SingleChannelSampleFifo<juce::AudioBuffer<float>>& source;
    juce::AudioBuffer<float> slidingBuffer;
    juce::AudioBuffer<float> incoming;
    std::vector<float> spectrum;
    juce::Path latestPath;
};
} // namespace Gui
