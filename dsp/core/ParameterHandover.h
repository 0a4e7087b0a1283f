#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

/** The one way parameter values travel from any thread to the audio thread.

    A DSP class owns one hand-over with a slot per setting it exposes. Its listener
    (parameterChanged, called on the message thread, a host automation thread or the
    audio thread itself) only calls set(); process() calls drain() once at the start of
    each block and applies the changed slots there, so derived state (coefficients,
    style tables) is only ever computed and read by the audio thread. Settings that
    must change together (a style that sets several fields) are one slot whose value
    the audio thread expands, so a block never sees half a change.

    Wait-free on both sides and allocation-free. If a value is written again while the
    audio thread drains, the newest value is applied in this block or the next one. */
template <std::size_t NumSlots>
class ParameterHandover
{
    static_assert (NumSlots > 0 && NumSlots <= 64, "one 64-bit change mask per hand-over");

public:
    ParameterHandover() noexcept
    {
        for (auto& v : values)
            v.store (0.0f, std::memory_order_relaxed);
    }

    /** Stores a value for `slot` and marks it changed. Any thread. */
    void set (std::size_t slot, float value) noexcept
    {
        values[slot].store (value, std::memory_order_relaxed);
        changed.fetch_or (bit (slot), std::memory_order_release);
    }

    /** Stores a value without marking it changed (initial values set before prepare). */
    void setSilently (std::size_t slot, float value) noexcept { values[slot].store (value, std::memory_order_relaxed); }

    /** Latest value written to `slot`. Any thread. */
    float get (std::size_t slot) const noexcept { return values[slot].load (std::memory_order_relaxed); }

    /** Marks every slot changed, e.g. after prepare, so the next drain re-applies all. */
    void markAllChanged() noexcept { changed.fetch_or (allBits(), std::memory_order_release); }

    /** True if any slot waits to be applied. */
    bool hasPending() const noexcept { return changed.load (std::memory_order_acquire) != 0; }

    /** Audio thread: calls apply (slot, value) for every changed slot, in slot order.
        Returns true if anything was applied. */
    template <typename ApplyFn>
    bool drain (ApplyFn&& apply) noexcept
    {
        auto pending = changed.exchange (0, std::memory_order_acquire);
        if (pending == 0)
            return false;

        for (std::size_t slot = 0; slot < NumSlots; ++slot)
            if ((pending & bit (slot)) != 0)
                apply (slot, values[slot].load (std::memory_order_relaxed));

        return true;
    }

private:
    static constexpr std::uint64_t bit (std::size_t slot) noexcept { return std::uint64_t{1} << slot; }
    static constexpr std::uint64_t allBits() noexcept
    {
        return NumSlots == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << NumSlots) - 1;
    }

    std::array<std::atomic<float>, NumSlots> values;
    std::atomic<std::uint64_t> changed{0};
};
