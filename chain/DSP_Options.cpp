/*
 * Checks module orders and converts them to and from the binary form in which they are stored.
 * fromVar casts whatever integers it reads, so its result can hold duplicates or out-of-range
 * values; isValidOrder is the test that rejects those.
 */
#include "chain/DSP_Options.h"

namespace DSP_Options
{
bool isValidOrder (const std::vector<Option>& order, bool extraSlotHasModule)
{
    bool seen[6] = {};
    for (auto entry : order)
    {
        const auto v = static_cast<std::int32_t> (entry);
        if (v == noSelection)
            continue; // an empty tab: runs nothing, may appear more than once
        // The range test comes before seen[v], so the index stays within the six flags; {0, 6, 6,
        // 0} fails at the second 0.
        if (v < 0 || v > 5 || seen[v])
            return false;
        if (v == extraModule && ! extraSlotHasModule)
            return false;
        seen[v] = true;
    }
    return true;
}
} // namespace DSP_Options

juce::var
juce::VariantConverter<std::vector<DSP_Options::Option>>::toVar (const std::vector<DSP_Options::Option>& order)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream stream (block, false);
    for (auto entry : order)
        stream.writeInt (static_cast<int> (entry)); // little-endian
    stream.flush();
    block.setSize (static_cast<size_t> (stream.getPosition()));
    return juce::var (block);
}

std::vector<DSP_Options::Option> juce::VariantConverter<std::vector<DSP_Options::Option>>::fromVar (const juce::var& v)
{
    const auto* block = v.getBinaryData();
    if (block == nullptr)
        return std::vector<DSP_Options::Option> (6, DSP_Options::noSelection);

    std::vector<DSP_Options::Option> order;
    const auto* bytes = static_cast<const juce::uint8*> (block->getData());
    const size_t size = block->getSize();
    // Rounds up to count a trailing fragment: 10 bytes give (10 + 3) / 4 = 3 entries, the last one
    // 0.
    order.reserve ((size + 3) / 4);
    for (size_t pos = 0; pos < size; pos += 4)
    {
        std::int32_t value = 0;
        if (pos + 4 <= size)
            value = static_cast<std::int32_t> (juce::ByteOrder::littleEndianInt (bytes + pos));
        // A trailing fragment of 1..3 bytes is consumed and reads as 0.
        order.push_back (static_cast<DSP_Options::Option> (value));
    }
    return order;
}
