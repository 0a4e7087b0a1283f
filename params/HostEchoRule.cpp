#include "params/HostEchoRule.h"

#include <cmath>
#include <cstring>

bool HostEchoRule::same (float a, float b) noexcept
{
    return std::abs (a - b) <= tolerance;
}

float HostEchoRule::valueOf (std::uint64_t slot) noexcept
{
    const auto bits = static_cast<std::uint32_t> (slot >> 32);
    float value = 0.0f;
    std::memcpy (&value, &bits, sizeof (value));
    return value;
}

bool HostEchoRule::stillComing (std::uint64_t slot, std::uint32_t blocks) noexcept
{
    if ((slot & armedBit) == 0)
        return false;
    if ((slot & openBit) != 0)
        return true; // still being handed over: the host may already hand it back
    const auto handedAt = static_cast<std::uint32_t> (slot >> blocksShift) & blocksMask;
    const auto since = (blocks - handedAt) & blocksMask;
    return since == 0 || (since == 1 && (slot & wideBit) != 0);
}

int HostEchoRule::tellingHost (float normalised, bool deliveryUnderway) noexcept
{
    const auto slot = static_cast<int> (next.fetch_add (1, std::memory_order_relaxed) % slots);
    std::uint32_t bits = 0;
    std::memcpy (&bits, &normalised, sizeof (bits));
    waiting[static_cast<size_t> (slot)].store ((static_cast<std::uint64_t> (bits) << 32) | openBit | armedBit |
                                               (deliveryUnderway ? wideBit : 0u));
    latestTold.store ((static_cast<std::uint64_t> (bits) << 32) | armedBit);
    return slot;
}

void HostEchoRule::toldHost (int slot, std::uint32_t blocks, bool deliveryUnderway) noexcept
{
    auto& entry = waiting[static_cast<size_t> (slot)];
    auto current = entry.load();
    bool wide = false;
    // Settled only if nothing judged or replaced it meanwhile.
    while ((current & (armedBit | openBit)) == (armedBit | openBit))
    {
        wide = deliveryUnderway || (current & wideBit) != 0;
        const auto settled = (current & ~(std::uint64_t{blocksMask} << blocksShift) & ~openBit & ~wideBit) |
                             (std::uint64_t{blocks & blocksMask} << blocksShift) | (wide ? wideBit : 0u);
        if (entry.compare_exchange_weak (current, settled))
            break;
    }
    if (wide || (current & armedBit) == 0)
        return;
    // The host's next block carries this value or a later one: the older ones cannot come back.
    for (size_t other = 0; other < waiting.size(); ++other)
        if (other != static_cast<size_t> (slot))
        {
            auto older = waiting[other].load();
            if ((older & openBit) == 0)
                waiting[other].compare_exchange_strong (older, 0);
        }
}

void HostEchoRule::notTold (int slot, float normalised) noexcept
{
    std::uint32_t bits = 0;
    std::memcpy (&bits, &normalised, sizeof (bits));
    auto& entry = waiting[static_cast<size_t> (slot)];
    // Only the telling's own slot, if nothing judged or replaced it meanwhile.
    auto current = entry.load();
    if ((current & (armedBit | openBit)) == (armedBit | openBit) && static_cast<std::uint32_t> (current >> 32) == bits)
        entry.compare_exchange_strong (current, 0);
    auto told = latestTold.load();
    if ((told & armedBit) != 0 && static_cast<std::uint32_t> (told >> 32) == bits)
        latestTold.compare_exchange_strong (told, 0);
}

HostEchoRule::Verdict HostEchoRule::judge (float arriving, std::uint32_t blocks,
                                           bool throughStandingController) noexcept
{
    for (auto& entry : waiting)
    {
        auto current = entry.load();
        if (stillComing (current, blocks) && same (valueOf (current), arriving) &&
            entry.compare_exchange_strong (current, 0))
        {
            // A telling comes back once: not again through the controller as well.
            auto told = latestTold.load();
            if (same (valueOf (told), arriving))
                latestTold.compare_exchange_strong (told, 0);
            return Verdict::echo;
        }
    }
    for (auto& entry : waiting)
        entry.store (0);
    // The controller passes the latest told value on once more only where a setting of the
    // host's changed what the controller holds since: until then it would skip it.
    auto told = latestTold.load();
    if (throughStandingController && (told & (armedBit | wideBit)) == (armedBit | wideBit) &&
        same (valueOf (told), arriving) && latestTold.compare_exchange_strong (told, 0))
        return Verdict::echo;
    while ((told & armedBit) != 0 && (told & wideBit) == 0 && ! latestTold.compare_exchange_weak (told, told | wideBit))
    {
    }
    return Verdict::setting;
}

void HostEchoRule::forget() noexcept
{
    for (auto& entry : waiting)
        entry.store (0);
    latestTold.store (0);
}
