#pragma once

#include "gui/context/Telemetry.h"
#include "params/ParameterSets.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace Gui
{
/** The repeating tick of a window, a page or a meter strip, paced by what it shows.

    The tick says whether it moved anything on screen (a bar, a readout, a history, a
    curve, the page shown). It runs every 20 ms while anything moves, and about every
    100 ms once nothing has moved for 300 ms (longer than the longest host block lasts).
    At rest it keeps no timer of its own while its component is on screen: it ticks from
    the display's refresh, which JUCE's window runs anyway, so a window at rest wakes the
    process no more often than an empty one. Two things bring the 20 ms pace back:
    - audio: a tick that finds the plug-in ran a block since the last one counts as moving
      (what the block measured is on its way to the meters, and a host automates
      parameters only while it runs blocks), so meters respond at the first tick after
      audio starts and follow it at full pace while it runs, silent or not;
    - a change made on the message thread (a click, a value from the host or an undo) to
      a parameter the tick follows (follow()): the next tick comes 20 ms later.
    A change made on another thread while no block runs shows at the next tick at rest.
    Nothing here decides a value: the pace only says how soon a tick looks again.

    The tick also tells when the host has stopped running blocks (blocksStopped()): the
    count has not moved over ticks standing for longer than blocksStopAfterMilliseconds,
    or than two of the host's blocks last, whichever is longer. The readings then are
    the last block's, for good: a meter shows silence instead, so it falls to rest as
    it would with silent blocks, and the window rests after it. The ticks are counted at
    their pace (a late tick counts as on time), so a busy message thread makes the fall
    start later, never early. It only changes what a window draws.

    Runs from start() to stop(). Message thread only; destroy it (or stop it) before what
    the tick touches. */
class PacedTick final : private juce::Timer, private juce::AudioProcessorParameter::Listener
{
public:
    static constexpr int movingMilliseconds = 20;
    static constexpr int restingMilliseconds = 100;
    static constexpr int quietTicksBeforeRest = 15;
    /** No block for this long (at the least) means the host stopped running them. */
    static constexpr int blocksStopAfterMilliseconds = 300;

    /** `owner`: the component the tick draws into (its window's refresh paces the ticks at
        rest). `audio`: the plug-in whose blocks count as movement, or null for a tick that
        shows nothing audio changes. */
    PacedTick (juce::Component& owner, std::function<bool()> tick, const HostReadings* audio);
    ~PacedTick() override;

    /** Starts ticking, at the moving pace (something just came on screen). */
    void start();
    void stop();
    /** While running: the next tick comes at the moving pace. Stopped, nothing. */
    void wake();
    /** Wakes the tick at each change of `parameter` made on the message thread (null:
        nothing). */
    void follow (juce::AudioProcessorParameter* parameter);
    /** Follows every parameter of a group in one build that the tree holds. */
    template <template <typename> class Group>
    void follow (juce::AudioProcessorValueTreeState& tree, const Group<Params::ParameterRow>& rows,
                 Params::Variant variant)
    {
        for (const auto& id : Params::idListOf (rows, variant))
            follow (tree.getParameter (id));
    }

    bool isRunning() const noexcept { return running; }
    /** Running at the resting pace. */
    bool isResting() const noexcept { return running && resting; }
    /** Milliseconds between ticks now; 0 while stopped. */
    int interval() const noexcept { return running ? (resting ? restingMilliseconds : movingMilliseconds) : 0; }
    /** Whether a timer of its own paces the ticks (at rest on screen, the display does). */
    bool hasOwnTimer() const noexcept { return isTimerRunning(); }

    /** One tick as the timer makes it, pace included (tests step it by hand). */
    void tickNow();

    /** Within a tick (and until the next): whether the host has stopped running blocks, so
        what the readings say is stale and meters show silence. Never for a tick that
        follows no audio. */
    bool blocksStopped() const noexcept;
    /** The milliseconds the tick now running stands for: the pace it came at. */
    int tickMilliseconds() const noexcept { return thisTickMilliseconds; }

private:
    void timerCallback() override { tickNow(); }
    void parameterValueChanged (int, float) override;
    void parameterGestureChanged (int, bool) override {}
    void onDisplayRefresh();
    void move();
    void rest();

    juce::Component& owner;
    std::function<bool()> tick;
    const HostReadings* const audio;
    std::uint32_t blocksSeen = 0;
    bool running = false, resting = false;
    int quietTicks = 0;
    /** The ticks' time since the block count last moved, at their pace (held at a day). */
    int millisecondsWithoutBlocks = 0;
    int thisTickMilliseconds = 0;
    juce::uint32 lastTick = 0;
    juce::Array<juce::AudioProcessorParameter*> followed;
    std::unique_ptr<juce::VBlankAttachment> refresh;

    JUCE_DECLARE_NON_COPYABLE (PacedTick)
};
} // namespace Gui
