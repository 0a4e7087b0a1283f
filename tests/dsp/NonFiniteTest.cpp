/*
 * Plants NaN, infinities and extreme finite values in known samples and checks what the NonFinite
 * functions report and what they leave behind. One table of cases drives the raw pointer forms:
 * any and silence are checked against the table, then silence serves as the reference for
 * copyFinite and silenceAndPeak. The buffer and block forms are checked for their reach instead:
 * which channels and samples they may write. In each form the returned bool says whether something
 * bad was found, so a second pass over cleaned data has to return false.
 */
#include "dsp/core/NonFinite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
constexpr float quietNan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

// Compares bytes because == fails both ways here: NaN equals nothing, itself included, and -0
// equals +0, which would hide a lost sign.
bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

// One row serves both checks: cleaned is the expected sample, and replaced is the expected return
// value of any and silence.
struct CleanCase
{
    const char* name;
    float bad;     // planted value
    float cleaned; // what must come out in its place
    bool replaced;
};

// Every finite value passes untouched, to the bit (a signed zero or a denormal is audio,
// not a fault); NaN of either sign and both infinities become +0.
const CleanCase cleanCases[] = {
    {"quiet NaN", quietNan, 0.0f, true},
    {"negative NaN", -quietNan, 0.0f, true},
    {"signalling NaN", std::numeric_limits<float>::signaling_NaN(), 0.0f, true},
    {"+inf", inf, 0.0f, true},
    {"-inf", -inf, 0.0f, true},
    {"largest float", std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), false},
    {"lowest float", std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(), false},
    {"denormal", std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::denorm_min(), false},
    {"negative zero", -0.0f, -0.0f, false},
};
} // namespace

TEST (NonFinite, EachKindOfSampleAtEveryPositionAndLength)
{
    // Lengths around the vector widths, the planted sample at the start, inside and at the end.
    for (const auto& c : cleanCases)
        for (const int length : {1, 3, 4, 7, 8, 9, 16, 33, 1000})
            for (const int position : {0, length / 2, length - 1})
            {
                std::vector<float> samples (static_cast<size_t> (length));
                for (int i = 0; i < length; ++i)
                    samples[static_cast<size_t> (i)] = 0.25f * static_cast<float> (i % 5) - 0.5f;
                // Copied before the bad value goes in, so it holds the expected value of each
                // neighbour, whose bits must survive the cleaning.
                const auto original = samples;
                samples[static_cast<size_t> (position)] = c.bad;

                // The order matters: any only looks, while silence overwrites the planted value,
                // after which any would find nothing.
                EXPECT_EQ (NonFinite::any (samples.data(), length), c.replaced) << c.name << ", length " << length;
                EXPECT_EQ (NonFinite::silence (samples.data(), length), c.replaced) << c.name << ", length " << length;
                for (int i = 0; i < length; ++i)
                {
                    const auto expected = i == position ? c.cleaned : original[static_cast<size_t> (i)];
                    EXPECT_TRUE (sameBits (samples[static_cast<size_t> (i)], expected))
                        << c.name << ", length " << length << ", sample " << i;
                }
            }
}

// The one-pass forms clean exactly as silence does and report the cleaned samples' peak:
// copyFinite into two places with the source untouched, silenceAndPeak in place.
TEST (NonFinite, CopyAndPeakFormsCleanAsSilenceDoes)
{
    for (const auto& c : cleanCases)
        for (const int length : {1, 3, 4, 5, 8, 9, 33})
            for (const int position : {0, length / 2, length - 1})
            {
                std::vector<float> source (static_cast<size_t> (length));
                for (int i = 0; i < length; ++i)
                    source[static_cast<size_t> (i)] = 0.2f * static_cast<float> (i % 7) - 0.7f;
                source[static_cast<size_t> (position)] = c.bad;
                const auto original = source;

                auto cleaned = source;
                NonFinite::silence (cleaned.data(), length);
                // The expected peak is taken from the cleaned samples. With length 1 and a NaN it
                // is 0; with length 1 and the largest float it is that float. Taking magnitudes
                // and a maximum rounds nothing, so exact equality can be asked for.
                float peak = 0.0f;
                for (const auto x : cleaned)
                    peak = std::max (peak, std::abs (x));

                // The filler 9 appears in no expected output, so an element that copyFinite failed
                // to write shows up in the comparison below.
                std::vector<float> first (static_cast<size_t> (length), 9.0f), second = first;
                EXPECT_EQ (NonFinite::copyFinite (source.data(), first.data(), second.data(), length), peak) << c.name;
                auto inPlace = source;
                EXPECT_EQ (NonFinite::silenceAndPeak (inPlace.data(), length), peak) << c.name;
                for (int i = 0; i < length; ++i)
                {
                    const auto u = static_cast<size_t> (i);
                    EXPECT_TRUE (sameBits (source[u], original[u])) << c.name << ": the source was written";
                    EXPECT_TRUE (sameBits (first[u], cleaned[u]) && sameBits (second[u], cleaned[u]))
                        << c.name << ", length " << length << ", sample " << i;
                    EXPECT_TRUE (sameBits (inPlace[u], cleaned[u]))
                        << c.name << ", length " << length << ", sample " << i;
                }
            }
}

// With a length of zero the pointer must not be read or written: the NaN behind it is neither
// reported nor replaced.
TEST (NonFinite, EmptyRangeIsClean)
{
    float sample = quietNan;
    EXPECT_FALSE (NonFinite::any (&sample, 0));
    EXPECT_FALSE (NonFinite::silence (&sample, 0));
    EXPECT_TRUE (std::isnan (sample));
}

TEST (NonFinite, BufferRangeTouchesOnlyItsChannelsAndSamples)
{
    juce::AudioBuffer<float> buffer (3, 64);
    // NaN sits at samples 0, 7, 14 and so on in each channel. The range cleaned first holds 14, 21
    // and 28, with 7 and 35 as the nearest ones outside it. The other samples differ per channel,
    // so a write to the wrong channel would show.
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 64; ++i)
            buffer.setSample (c, i, (i % 7 == 0) ? quietNan : 0.1f * static_cast<float> (c + 1));

    // Channels 0 and 1, samples 10 ... 29: NaN outside that range stays where it is.
    EXPECT_TRUE (NonFinite::silence (buffer, 10, 20, 2));
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 64; ++i)
        {
            const bool inside = c < 2 && i >= 10 && i < 30;
            const bool planted = i % 7 == 0;
            if (planted && ! inside)
                EXPECT_TRUE (std::isnan (buffer.getSample (c, i))) << c << ":" << i;
            else if (planted)
                EXPECT_EQ (buffer.getSample (c, i), 0.0f) << c << ":" << i;
            else
                EXPECT_EQ (buffer.getSample (c, i), 0.1f * static_cast<float> (c + 1)) << c << ":" << i;
        }

    // More channels asked for than the buffer has: only the buffer's own are cleaned.
    EXPECT_TRUE (NonFinite::silence (buffer, 0, 64, 8));
    // Channel 2 was outside the first call, so its NaNs could only have gone in the second one.
    EXPECT_FALSE (NonFinite::any (buffer.getReadPointer (2), 64));
    // Nothing bad is left in the three channels, so the same range now reports false.
    EXPECT_FALSE (NonFinite::silence (buffer, 0, 64, 3));
}

TEST (NonFinite, BlockCleansEveryChannel)
{
    juce::AudioBuffer<float> buffer (2, 16);
    buffer.clear();
    buffer.setSample (1, 15, -inf);
    juce::dsp::AudioBlock<float> block (buffer);
    // The sub-block starts at sample 8 and runs to the end, so the planted sample 15 is its index
    // 7. A block only refers to the buffer's memory, which is why the result can be read from the
    // buffer.
    EXPECT_TRUE (NonFinite::silence (block.getSubBlock (8)));
    EXPECT_EQ (buffer.getSample (1, 15), 0.0f);
    EXPECT_FALSE (NonFinite::silence (block));
}
