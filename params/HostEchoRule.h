#pragma once

#include <array>
#include <atomic>
#include <cstdint>

/** Tells, for one parameter, the host handing back a value the plug-in told it (its echo)
    from a setting of the host's own, by the order of the host's calls alone.

    A VST3 host hands every value the plug-in tells it back to the processor with the first
    block it starts after hearing it, as a value of its own, and takes only the latest value
    of a parameter for a block; JUCE's wrappers skip a value the parameter already holds, so
    an echo arrives at all only where it meets a newer value of the plug-in's. The rule:
    - A host's change is the echo of a told value if it brings that value back (to within a
      host's rounding) in the delivery of the block the host runs next after the telling;
      or of the block after that one, where a delivery of the host's was under way as the
      value was told (the host may have taken its values for that block already).
    - A newer telling replaces the older ones, but for one made while a delivery was under
      way: the block being delivered may still carry an older value.
    - Any other change is a setting: it stands, and nothing is expected any more.
    - A host whose transport stands may also pass the latest told value on to the plug-in's
      controller once more, after a setting of its own has changed what the controller
      holds (JUCE's VST3 hosting does so from a timer when the value was told off its
      message thread). So while it stands, that value arriving after such a setting is
      taken for an echo, once: a host's own setting of it reaches the processor again with
      the host's next block, where it then stands. Each telling comes back once at the
      most.
    - A whole state (a restore, a preset load, an undo step) and a user's edit end what was
      expected too.

    Blocks are counted, never timed: how fast the host runs them, their size, or whether it
    runs any at all changes nothing. Lock-free and free of allocation: the plug-in tells on
    one thread while the host's changes arrive on another. */
class HostEchoRule
{
public:
    enum class Verdict
    {
        setting, ///< somebody else's value: it stands
        echo     ///< the host handing back what it was given: it changes nothing
    };

    /** A host may round what it hands back by this much (in normalised units). */
    static constexpr float tolerance = 1.0e-4f;

    /** How many told values can wait for their echo at once: only those told while the
        host delivered a block can outlive a newer one. */
    static constexpr int slots = 4;

    /** The plug-in is about to tell the host `normalised`, which it may hand back from this
        moment on, even before toldHost. `deliveryUnderway`: whether a delivery of the
        host's is under way now. Returns the slot for toldHost. */
    int tellingHost (float normalised, bool deliveryUnderway) noexcept;

    /** The telling in `slot` is done: the host has run `blocks` blocks by now, and a
        delivery of the host's is or is not under way. */
    void toldHost (int slot, std::uint32_t blocks, bool deliveryUnderway) noexcept;

    /** The telling of `normalised` in `slot` did not happen after all: nothing of it is
        expected back. */
    void notTold (int slot, float normalised) noexcept;

    /** Judges a change that neither the plug-in nor a whole state made: `arriving` while the
        host delivers the changes of the block it runs after `blocks` blocks. An echo ends
        the wait for its value (the plug-in's own latest value is then put back, unless the
        echo brings just that, rounded); a setting ends every wait but the standing host's.
        `throughStandingController`: whether the change may come through the controller of
        a host whose transport stands (not in a block's delivery on the host's audio
        thread). */
    Verdict judge (float arriving, std::uint32_t blocks, bool throughStandingController) noexcept;

    /** A whole state or a user's edit: nothing is expected any more. */
    void forget() noexcept;

    /** Whether two normalised values are the same to within a host's rounding. */
    static bool same (float a, float b) noexcept;

private:
    // One slot packs, so that each is read and written whole: the value's bits (high 32),
    // the host's block count (29 bits, compared modulo), and three flags.
    static constexpr std::uint64_t armedBit = 1u, openBit = 2u, wideBit = 4u;
    static constexpr int blocksShift = 3;
    static constexpr std::uint32_t blocksMask = (1u << 29) - 1u;

    static bool stillComing (std::uint64_t slot, std::uint32_t blocks) noexcept;
    static float valueOf (std::uint64_t slot) noexcept;

    std::array<std::atomic<std::uint64_t>, slots> waiting{};
    /** The latest told value (value bits, armed bit, and the wide bit once a setting came
        after it) while a standing host may still pass it on once more. */
    std::atomic<std::uint64_t> latestTold{0};
    std::atomic<std::uint32_t> next{0};
};
