#include "dsp/core/DryWetBlend.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace testsupport;

namespace
{
constexpr double rate = 48000.0;
constexpr int maxBlock = 4096, maxLatency = 8;

/** The mix and wet latency a block runs with: long stretches at 100 % (fully wet and
    steady), moves away from it and back, and latency changes while fully wet. */
struct Step
{
    float mix;
    int latency;
};

Step stepFor (int block)
{
    static const Step steps[]{{1.0f, 5}, {1.0f, 5}, {0.3f, 5}, {0.3f, 5}, {1.0f, 5}, {1.0f, 3},
                              {1.0f, 3}, {0.0f, 3}, {0.7f, 8}, {1.0f, 8}, {1.0f, 0}, {0.5f, 0}};
    return steps[static_cast<size_t> (block / 9) % std::size (steps)];
}

/** Renders a blend of `input` (dry) and a wet signal made from it, block by block. */
template <typename Mixer>
Buffer render (Mixer& mixer, const Buffer& input, const BlockPattern& pattern)
{
    int block = 0;
    return renderInBlocks (input, pattern,
                           [&] (juce::dsp::AudioBlock<float>& b)
                           {
                               const auto step = stepFor (block++);
                               mixer.setWetLatency (step.latency);
                               mixer.setWetMixProportion (step.mix);
                               mixer.pushDrySamples (b);
                               for (size_t c = 0; c < b.getNumChannels(); ++c)
                                   for (size_t i = 0; i < b.getNumSamples(); ++i)
                                       b.getChannelPointer (c)[i] = std::tanh (3.0f * b.getChannelPointer (c)[i]);
                               mixer.mixWetSamples (b);
                           });
}
} // namespace

TEST (DryWetBlend, MatchesJuceDryWetMixerBitForBitThroughFullyWetStretches)
{
    const auto input = makeNoise (static_cast<int> (rate * 4), 2, 17, 0.6f);
    for (const auto& pattern : {blocksOf (512), varyingBlocks()})
    {
        juce::dsp::DryWetMixer<float> reference (maxLatency);
        reference.setMixingRule (juce::dsp::DryWetMixingRule::linear);
        reference.prepare ({rate, static_cast<juce::uint32> (maxBlock), 2});
        struct JuceAdapter
        {
            juce::dsp::DryWetMixer<float>& m;
            void setWetLatency (int l) { m.setWetLatency (static_cast<float> (l)); }
            void setWetMixProportion (float p) { m.setWetMixProportion (p); }
            void pushDrySamples (juce::dsp::AudioBlock<float>& b) { m.pushDrySamples (b); }
            void mixWetSamples (juce::dsp::AudioBlock<float>& b) { m.mixWetSamples (b); }
        } adapter{reference};
        const auto expected = render (adapter, input, pattern);

        DryWetBlend blend;
        blend.prepare (rate, 2, maxBlock, maxLatency);
        const auto out = render (blend, input, pattern);
        EXPECT_EQ (maxAbsDifference (expected, out), 0.0f) << "pattern of " << pattern.size();
    }
}

// A blend prepared for no latency (the dry block is the block itself) mixes exactly as
// JUCE's mixer does with no delay, through the same mix moves.
TEST (DryWetBlend, WithoutLatencyMatchesJuceDryWetMixerBitForBit)
{
    const auto input = makeNoise (static_cast<int> (rate * 3), 2, 23, 0.6f);
    for (const auto& pattern : {blocksOf (32), varyingBlocks()})
    {
        juce::dsp::DryWetMixer<float> reference (0);
        reference.setMixingRule (juce::dsp::DryWetMixingRule::linear);
        reference.prepare ({rate, static_cast<juce::uint32> (maxBlock), 2});
        struct NoLatency
        {
            std::function<void (float)> mix;
            std::function<void (juce::dsp::AudioBlock<float>&)> push, blend;
            void setWetLatency (int) {}
            void setWetMixProportion (float p) { mix (p); }
            void pushDrySamples (juce::dsp::AudioBlock<float>& b) { push (b); }
            void mixWetSamples (juce::dsp::AudioBlock<float>& b) { blend (b); }
        };
        NoLatency juceMixer{[&] (float p) { reference.setWetMixProportion (p); },
                            [&] (juce::dsp::AudioBlock<float>& b) { reference.pushDrySamples (b); },
                            [&] (juce::dsp::AudioBlock<float>& b) { reference.mixWetSamples (b); }};
        const auto expected = render (juceMixer, input, pattern);

        DryWetBlend blend;
        blend.prepare (rate, 2, maxBlock, 0);
        NoLatency ours{[&] (float p) { blend.setWetMixProportion (p); },
                       [&] (juce::dsp::AudioBlock<float>& b) { blend.pushDrySamples (b); },
                       [&] (juce::dsp::AudioBlock<float>& b) { blend.mixWetSamples (b); }};
        const auto out = render (ours, input, pattern);
        EXPECT_EQ (maxAbsDifference (expected, out), 0.0f) << "pattern of " << pattern.size();
    }
}

TEST (DryWetBlend, FullyWetLeavesTheWetSignalAndIgnoresTheDry)
{
    DryWetBlend blend;
    blend.prepare (rate, 2, 512, 4);
    blend.setWetLatency (4);
    blend.setWetMixProportion (1.0f);
    EXPECT_TRUE (blend.isFullyWet()); // the gains start at the mix

    // Dry audio that would poison any mix it entered: the wet signal passes bit for bit.
    auto dry = makeSilence (512);
    for (int i = 0; i < 512 - 4; ++i)
        for (int c = 0; c < 2; ++c)
            dry.setSample (c, i, std::numeric_limits<float>::quiet_NaN());
    auto wet = makeNoise (512, 2, 4, 0.5f);
    const auto wetCopy = wet;
    juce::dsp::AudioBlock<float> dryBlock (dry), wetBlock (wet);
    blend.pushDrySamples (dryBlock);
    blend.mixWetSamples (wetBlock);
    EXPECT_EQ (maxAbsDifference (wetCopy, wet), 0.0f);
    EXPECT_TRUE (allFinite (wet));

    // Moving the mix ends the shortcut at once; the next block's first samples blend the
    // last four dry samples that were kept (zeros here), nothing older.
    blend.setWetMixProportion (0.5f);
    EXPECT_FALSE (blend.isFullyWet());
    auto cleanDry = wetCopy;
    blend.pushDrySamples (juce::dsp::AudioBlock<float> (cleanDry));
    blend.mixWetSamples (wetBlock);
    EXPECT_TRUE (allFinite (wet));

    // Back at 100 %, the shortcut returns once the 50 ms ramp is over.
    blend.setWetMixProportion (1.0f);
    EXPECT_FALSE (blend.isFullyWet());
    for (int i = 0; i < 5; ++i)
    {
        blend.pushDrySamples (dryBlock);
        blend.mixWetSamples (wetBlock);
    }
    EXPECT_TRUE (blend.isFullyWet());
}
