// The spectrum stage of the EQ analyzer: transform, levels, smoothing, the sliding
// window over the stream and the path layout, measured on synthetic signals.
#include "gui/widgets/FFTDataGenerator.h"
#include "gui/widgets/PathProducer.h"
#include "gui/widgets/SpectrumAnalyzer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <set>

namespace
{
using Generator = Gui::FFTDataGenerator<std::vector<float>>;
using Stream = SingleChannelSampleFifo<juce::AudioBuffer<float>>;

constexpr double rate = 48000.0;
constexpr int fftSize = 2048, numBins = 1024;
constexpr int sineBin = 64; // 1500 Hz at 48 kHz

juce::AudioBuffer<float> sine (float amplitude, int bin = sineBin, int length = fftSize)
{
    juce::AudioBuffer<float> b (1, length);
    for (int i = 0; i < length; ++i)
        b.setSample (0, i, amplitude * (float) std::sin (2.0 * juce::MathConstants<double>::pi * bin * i / fftSize));
    return b;
}

juce::AudioBuffer<float> silence (int length = fftSize)
{
    juce::AudioBuffer<float> b (1, length);
    b.clear();
    return b;
}

std::vector<float> spectrumOf (Generator& g, const juce::AudioBuffer<float>& audio)
{
    g.produceSpectrum (audio);
    std::vector<float> block;
    EXPECT_TRUE (g.pullBlock (block));
    return block;
}

/** Every point of a path, in order. */
std::vector<juce::Point<float>> pointsOf (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    for (juce::Path::Iterator it (path); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            points.emplace_back (it.x1, it.y1);
    return points;
}

/** Pushes samples into a stream; a block is handed over when the next one starts, so
    `blocks` complete blocks need one sample more. */
void feed (Stream& stream, int blockLength, int blocks, float start = 0.0f, float step = 1.0f)
{
    for (int i = 0; i < blockLength * blocks + 1; ++i)
        stream.pushNextSampleIntoFifo (start + step * (float) i);
}

//==============================================================================
TEST (FFTDataGenerator, WindowIsANormalisedBlackmanHarris)
{
    Generator g;
    const auto& w = g.getWindow();
    ASSERT_EQ (g.getFFTSize(), fftSize);
    ASSERT_EQ ((int) w.size(), fftSize);
    EXPECT_NEAR (std::accumulate (w.begin(), w.end(), 0.0), (double) fftSize, 0.5);
    // Near zero at the ends, symmetric, largest in the middle.
    EXPECT_LT (w.front(), 1.0e-3f);
    EXPECT_NEAR (w[10], w[(size_t) fftSize - 11], 1.0e-4f);
    EXPECT_GT (w[(size_t) fftSize / 2], 2.5f);
    EXPECT_EQ ((int) g.getSmoothedLevels().size(), numBins);
}

TEST (FFTDataGenerator, SineOnABinReadsItsLevelAndLeaksNothingFarAway)
{
    struct Case
    {
        float amplitude, expectedDb;
    };
    for (const auto c : {Case{1.0f, 0.0f}, Case{0.1f, -20.0f}, Case{0.01f, -40.0f}})
    {
        SCOPED_TRACE (c.expectedDb);
        Generator g;
        const auto s = spectrumOf (g, sine (c.amplitude));
        ASSERT_EQ ((int) s.size(), 2 * fftSize);
        EXPECT_NEAR (s[sineBin], c.expectedDb, 0.1f);

        for (int k = 0; k < numBins; ++k)
        {
            if (std::abs (k - sineBin) >= 6)
            {
                ASSERT_LT (s[(size_t) k], -90.0f) << "bin " << k;
            }
        }
    }
}

TEST (FFTDataGenerator, FallingBinsMoveByOneMinusTheReleaseFactorPerSpectrumRisingOnesAtOnce)
{
    const auto rf = Gui::SpectrumAnalyzer::releaseFactorFor (48000.0, 512, 0.5f);
    ASSERT_TRUE (rf.has_value());
    EXPECT_NEAR (*rf, 0.97889f, 1.0e-5f);

    Generator g;
    g.releaseFactor = *rf;
    auto previous = spectrumOf (g, sine (1.0f))[sineBin];
    ASSERT_NEAR (previous, 0.0f, 0.1f);

    for (int step = 0; step < 5; ++step)
    {
        const auto level = spectrumOf (g, silence())[sineBin];
        EXPECT_NEAR (level, -108.0f * (1.0f - *rf) + previous * *rf, 1.0e-3f) << "step " << step;
        previous = level;
    }
    EXPECT_NEAR (g.getSmoothedLevels()[sineBin], previous, 1.0e-6f);

    // A rise is shown at once, whatever the history.
    ASSERT_LT (previous, -10.0f);
    EXPECT_NEAR (spectrumOf (g, sine (1.0f))[sineBin], 0.0f, 0.1f);
}

TEST (FFTDataGenerator, NonFiniteSamplesCountAsSilence)
{
    Generator g;
    g.releaseFactor = 0.0f;
    auto poisoned = sine (1.0f);
    poisoned.setSample (0, 100, std::numeric_limits<float>::quiet_NaN());
    poisoned.setSample (0, 200, std::numeric_limits<float>::infinity());

    const auto s = spectrumOf (g, poisoned);
    for (int k = 0; k < numBins; ++k)
        ASSERT_EQ (s[(size_t) k], -108.0f) << "bin " << k;

    // Nothing non-finite reaches the path either.
    juce::Path path;
    Gui::PathProducer::layOut (path, s, numBins, {0.0f, 0.0f, 159.0f, 86.0f}, rate);
    for (const auto p : pointsOf (path))
        ASSERT_TRUE (std::isfinite (p.x) && std::isfinite (p.y));
}

TEST (FFTDataGenerator, ReleaseFactorNeedsAPreparedHost)
{
    EXPECT_FALSE (Gui::SpectrumAnalyzer::releaseFactorFor (0.0, 512, 0.5f).has_value());
    EXPECT_FALSE (Gui::SpectrumAnalyzer::releaseFactorFor (48000.0, 0, 0.5f).has_value());
    EXPECT_FALSE (Gui::SpectrumAnalyzer::releaseFactorFor (std::numeric_limits<double>::quiet_NaN(), 512, 0.5f));
    // The rate counts in whole hertz.
    EXPECT_FLOAT_EQ (*Gui::SpectrumAnalyzer::releaseFactorFor (44100.9, 64, 0.5f),
                     std::exp (-1.0f / (0.5f * 44100.0f / 64.0f)));
}

//==============================================================================
class PathProducerStream : public ::testing::Test
{
protected:
    void prepare (int blockLength) { stream.prepare (blockLength); }

    Stream stream{0};
    Gui::PathProducer producer{stream};
    const juce::Rectangle<float> area{0.0f, 0.0f, 159.0f, 86.0f};
};

TEST_F (PathProducerStream, LongBlockKeepsItsLastWindowAndShortBlocksSlideIt)
{
    prepare (4096);
    feed (stream, 4096, 1);
    producer.process (area, rate);
    const auto& window = producer.window();
    ASSERT_EQ (window.getNumSamples(), fftSize);
    EXPECT_EQ (window.getSample (0, 0), 2048.0f);
    EXPECT_EQ (window.getSample (0, fftSize - 1), 4095.0f);

    // The stream now holds sample 4096 of a block in progress; restart with 512-sample
    // blocks continuing the ramp from 10000.
    prepare (512);
    feed (stream, 512, 1, 10000.0f);
    producer.process (area, rate);
    EXPECT_EQ (window.getSample (0, 0), 2048.0f + 512.0f);
    EXPECT_EQ (window.getSample (0, fftSize - 513), 4095.0f);
    EXPECT_EQ (window.getSample (0, fftSize - 512), 10000.0f);
    EXPECT_EQ (window.getSample (0, fftSize - 1), 10511.0f);
}

TEST_F (PathProducerStream, EveryBlockIsASmoothingStepButOnlyTheNewestBecomesThePath)
{
    const auto rf = 0.9f;
    producer.generator.releaseFactor = rf;
    prepare (2048);

    // A loud sine fills the window, then three silent blocks arrive before one call.
    const auto loud = sine (1.0f);
    for (int i = 0; i < fftSize; ++i)
        stream.pushNextSampleIntoFifo (loud.getSample (0, i));
    for (int i = 0; i < 3 * fftSize + 1; ++i)
        stream.pushNextSampleIntoFifo (0.0f);
    ASSERT_EQ (stream.numCompleteBlocks(), 4);

    producer.process (area, rate);
    EXPECT_EQ (stream.numCompleteBlocks(), 0);
    EXPECT_EQ (producer.generator.getNumBlocksReady(), 0);

    Generator fresh;
    auto expected = spectrumOf (fresh, loud)[sineBin];
    for (int step = 0; step < 3; ++step)
        expected = -108.0f * (1.0f - rf) + expected * rf;
    EXPECT_NEAR (producer.generator.getSmoothedLevels()[sineBin], expected, 1.0e-3f);

    // The path is the newest spectrum's.
    juce::Path newest;
    Gui::PathProducer::layOut (newest, producer.generator.getSmoothedLevels(), numBins, area, rate);
    EXPECT_TRUE (producer.getPath() == newest);

    // No block: the picture holds.
    const auto before = producer.getPath();
    producer.process (area, rate);
    EXPECT_TRUE (producer.getPath() == before);
    EXPECT_FALSE (before.isEmpty());
}

TEST_F (PathProducerStream, NothingBeforeTheFirstBlockOrWithoutARate)
{
    producer.process (area, rate); // an unprepared stream delivers nothing
    EXPECT_TRUE (producer.getPath().isEmpty());

    prepare (512);
    feed (stream, 512, 2);
    producer.process (area, 0.0);
    EXPECT_TRUE (producer.getPath().isEmpty());
    EXPECT_EQ (stream.numCompleteBlocks(), 0); // drained all the same
}

// A stream that stopped shows silence by the tick: nothing while nothing was ever shown;
// then the samples slide in as one block and make one spectrum with the factor given (a
// block's of that length), which falls onto the floor and stays there, bin for bin.
TEST_F (PathProducerStream, SilenceOfAStoppedStreamSlidesInFallsAndComesToRestOnTheFloor)
{
    producer.processSilence (area, rate, 960, 0.9f);
    EXPECT_TRUE (producer.getPath().isEmpty()) << "nothing was shown, nothing falls";

    prepare (fftSize);
    const auto loud = sine (1.0f);
    for (int i = 0; i <= fftSize; ++i)
        stream.pushNextSampleIntoFifo (i < fftSize ? loud.getSample (0, i) : 0.0f);
    producer.process (area, rate);
    ASSERT_FALSE (producer.getPath().isEmpty());
    const auto shown = producer.generator.getSmoothedLevels()[sineBin];
    ASSERT_GT (shown, -3.0f);

    producer.processSilence (area, rate, 960, 0.9f);
    EXPECT_EQ (producer.window().getSample (0, fftSize - 1), 0.0f);
    EXPECT_EQ (producer.window().getSample (0, fftSize - 961), loud.getSample (0, fftSize - 1));
    EXPECT_EQ (producer.generator.releaseFactor, 0.8f) << "the blocks' own factor is left as it was";
    producer.processSilence (area, rate, 2048, 0.9f); // the window holds silence only now
    const auto fallen = producer.generator.getSmoothedLevels()[sineBin];
    EXPECT_LT (fallen, shown);

    int steps = 0;
    auto before = producer.getPath();
    for (; steps < 1000; ++steps)
    {
        producer.processSilence (area, rate, 960, 0.9f);
        if (producer.getPath() == before)
            break;
        before = producer.getPath();
    }
    EXPECT_LT (steps, 200) << "it never came to rest";
    for (const auto level : producer.generator.getSmoothedLevels())
        ASSERT_EQ (level, Generator::floorDb);
    juce::Path floor;
    Gui::PathProducer::layOut (floor, std::vector<float> ((size_t) numBins, Generator::floorDb), numBins, area, rate);
    EXPECT_TRUE (producer.getPath() == floor);
}

//==============================================================================
/** The layout point by point, one per bin, without leaving anything out. */
juce::Path everyBin (const std::vector<float>& levels, juce::Rectangle<float> area)
{
    juce::Path path;
    const auto map = [&] (float v)
    { return area.getHeight() + 2.0f + (v + 108.0f) * (-8.0f - area.getHeight()) / 108.0f; };
    path.startNewSubPath (0.0f, area.getHeight() + 2.0f);
    path.lineTo (0.0f, map (levels[0]));
    for (int i = 1; i < numBins; ++i)
        path.lineTo (std::floor ((std::log10 ((float) i * (float) (rate / fftSize)) - std::log10 (20.0f)) / 3.0f *
                                 area.getWidth()),
                     map (levels[(size_t) i]));
    return path;
}

TEST (PathLayout, LevelsAndFrequenciesLandWhereTheAxesSay)
{
    const juce::Rectangle<float> area (0.0f, 0.0f, 159.0f, 86.0f); // a 159 x 105 analyzer
    const auto w = area.getWidth();

    struct Case
    {
        float level, y;
    };
    for (const auto c : {Case{0.0f, -6.0f}, Case{-108.0f, 88.0f}, Case{-54.0f, 41.0f}})
    {
        SCOPED_TRACE (c.level);
        std::vector<float> levels ((size_t) 2 * fftSize, c.level);
        juce::Path path;
        Gui::PathProducer::layOut (path, levels, numBins, area, rate);
        const auto points = pointsOf (path);
        ASSERT_GT (points.size(), 3u);
        EXPECT_EQ (points[0], juce::Point<float> (0.0f, 88.0f)); // the start, on the bottom line
        EXPECT_EQ (points[1].x, 0.0f);                           // bin 0
        for (size_t i = 1; i < points.size(); ++i)
        {
            ASSERT_FLOAT_EQ (points[i].y, c.y) << "point " << i;
            ASSERT_LE (points[i - 1].x, points[i].x) << "point " << i;
        }

        // Bin 1 (23.4375 Hz) a little right of 20 Hz; every column a bin falls on is
        // there; the bins beyond 20 kHz run past the right edge.
        EXPECT_EQ (points[2].x, std::floor (0.022961f * w));
        std::set<float> columns, expectedColumns;
        for (size_t i = 1; i < points.size(); ++i)
            columns.insert (points[i].x);
        for (const auto p : pointsOf (everyBin (levels, area)))
            expectedColumns.insert (p.x);
        EXPECT_EQ (columns, expectedColumns);
        EXPECT_TRUE (columns.count (w - 1.0f) == 1); // bin 853, 19992 Hz
        EXPECT_GT (points.back().x, w);
    }
}

TEST (PathLayout, FillsTheSameAreaAsAPointForEveryBin)
{
    const juce::Rectangle<float> area (0.0f, 0.0f, 159.0f, 86.0f);
    juce::Random random (11);
    std::vector<float> levels ((size_t) 2 * fftSize);
    for (auto& v : levels)
        v = -108.0f + 100.0f * random.nextFloat();

    juce::Path path;
    Gui::PathProducer::layOut (path, levels, numBins, area, rate);
    EXPECT_LT (pointsOf (path).size(), (size_t) numBins / 4); // most high bins share a column

    const auto fill = [&] (juce::Path outline)
    {
        outline.lineTo (area.getWidth(), area.getHeight() + 2.0f);
        outline.closeSubPath();
        juce::Image image (juce::Image::ARGB, 159, 105, true);
        juce::Graphics g (image);
        g.setColour (juce::Colours::orange);
        g.fillPath (outline);
        return image;
    };
    const auto reduced = fill (path), full = fill (everyBin (levels, area));
    int differing = 0;
    for (int y = 0; y < 105; ++y)
        for (int x = 0; x < 159; ++x)
            differing += reduced.getPixelAt (x, y) == full.getPixelAt (x, y) ? 0 : 1;
    EXPECT_EQ (differing, 0);
}
} // namespace
