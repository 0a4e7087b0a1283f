#include "dsp/fx/SaturatingLadder.h"
#include "tests/fx/FxTestHelpers.h"

#include <gtest/gtest.h>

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
