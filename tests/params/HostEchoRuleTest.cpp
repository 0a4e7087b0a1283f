// The rule that tells a host handing back the plug-in's own telling from a setting of the
// host's, fed sequences of host calls the way JUCE's wrappers pass them on: a host's value
// equal to what the parameter holds never arrives, the plug-in's writes in answer to a
// delivery are not heard until they are told, and each block counts. Every sequence must
// end at the host's last setting or at the plug-in's newest write, as a user expects.
#include "params/HostEchoRule.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace
{
enum class Call
{
    tell,              ///< the plug-in tells the host the value it holds
    tellWhileDelivery, ///< the same, while the host delivers a block on another thread
    write,             ///< the plug-in writes a value in answer to a host's change
    host,              ///< a value arrives from the host: its setting, or its echo
    block,             ///< the host runs a block
    wholeState,        ///< a restore, a preset load, an undo step brings the value
    gesture,           ///< a user drags the control to the value
    play,              ///< the host's transport starts
    tellCrossed,       ///< the plug-in tells the host, and the value arrives while it does
};

struct Step
{
    Call call;
    float value = 0.0f;
};

/** One parameter as the sync keeps it. */
struct Parameter
{
    HostEchoRule rule;
    float value = 0.5f;  // what the parameter holds
    float newest = 0.5f; // the plug-in's own latest value: anything but an echo
    std::uint32_t blocks = 0;
    bool stands = true;

    void run (const Step& step)
    {
        switch (step.call)
        {
        case Call::tell:
        case Call::tellWhileDelivery:
        {
            const bool delivering = step.call == Call::tellWhileDelivery;
            rule.toldHost (rule.tellingHost (value, delivering), blocks, delivering);
            break;
        }
        case Call::tellCrossed:
        {
            const int slot = rule.tellingHost (value, false);
            arrive (step.value);
            rule.toldHost (slot, blocks, false);
            break;
        }
        case Call::write:
            value = newest = step.value;
            break;
        case Call::host:
            arrive (step.value);
            break;
        case Call::block:
            ++blocks;
            break;
        case Call::wholeState:
        case Call::gesture:
            rule.forget();
            value = newest = step.value;
            break;
        case Call::play:
            stands = false;
            break;
        }
    }

    void arrive (float arriving)
    {
        if (arriving == value)
            return; // the wrapper passes on no value the parameter holds
        if (rule.judge (arriving, blocks, stands) == HostEchoRule::Verdict::echo)
            value = HostEchoRule::same (newest, arriving) ? arriving : newest;
        else
            value = newest = arriving;
    }
};

struct Sequence
{
    const char* name;
    std::vector<Step> steps;
    float expected;
};

constexpr Step tell{Call::tell}, tellWhileDelivery{Call::tellWhileDelivery}, block{Call::block}, play{Call::play};
Step write (float v)
{
    return {Call::write, v};
}
Step host (float v)
{
    return {Call::host, v};
}
Step wholeState (float v)
{
    return {Call::wholeState, v};
}
Step gesture (float v)
{
    return {Call::gesture, v};
}
Step tellCrossedBy (float v)
{
    return {Call::tellCrossed, v};
}

std::vector<Step> blocks (int n)
{
    return std::vector<Step> (static_cast<size_t> (n), block);
}

std::vector<Step> operator+ (std::vector<Step> a, const std::vector<Step>& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

const std::vector<Sequence>& sequences()
{
    // 0.3 stands for a value a macro writes and tells (Vintage's 1500 Hz, the shelf's 5 dB),
    // 0.6 for the newer one it writes next, 0.2 for a host's own other value. A host whose
    // transport plays delivers its settings with its blocks; one whose transport stands
    // through its controller as well (two arrivals, the second skipped where it changes
    // nothing).
    static const std::vector<Sequence> all{
        // The host returns to a value it was told.
        {"undo in the host, a block between each call",
         {play, write (0.3f), block, tell, block, host (0.2f), block, host (0.3f), block},
         0.3f},
        {"undo in the host, in the block right after the telling",
         {play, write (0.3f), block, tell, host (0.2f), block, host (0.3f), block},
         0.3f},
        {"an automation replay over told values",
         {write (0.3f), block, tell, block, host (0.2f), block, host (0.3f), block, host (0.2f), block, host (0.3f)},
         0.3f},
        {"a knob moved back after a newer write was told",
         {write (0.3f), block, tell, block, write (0.6f), block, tell, block, host (0.3f)},
         0.3f},
        {"a knob moved back before a newer write was told",
         {write (0.3f), block, tell, block, write (0.6f), block, host (0.3f)},
         0.3f},
        {"a knob moved back one block after the telling, the newer write between",
         {write (0.3f), block, tell, write (0.6f), block, host (0.3f)},
         0.3f},
        {"a render far faster than real time, told once before it",
         std::vector<Step>{write (0.3f), block, tell, block, write (0.6f)} + blocks (500) +
             std::vector<Step>{host (0.3f)},
         0.3f},
        {"block size does not matter: long after the telling",
         std::vector<Step>{write (0.3f), tell} + blocks (64) + std::vector<Step>{write (0.6f), block, host (0.3f)},
         0.3f},
        // The host hands back what it was told, after the plug-in wrote a newer value.
        {"an echo meeting a newer write in its block",
         {write (0.3f), block, tell, write (0.6f), host (0.3f), block},
         0.6f},
        {"an echo a block late, told while a block was delivered",
         {write (0.3f), block, tellWhileDelivery, write (0.6f), block, host (0.3f), block},
         0.6f},
        {"an echo after the newer value was told while a block was delivered",
         {write (0.3f), block, tell, write (0.6f), tellWhileDelivery, host (0.3f), block},
         0.6f},
        {"more than four tellings in one block, the latest echoed",
         {write (0.1f), tell, write (0.2f), tell, write (0.3f), tell, write (0.4f), tell, write (0.5f), tell,
          write (0.6f), host (0.5f), block},
         0.6f},
        {"more than four tellings, then the host sets an early one",
         {write (0.1f), tell, write (0.2f), tell, write (0.3f), tell, write (0.4f), tell, write (0.5f), tell, block,
          block, write (0.6f), block, host (0.1f)},
         0.1f},
        {"a host that rounds the echo", {write (0.3f), block, tell, write (0.6f), host (0.30004f), block}, 0.6f},
        {"a host that rounds the echo of what the plug-in holds",
         {write (0.3f), block, tell, host (0.30004f), block, host (0.2f)},
         0.2f},
        // A host that runs no blocks: its controller delivers everything.
        {"a host that runs no blocks sets a told value back",
         {write (0.3f), tell, host (0.2f), host (0.3f), host (0.2f)},
         0.2f},
        {"a stopped host passes a told value on once more after its own setting",
         {write (0.3f), tell, host (0.6f), block, block, host (0.3f), block},
         0.6f},
        {"a stopped host's own setting of a told value comes again with its block",
         {write (0.3f), block, tell, block, host (0.2f), block, host (0.3f), host (0.3f), block},
         0.3f},
        {"a stopped host's undo in the block right after the telling",
         {write (0.3f), block, tell, host (0.2f), host (0.2f), block, host (0.3f), host (0.3f), block},
         0.3f},
        // A stopped host sets a value told before while the newer one is being told: its
        // setting stands, and the newer telling, handed back through the controller once the
        // host has it, is an echo. (JUCE's VST3 hosting handing its controller a copy of the
        // older telling from its timer at that moment arrives the same way: it is taken for
        // the host's setting too.)
        {"a stopped host's setting of the older told value while the newer is told",
         {write (0.3f), block, tell, write (0.6f), block, tellCrossedBy (0.3f), host (0.6f), block},
         0.3f},
        {"a playing host's setting of the older told value while the newer is told",
         {play, write (0.3f), block, tell, write (0.6f), block, tellCrossedBy (0.3f), block},
         0.3f},
        // Whole states and users' edits are nobody's echo.
        {"a whole state brings a told value",
         {write (0.3f), block, tell, write (0.6f), wholeState (0.3f), block},
         0.3f},
        {"a whole state, then the host hands back an older telling",
         {write (0.3f), block, tell, wholeState (0.6f), host (0.3f), block},
         0.3f},
        {"a user drags the control to a told value",
         {write (0.3f), block, tell, write (0.6f), gesture (0.3f), block},
         0.3f},
    };
    return all;
}

class HostEchoRuleSequences : public ::testing::TestWithParam<size_t>
{
};

std::string nameOf (const ::testing::TestParamInfo<size_t>& info)
{
    std::string name = sequences()[info.param].name;
    for (auto& c : name)
        if (! std::isalnum (static_cast<unsigned char> (c)))
            c = '_';
    return name;
}
} // namespace

TEST_P (HostEchoRuleSequences, EndsAtTheHostsLastSettingOrThePlugInsNewestWrite)
{
    const auto& sequence = sequences()[GetParam()];
    Parameter parameter;
    for (const auto& step : sequence.steps)
        parameter.run (step);
    EXPECT_NEAR (parameter.value, sequence.expected, 1.0e-3f);
}

INSTANTIATE_TEST_SUITE_P (Calls, HostEchoRuleSequences, ::testing::Range (size_t{0}, sequences().size()), nameOf);

TEST (HostEchoRule, AnEchoArrivingWhileItIsBeingToldIsKnown)
{
    // The host may hand the value back before the telling call has returned.
    HostEchoRule rule;
    const int slot = rule.tellingHost (0.3f, false);
    EXPECT_EQ (rule.judge (0.3f, 7, false), HostEchoRule::Verdict::echo);
    rule.toldHost (slot, 7, false);
    EXPECT_EQ (rule.judge (0.3f, 7, false), HostEchoRule::Verdict::setting) << "each telling comes back once";
}

TEST (HostEchoRule, BlockCountsWrapAround)
{
    HostEchoRule rule;
    const std::uint32_t nearTheEnd = (1u << 29) - 1u;
    rule.toldHost (rule.tellingHost (0.3f, true), nearTheEnd, true);
    EXPECT_EQ (rule.judge (0.3f, nearTheEnd + 1u, false), HostEchoRule::Verdict::echo);
    rule.toldHost (rule.tellingHost (0.4f, false), nearTheEnd, false);
    EXPECT_EQ (rule.judge (0.4f, nearTheEnd + 2u, false), HostEchoRule::Verdict::setting);
}

TEST (HostEchoRule, ATellingThatDidNotHappenExpectsNothing)
{
    // The plug-in read the value to tell, then found it changed and told nothing: the host
    // setting that value next is a setting, in its block and through a standing host's
    // controller after a setting of its own.
    HostEchoRule rule;
    const int older = rule.tellingHost (0.3f, false);
    rule.toldHost (older, 4, false);
    const int withdrawn = rule.tellingHost (0.6f, false);
    rule.notTold (withdrawn, 0.6f);
    EXPECT_EQ (rule.judge (0.6f, 4, true), HostEchoRule::Verdict::setting);
    EXPECT_EQ (rule.judge (0.2f, 5, true), HostEchoRule::Verdict::setting);
    EXPECT_EQ (rule.judge (0.6f, 5, true), HostEchoRule::Verdict::setting);
}
