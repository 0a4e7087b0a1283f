/*
 * Tests a check that walks the bytes of a serialised juce::ValueTree before JUCE's own reader gets
 * them. Some inputs are streams written by JUCE, whole, cut short or nested too deeply, and others
 * are random bytes or streams assembled by hand with false counts. isWellFormed judges the
 * structure alone. readValueTreeSafely also requires a given root type and answers a refusal with
 * an invalid tree.
 */
#include "params/ValueTreeStreamValidator.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
// Serialises a tree into a block of exactly the written size. The stream may reserve more memory
// than it uses, and the truncation test relies on the size being exact.
juce::MemoryBlock streamOf (const juce::ValueTree& tree)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    tree.writeToStream (out);
    out.flush();
    block.setSize (out.getDataSize());
    return block;
}

// Mixes text, binary, bool, double, int, 64-bit and array properties with child trees, so that the
// accepting test passes through many value types.
juce::ValueTree sampleState()
{
    juce::ValueTree root ("parameters");
    root.setProperty ("presetName", "Warm Lead", nullptr);
    // The length is given explicitly because the data contains zero bytes, at which a plain string
    // would end.
    root.setProperty ("dspOrder", juce::var (juce::MemoryBlock ("\0\0\0\0\1\0\0\0", 8)), nullptr);
    root.setProperty ("isShowingLightMode", true, nullptr);
    root.setProperty ("revDecayValue", 2.5, nullptr);
    root.setProperty ("extraProcessorType", 3, nullptr);
    // Needs more than 32 bits, so it is stored as a 64-bit integer.
    root.setProperty ("big", (juce::int64) 1 << 40, nullptr);
    juce::Array<juce::var> items{1, "two", 3.0};
    root.setProperty ("list", items, nullptr);
    for (int i = 0; i < 5; ++i)
    {
        juce::ValueTree param ("PARAM");
        param.setProperty ("id", "p" + juce::String (i), nullptr);
        param.setProperty ("value", i * 0.5, nullptr);
        root.appendChild (param, nullptr);
    }
    return root;
}

// Builds a stream by hand: JUCE's compressed-int form.
void writeCompressed (juce::MemoryOutputStream& out, juce::int64 v)
{
    // JUCE writes a byte count followed by that many value bytes: 6 becomes the bytes 1 and 6, and
    // 0 becomes a single zero byte. The count's top bit marks a negative number.
    out.writeCompressedInt (static_cast<int> (v));
}
} // namespace

TEST (ValueTreeStreamValidator, AcceptsWhatJuceWritesAndReadsItBackIdentically)
{
    const auto tree = sampleState();
    const auto block = streamOf (tree);
    ASSERT_TRUE (ValueTreeStreamValidator::isWellFormed (block.getData(), block.getSize()));
    const auto read = ValueTreeStreamValidator::readValueTreeSafely (block.getData(), block.getSize(), "parameters");
    ASSERT_TRUE (read.isValid());
    EXPECT_TRUE (read.isEquivalentTo (tree));
}

TEST (ValueTreeStreamValidator, RejectsForeignRootTypeAndEmptyInput)
{
    // The stream itself is intact, so the root type is the reason for the refusal.
    const auto block = streamOf (juce::ValueTree ("SomethingElse"));
    EXPECT_FALSE (
        ValueTreeStreamValidator::readValueTreeSafely (block.getData(), block.getSize(), "parameters").isValid());
    EXPECT_FALSE (ValueTreeStreamValidator::isWellFormed (nullptr, 0));
    EXPECT_FALSE (ValueTreeStreamValidator::isWellFormed (block.getData(), 0));
}

TEST (ValueTreeStreamValidator, EveryTruncationIsRejectedOrReadsSafely)
{
    const auto block = streamOf (sampleState());
    for (size_t n = 1; n < block.getSize(); ++n)
    {
        // Never crashes; a cut inside the tree is caught.
        const auto tree = ValueTreeStreamValidator::readValueTreeSafely (block.getData(), n, "parameters");
        if (tree.isValid())
        {
            // A tree that passes must write back to as many bytes as it was read from. A smaller
            // or larger size would mean that the reader had made up for missing data.
            EXPECT_EQ (streamOf (tree).getSize(), n) << "only a complete tree may pass, cut at " << n;
        }
    }
}

TEST (ValueTreeStreamValidator, RandomBytesNeverReachTheReaderUnchecked)
{
    // The fixed seed repeats the same inputs on each run, so a failure can be reproduced.
    std::mt19937 rng (7);
    std::uniform_int_distribution<int> byte (0, 255);
    for (int trial = 0; trial < 2000; ++trial)
    {
        // Lengths run from 1 to 300 and then start again.
        std::vector<juce::uint8> junk (static_cast<size_t> (1 + trial % 300));
        for (auto& b : junk)
            b = static_cast<juce::uint8> (byte (rng));
        // Whatever passes must be a tree that fits in the bytes it came from.
        const auto tree = ValueTreeStreamValidator::readValueTreeSafely (junk.data(), junk.size(), "parameters");
        if (tree.isValid())
        {
            EXPECT_LE (streamOf (tree).getSize(), junk.size());
        }
    }
}

TEST (ValueTreeStreamValidator, RejectsCountsAndSizesBeyondTheData)
{
    struct Case
    {
        const char* what;
        std::function<void (juce::MemoryOutputStream&)> write;
    };
    // A stream holds the type name, the property count, the properties and the child count. A
    // property is a name, a size, a type byte and the payload, with the type byte counted in the
    // size.
    const Case cases[] = {
        {"two billion children",
         [] (auto& out)
         {
             out.writeString ("parameters");
             writeCompressed (out, 0);
             writeCompressed (out, 0x7fffffff);
         }},
        {"binary property claiming 2 GB",
         [] (auto& out)
         {
             out.writeString ("parameters");
             writeCompressed (out, 1);
             out.writeString ("dspOrder");
             // The claimed size is about 2 GB, yet only the type byte follows.
             writeCompressed (out, 0x7fffffff);
             out.writeByte (8);
         }},
        {"array claiming a billion items",
         [] (auto& out)
         {
             out.writeString ("parameters");
             writeCompressed (out, 1);
             out.writeString ("list");
             // The size is truthful: one type byte plus the five bytes that the item count takes
             // up. Only the count itself is false.
             writeCompressed (out, 6);
             out.writeByte (7);
             writeCompressed (out, 1000000000);
         }},
        {"negative property count",
         [] (auto& out)
         {
             out.writeString ("parameters");
             writeCompressed (out, -5);
         }},
        {"int declared with the wrong size",
         [] (auto& out)
         {
             out.writeString ("parameters");
             writeCompressed (out, 1);
             out.writeString ("x");
             // A 32-bit int takes four bytes plus its type byte, so the size should be 5. The
             // closing zero is a valid child count, which leaves the size as the only fault.
             writeCompressed (out, 2);
             out.writeByte (1);
             out.writeByte (0);
             writeCompressed (out, 0);
         }},
    };

    for (const auto& c : cases)
    {
        juce::MemoryBlock block;
        {
            // The inner scope ends the stream before the check, so that the block has its final
            // size.
            juce::MemoryOutputStream out (block, false);
            c.write (out);
        }
        EXPECT_FALSE (ValueTreeStreamValidator::isWellFormed (block.getData(), block.getSize())) << c.what;
    }
}

TEST (ValueTreeStreamValidator, RejectsRunawayNesting)
{
    juce::ValueTree root ("parameters");
    // A ValueTree is a handle to shared data, so moving node down the chain still extends the tree
    // under root.
    auto node = root;
    for (int i = 0; i < 100; ++i)
    {
        juce::ValueTree child ("N");
        node.appendChild (child, nullptr);
        node = child;
    }
    const auto block = streamOf (root);
    // JUCE wrote this stream and its counts are right. It is refused for its depth alone, since a
    // reader that recurses uses stack for each level.
    EXPECT_FALSE (ValueTreeStreamValidator::isWellFormed (block.getData(), block.getSize()));
}
