/*
 * Pins down how a chain order is stored, which orders count as valid, and how DSP_Choice passes
 * calls to the module it wraps. Orders go through the VariantConverter to binary data and back,
 * with damaged or foreign input included, while validity is checked separately from a table. The
 * two are independent: decoding can return an order that validation refuses, such as one
 * containing -1.
 */
#include "chain/DSP_Choice.h"
#include "chain/DSP_Options.h"

#include <gtest/gtest.h>

using Order = std::vector<DSP_Options::Option>;
using Converter = juce::VariantConverter<Order>;

namespace
{
Order order (std::initializer_list<int> values)
{
    Order o;
    // The cast is unchecked so that tests can build entries outside the vocabulary, such as -1 or
    // 99.
    for (int v : values)
        o.push_back (static_cast<DSP_Options::Option> (v));
    return o;
}

juce::var binary (std::initializer_list<juce::uint8> bytes)
{
    std::vector<juce::uint8> data (bytes);
    return juce::var (juce::MemoryBlock (data.data(), data.size()));
}
} // namespace

TEST (ChainOrderStoredForm, DefaultOrderIsTwentyLittleEndianBytesAndRoundTrips)
{
    const auto v = Converter::toVar (DSP_Options::defaultOrder());
    ASSERT_TRUE (v.isBinaryData());
    // Five entries of four bytes each, lowest byte first. Comparing raw bytes catches a changed
    // layout that a round trip alone would miss, since both directions could change together.
    const auto expected = binary ({0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0});
    EXPECT_EQ (*v.getBinaryData(), *expected.getBinaryData());
    EXPECT_EQ (Converter::fromVar (v), order ({0, 1, 2, 3, 4}));
}

TEST (ChainOrderStoredForm, DecodingCases)
{
    struct Case
    {
        const char* what;
        juce::var stored;
        Order expected;
    };
    // In the fragment case the first four bytes give 2, and the lone 7 becomes an entry of 0
    // instead of being dropped or read as 7. Text is not parsed: "0,1,2,3,4" gives the same six 6s
    // as a void value.
    const Case cases[] = {
        {"empty block is the empty order", binary ({}), {}},
        {"trailing fragment reads as 0", binary ({2, 0, 0, 0, 7}), order ({2, 0})},
        {"negative entry survives", Converter::toVar (order ({-1, 3})), order ({-1, 3})},
        {"void is six no-selections", juce::var(), order ({6, 6, 6, 6, 6, 6})},
        {"text is six no-selections", juce::var ("0,1,2,3,4"), order ({6, 6, 6, 6, 6, 6})},
    };
    for (const auto& c : cases)
        EXPECT_EQ (Converter::fromVar (c.stored), c.expected) << c.what;
}

TEST (ChainOrderValidation, AcceptsWhatTheChainCanRunAndRefusesTheRest)
{
    struct Case
    {
        Order o;
        bool extraHasModule;
        bool valid;
    };
    // Entry 5 is the extra slot: it needs a module and may appear once. Entry 6 is no selection
    // and may repeat or stand between modules. The empty order is valid too.
    const Case cases[] = {
        {order ({0, 1, 2, 3, 4}), false, true},
        {order ({4, 3, 2, 1, 0}), false, true},
        {order ({0, 1, 2, 3, 4, 5}), true, true},
        {order ({0, 1, 5, 6, 2, 3}), true, true},
        {order ({0, 1, 2, 3, 4, 5}), false, false}, // extra slot without a module
        {order ({0, 0, 1}), false, false},          // duplicate module
        {order ({0, 5, 5}), true, false},           // two extra slots
        {order ({0, -1}), false, false},            // outside the vocabulary
        {order ({0, 99}), false, false},
        {order ({6, 6, 6, 6, 6, 6}), false, true},
        {{}, false, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ (DSP_Options::isValidOrder (c.o, c.extraHasModule), c.valid);
}

namespace
{
// Has just the three calls the wrapper forwards and counts them, leaving the audio alone, so the
// buffer's contents do not matter.
struct CountingModule
{
    int prepared = 0, processed = 0, resets = 0;
    void prepare (const juce::dsp::ProcessSpec&) { ++prepared; }
    void process (const juce::dsp::ProcessContextReplacing<float>&) { ++processed; }
    void reset() { ++resets; }
};
} // namespace

TEST (DSPChoice, ForwardsTheBlockProtocolToItsModule)
{
    DSP_Choice<CountingModule> choice;
    // Calling through the base reference goes by way of the virtual functions, as a caller that
    // knows only ProcessorBase would.
    juce::dsp::ProcessorBase& base = choice;
    base.prepare ({48000.0, 64, 2});
    juce::AudioBuffer<float> buffer (2, 64);
    juce::dsp::AudioBlock<float> block (buffer);
    base.process (juce::dsp::ProcessContextReplacing<float> (block));
    base.reset();
    // Exactly one each: a count of 0 means a call was lost, and 2 that it was forwarded twice.
    EXPECT_EQ (choice.dsp.prepared, 1);
    EXPECT_EQ (choice.dsp.processed, 1);
    EXPECT_EQ (choice.dsp.resets, 1);
}
