#include "params/HostParameterSync.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace
{
std::atomic<juce::Thread::ThreadID> knownMessageThread{nullptr};

/** The message thread's ID as its own callbacks see it: they run on it by definition. */
void noteMessageThread() noexcept
{
    knownMessageThread.store (juce::Thread::getCurrentThreadId());
}

// The parameter tree's own timer flushes its parameters' values into its ValueTree. It is
// a private base of the tree, reached through the explicit conversion C++ allows to an
// inaccessible base: this unit stops it and does the same work from its own ticks, which
// stop() ends safely from any thread (a JUCE timer stopped off the message thread may
// still be running its callback).
juce::Timer& treeTimerOf (juce::AudioProcessorValueTreeState& tree) noexcept
{
    return (juce::Timer&) tree; // NOLINT: inaccessible base
}

// Fast while there is work; at rest a few ticks a second, so values a host sets on its own
// threads reach the tree, and units they ask for are built, within a tenth of a second.
constexpr int fastTickMs = 20, slowestTickMs = 100, tickStepMs = 20;

bool sameValue (float a, float b) noexcept
{
    return std::abs (a - b) <= 1.0e-6f;
}

thread_local const HostParameterSync* writingOnThisThread = nullptr;

/** Only the processor's own listeners (the wrapper) hear of a parameter through this
    member of AudioProcessor's: a parameter's own notification would also reach the
    parameter tree and the owner again. */
struct ProcessorListeners : juce::AudioProcessor
{
    static constexpr auto tellParameterChange = &ProcessorListeners::sendParamChangeMessageToListeners;
};
} // namespace

bool isMessageThread() noexcept
{
    return knownMessageThread.load() == juce::Thread::getCurrentThreadId();
}

void refreshMessageThread()
{
    if (auto* messageManager = juce::MessageManager::getInstanceWithoutCreating())
        if (messageManager->isThisTheMessageThread())
            noteMessageThread();
}

//==============================================================================
/** The unit's message-thread half: one timer, one posted message. The owner pointer is
    cut under the mutex by stop(), so a callback either runs whole before that or finds
    nothing; the channel itself goes on the message thread, where JUCE's timer and async
    updater may be destroyed safely. Callbacks only try the mutex: the message thread
    never waits for a host's thread. */
class HostParameterSync::Channel final : private juce::Timer, private juce::AsyncUpdater
{
public:
    explicit Channel (HostParameterSync& unit)
        : owner (&unit)
    {
    }
    ~Channel() override
    {
        stopTimer();
        cancelPendingUpdate();
    }

    std::recursive_mutex mutex;
    HostParameterSync* owner; // guarded by mutex

    void post() { triggerAsyncUpdate(); }
    void tickIn (int milliseconds)
    {
        if (getTimerInterval() != milliseconds)
            startTimer (milliseconds);
    }
    void quiet()
    {
        stopTimer();
        cancelPendingUpdate();
    }
    int interval() const noexcept { return getTimerInterval(); }

    /** Destroys the channel on the message thread (at once when this is it). */
    static void dispose (std::shared_ptr<Channel> channel)
    {
        auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
        if (messageManager == nullptr || messageManager->isThisTheMessageThread())
            return;
        juce::MessageManager::callAsync ([held = std::move (channel)]() mutable { held.reset(); });
    }

private:
    void handleAsyncUpdate() override
    {
        noteMessageThread();
        const std::unique_lock lock (mutex, std::try_to_lock);
        if (! lock.owns_lock())
        {
            triggerAsyncUpdate(); // a host's restore or prepare holds it: come back after it
            return;
        }
        if (owner != nullptr)
            owner->onPostedMessage();
    }

    void timerCallback() override
    {
        noteMessageThread();
        const std::unique_lock lock (mutex, std::try_to_lock);
        if (! lock.owns_lock() || owner == nullptr)
            return;
        const bool busy = owner->onTick();
        const int next = busy ? fastTickMs : juce::jlimit (fastTickMs, slowestTickMs, getTimerInterval() + tickStepMs);
        if (next != getTimerInterval())
            startTimer (next);
    }
};

//==============================================================================
HostParameterSync::HostParameterSync (juce::AudioProcessorValueTreeState& parameters)
    : apvts (parameters)
    , tellsInBlocks (parameters.processor.wrapperType == juce::AudioProcessor::wrapperType_LV2)
    , channel (std::make_shared<Channel> (*this))
{
    // The tree started its timer when it was built, a moment ago: its work is ours now.
    treeTimerOf (apvts).stopTimer();
    refreshMessageThread();
}

HostParameterSync::~HostParameterSync()
{
    stop();
}

int HostParameterSync::addEntry (const juce::String& id)
{
    if (const int existing = indexOf (id); existing >= 0)
        return existing;
    auto entry = std::make_unique<Entry>();
    entry->id = id;
    entry->parameter = apvts.getParameter (id);
    jassert (entry->parameter != nullptr);
    if (entry->parameter != nullptr)
        entry->parameter->addListener (this);
    entries.push_back (std::move (entry));
    return static_cast<int> (entries.size()) - 1;
}

void HostParameterSync::watch (const juce::String& parameterID)
{
    addEntry (parameterID);
}

void HostParameterSync::addMacro (const juce::String& sourceID, const std::vector<juce::String>& targetIDs,
                                  Compute compute)
{
    jassert (targetIDs.size() <= 32 && compute != nullptr);
    Macro macro;
    macro.source = addEntry (sourceID);
    for (const auto& id : targetIDs)
        macro.targets.push_back (addEntry (id));
    macro.compute = std::move (compute);
    macros.push_back (std::move (macro));
}

void HostParameterSync::setMessageThreadWork (std::function<bool()> work)
{
    messageThreadWork = std::move (work);
}

void HostParameterSync::start()
{
    running = true;
    channel->tickIn (fastTickMs);
}

void HostParameterSync::stop()
{
    if (channel == nullptr)
        return;
    running = false;
    for (auto& entry : entries)
        if (entry->parameter != nullptr)
            entry->parameter->removeListener (this);
    {
        const std::lock_guard lock (channel->mutex); // waits for a callback that is running
        channel->owner = nullptr;
    }
    channel->quiet();
    Channel::dispose (std::move (channel));
    channel.reset();
}

std::unique_lock<std::recursive_mutex> HostParameterSync::excludeMessageThreadWork()
{
    if (channel == nullptr)
        return {};
    // Tried rather than waited on with a timeout: a callback holds it for a moment at most.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (1);
    std::unique_lock lock (channel->mutex, std::try_to_lock);
    while (! lock.owns_lock() && std::chrono::steady_clock::now() < giveUp)
    {
        std::this_thread::sleep_for (std::chrono::microseconds (200));
        lock.try_lock();
    }
    return lock;
}

//==============================================================================
int HostParameterSync::indexOf (const juce::String& id) const noexcept
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i]->id == id)
            return static_cast<int> (i);
    return -1;
}

bool HostParameterSync::wholeStateOnThisThread() const noexcept
{
    const auto thread = wholeStateThread.load();
    return thread != nullptr && thread == juce::Thread::getCurrentThreadId();
}

bool HostParameterSync::performingUndoOrRedo() const noexcept
{
    // The undo manager is the message thread's; a step changes the parameters on it.
    return apvts.undoManager != nullptr && isMessageThread() && apvts.undoManager->isPerformingUndoRedo();
}

int HostParameterSync::currentGroup() const noexcept
{
    return isMessageThread() ? messageGroup : hostGroup;
}

void HostParameterSync::expectEcho (Entry& entry, float normalised) noexcept
{
    const auto slot = entry.nextEchoSlot.fetch_add (1) % echoSlots;
    entry.echoPending[slot].store (false);
    entry.echoValue[slot].store (normalised);
    entry.echoSince[slot].store (hostBlocks.load());
    entry.echoSinceTick[slot].store (ticks.load());
    entry.echoPending[slot].store (true);
}

void HostParameterSync::parameterGestureChanged (int parameterIndex, bool gestureIsStarting)
{
    for (auto& entry : entries)
        if (entry->parameter != nullptr && entry->parameter->getParameterIndex() == parameterIndex)
        {
            if (gestureIsStarting)
                entry->gestures.fetch_add (1);
            else if (entry->gestures.fetch_sub (1) <= 0)
                entry->gestures.store (0);
        }
}

bool HostParameterSync::consumeEcho (Entry& entry, float normalised) noexcept
{
    if (entry.gestures.load() > 0)
        return false; // a user's edit
    // Only a host that runs blocks hands edits back (through its blocks, or on the message
    // thread through the controller), and only for a while: where none run (a Standalone
    // without audio), no change on the message thread is taken for an echo.
    const auto now = hostBlocks.load();
    if (now == 0)
        return false;
    for (size_t slot = 0; slot < echoSlots; ++slot)
    {
        if (! entry.echoPending[slot].load())
            continue;
        if (now - entry.echoSince[slot].load() > echoWindowBlocks &&
            ticks.load() - entry.echoSinceTick[slot].load() > echoWindowTicks)
        {
            entry.echoPending[slot].store (false); // too late to be one
            continue;
        }
        if (sameValue (entry.echoValue[slot].load(), normalised))
        {
            entry.echoPending[slot].store (false);
            return true;
        }
    }
    return false;
}

void HostParameterSync::forgetEchoes (Entry& entry) noexcept
{
    for (auto& pending : entry.echoPending)
        pending.store (false);
}

HostParameterSync::Change HostParameterSync::changed (const juce::String& parameterID, float plainValue)
{
    const int index = indexOf (parameterID);
    if (index < 0)
        return Change::notWatched;
    if (writingOnThisThread == this)
        return Change::ownWrite;

    auto& entry = *entries[static_cast<size_t> (index)];
    const float normalised = entry.parameter->convertTo0to1 (plainValue);
    if (wholeStateOnThisThread() || performingUndoOrRedo())
    {
        forgetEchoes (entry);
        entry.latest.store (normalised);
        entry.toTell.store (false);
        return Change::wholeState;
    }

    if (consumeEcho (entry, normalised))
    {
        // Whatever came since (the plug-in's newer value, or a host's own setting that the
        // echo overtook on its way) is put back.
        const float newer = entry.latest.load();
        if (std::isfinite (newer) && ! sameValue (newer, normalised))
            writeNormalised (entry, newer);
        return Change::echo;
    }

    // Somebody else's value: whoever set it knows it, and it stands for this group. Echoes
    // still on their way stay expected: one may arrive after it.
    entry.latest.store (normalised);
    entry.toTell.store (false);
    const int group = currentGroup();
    entry.setInGroup[static_cast<size_t> (group)].store (true);
    groupHasSettings[static_cast<size_t> (group)].store (true);
    if (group == messageGroup)
        requestMessageThreadCall(); // the group ends with the message being handled

    runMacros (index, plainValue, group);
    return Change::setting;
}

void HostParameterSync::runMacros (int source, float plainValue, int group) noexcept
{
    for (const auto& macro : macros)
    {
        if (macro.source != source)
            continue;
        std::array<float, 32> values{};
        const auto mask = macro.compute (plainValue, values.data());
        for (size_t i = 0; i < macro.targets.size(); ++i)
        {
            if ((mask & (1u << i)) == 0)
                continue;
            auto& target = *entries[static_cast<size_t> (macro.targets[i])];
            if (target.setInGroup[static_cast<size_t> (group)].load())
                continue; // chosen in the same group: it stays
            writeNormalised (target, target.parameter->convertTo0to1 (values[i]));
        }
    }
}

void HostParameterSync::write (const juce::String& parameterID, float plainValue)
{
    const int index = indexOf (parameterID);
    jassert (index >= 0);
    if (index < 0)
        return;
    auto& entry = *entries[static_cast<size_t> (index)];
    writeNormalised (entry, entry.parameter->convertTo0to1 (plainValue));
}

void HostParameterSync::writeNormalised (Entry& entry, float normalised) noexcept
{
    entry.latest.store (normalised);
    // A value already there changes nothing: nothing to write, tell or expect back.
    if (sameValue (entry.parameter->getValue(), normalised))
        return;
    // Whatever hears of it may tell the host at once (a wrapper outside a host's call):
    // its echo is expected from now on, as is that of the telling below.
    expectEcho (entry, normalised);

    const auto* previous = writingOnThisThread;
    writingOnThisThread = this;
    entry.parameter->setValue (normalised);
    entry.parameter->sendValueChangedMessageToListeners (normalised);
    writingOnThisThread = previous;

    const int group = currentGroup();
    entry.tellGroup.store (group);
    entry.toTell.store (true);
    if (group == messageGroup)
    {
        messageGroupWritesToTell.store (true);
        requestMessageThreadCall();
    }
    else
    {
        hostBlocksAtWrite.store (hostBlocks.load());
        hostGroupWritesToTell.store (true);
    }
}

void HostParameterSync::requestMessageThreadCall() noexcept
{
    // Only ever from the message thread, where posting is allowed.
    if (channel != nullptr && running.load())
        channel->post();
}

void HostParameterSync::endGroup (int group) noexcept
{
    // Most blocks end a group in which nothing was set: nothing to clear.
    if (! groupHasSettings[static_cast<size_t> (group)].exchange (false))
        return;
    for (auto& entry : entries)
        entry->setInGroup[static_cast<size_t> (group)].store (false);
}

void HostParameterSync::endHostGroup() noexcept
{
    hostBlocks.fetch_add (1);
    endGroup (hostGroup);
    if (isMessageThread())
        endGroup (messageGroup);
    if (tellsInBlocks && hostGroupWritesToTell.exchange (false))
        tellHostGroupWritesInBlock();
}

void HostParameterSync::tellHostGroupWritesInBlock() noexcept
{
    // The wrapper's listener only marks the parameter; the value it sends is the one the
    // parameter holds when the block is done. It knows no gestures.
    auto& processor = apvts.processor;
    for (auto& entry : entries)
    {
        if (entry->tellGroup.load() != hostGroup || ! entry->toTell.exchange (false))
            continue;
        const float value = entry->parameter->getValue();
        expectEcho (*entry, value);
        (processor.*ProcessorListeners::tellParameterChange) (entry->parameter->getParameterIndex(), value);
    }
}

//==============================================================================
HostParameterSync::WholeState::WholeState (HostParameterSync& owner)
    : sync (owner)
    , previous (owner.wholeStateThread.exchange (juce::Thread::getCurrentThreadId()))
{
}

HostParameterSync::WholeState::~WholeState()
{
    sync.wholeStateThread.store (previous);
    if (previous == nullptr)
    {
        sync.endGroup (hostGroup);
        sync.endGroup (messageGroup);
    }
}

//==============================================================================
void HostParameterSync::tell (bool hostGroupWrites, bool messageGroupWrites)
{
    std::vector<juce::AudioProcessorParameter*> told;
    for (auto& entry : entries)
    {
        const bool due = entry->tellGroup.load() == hostGroup ? hostGroupWrites : messageGroupWrites;
        if (! due || ! entry->toTell.exchange (false))
            continue;
        expectEcho (*entry, entry->parameter->getValue());
        told.push_back (entry->parameter);
    }
    if (told.empty())
        return;

    auto& processor = apvts.processor;
    for (auto* parameter : told)
        parameter->beginChangeGesture();
    for (auto* parameter : told)
        (processor.*ProcessorListeners::tellParameterChange) (parameter->getParameterIndex(), parameter->getValue());
    for (auto* parameter : told)
        parameter->endChangeGesture();
}

void HostParameterSync::onPostedMessage()
{
    // The message that made the changes is done: its group ends, and what it wrote is told.
    endGroup (messageGroup);
    if (messageGroupWritesToTell.exchange (false))
        tell (false, true);
}

bool HostParameterSync::onTick()
{
    ticks.fetch_add (1);
    auto& treeTimer = treeTimerOf (apvts);
    treeTimer.timerCallback(); // flushes the values into the tree, and restarts its timer:
    const bool flushed = treeTimer.getTimerInterval() == 1000 / 50;
    treeTimer.stopTimer();

    bool told = false;
    // Written on a host's thread: told once that group has ended (never in the middle of a
    // batch the host is still delivering, which it would take for the plug-in's edits).
    if (! tellsInBlocks && hostGroupWritesToTell.load() && hostBlocks.load() != hostBlocksAtWrite.load())
    {
        hostGroupWritesToTell.store (false);
        tell (true, false);
        told = true;
    }
    const bool worked = messageThreadWork != nullptr && messageThreadWork();
    // While the host runs blocks, what it asks for on its threads (a unit a choice needs, a
    // latency) is served at the quick pace; at rest without audio the ticks slow down.
    const auto blocks = hostBlocks.load();
    const bool audioRuns = blocks != blocksAtLastTick;
    blocksAtLastTick = blocks;
    return flushed || told || worked || audioRuns || hostGroupWritesToTell.load();
}
