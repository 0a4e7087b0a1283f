/*
 * Runs the same noise through JUCE's filter and LinkwitzRileyHighPass side by side and compares
 * the two outputs as raw bytes. Both filters live through the whole list of blocks at a given
 * rate, so the state they carry across block edges and cutoff changes is compared too. Channel 0
 * goes through process and channel 1 through processSample, so the channel named in a failure
 * tells which path differs.
 */
#include "dsp/dynamics/LinkwitzRileyHighPass.h"
#include "tests/support/TestSupport.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <cstring>

using namespace testsupport;

// The de-esser's split stands in for JUCE's Linkwitz-Riley high-pass: sample for sample
// the same bits, whether run a sample or a run at a time, at any rate and through
// cutoff changes.
TEST (LinkwitzRileyHighPass, MatchesJuceLinkwitzRileyHighPassBitForBit)
{
    for (const double rate : {22050.0, 48000.0, 192000.0})
    {
        SCOPED_TRACE (rate);
        juce::dsp::LinkwitzRileyFilter<float> reference;
        reference.setType (juce::dsp::LinkwitzRileyFilterType::highpass);
        reference.prepare ({rate, 512, 2});
        LinkwitzRileyHighPass filter;
        filter.prepare (rate);

        const auto input = makeNoise (20000, 2, 7, 0.8f);
        juce::AudioBuffer<float> expected (input), actual (input);
        int start = 0;
        for (const int block : {1, 17, 512, 3, 4096, 100})
        {
            const int n = std::min (block, input.getNumSamples() - start);
            // The blocks get 1700, 2400, 2400, 3100, 1700 and 1000 Hz in turn: the third keeps the
            // cutoff of the second, the later ones move it.
            const float cutoff = 1000.0f + 700.0f * static_cast<float> (block % 5);
            reference.setCutoffFrequency (cutoff);
            filter.setCutoffFrequency (cutoff);
            for (int c = 0; c < 2; ++c)
            {
                auto* e = expected.getWritePointer (c, start);
                for (int i = 0; i < n; ++i)
                    e[i] = reference.processSample (c, e[i]);
                auto* a = actual.getWritePointer (c, start);
                if (c == 0)
                    filter.process (c, a, a, n);
                else
                    for (int i = 0; i < n; ++i)
                        a[i] = filter.processSample (c, a[i]);
            }
            start += n;
        }
        // Only the first 4729 samples went through the filters, the sum of the block lengths, so
        // the comparison stops at start.
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ (std::memcmp (expected.getReadPointer (c), actual.getReadPointer (c),
                                    sizeof (float) * static_cast<size_t> (start)),
                       0)
                << "channel " << c;
    }
}
