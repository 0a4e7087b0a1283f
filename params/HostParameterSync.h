#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

/** Whether the calling thread is the message thread, without a lock (the audio thread
    asks too). JUCE's own check takes a lock, and reading its thread ID without that lock
    races the wrappers, which hand the message thread's role to a thread of their own
    after a processor was built. So the answer comes from a copy that every callback we
    get on the message thread refreshes, as does anything that may take JUCE's lock
    (refreshMessageThread). */
bool isMessageThread() noexcept;

/** Off the audio thread: asks JUCE (under its lock) whether this is the message thread
    and, if so, remembers it for isMessageThread. */
void refreshMessageThread();

/** The one place that decides how the values a plug-in writes into its own parameters, in
    answer to a change, meet the host. Every processor of the suite owns one.

    The rule:
    - A macro (the EQ's style and master, the reverb type) acts on a change of its source
      parameter that somebody else made (a host, a user): a single change, never a whole
      state (a restore, a preset load, an undo or redo step), which already holds every
      value the macro would write.
    - It writes its targets at once, on the thread of that change, but for a target
      somebody else set in the same group of changes. A group ends only at a call
      boundary: the host's changes at each block it runs, a restore or a preset load; the
      message thread's when the message being handled is done, or at a block the host runs
      on that thread. No group ends after a time.
    - The host is told every value the plug-in wrote once the group it was written in has
      ended, as one gesture (JUCE's wrappers pass on nothing written while they deliver a
      host's change). Telling writes nothing.
    - A change that brings back a value the plug-in wrote or told, before the host has run
      64 more blocks and this unit 8 more ticks, is that value's echo (a VST3 host hands every edit it hears back to
      the processor at its next call, and JUCE's hosting may hand it to the controller
      later still): it changes nothing and protects nothing; the value the parameter had
      before it (the plug-in's newer one, or a host's own setting the echo overtook) is
      put back. Where a host runs no blocks, nothing is taken for an echo, nor is a change
      made inside a gesture (a user's edit).

    Lock-free and free of allocation on every thread that changes parameters. The rest of
    its work (ending the message thread's group, telling the host, flushing the parameter
    tree's values into its ValueTree, the owner's own idle work) runs on the message thread
    through one timer and one posted message, kept in a channel that the owner's stop()
    cuts before anything the callbacks use goes, whichever thread destroys the owner. */
class HostParameterSync : private juce::AudioProcessorParameter::Listener
{
public:
    /** What a change that reached the owner's parameter listener is. */
    enum class Change
    {
        notWatched, ///< a parameter this unit does not watch: hand it on
        ownWrite,   ///< the plug-in's own write (a macro, a write-back): hand it on
        wholeState, ///< part of a restore, preset load, undo or redo: hand it on
        echo,       ///< the host handing back what it was told: hand nothing on
        setting     ///< somebody else's setting (macros have run): hand it on
    };

    explicit HostParameterSync (juce::AudioProcessorValueTreeState& parameters);
    ~HostParameterSync() override;

    /** Construction only: the parameters whose changes this unit must tell apart (the
        macros' sources and targets, every write-back's parameter). */
    void watch (const juce::String& parameterID);

    /** Construction only. A change of `sourceID` writes into targetIDs (watched by this
        call): `compute` is given the source's new plain value, fills values[i] for target
        i and returns a mask with bit i set for each target to write. It runs on the thread
        of the change: no allocation, no lock. */
    using Compute = std::function<std::uint32_t (float sourceValue, float* values)>;
    void addMacro (const juce::String& sourceID, const std::vector<juce::String>& targetIDs, Compute compute);

    /** Construction only: work the owner needs done on the message thread, asked at every
        tick (unit preparation, latency reports). It returns whether it did anything, which
        keeps the ticks frequent. */
    void setMessageThreadWork (std::function<bool()> work);

    /** Last step of the owner's constructor: from here on the timer and posted messages
        may run. The parameter tree's own timer is stopped at once (at construction) and
        its values are flushed by this unit's ticks instead, which end with stop(). */
    void start();

    /** First step of the owner's destructor, any thread: no callback of this unit runs
        after it returns (one that was running has finished), and nothing is told to the
        host any more. Safe to call twice. */
    void stop();

    /** Any thread, lock-free: what a change of `parameterID` to `plainValue` is, after
        running the macros it asks for. The owner's parameter listener asks this first. */
    Change changed (const juce::String& parameterID, float plainValue);

    /** Writes a plain value into a watched parameter as the plug-in's own write-back and
        tells the host after the current call. Any thread, lock-free. */
    void write (const juce::String& parameterID, float plainValue);

    /** Ends the host's group of changes: each block the owner runs (any thread,
        lock-free). A block run on the message thread ends that thread's group too. */
    void endHostGroup() noexcept;

    /** While it lives, the changes made on this thread are one whole state (a restore, a
        preset load, the owner's own wiring): no macro runs and no value counts as set.
        Both groups end when it goes. */
    class WholeState
    {
    public:
        explicit WholeState (HostParameterSync& owner);
        ~WholeState();
        WholeState (const WholeState&) = delete;
        WholeState& operator= (const WholeState&) = delete;

    private:
        HostParameterSync& sync;
        const juce::Thread::ThreadID previous;
    };

    /** While it lives, no tick or posted message of this unit runs: one running is waited
        for, up to a second (they never wait on the caller; one that takes longer is stuck
        in a host's call, and the caller goes on). For a host's call that replaces what the
        ticks read: a restore, a prepare. Any thread but the audio thread; re-entrant. */
    std::unique_lock<std::recursive_mutex> excludeMessageThreadWork();

private:
    static constexpr int numGroups = 2; // 0: the host's threads, 1: the message thread
    static constexpr int hostGroup = 0, messageGroup = 1;
    static constexpr int echoSlots = 4;
    static constexpr std::uint32_t echoWindowBlocks = 64, echoWindowTicks = 8;

    struct Entry
    {
        juce::String id;
        juce::RangedAudioParameter* parameter = nullptr;
        std::array<std::atomic<bool>, numGroups> setInGroup{};
        /** The normalised value the parameter last took by anything but an echo (NaN
            before the first). */
        std::atomic<float> latest{std::numeric_limits<float>::quiet_NaN()};
        /** Written and still to be told, and the group it was written in. */
        std::atomic<bool> toTell{false};
        std::atomic<int> tellGroup{hostGroup};
        /** Values the host may still hand back, with the host's block count when each went out. */
        std::array<std::atomic<float>, echoSlots> echoValue{};
        std::array<std::atomic<std::uint32_t>, echoSlots> echoSince{}, echoSinceTick{};
        std::array<std::atomic<bool>, echoSlots> echoPending{};
        std::atomic<std::uint32_t> nextEchoSlot{0};
        /** Gestures open on the parameter: a user's edit (a host hands nothing back in one). */
        std::atomic<int> gestures{0};
    };

    struct Macro
    {
        int source = -1;
        std::vector<int> targets;
        Compute compute;
    };

    class Channel;

    int indexOf (const juce::String& id) const noexcept;
    int addEntry (const juce::String& id);
    bool wholeStateOnThisThread() const noexcept;
    bool performingUndoOrRedo() const noexcept;
    int currentGroup() const noexcept;
    void expectEcho (Entry& entry, float normalised) noexcept;
    bool consumeEcho (Entry& entry, float normalised) noexcept;
    static void forgetEchoes (Entry& entry) noexcept;
    void writeNormalised (Entry& entry, float normalised) noexcept;
    void runMacros (int source, float plainValue, int group) noexcept;
    void endGroup (int group) noexcept;
    void requestMessageThreadCall() noexcept;
    void tell (bool hostGroupWrites, bool messageGroupWrites);
    void tellHostGroupWritesInBlock() noexcept;

    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;

    // Message thread, from the channel.
    void onPostedMessage();
    bool onTick();

    juce::AudioProcessorValueTreeState& apvts;
    std::vector<std::unique_ptr<Entry>> entries;
    std::vector<Macro> macros;
    std::function<bool()> messageThreadWork;

    std::array<std::atomic<bool>, numGroups> groupHasSettings{};
    std::atomic<std::uint32_t> hostBlocks{0}, hostBlocksAtWrite{0};
    /** The sync's ticks so far: an echo travels through the message threads as well, so it
        is expected until both the host's blocks and these have moved on. */
    std::atomic<std::uint32_t> ticks{0};
    std::atomic<bool> hostGroupWritesToTell{false}, messageGroupWritesToTell{false};
    std::atomic<juce::Thread::ThreadID> wholeStateThread{nullptr};
    /** JUCE's LV2 wrapper hears the host's thread's writes only from that thread: it drops
        what it is told from any other while that thread hands it a host's change, and it
        passes on what it hears in a block without a lock. So there the writes of a
        host's group are told from the next block. */
    const bool tellsInBlocks;

    std::uint32_t blocksAtLastTick = 0; // message thread

    std::shared_ptr<Channel> channel;
    std::atomic<bool> running{false};

    JUCE_DECLARE_NON_COPYABLE (HostParameterSync)
};
