#pragma once

#include "params/EqSettings.h"
#include "params/HostAnnouncer.h"
#include "params/ParameterChangeOrigin.h"
#include "params/ParameterSets.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

/** The EQ's style and master macros for one EQ instance: a style change writes the
    style's five frequencies, a master change (while the simple page is shown) the four
    band gains, into the instance's own band parameters.

    A macro runs inside the change that asks for it, on the same thread, as a host's own
    automation of those parameters would (the writes come back through the owner's
    listener there). What it writes is therefore decided by the order of the changes
    alone: a band value set in the same group of changes as the style or master change
    stays (see ChangeGroup: a host's values up to its next block, the message thread's up
    to the end of the message it handles; groups never end after a time), and one set
    after it in the same go simply replaces the macro's. A whole state (restore, preset,
    undo) already holds every value a macro would write, so it starts none.

    The host hears the values written once its own call has returned: JUCE's wrappers
    pass on nothing written while they deliver a host's change. On the message thread a
    posted message tells it (HostAnnouncer); from the host's own threads the written bands
    are noted with atomics and a message-thread timer tells it once the host's group has
    ended, so never in the middle of a batch the host is still delivering (a host takes
    what it is told for an edit of the plug-in's). A band set again since the macro wrote
    it is not told: whoever set it knows its value. Telling writes nothing. */
class EqStyleMacros : private juce::Timer
{
public:
    /** `handOver` receives the values the EQ filters with when a macro reads them back
        from the tree (a parameter already at a macro's value sends no change). */
    EqStyleMacros (juce::AudioProcessorValueTreeState& parameters, const Params::EqRows<juce::String>& ids,
                   const std::atomic<bool>& simplePageShown, std::function<void (EqValue, float)> handOver);
    ~EqStyleMacros() override;

    /** Any thread. Which EQ value the parameter is (none when it is not one of this
        instance's), after noting a band value's choice and starting the macro a style or
        master change asks for. The caller hands the value itself to the EQ. */
    std::optional<EqValue> parameterChanged (const juce::String& parameterID, float newValue,
                                             ParameterChangeOrigin origin = ParameterChangeOrigin::singleChange);

    /** Ends a group of changes that arrived together. A band value set in the same group
        as a style or master change is the one kept, whichever came first, as when a host
        sets every parameter of a session at once. Any thread, lock-free: the host's group
        at every block, the message thread's when its message is done, both at a restore
        or preset load. */
    void endChangeGroup (ChangeGroup group) noexcept;
    void endChangeGroup() noexcept;

    /** Message thread: tells the host now of bands written off the message thread. */
    void announceWritten();

    /** The "EQ Master" amount last received, 0..100. */
    float masterAmount() const noexcept { return master.load(); }

    /** The four band gains the master macro writes for a style at an amount (dB, in the
        order low peak, low-mid, mid-high, high shelf); zeros for an unknown style. */
    static std::array<float, 4> masterGains (int style, float amount) noexcept;

private:
    static constexpr int numValues = static_cast<int> (EqValue::master) + 1;

    void timerCallback() override;
    bool writingOnThisThread() const noexcept;
    void run (bool style, bool masterMacro, ParameterChangeOrigin origin);
    void runStyle (int style, size_t group);
    void runMaster (int style, size_t group);
    void write (EqValue value, float plain, size_t group);
    void readBack (EqValue value);

    juce::AudioProcessorValueTreeState& apvts;
    std::array<juce::String, numValues> idOf;
    std::array<juce::RangedAudioParameter*, numValues> parameterOf{};
    std::array<std::atomic<float>*, numValues> rawOf{};
    const std::atomic<bool>& simplePage;
    std::function<void (EqValue, float)> handOver;

    std::atomic<int> currentStyle{0};
    std::atomic<float> master{0.0f};
    /** Band values someone else than the macros set since each group began. */
    std::array<std::array<std::atomic<bool>, numValues>, numChangeGroups> setInThisGroup{};
    std::array<std::atomic<bool>, numChangeGroups> groupHasSetFlags{}; // set after any flag of the group
    /** Bands written off the message thread that the host has yet to hear of, and how
        many of the host's groups had ended when the last of them was written. */
    std::array<std::atomic<bool>, numValues> toAnnounce{};
    std::atomic<bool> anyToAnnounce{false};
    std::atomic<std::uint32_t> hostGroupsEnded{0}, hostGroupsEndedAtWrite{0};
    /** Written on the message thread; the host hears them after its call. */
    HostAnnouncer announcer{apvts.processor};

    JUCE_DECLARE_NON_COPYABLE (EqStyleMacros)
};
