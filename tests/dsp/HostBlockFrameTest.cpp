#include "dsp/core/HostBlockFrame.h"
#include "tests/support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
struct PieceCase
{
    int announced;            // what the host told prepareToPlay
    int hostBlock;            // what it then sends
    int prepared;             // the size effects are prepared for
    std::vector<int> lengths; // the pieces they are run with
};

// Effects never see more than they were prepared for, and every sample is run exactly
// once, in order, however the host's announcement and its blocks disagree.
const PieceCase pieceCases[] = {
    {512, 512, 512, {512}},     {512, 1, 512, {1}},
    {512, 513, 512, {512, 1}},  {512, 2000, 512, {512, 512, 512, 464}},
    {1, 3, 1, {1, 1, 1}},       {0, 3, 1, {1, 1, 1}},                     // an announcement of nothing still runs audio
    {-64, 2, 1, {1, 1}},        {20000, 20000, 8192, {8192, 8192, 3616}}, // more than any effect allocates for
    {8192, 8192, 8192, {8192}}, {64, 0, 64, {}},
};
} // namespace

TEST (HostBlockFrame, PiecesCoverTheHostBlockInPreparedSizes)
{
    for (const auto& c : pieceCases)
    {
        HostBlockFrame frame;
        EXPECT_EQ (frame.prepare (c.announced), c.prepared) << c.announced;
        EXPECT_EQ (frame.maximumBlockSize(), c.prepared);
        EXPECT_TRUE (frame.isPrepared());

        std::vector<int> lengths;
        int expectedStart = 0;
        frame.forEachPiece (c.hostBlock,
                            [&] (int start, int length)
                            {
                                EXPECT_EQ (start, expectedStart) << c.announced << " / " << c.hostBlock;
                                expectedStart = start + length;
                                lengths.push_back (length);
                            });
        EXPECT_EQ (lengths, c.lengths) << "announced " << c.announced << ", host block " << c.hostBlock;
    }
}

TEST (HostBlockFrame, UnpreparedFrameRunsNothing)
{
    HostBlockFrame frame;
    EXPECT_FALSE (frame.isPrepared());
    int calls = 0;
    frame.forEachPiece (512, [&calls] (int, int) { ++calls; });
    EXPECT_EQ (calls, 0);
}

TEST (HostBlockFrame, CleanBusSilencesNonFiniteInputOfTheBusChannelsOnly)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();

    // The host's buffer has a third channel the plug-in's bus does not use (a side chain
    // or a wider output): it is not ours to change.
    juce::AudioBuffer<float> host (3, 256);
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 256; ++i)
            host.setSample (c, i, 0.01f * static_cast<float> (i % 50) - 0.25f);
    host.setSample (0, 0, nan);
    host.setSample (1, 255, -inf);
    host.setSample (0, 100, inf);
    host.setSample (2, 7, nan);
    const auto reference = [] (int i) { return 0.01f * static_cast<float> (i % 50) - 0.25f; };

    {
        testsupport::ScopedRealtimeCheck check ("cleanBus");
        auto bus = HostBlockFrame::cleanBus (host, 2);
        ASSERT_EQ (bus.getNumChannels(), 2);
        ASSERT_EQ (bus.getNumSamples(), 256);
        // A view: what the effects write lands in the host's buffer.
        bus.setSample (1, 3, 0.5f);
    }

    EXPECT_EQ (host.getSample (0, 0), 0.0f);
    EXPECT_EQ (host.getSample (0, 100), 0.0f);
    EXPECT_EQ (host.getSample (1, 255), 0.0f);
    EXPECT_EQ (host.getSample (1, 3), 0.5f);
    EXPECT_TRUE (std::isnan (host.getSample (2, 7)));
    for (int c = 0; c < 2; ++c)
    {
        for (int i = 0; i < 256; ++i)
        {
            const bool changed = (c == 0 && (i == 0 || i == 100)) || (c == 1 && (i == 255 || i == 3));
            EXPECT_TRUE (changed || host.getSample (c, i) == reference (i)) << c << ":" << i;
        }
    }
}
