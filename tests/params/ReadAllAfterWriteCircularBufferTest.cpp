/*
 * Runs a ring buffer through tabled writes and resizes and compares its final state with the
 * expected one. Each case builds a new ring, applies its steps in order, then checks the raw
 * slots, the size, the read index and the order a reader sees. The read index is the oldest slot
 * and also the one the next write replaces.
 */
#include "params/ReadAllAfterWriteCircularBuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Ring = ReadAllAfterWriteCircularBuffer<float>;

// For a write, value is the sample; for a resize, it is the fill for added slots. Only a resize
// uses size.
struct Step
{
    enum Kind
    {
        write,
        resize
    } kind;
    float value;
    std::size_t size = 0;
};

Step w (float v)
{
    return {Step::write, v};
}
// Takes the size first, while Step stores the fill value before it.
Step r (std::size_t size, float fill)
{
    return {Step::resize, fill, size};
}

// oldestFirst is storage read from readIndex and wrapped: {4, 2, 3} with index 1 gives {2, 3, 4}.
struct RingCase
{
    const char* name;
    std::size_t size;
    float fill;
    std::vector<Step> steps;
    std::vector<float> storage;     // slot by slot
    std::size_t readIndex;          // the oldest slot
    std::vector<float> oldestFirst; // what a reader walks
};

std::vector<float> walk (const Ring& ring)
{
    std::vector<float> values;
    ring.forEachOldestFirst ([&] (float v) { values.push_back (v); });
    return values;
}
} // namespace

TEST (ReadAllAfterWriteCircularBuffer, WritesWrapsAndResizesAsTabled)
{
    // Resizing goes by slot and not by age. Writing 1 to 4 into three slots leaves {4, 2, 3};
    // growing to five then gives {4, 2, 3, -60, -60} with the index at 0, so a reader now meets 4
    // first.
    const std::vector<RingCase> cases = {
        {"constructed: every slot the fill value", 3, -60.0f, {}, {-60, -60, -60}, 0, {-60, -60, -60}},
        {"writes fill from slot 0 and the index points at the oldest",
         3,
         -60.0f,
         {w (1), w (2)},
         {1, 2, -60},
         2,
         {-60, 1, 2}},
        {"a full turn wraps to slot 0", 3, -60.0f, {w (1), w (2), w (3)}, {1, 2, 3}, 0, {1, 2, 3}},
        {"past a full turn the oldest is overwritten", 3, 0.0f, {w (1), w (2), w (3), w (4)}, {4, 2, 3}, 1, {2, 3, 4}},
        {"growing keeps every value, fills the rest, restarts at 0",
         3,
         0.0f,
         {w (1), w (2), w (3), w (4), r (5, -60)},
         {4, 2, 3, -60, -60},
         0,
         {4, 2, 3, -60, -60}},
        {"shrinking keeps the first slots and restarts at 0",
         3,
         0.0f,
         {w (1), w (2), w (3), w (4), r (2, -60)},
         {4, 2},
         0,
         {4, 2}},
        {"writes after a resize start at slot 0",
         3,
         0.0f,
         {w (1), w (2), r (4, -60), w (7)},
         {7, 2, 0, -60},
         1,
         {2, 0, -60, 7}},
        {"size 0 at construction still gives one slot", 0, -60.0f, {w (5)}, {5}, 0, {5}},
        {"resizing to 0 keeps one slot", 3, 0.0f, {w (1), w (2), r (0, -60), w (9), w (8)}, {8}, 0, {8}},
        {"one slot: every write replaces the only value", 1, 0.0f, {w (1), w (2), w (3)}, {3}, 0, {3}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Ring ring (c.size, c.fill);
        for (const auto& s : c.steps)
        {
            if (s.kind == Step::write)
                ring.write (s.value);
            else
                ring.resize (s.size, s.value);
        }
        EXPECT_EQ (ring.getData(), c.storage);
        // Taken from the expected slots because the requested size can differ: asking for 0 gives
        // one slot.
        EXPECT_EQ (ring.getSize(), c.storage.size());
        EXPECT_EQ (ring.getReadIndex(), c.readIndex);
        EXPECT_EQ (walk (ring), c.oldestFirst);
    }
}
