/*
 * Plays the same generated phrase through the amplifier and the cassette and holds the output
 * against stored renders. Each case loads its fixture, sets up the effect, lets it run on silence
 * and then renders the phrase, once in fixed blocks and once in varying ones.
 */
#include "dsp/fx/Amplifier.h"
#include "dsp/fx/Cassette.h"
#include "params/ParameterIDs.h"
#include "tests/fx/ConvolutionReference.h"

#include <gtest/gtest.h>

using namespace testsupport;

// The fixtures were rendered in blocks of 512 after the effect had settled on silence; the
// sound must not depend on how the host cuts the audio into blocks.
TEST (ConvolutionSound, AmplifierMatchesItsReferenceRenders)
{
    for (auto c : convref::ampCases)
    {
        const auto reference = convref::readWav (convref::fixtureDir().getChildFile (convref::ampFileName (c)));
        // A fixture that can't be read comes back as an empty buffer, so the test ends here with
        // the file's name.
        ASSERT_GT (reference.getNumSamples(), 0) << convref::ampFileName (c);
        for (const auto& pattern : {blocksOf (512), varyingBlocks()})
        {
            Amplifier amp;
            amp.setModel (c.model);
            amp.prepare (makeSpec (c.rate, 4096));
            amp.setParameter (Amplifier::levelPercent, 100.0f);
            amp.setParameter (Amplifier::drive, 2.5f);
            amp.setParameter (Amplifier::lowsDb, -4.0f);
            amp.setParameter (Amplifier::midsDb, -2.0f);
            amp.setParameter (Amplifier::highsDb, 3.0f);
            (void) renderDsp (amp, makeSilence (static_cast<int> (c.rate * 0.5)));
            const auto out = renderDsp (amp, convref::phrase (c.rate, reference.getNumSamples()), pattern);
            // At -90 dB the largest error may reach about 0.00003 of the reference's peak, which
            // leaves room for rounding but not for an audible change.
            EXPECT_LT (convref::differenceDb (reference, out), -90.0) << convref::ampFileName (c);
        }
    }
}

TEST (ConvolutionSound, CassetteMatchesItsReferenceRenders)
{
    for (auto c : convref::cassetteCases)
    {
        const auto reference = convref::readWav (convref::fixtureDir().getChildFile (convref::cassetteFileName (c)));
        ASSERT_GT (reference.getNumSamples(), 0) << convref::cassetteFileName (c);
        for (const auto& pattern : {blocksOf (512), varyingBlocks()})
        {
            // A new instance for each block pattern keeps the tail and filter state of one render
            // out of the next.
            Cassette cassette;
            cassette.prepare (makeSpec (c.rate, 4096));
            cassette.setParameter (Cassette::levelPercent, c.levelPercent);
            cassette.setParameter (Cassette::hiss, 0.0f);
            (void) renderDsp (cassette, makeSilence (static_cast<int> (c.rate * 0.3)));
            const auto out = renderDsp (cassette, convref::phrase (c.rate, reference.getNumSamples()), pattern);
            EXPECT_LT (convref::differenceDb (reference, out), -90.0) << convref::cassetteFileName (c);
        }
    }
}
