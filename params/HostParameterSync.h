#pragma once

#include "params/HostEchoRule.h"
#include "params/JudgedFloatParameter.h"
#include "params/MessageThreadChannel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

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
      host's change). Telling writes nothing, and a value that changed after it was read
      is not told.
    - A host's change is the echo of a value the plug-in told it only where it comes back
      in the delivery of the host's next block, or through a standing VST3 host's
      controller once more (HostEchoRule; a change on the host's audio thread, where only
      blocks deliver, never comes through the controller): it changes nothing, tells
      nothing and protects nothing; the plug-in's own latest value is put back (a
      delivery on another thread that set the parameter before the put-back is still
      judged with its own value, parameterValueChanged). A change that may come through
      a standing VST3 host's controller into one of the suite's floats
      (Params::JudgedFloatParameter) is judged before the parameter takes it, and an echo
      is never taken: the parameter never holds the echo's value, so the block that
      carries a host's own setting of that value always finds something else there, and
      that delivery is heard and stands. Any other change, whatever it
      brings, is a setting and stands; a change made inside a gesture (a user's edit,
      never the plug-in's own telling) always is. Telling skips a value the plug-in did
      not write: a host's delivery that set the parameter and is still to be heard.

    Lock-free and free of allocation on every thread that changes parameters. The rest of
    its work (ending the message thread's group, telling the host, the owner's own work)
    runs on the message thread through a MessageThreadChannel, which stop() cuts before
    anything the callbacks use goes, whichever thread destroys the owner. */
class HostParameterSync : private juce::AudioProcessorParameter::Listener, private MessageThreadChannel::Client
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
        tick (the parameter tree's flush, latency reports no wake-up serves). It returns
        whether it did anything, which keeps the ticks frequent. */
    void setMessageThreadWork (std::function<bool()> work);

    /** Last step of the owner's constructor: from here on the timer and posted messages
        may run. */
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
        lock-free), with whether the host's transport plays. A block run on the message
        thread ends that thread's group too. */
    void endHostGroup (bool transportPlays = false) noexcept;

    /** The host prepares the owner on this thread (its own thread for the plug-in's
        setup). Blocks it then runs on a thread of their own are its audio thread, where
        only blocks deliver its changes. */
    void preparing() noexcept;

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

    struct Entry final : Params::JudgedFloatParameter::Judge
    {
        HostParameterSync* owner = nullptr;
        juce::String id;
        juce::RangedAudioParameter* parameter = nullptr;
        std::array<std::atomic<bool>, numGroups> setInGroup{};
        /** The normalised value the parameter last took by anything but an echo (NaN
            before the first). */
        std::atomic<float> latest{std::numeric_limits<float>::quiet_NaN()};
        /** Written and still to be told, and the group it was written in. */
        std::atomic<bool> toTell{false};
        std::atomic<int> tellGroup{hostGroup};
        /** The values told to the host that it may still hand back. */
        HostEchoRule echoes;
        /** Gestures open on the parameter: a user's edit (a host hands nothing back in one). */
        std::atomic<int> gestures{0};
        /** The normalised value an echo's put-back wrote, until the next change is judged
            (NaN when none): a delivery that set the parameter before the put-back and is
            heard after it must still be judged with its own value. */
        std::atomic<float> putBackValue{std::numeric_limits<float>::quiet_NaN()};
        /** Set where the parameter asks before it takes a value (a float of ours). */
        Params::JudgedFloatParameter* judged = nullptr;

        bool takes (float normalised) noexcept override { return owner->takes (*this, normalised); }
    };

    struct Macro
    {
        int source = -1;
        std::vector<int> targets;
        Compute compute;
    };

    int indexOf (const juce::String& id) const noexcept;
    int addEntry (const juce::String& id);
    bool wholeStateOnThisThread() const noexcept;
    bool performingUndoOrRedo() const noexcept;
    int currentGroup() const noexcept;
    int tellingHost (Entry& entry, float normalised) noexcept;
    void toldHost (Entry& entry, int slot) noexcept;
    void writeNormalised (Entry& entry, float normalised) noexcept;
    void putBack (Entry& entry, float normalised) noexcept;
    bool takes (Entry& entry, float normalised) noexcept;
    bool mayComeThroughStandingController() const noexcept;
    void tellAgainAfterTheSettingsBlock (Entry& entry) noexcept;
    void runMacros (int source, float plainValue, int group) noexcept;
    void endGroup (int group) noexcept;
    void tellAfterBlock (std::uint32_t blocks) noexcept;
    void requestMessageThreadCall() noexcept;
    void tell (bool hostGroupWrites, bool messageGroupWrites);
    void tellHostGroupWritesInBlock() noexcept;

    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;

    // Message thread, from the channel.
    void postedMessageArrived() override;
    bool tick() override;

    juce::AudioProcessorValueTreeState& apvts;
    std::vector<std::unique_ptr<Entry>> entries;
    std::vector<Macro> macros;
    std::function<bool()> messageThreadWork;

    std::array<std::atomic<bool>, numGroups> groupHasSettings{};
    /** The host's blocks run, and the count after which what a host's group wrote may be
        told (a write in a block's delivery is told once that block has ended). */
    std::atomic<std::uint32_t> hostBlocks{0}, hostBlocksAtWrite{0};
    /** The thread of the host's last block, and the one it last prepared the owner on. */
    std::atomic<juce::Thread::ThreadID> blockThread{nullptr}, preparingThread{nullptr};
    /** A host's changes are arriving on a thread other than the message thread, and the
        block they belong to has not begun: what is handed to the host meanwhile may come
        back a block later. */
    std::atomic<bool> hostDelivering{false};
    /** Whether the host's transport stood at its last block: a VST3 host's controller then
        passes values on to the plug-in too (JUCE's VST3 wrapper applies them only then). */
    std::atomic<bool> transportStands{true};
    const bool hostHasController;
    std::atomic<bool> hostGroupWritesToTell{false}, messageGroupWritesToTell{false};
    std::atomic<juce::Thread::ThreadID> wholeStateThread{nullptr};
    /** JUCE's LV2 wrapper hears the host's thread's writes only from that thread: it drops
        what it is told from any other while that thread hands it a host's change, and it
        passes on what it hears in a block without a lock. So there the writes of a
        host's group are told from the next block. */
    const bool tellsInBlocks;

    std::uint32_t blocksAtLastTick = 0; // message thread

    bool stopped = false;
    MessageThreadChannel channel{*this};

    JUCE_DECLARE_NON_COPYABLE (HostParameterSync)
};
