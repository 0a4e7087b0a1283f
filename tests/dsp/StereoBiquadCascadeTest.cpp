/*
 * Checks a twelve-section stereo filter cascade against a simple reference and against itself,
 * once for each of its implementations. firstSettings() and secondSettings() describe the sections
 * before and after a mid-stream change; install() hands them to the cascade, while
 * PlainCascade::set() hands them to the reference. Both filter in place, so the tests copy their
 * input before processing. Filter state persists between process() calls, and the tests rely on
 * that to check block splits, mono blocks, skipped sections and restarts.
 */
#include "dsp/core/StereoBiquadCascade.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace testsupport;

namespace
{
using Cascade = StereoBiquadCascade<12>;
using Impl = Cascade::Implementation;

// The position of an entry in its vector is the section index, and the signal runs through the
// sections in that order.
struct SectionSetting
{
    BiquadCoefficients c;
    bool enabled;
};

// A plain transposed direct form II, every enabled section run, flat ones included;
// a switched-off section passes its input and forgets its state.
struct PlainCascade
{
    std::vector<SectionSetting> settings;
    std::vector<std::array<double, 4>> state; // z1, z2 per lane

    // State is cleared for a section that is off now or was off before, so one that comes back on
    // starts from silence. A section that stays on keeps its state across a coefficient change.
    // The old settings are needed for this comparison and are therefore replaced last.
    void set (const std::vector<SectionSetting>& s)
    {
        state.resize (s.size());
        for (size_t i = 0; i < s.size(); ++i)
            if (! s[i].enabled || (i < settings.size() && ! settings[i].enabled))
                state[i] = {};
        settings = s;
    }

    void process (juce::AudioBuffer<float>& b, int start, int n)
    {
        for (int lane = 0; lane < b.getNumChannels(); ++lane)
        {
            auto* d = b.getWritePointer (lane, start);
            for (int i = 0; i < n; ++i)
            {
                double x = d[i];
                for (size_t k = 0; k < settings.size(); ++k)
                {
                    if (! settings[k].enabled)
                        continue;
                    const auto& c = settings[k].c;
                    // Each section holds z1 and z2 for lane 0 in slots 0 and 1, and for lane 1 in
                    // slots 2 and 3, so the buffer may have at most two channels.
                    auto& z1 = state[k][static_cast<size_t> (2 * lane)];
                    auto& z2 = state[k][static_cast<size_t> (2 * lane + 1)];
                    const auto y = c.b0 * x + z1;
                    // z1 takes the old z2, so it must be updated before z2 is overwritten.
                    z1 = c.b1 * x - c.a1 * y + z2;
                    z2 = c.b2 * x - c.a2 * y;
                    x = y;
                }
                // The signal stays in double precision through all sections and is rounded to
                // float once, at the end.
                d[i] = static_cast<float> (x);
            }
        }
    }
};

// Twelve entries fill every section of the cascade. The first four form one eighth-order
// high-pass, each with its own Butterworth quality. Index 7 is enabled but flat, which leaves 11
// sections with work to do.
std::vector<SectionSetting> firstSettings()
{
    using namespace BiquadDesign;
    const double fs = 48000.0;
    return {
        {highPass (fs, 90.0, butterworthQuality (8, 0)), true},
        {highPass (fs, 90.0, butterworthQuality (8, 1)), true},
        {highPass (fs, 90.0, butterworthQuality (8, 2)), true},
        {highPass (fs, 90.0, butterworthQuality (8, 3)), true},
        {lowShelf (fs, 60.0, 0.71, gainFactorFromDb (4.0)), true},
        {peak (fs, 200.0, 1.2, gainFactorFromDb (6.0)), true},
        {peak (fs, 120.0, 6.0, gainFactorFromDb (-9.0)), true},
        {peak (fs, 1000.0, 0.3, gainFactorFromDb (0.0)), true}, // flat: skipped
        {peak (fs, 4000.0, 0.45, gainFactorFromDb (3.0)), true},
        {peak (fs, 7400.0, 6.0, gainFactorFromDb (-2.0)), true},
        {lowPass (fs, 16000.0, butterworthQuality (2, 0)), true},
        {highShelf (fs, 11000.0, 0.71, gainFactorFromDb (10.0)), true},
    };
}

// Mid-stream: one band goes flat (its leftover state must die away, not vanish),
// one section is switched off, one switched back on.
std::vector<SectionSetting> secondSettings()
{
    auto s = firstSettings();
    s[5].c = BiquadDesign::peak (48000.0, 200.0, 1.2, 1.0);
    s[10].enabled = false;
    // Index 7 stays enabled throughout and starts working because its gain moves from 0 to -5 dB.
    // While flat its output equals its input and its state stays at zero, so running it in the
    // reference or skipping it leads to the same start.
    s[7].c = BiquadDesign::peak (48000.0, 1000.0, 0.3, BiquadDesign::gainFactorFromDb (-5.0));
    return s;
}

void install (Cascade& cascade, const std::vector<SectionSetting>& s)
{
    for (size_t i = 0; i < s.size(); ++i)
        cascade.setSection (i, s[i].c, s[i].enabled);
}
} // namespace

// The parameter is the implementation, which each test passes to the cascade's constructor through
// GetParam().
class CascadeImplementations : public ::testing::TestWithParam<Impl>
{
};

TEST_P (CascadeImplementations, MatchesPlainFilteringAcrossBlocksAndSettingChanges)
{
    const auto input = makeNoise (24000, 2, 17, 0.5f);

    PlainCascade plain;
    auto expected = input;
    plain.set (firstSettings());
    plain.process (expected, 0, 12000);
    plain.set (secondSettings());
    plain.process (expected, 12000, 12000);

    Cascade cascade (GetParam());
    install (cascade, firstSettings());
    auto actual = input;
    const auto pattern = varyingBlocks();
    int position = 0;
    size_t next = 0;
    while (position < actual.getNumSamples())
    {
        if (position == 12000)
            install (cascade, secondSettings());
        // Blocks are cut short at sample 12000, so one block ends exactly there and the new
        // settings start on the same sample as in the reference. Without the cut, a block could
        // step over 12000 and the change would never be installed.
        const auto end = position < 12000 ? 12000 : actual.getNumSamples();
        const auto n = std::min (pattern[next++ % pattern.size()], end - position);
        {
            // Only process() runs under the realtime check; installing the settings stays outside
            // it.
            testsupport::ScopedRealtimeCheck realtime ("cascade process");
            cascade.process (actual.getWritePointer (0, position), actual.getWritePointer (1, position), n);
        }
        position += n;
    }

    // 2.0e-6 is about -114 dB relative to full scale, which allows for rounding differences but
    // not for lost or misplaced state.
    EXPECT_LT (maxAbsDifference (expected, actual), 2.0e-6f);
}

TEST_P (CascadeImplementations, MonoBlocksLeaveTheSecondLaneAlone)
{
    const auto a = makeNoise (2000, 2, 1);
    const auto b = makeNoise (2000, 2, 2);
    auto monoPart = makeNoise (500, 1, 3);

    // Both cascades get the same stereo blocks, but one has a mono block in between. Lane 1 must
    // then continue as if that block had not happened.
    Cascade reference (GetParam()), cascade (GetParam());
    install (reference, firstSettings());
    install (cascade, firstSettings());

    auto refA = a, refB = b, actA = a, actB = b;
    reference.process (refA.getWritePointer (0), refA.getWritePointer (1), 2000);
    reference.process (refB.getWritePointer (0), refB.getWritePointer (1), 2000);
    cascade.process (actA.getWritePointer (0), actA.getWritePointer (1), 2000);
    // A null second pointer marks the block as mono.
    cascade.process (monoPart.getWritePointer (0), nullptr, 500);
    cascade.process (actB.getWritePointer (0), actB.getWritePointer (1), 2000);

    float worst = 0.0f;
    // Channel 1 is compared by hand because maxAbsDifference() would include channel 0, which is
    // expected to differ.
    for (int i = 0; i < 2000; ++i)
        worst = std::max (worst, std::abs (refB.getSample (1, i) - actB.getSample (1, i)));
    EXPECT_EQ (worst, 0.0f);
    EXPECT_GT (maxAbsDifference (refB, actB), 0.0f) << "the first lane did run the mono block";
}

TEST_P (CascadeImplementations, SkipsFlatAndSwitchedOffSectionsOnceTheirStateHasDiedAway)
{
    Cascade cascade (GetParam());
    install (cascade, firstSettings());
    EXPECT_EQ (cascade.getNumRunningSections(), 11u);

    // The noise fills the state of the 200 Hz band, so that it has something left to ring out when
    // it goes flat.
    auto noise = makeNoise (4800, 2, 4);
    cascade.process (noise.getWritePointer (0), noise.getWritePointer (1), 4800);
    install (cascade, secondSettings());
    // Still 11, by a different sum: index 10 is off and index 7 now works, while index 5 is flat
    // but holds state.
    EXPECT_EQ (cascade.getNumRunningSections(), 11u) << "the band that went flat still rings out";

    auto silence = makeSilence (48000);
    cascade.process (silence.getWritePointer (0), silence.getWritePointer (1), 48000);
    // The extra one-sample call makes sure the count is read after a block that began with the
    // state already died away. Of 12 sections, the flat one and the switched-off one then drop
    // out, leaving 10.
    cascade.process (silence.getWritePointer (0), silence.getWritePointer (1), 1);
    EXPECT_EQ (cascade.getNumRunningSections(), 10u);
}

// After reset, and after a non-finite sample was caught in the running state, the cascade
// filters exactly as a new one would: no state of the earlier audio is left anywhere.
TEST_P (CascadeImplementations, ResetAndANonFiniteStateStartOverFromSilence)
{
    const auto later = makeNoise (3000, 2, 9);
    Cascade fresh (GetParam());
    install (fresh, firstSettings());
    auto expected = later;
    fresh.process (expected.getWritePointer (0), expected.getWritePointer (1), 3000);

    for (const bool viaNaN : {false, true})
    {
        Cascade cascade (GetParam());
        install (cascade, firstSettings());
        auto earlier = makeNoise (1000, 2, 8);
        // The NaN is the last sample of the right channel, so it is still in the filter state when
        // the block ends.
        if (viaNaN)
            earlier.setSample (1, 999, std::numeric_limits<float>::quiet_NaN());
        cascade.process (earlier.getWritePointer (0), earlier.getWritePointer (1), 1000);
        if (viaNaN)
            EXPECT_TRUE (cascade.clearIfNotFinite());
        else
            cascade.reset();
        // A second look finds nothing left to clear, whichever way the state was emptied.
        EXPECT_FALSE (cascade.clearIfNotFinite());

        auto actual = later;
        cascade.process (actual.getWritePointer (0), actual.getWritePointer (1), 3000);
        // The settings are not installed again, so an exact match also shows that clearing the
        // state keeps the coefficients and switches. Both channels are compared, although the NaN
        // entered only one.
        EXPECT_EQ (maxAbsDifference (expected, actual), 0.0f) << (viaNaN ? "after a NaN" : "after reset");
    }
}

INSTANTIATE_TEST_SUITE_P (StereoBiquadCascade, CascadeImplementations,
                          ::testing::Values (Impl::fastest, Impl::sse2, Impl::portable));
