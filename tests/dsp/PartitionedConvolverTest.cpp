/*
 * Compares the partitioned convolver with plain convolution, then checks how it takes on a new
 * response while audio runs. The order of calls is the same throughout: prepare picks the
 * partition size, a response is created for that size, and it is then handed over by useResponse
 * as a raw pointer or by setResponse as a shared one. Processing happens in place, block by block,
 * and history carries over from one block to the next. The last two tests hand responses over
 * during playback, one from the same thread between blocks and one from a second thread.
 */
#include "dsp/core/PartitionedConvolver.h"
#include "tests/support/RealtimeGuard.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace testsupport;

namespace
{
/** A response shaped like a room or cabinet: decaying noise, different per channel. */
juce::AudioBuffer<float> decayingNoise (int taps, int channels, unsigned seed)
{
    juce::AudioBuffer<float> h (channels, taps);
    juce::Random random (static_cast<juce::int64> (seed));
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < taps; ++i)
            h.setSample (c, i, (random.nextFloat() * 2.0f - 1.0f) * std::exp (-4.0f * static_cast<float> (i) / taps));
    // A lone random tap could land near zero; 0.5 makes the response a plain gain. Only channel 0
    // is set.
    if (taps == 1)
        h.setSample (0, 0, 0.5f);
    return h;
}

/** Direct convolution in double precision, evaluated at every `stride`-th output sample. */
double worstErrorDb (const Buffer& input, const Buffer& output, const juce::AudioBuffer<float>& h, int stride)
{
    double worst = 0.0, top = 0.0;
    for (int c = 0; c < output.getNumChannels(); ++c)
    {
        const auto* x = input.getReadPointer (c);
        // A mono response serves each output channel, so the channel index is held at the
        // response's last one.
        const auto* taps = h.getReadPointer (std::min (c, h.getNumChannels() - 1));
        // Starting at c shifts the grid by one sample per channel, so with a stride above 1 the
        // channels are checked at different samples. Input before sample 0 counts as silence,
        // hence k <= n below.
        for (int n = c; n < output.getNumSamples(); n += stride)
        {
            double y = 0.0;
            for (int k = 0; k < h.getNumSamples() && k <= n; ++k)
                y += static_cast<double> (taps[k]) * x[n - k];
            top = std::max (top, std::abs (y));
            worst = std::max (worst, std::abs (y - output.getSample (c, n)));
        }
    }
    // The error is relative to the loudest reference sample. The floors keep log10 away from zero:
    // a perfect match gives a huge negative figure, while silence in both gives 0 dB and so fails
    // the limit instead of passing by accident.
    return 20.0 * std::log10 (std::max (worst, 1.0e-30) / std::max (top, 1.0e-30));
}

int largestBlock (const BlockPattern& pattern)
{
    // The pattern must not be empty, or this would dereference its end.
    return *std::max_element (pattern.begin(), pattern.end());
}

Buffer render (PartitionedConvolver& convolver, const Buffer& input, const BlockPattern& pattern)
{
    return renderInBlocks (input, pattern, [&] (juce::dsp::AudioBlock<float>& b) { convolver.process (b); });
}
} // namespace

TEST (PartitionedConvolver, MatchesDirectConvolutionForEveryLengthAndBlockPattern)
{
    struct Response
    {
        int taps;
        int channels;
    };
    for (auto r : {Response{1, 1}, Response{329, 2}, Response{2732, 1}, Response{48000, 2}})
    {
        const auto h = decayingNoise (r.taps, r.channels, static_cast<unsigned> (r.taps));
        // The extra 9000 samples keep the convolver running well past the point where the whole
        // response has filled with input.
        const auto input = makeNoise (r.taps + 9000, 2, 5, 0.5f);
        // The long response is checked at fewer output samples: its reference is costly.
        const int stride = r.taps > 10000 ? 37 : 1;
        for (const auto& pattern : {blocksOf (1), blocksOf (17), blocksOf (512), blocksOf (4096), varyingBlocks()})
        {
            PartitionedConvolver convolver;
            convolver.prepare (makeSpec (48000.0, largestBlock (pattern)), r.taps);
            // Has to follow prepare, which settles the partition size. useResponse gets only a raw
            // pointer, so this local keeps the response alive until rendering is over.
            auto response = ConvolutionResponse::create (h, convolver.getPartitionSize());
            ASSERT_TRUE (convolver.useResponse (response.get()));
            const auto out = render (convolver, input, pattern);
            EXPECT_LT (worstErrorDb (input, out, h, stride), -100.0)
                << r.taps << " taps, first block " << pattern.front() << ", partition " << convolver.getPartitionSize();
        }
    }
}

TEST (PartitionedConvolver, AnImpulseComesOutAtOnceAndMonoBlocksWork)
{
    // The strongest tap first: any latency would move the output's peak.
    auto h = decayingNoise (3000, 1, 3);
    h.setSample (0, 0, 4.0f);
    for (int maxBlock : {1, 64, 512, 4096})
        for (int channels : {1, 2})
        {
            // Prepared for two channels even when the blocks bring one. The rendering pattern does
            // not depend on maxBlock either, so blocks longer than announced must work as well.
            PartitionedConvolver convolver;
            convolver.prepare (makeSpec (48000.0, maxBlock, 2), h.getNumSamples());
            auto response = ConvolutionResponse::create (h, convolver.getPartitionSize());
            convolver.useResponse (response.get());
            const auto out = render (convolver, makeImpulse (8000, 1234, channels), varyingBlocks());
            for (int c = 0; c < channels; ++c)
            {
                // The other taps stay within 1 in magnitude, so the tap of 4 marks the impulse's
                // own position and a delay of even one sample would move the maximum.
                EXPECT_EQ (argMaxAbs (out, c), 1234) << maxBlock;
                EXPECT_NEAR (out.getSample (c, 1234), 4.0f, 1.0e-5f);
                EXPECT_LT (peak (out, c, 0, 1234), 1.0e-6f) << "nothing before the impulse";
            }
        }
}

TEST (PartitionedConvolver, RefusesResponsesThatDoNotFitAndPassesInputUntilOneIsSet)
{
    PartitionedConvolver convolver;
    convolver.prepare (makeSpec (48000.0, 512), 1000);
    // One response breaks the length limit of 1000 taps, the other has few enough taps but was cut
    // for partitions of 64. Each way of handing over is tried with one of them.
    const auto tooLong = ConvolutionResponse::create (decayingNoise (2000, 1, 1), convolver.getPartitionSize());
    const auto otherPartition = ConvolutionResponse::create (decayingNoise (100, 1, 1), 64);
    EXPECT_FALSE (convolver.useResponse (tooLong.get()));
    EXPECT_FALSE (convolver.setResponse (otherPartition));
    // A refused response must not be kept either, or it would take up memory without ever playing.
    EXPECT_EQ (convolver.getNumHeldResponses(), 0);

    const auto input = makeNoise (3000, 2, 9, 0.5f);
    const auto out = render (convolver, input, varyingBlocks());
    // Exactly zero: without a response the input passes bit for bit in value, not through a
    // convolution with a unit impulse that would round.
    EXPECT_EQ (maxAbsDifference (input, out), 0.0f);
}

namespace
{
// The two responses differ in length and channel count, so the change goes from 2732 taps in
// stereo to 1500 in mono. Both fit the 3000 taps that the convolvers are prepared for.
struct SwapScene
{
    static constexpr double rate = 48000.0;
    juce::AudioBuffer<float> first = decayingNoise (2732, 2, 11);
    juce::AudioBuffer<float> second = decayingNoise (1500, 1, 12);
    Buffer input = makeSine (rate, 440.0, 30000, 0.5f);
    static constexpr int swapAt = 9728; // not on a partition boundary

    /** Output of one response alone on the whole input. */
    Buffer alone (const juce::AudioBuffer<float>& h) const
    {
        PartitionedConvolver convolver;
        convolver.prepare (makeSpec (rate, 512), 3000);
        auto response = ConvolutionResponse::create (h, convolver.getPartitionSize());
        convolver.useResponse (response.get());
        return render (convolver, input, varyingBlocks());
    }
};

// The largest jump between neighbouring samples, which is how a click shows up in a smooth signal.
// The first sample has no neighbour inside the range, so a length below 2 gives 0.
float largestStep (const Buffer& b, int channel, int start, int length)
{
    float largest = 0.0f;
    for (int i = start + 1; i < start + length; ++i)
        largest = std::max (largest, std::abs (b.getSample (channel, i) - b.getSample (channel, i - 1)));
    return largest;
}
} // namespace

TEST (PartitionedConvolver, ResponseHandedOverWhilePlayingCrossFadesWithoutAStep)
{
    SwapScene scene;
    const auto onlyFirst = scene.alone (scene.first);
    const auto onlySecond = scene.alone (scene.second);

    PartitionedConvolver convolver;
    convolver.prepare (makeSpec (SwapScene::rate, 512), 3000);
    ASSERT_TRUE (convolver.setResponse (ConvolutionResponse::create (scene.first, convolver.getPartitionSize())));
    auto second = ConvolutionResponse::create (scene.second, convolver.getPartitionSize());

    Buffer out (scene.input);
    juce::dsp::AudioBlock<float> whole (out);
    int pos = 0;
    while (pos < out.getNumSamples())
    {
        if (pos == SwapScene::swapAt)
        {
            ASSERT_TRUE (convolver.setResponse (second)); // message thread, between blocks
            // With the test's own reference gone, the response lives on only through what the
            // convolver holds.
            second.reset();
        }
        // Blocks of 256 to 260 samples, cut short so that one ends exactly at swapAt; otherwise
        // pos could jump over it and the change would never happen. At pos 9600 the block would be
        // 258 long but is cut to 128. After the change 1 << 30 stands for no such limit.
        const int n = std::min ({256 + (pos / 256) % 5, out.getNumSamples() - pos,
                                 pos < SwapScene::swapAt ? SwapScene::swapAt - pos : 1 << 30});
        auto block = whole.getSubBlock (static_cast<size_t> (pos), static_cast<size_t> (n));
        {
            // Only process is held to the realtime rules; setResponse above runs outside the
            // check.
            ScopedRealtimeCheck check ("convolver swap");
            convolver.process (block);
        }
        pos += n;
    }

    // 50 ms, or 2400 samples: the longest the cross-fade may take, since the second response must
    // stand alone after it.
    const int fade = static_cast<int> (SwapScene::rate * 0.05);
    for (int c = 0; c < 2; ++c)
    {
        // The steepest step either response makes by itself is the yardstick. It is measured from
        // sample 4000, when even the longer response has filled and its start-up is over.
        const float ownSteps =
            std::max (largestStep (onlyFirst, c, 4000, 25000), largestStep (onlySecond, c, 4000, 25000));
        EXPECT_LE (largestStep (out, c, SwapScene::swapAt - 100, fade + 200), ownSteps * 1.01f) << c;
        // Before the change the first response alone, after the fade the second alone,
        // with its full history: the change restarts nothing.
        for (int i = 3000; i < SwapScene::swapAt; ++i)
            ASSERT_NEAR (out.getSample (c, i), onlyFirst.getSample (c, i), 1.0e-5f) << i;
        for (int i = SwapScene::swapAt + fade; i < out.getNumSamples(); ++i)
            ASSERT_NEAR (out.getSample (c, i), onlySecond.getSample (c, i), 1.0e-5f) << i;
    }
    EXPECT_FALSE (convolver.isCrossFading());
}

TEST (PartitionedConvolver, AudioThreadNeverAllocatesLocksOrFreesWhileResponsesArrive)
{
    PartitionedConvolver convolver;
    convolver.prepare (makeSpec (48000.0, 512), 4000);
    const int partition = convolver.getPartitionSize();

    std::atomic<bool> running{true};
    std::atomic<int> blocks{0};
    std::string violations;
    std::thread audio (
        [&]
        {
            // Buffer and block are set up before the guard exists, since making them allocates.
            auto input = makeNoise (512, 2, 3, 0.3f);
            juce::dsp::AudioBlock<float> whole (input);
            RealtimeGuard guard;
            int i = 0;
            while (running.load())
            {
                // 37 and 512 share no factor, so the lengths 1, 38, 75 and so on reach each value
                // from 1 to 512 once in 512 rounds.
                auto block = whole.getSubBlock (0, static_cast<size_t> (1 + (i++ * 37) % 512));
                convolver.process (block);
                blocks.fetch_add (1);
            }
            // Disarmed first, because building the description may allocate.
            guard.disarm();
            if (! guard.isClean())
                violations = guard.describe();
        });

    std::vector<std::weak_ptr<const ConvolutionResponse>> handedOver;
    for (int n = 0; n < 40; ++n)
    {
        auto response =
            ConvolutionResponse::create (decayingNoise (500 + 80 * n, 2, static_cast<unsigned> (n)), partition);
        // A weak pointer watches the response without keeping it alive, so it can tell later
        // whether the convolver really let go.
        handedOver.push_back (response);
        ASSERT_TRUE (convolver.setResponse (std::move (response)));
        // Waits until 40 more blocks have finished, so that the audio thread gets to work with
        // this response before the next one arrives.
        const int until = blocks.load() + 40;
        while (blocks.load() < until)
            std::this_thread::yield();
    }
    running = false;
    // The join also makes it sound to read violations, a plain string that the other thread wrote.
    audio.join();

    EXPECT_TRUE (violations.empty()) << violations;
    // Everything the audio thread let go is released here, on this thread.
    convolver.releaseRetiredResponses();
    // Two leaves room for the response playing and one more, such as one still fading out when the
    // audio stopped. The weak pointers below check the same limit independently of the convolver's
    // own count.
    EXPECT_LE (convolver.getNumHeldResponses(), 2);
    const auto alive = std::count_if (handedOver.begin(), handedOver.end(), [] (auto& w) { return ! w.expired(); });
    EXPECT_LE (alive, 2);
    EXPECT_FALSE (handedOver.back().expired()) << "the response playing now must stay alive";
}
