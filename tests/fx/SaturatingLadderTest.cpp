#include "dsp/fx/SaturatingLadder.h"
#include "tests/fx/FxTestHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using namespace testsupport;

TEST (SaturatingLadder, SoundsLikeJucesLadderFilter)
{
    // Same input, same settings and the same changes mid-stream (so the glides run):
    // the output follows juce::dsp::LadderFilter sample for sample.
    struct Case
    {
        bool fourPole;
        int channels;
        float cutoff, drive, resonance;
    };
    for (auto c : {Case{false, 2, 10000.0f, 1.0f, 0.0f}, Case{false, 1, 10000.0f, 15.0f, 0.3f},
                   Case{true, 2, 7000.0f, 1.2f, 0.0f}, Case{true, 2, 7000.0f, 5.0f, 0.0f}})
    {
        juce::dsp::LadderFilter<float> reference;
        SaturatingLadder ladder;
        reference.setMode (c.fourPole ? juce::dsp::LadderFilterMode::LPF24 : juce::dsp::LadderFilterMode::LPF12);
        ladder.setMode (c.fourPole ? SaturatingLadder::Mode::LPF24 : SaturatingLadder::Mode::LPF12);
        reference.prepare (makeSpec (48000.0, 512, c.channels));
        ladder.prepare (makeSpec (48000.0, 512, c.channels));

        const auto in = makeNoise (24000, c.channels, 5, 0.8f);
        int block = 0;
        auto settings = [&] (auto& f)
        {
            if (block == 0 || block == 20)
            {
                const float scale = block == 0 ? 1.0f : 0.5f;
                f.setCutoffFrequencyHz (c.cutoff * scale);
                f.setDrive (c.drive);
                f.setResonance (c.resonance * scale);
            }
        };
        const auto expected = renderInBlocks (in, blocksOf (256),
                                              [&] (juce::dsp::AudioBlock<float>& b)
                                              {
                                                  settings (reference);
                                                  reference.process (juce::dsp::ProcessContextReplacing<float> (b));
                                                  ++block;
                                              });
        block = 0;
        const auto out = renderInBlocks (in, blocksOf (256),
                                         [&] (juce::dsp::AudioBlock<float>& b)
                                         {
                                             settings (ladder);
                                             ladder.process (juce::dsp::ProcessContextReplacing<float> (b));
                                             ++block;
                                         });
        EXPECT_LT (maxAbsDifference (out, expected), 1.0e-5f) << "case " << c.fourPole << " " << c.drive;
    }
}

namespace
{
/** Renders `in` through a fresh ladder in varying blocks; the settings change at the first
    block and again a third of the way in, so both the steady and the gliding paths run. */
Buffer renderLadder (const Buffer& in, bool fourPole)
{
    SaturatingLadder ladder;
    ladder.setMode (fourPole ? SaturatingLadder::Mode::LPF24 : SaturatingLadder::Mode::LPF12);
    ladder.prepare (makeSpec (44100.0, 4096, in.getNumChannels()));
    int pos = 0;
    return renderInBlocks (in, varyingBlocks(),
                           [&] (juce::dsp::AudioBlock<float>& b)
                           {
                               const bool first = pos == 0;
                               const bool later = ! first && pos >= in.getNumSamples() / 3 &&
                                                  pos - static_cast<int> (b.getNumSamples()) < in.getNumSamples() / 3;
                               if (first || later)
                               {
                                   ladder.setCutoffFrequencyHz (first ? 6000.0f : 1500.0f);
                                   ladder.setDrive (first ? 4.0f : 15.0f);
                                   ladder.setResonance (first ? 0.3f : 1.0f);
                               }
                               ladder.process (juce::dsp::ProcessContextReplacing<float> (b));
                               pos += static_cast<int> (b.getNumSamples());
                           });
}
} // namespace

TEST (SaturatingLadder, StereoPairMatchesEachChannelRunAloneBitForBit)
{
    // A stereo block runs both channels through the recursion together; each channel must
    // come out exactly as the one-channel path renders it, in both modes, with glides,
    // with drive far enough to reach the clamped ends of the tanh table.
    for (bool fourPole : {false, true})
    {
        const auto in = makeNoise (30000, 2, 23, 0.9f);
        const auto stereo = renderLadder (in, fourPole);
        ASSERT_TRUE (allFinite (stereo));
        for (int c = 0; c < 2; ++c)
        {
            Buffer mono (1, in.getNumSamples());
            mono.copyFrom (0, 0, in, c, 0, in.getNumSamples());
            const auto alone = renderLadder (mono, fourPole);
            EXPECT_EQ (std::memcmp (alone.getReadPointer (0), stereo.getReadPointer (c),
                                    sizeof (float) * static_cast<size_t> (in.getNumSamples())),
                       0)
                << "fourPole " << fourPole << " channel " << c;
        }
    }
}

TEST (SaturatingLadder, NonFiniteInputSamplesDoNotPoisonTheFilter)
{
    // A NaN or infinite sample is shaped like a full-scale one, so the recursion keeps
    // finite state and the output stays finite, in the stereo and one-channel paths.
    for (int channels : {1, 2})
    {
        auto in = makeNoise (8000, channels, 3, 0.5f);
        for (int c = 0; c < channels; ++c)
        {
            in.setSample (c, 1000, std::numeric_limits<float>::quiet_NaN());
            in.setSample (c, 3001, std::numeric_limits<float>::infinity());
            in.setSample (c, 5002, -std::numeric_limits<float>::infinity());
        }
        EXPECT_TRUE (allFinite (renderLadder (in, true))) << channels;
        EXPECT_TRUE (allFinite (renderLadder (in, false))) << channels;
    }
}
