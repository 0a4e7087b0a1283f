/*
 * Checks the helpers that carry audio from the processing side to level meters, along with buffer
 * preparation and a parameter wrapper. The meter tests push blocks into a small fifo and call a
 * reading function that takes the newest data into a buffer owned by the caller. That buffer must
 * live on between calls, because a call that finds nothing new measures it again. The windowed
 * meter also keeps unused samples in a vector that the caller passes in each time. Levels are
 * decibels with a floor of -60.
 */
#include "params/UtilityFunctions.h"
#include "tests/support/NullAudioProcessor.h"
#include "tests/support/RealtimeGuard.h"

#include <gtest/gtest.h>

namespace
{
using Block = juce::AudioBuffer<float>;
// 20 * log10 (0.5), the level of a peak of 0.5.
constexpr float halfScaleDb = -6.0206f;

// Builds a block with one channel per listed peak. The surrounding samples are a tenth of the
// peak, 20 dB lower, so a reading that misses the middle sample is clearly wrong.
Block makeBlock (std::initializer_list<float> channelPeaks, int numSamples = 64)
{
    Block b ((int) channelPeaks.size(), numSamples);
    b.clear();
    int ch = 0;
    for (auto p : channelPeaks)
    {
        // Peak in the middle, small values around it.
        for (int i = 0; i < numSamples; ++i)
            b.setSample (ch, i, p * 0.1f);
        // Must follow the fill loop, which would otherwise overwrite the peak with its tenth.
        b.setSample (ch, numSamples / 2, p);
        ++ch;
    }
    return b;
}
} // namespace

//==============================================================================
TEST (CalculateMeterValues, ReadsThePeakLevelsOfTheNewestBlock)
{
    // Writing samples resets JUCE's cleared flag even when the values are zero. This gives silence
    // that has to be measured, next to a block whose flag already declares it silent.
    auto silentButNotClear = makeBlock ({0.0f, 0.0f});
    ASSERT_FALSE (silentButNotClear.hasBeenCleared());
    Block markedClear (2, 64);
    markedClear.clear();
    auto negativePeak = makeBlock ({0.1f, 0.1f});
    // Larger in magnitude than the 0.1 peak of its channel, so a meter that looked only at the
    // highest positive value would show -20 instead of about -6.
    negativePeak.setSample (1, 3, -0.5f);

    struct Case
    {
        const char* what;
        Block block;
        int numChannels;
        float left, right;
    };
    // The second channel of the first case, 0.0001, is -80 dB and must read as the floor. With one
    // meter the louder channel decides both outputs: 0.25 and 0.5 give about -6 twice. A mono
    // block feeds its only channel to both sides.
    const Case cases[] = {
        {"stereo, second channel below the floor", makeBlock ({0.5f, 0.0001f}), 2, halfScaleDb, -60.0f},
        {"stereo, negative peak", negativePeak, 2, -20.0f, halfScaleDb},
        {"silence not marked clear", silentButNotClear, 2, -60.0f, -60.0f},
        {"block marked clear", markedClear, 2, -60.0f, -60.0f},
        {"one meter over two channels", makeBlock ({0.25f, 0.5f}), 1, halfScaleDb, halfScaleDb},
        {"one meter, silent", silentButNotClear, 1, -60.0f, -60.0f},
        {"mono block on a stereo meter", makeBlock ({0.5f}), 2, halfScaleDb, halfScaleDb},
        {"full scale", makeBlock ({1.0f, 1.0f}), 2, 0.0f, 0.0f},
    };

    for (const auto& c : cases)
    {
        Fifo<Block, 2> fifo;
        fifo.prepare (c.block.getNumChannels(), c.block.getNumSamples());
        fifo.push (c.block);

        Block buffer;
        // No case expects a level above 0 dB, so an output that was never written would fail the
        // comparison.
        float left = 1.0f, right = 1.0f;
        Utility::calculateMeterValues (fifo, buffer, c.numChannels, left, right);
        EXPECT_NEAR (left, c.left, 0.01f) << c.what;
        EXPECT_NEAR (right, c.right, 0.01f) << c.what;

        // Nothing new queued: the meter keeps showing the newest block.
        Utility::calculateMeterValues (fifo, buffer, c.numChannels, left, right);
        // The fifo is empty by now, so this reading comes from what the first call left in buffer.
        EXPECT_NEAR (left, c.left, 0.01f) << c.what << " (repeated)";
        EXPECT_NEAR (right, c.right, 0.01f) << c.what << " (repeated)";
    }
}

TEST (CalculateMeterValues, ShowsTheFloorBeforeAnyBlockAndTheFirstOfABurst)
{
    Fifo<Block, 2> fifo;
    fifo.prepare (2, 64);
    Block buffer;
    float left = 0.0f, right = 0.0f;

    Utility::calculateMeterValues (fifo, buffer, 2, left, right);
    // The floor is expected exactly, because no measured level is involved.
    EXPECT_EQ (left, -60.0f);
    EXPECT_EQ (right, -60.0f);

    // Three blocks between two ticks: the ring keeps only the first.
    fifo.push (makeBlock ({0.5f, 0.5f}));
    fifo.push (makeBlock ({0.25f, 0.25f}));
    fifo.push (makeBlock ({0.125f, 0.125f}));
    Utility::calculateMeterValues (fifo, buffer, 2, left, right);
    // The later blocks were dropped on arrival. If they had replaced the first, this would read
    // about -12 or -18 dB.
    EXPECT_NEAR (left, halfScaleDb, 0.01f);
    EXPECT_NEAR (right, halfScaleDb, 0.01f);
}

TEST (CalculateMeterValues, ReadsOnlyTheLengthOfTheBlockThatArrived)
{
    // A short block after a long one: stale samples past its end must not count.
    Fifo<Block, 2> fifo;
    fifo.prepare (2, 512);
    Block buffer;
    float left = 0.0f, right = 0.0f;

    fifo.push (makeBlock ({1.0f, 1.0f}, 512));
    Utility::calculateMeterValues (fifo, buffer, 2, left, right);
    // The long block left a peak of 1.0 at sample 256. Measuring beyond the 16 new samples would
    // find it and show 0 dB instead of about -6.
    fifo.push (makeBlock ({0.5f, 0.5f}, 16));
    Utility::calculateMeterValues (fifo, buffer, 2, left, right);
    EXPECT_NEAR (left, halfScaleDb, 0.01f);
    EXPECT_NEAR (right, halfScaleDb, 0.01f);
}

//==============================================================================
TEST (CopyContextToBuffer, CopiesFromTheBlocksStartToTheBuffersStart)
{
    // Each sample encodes its own position as channel * 1000 + index, so a copied value tells
    // where it came from.
    Block source (2, 128);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 128; ++i)
            source.setSample (ch, i, (float) (ch * 1000 + i));

    juce::dsp::AudioBlock<float> whole (source);
    // Covers source samples 64 to 95. Channel 1 of the copy must therefore start with 1064 and end
    // with 1095 at index 31.
    auto block = whole.getSubBlock (64, 32);
    juce::dsp::ProcessContextReplacing<float> context (block);

    Block copy (2, 128);
    copy.clear();
    EXPECT_REALTIME_SAFE (Utility::copyContextToBuffer (context, copy));

    // JUCE's buffer treats a set cleared flag as silence, for example when it measures magnitude,
    // so copied audio has to reset it.
    EXPECT_FALSE (copy.hasBeenCleared());
    for (int ch = 0; ch < 2; ++ch)
    {
        EXPECT_EQ (copy.getSample (ch, 0), (float) (ch * 1000 + 64));
        EXPECT_EQ (copy.getSample (ch, 31), (float) (ch * 1000 + 95));
        EXPECT_EQ (copy.getSample (ch, 32), 0.0f) << "nothing past the block's length";
    }
}

TEST (CopyContextToBuffer, EdgeShapes)
{
    Block source (2, 16);
    source.clear();
    source.setSample (0, 0, 1.0f);

    // No samples: nothing copied, but the buffer counts as holding data.
    {
        // Two channels with a length of zero, unlike the next case, which has no channels at all.
        // Only the cleared flag tells the two outcomes apart.
        juce::dsp::AudioBlock<float> empty = juce::dsp::AudioBlock<float> (source).getSubBlock (0, 0);
        juce::dsp::ProcessContextReplacing<float> context (empty);
        Block copy (2, 16);
        copy.clear();
        Utility::copyContextToBuffer (context, copy);
        EXPECT_FALSE (copy.hasBeenCleared());
        EXPECT_EQ (copy.getSample (0, 0), 0.0f);
    }
    // No channels: the buffer is left untouched.
    {
        juce::dsp::AudioBlock<float> none;
        juce::dsp::ProcessContextReplacing<float> context (none);
        Block copy (2, 16);
        copy.clear();
        Utility::copyContextToBuffer (context, copy);
        EXPECT_TRUE (copy.hasBeenCleared());
    }
    // A block larger than the buffer (a host exceeding its announced block size) is
    // cut to the buffer instead of writing past it.
    {
        // Exceeds the target in both directions, with 3 channels against 2 and 4096 samples
        // against 512. The marked sample lies inside the part that fits and must survive the cut.
        Block big (3, 4096);
        big.clear();
        big.setSample (1, 7, 0.5f);
        juce::dsp::AudioBlock<float> block (big);
        juce::dsp::ProcessContextReplacing<float> context (block);
        Block copy (2, 512);
        copy.clear();
        EXPECT_REALTIME_SAFE (Utility::copyContextToBuffer (context, copy));
        EXPECT_EQ (copy.getNumSamples(), 512);
        EXPECT_EQ (copy.getSample (1, 7), 0.5f);
    }
}

//==============================================================================
namespace
{
/** The smallest processor that has a block size and input channels. */
class BareProcessor : public testsupport::NullAudioProcessor
{
public:
    BareProcessor() = default;
};
} // namespace

TEST (PrepareBuffers, ShapesBufferAndValuesToTheCurrentBlock)
{
    BareProcessor processor;
    processor.setPlayConfigDetails (2, 2, 48000.0, 256);

    // Starts with the wrong shape and a nonzero sample, so both the resizing and the clearing have
    // to happen for the checks to pass.
    Block buffer (1, 10);
    buffer.setSample (0, 3, 0.5f);
    std::vector<float> values (3, 7.0f);
    Utility::prepareBuffers (buffer, values, processor);

    EXPECT_EQ (buffer.getNumChannels(), 2);
    EXPECT_EQ (buffer.getNumSamples(), 256);
    EXPECT_TRUE (buffer.hasBeenCleared());
    EXPECT_EQ (buffer.getMagnitude (0, 256), 0.0f);
    ASSERT_EQ (values.size(), 256u);
    EXPECT_EQ (values[0], 7.0f) << "existing elements are kept";
    // The vector grows from 3 to 256 elements, and the new ones from index 3 onwards are zero.
    EXPECT_EQ (values[3], 0.0f);
    EXPECT_EQ (values[255], 0.0f);

    // A smaller block shrinks both; a mono input gives one channel.
    processor.setPlayConfigDetails (1, 2, 48000.0, 32);
    Utility::prepareBuffers (buffer, values, processor);
    // The processor has one input and two outputs here, so the channel count follows the inputs.
    EXPECT_EQ (buffer.getNumChannels(), 1);
    EXPECT_EQ (buffer.getNumSamples(), 32);
    EXPECT_EQ (values.size(), 32u);
}

//==============================================================================
TEST (SpecificSizeMeter, MeasuresWholeTwentyMillisecondWindows)
{
    constexpr double sampleRate = 48000.0; // 960-sample windows
    // A block is longer than the 960-sample window, and the meter gathers samples in pending. The
    // 256-sample blocks of the next test leave pending empty.
    constexpr int blockSize = 1024;
    Fifo<Block, 2> fifo;
    fifo.prepare (1, blockSize);
    Block buffer;
    std::vector<float> pending;

    // No window yet: silence, not full scale.
    fifo.push (makeBlock ({0.5f}, 500));
    // 500 samples do not fill a window, so they are stored and the floor is returned.
    EXPECT_EQ (Utility::getSpecificSizeFloatValueFromFifo (fifo, buffer, pending, blockSize, sampleRate), -60.0f);
    EXPECT_EQ (pending.size(), 500u);

    // 500 + 1024 samples: one window (samples 0..959, peak 0.5 at index 250), 564 left.
    fifo.push (makeBlock ({0.25f}, blockSize));
    // The 0.25 peak sits at 500 + 512 = 1012, past the end of this window, so the 0.5 peak alone
    // sets the level.
    EXPECT_NEAR (Utility::getSpecificSizeFloatValueFromFifo (fifo, buffer, pending, blockSize, sampleRate), halfScaleDb,
                 0.01f);
    EXPECT_EQ (pending.size(), 564u);

    // 564 + 1024 = 1588: one more window, the rest of the 0.25 block; the 0.125 peak
    // (at 564 + 512) waits in pending for the next window.
    fifo.push (makeBlock ({0.125f}, blockSize));
    // The 564 waiting samples begin at index 460 of the 0.25 block, so its peak is at 512 - 460 =
    // 52. The level is about -12 dB, and 1588 - 960 = 628 samples remain.
    EXPECT_NEAR (Utility::getSpecificSizeFloatValueFromFifo (fifo, buffer, pending, blockSize, sampleRate),
                 20.0f * std::log10 (0.25f), 0.01f);
    EXPECT_EQ (pending.size(), 628u);
}

TEST (SpecificSizeMeter, ShortBlocksReadTheNewestBlocksLoudestChannel)
{
    Fifo<Block, 2> fifo;
    fifo.prepare (2, 256);
    Block buffer;
    std::vector<float> pending;

    // With no block received yet, the short-block route also reports the floor.
    EXPECT_EQ (Utility::getSpecificSizeFloatValueFromFifo (fifo, buffer, pending, 256, 48000.0), -60.0f);

    fifo.push (makeBlock ({0.25f, 0.5f}, 256));
    EXPECT_NEAR (Utility::getSpecificSizeFloatValueFromFifo (fifo, buffer, pending, 256, 48000.0), halfScaleDb, 0.01f);
    EXPECT_TRUE (pending.empty());

    // A rate too low for a window must not hang the editor's timer.
    EXPECT_NEAR (Utility::getSpecificSizeFloatValueFromFifo (fifo, buffer, pending, 256, 0.0), halfScaleDb, 0.01f);
}

//==============================================================================
TEST (MetaParameter, ReportsItselfAsMetaAndOtherwiseBehavesAsItsBase)
{
    // A meta parameter tells the host that changing it may change other parameters. The wrapper is
    // tried on two base classes, since it has to pass different constructor arguments through.
    Utility::MetaParameter<juce::AudioParameterFloat> freq (juce::ParameterID{"lowPeakFreq", 1}, "EQ Low Frequency",
                                                            juce::NormalisableRange<float> (20.0f, 20000.0f), 100.0f);
    juce::AudioParameterFloat plain (juce::ParameterID{"plain", 1}, "Plain",
                                     juce::NormalisableRange<float> (20.0f, 20000.0f), 100.0f);
    Utility::MetaParameter<juce::AudioParameterChoice> style (juce::ParameterID{"eqChoices", 1}, "EQ Style",
                                                              juce::StringArray{"A", "B", "C"}, 1);

    EXPECT_TRUE (freq.isMetaParameter());
    EXPECT_TRUE (style.isMetaParameter());
    EXPECT_FALSE (plain.isMetaParameter());

    // Hosts see parameters through the base class, so the answer must also hold when the call is
    // made through a base reference.
    const juce::AudioProcessorParameter& asBase = freq;
    EXPECT_TRUE (asBase.isMetaParameter());

    EXPECT_EQ (freq.getParameterID(), "lowPeakFreq");
    EXPECT_EQ (freq.get(), 100.0f);
    EXPECT_EQ (style.getIndex(), 1);
    EXPECT_EQ (style.getCurrentChoiceName(), "B");
    // The host side works with normalised values: 1000 in the range 20 to 20000 becomes 980 /
    // 19980, about 0.049, and must convert back to 1000.
    freq.setValueNotifyingHost (freq.convertTo0to1 (1000.0f));
    EXPECT_NEAR (freq.get(), 1000.0f, 0.01f);
}
