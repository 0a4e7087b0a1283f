#include "params/HostParameterSync.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace
{
bool sameValue (float a, float b) noexcept
{
    return std::abs (a - b) <= 1.0e-6f;
}

thread_local const HostParameterSync* writingOnThisThread = nullptr;

/** While it lives, what this thread does to the parameters is the unit's own write. */
class OwnWrite
{
public:
    explicit OwnWrite (const HostParameterSync* unit) noexcept
        : previous (writingOnThisThread)
    {
        writingOnThisThread = unit;
    }
    ~OwnWrite() { writingOnThisThread = previous; }
    OwnWrite (const OwnWrite&) = delete;
    OwnWrite& operator= (const OwnWrite&) = delete;

private:
    const HostParameterSync* const previous;
};
/** The entry whose value this thread is telling the host right now. */
thread_local const void* tellingOnThisThread = nullptr;
/** The unit whose telling's gestures this thread is opening or closing. */
thread_local const HostParameterSync* gesturingOnThisThread = nullptr;

/** A change one of our floats asked about before taking it: judged a setting (taken, and
    not to be judged again when it is heard), or an echo (refused: what heard it hears the
    value kept). */
struct JudgedChange
{
    const void* entry = nullptr;
    float value = 0.0f;
};
thread_local JudgedChange takenAsSetting, refusedAsEcho;
} // namespace

//==============================================================================
HostParameterSync::HostParameterSync (juce::AudioProcessorValueTreeState& parameters)
    : apvts (parameters)
    , hostHasController (parameters.processor.wrapperType == juce::AudioProcessor::wrapperType_VST3)
    , tellsInBlocks (parameters.processor.wrapperType == juce::AudioProcessor::wrapperType_LV2)
{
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
    entry->owner = this;
    entry->id = id;
    entry->parameter = apvts.getParameter (id);
    jassert (entry->parameter != nullptr);
    if (entry->parameter != nullptr)
        entry->parameter->addListener (this);
    entry->judged = dynamic_cast<Params::JudgedFloatParameter*> (entry->parameter);
    if (entry->judged != nullptr)
        entry->judged->setJudge (entry.get());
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
    channel.start();
}

void HostParameterSync::stop()
{
    if (stopped)
        return;
    stopped = true;
    for (auto& entry : entries)
    {
        if (entry->judged != nullptr)
            entry->judged->setJudge (nullptr);
        if (entry->parameter != nullptr)
            entry->parameter->removeListener (this);
    }
    channel.stop();
}

std::unique_lock<std::recursive_mutex> HostParameterSync::excludeMessageThreadWork()
{
    return channel.exclude();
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

int HostParameterSync::tellingHost (Entry& entry, float normalised) noexcept
{
    return entry.echoes.tellingHost (normalised, hostDelivering.load());
}

void HostParameterSync::toldHost (Entry& entry, int slot) noexcept
{
    entry.echoes.toldHost (slot, hostBlocks.load(), hostDelivering.load());
}

void HostParameterSync::parameterGestureChanged (int parameterIndex, bool gestureIsStarting)
{
    if (gesturingOnThisThread == this)
        return; // a telling's own gesture is no user's edit
    for (auto& entry : entries)
        if (entry->parameter != nullptr && entry->parameter->getParameterIndex() == parameterIndex)
        {
            if (gestureIsStarting)
                entry->gestures.fetch_add (1);
            else if (entry->gestures.fetch_sub (1) <= 0)
                entry->gestures.store (0);
        }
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
    if (tellingOnThisThread == &entry)
        return Change::ownWrite; // what is being told, as parameterValueChanged left it
    entry.putBackValue.store (std::numeric_limits<float>::quiet_NaN());
    if (wholeStateOnThisThread() || performingUndoOrRedo())
    {
        entry.echoes.forget();
        entry.latest.store (normalised);
        entry.toTell.store (false);
        return Change::wholeState;
    }

    const int group = currentGroup();
    if (group == hostGroup)
        hostDelivering.store (true);

    // Judged already, before the parameter took it: a setting.
    const bool judgedBeforeTaken =
        takenAsSetting.entry == &entry && HostEchoRule::same (takenAsSetting.value, normalised);
    takenAsSetting = {};
    if (entry.gestures.load() > 0)
        entry.echoes.forget(); // a user's edit: a host hands nothing back in one
    else if (! judgedBeforeTaken &&
             entry.echoes.judge (normalised, hostBlocks.load(), mayComeThroughStandingController()) ==
                 HostEchoRule::Verdict::echo)
    {
        // The plug-in's own latest value is put back, unless the echo is just that, rounded.
        const float newer = entry.latest.load();
        if (std::isfinite (newer) && ! HostEchoRule::same (newer, normalised))
            putBack (entry, newer);
        return Change::echo;
    }

    // Somebody else's value: whoever set it knows it, and it stands for this group.
    entry.latest.store (normalised);
    entry.toTell.store (false);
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
    entry.putBackValue.store (std::numeric_limits<float>::quiet_NaN());
    entry.latest.store (normalised);
    // A value already there changes nothing: nothing to write, tell or expect back.
    if (sameValue (entry.parameter->getValue(), normalised))
        return;

    // A wrapper that hears of the write outside a host's delivery tells the host at once;
    // its echo then meets the value it brings and is skipped, and the telling below settles
    // what the host holds.
    {
        const OwnWrite own (this);
        entry.parameter->setValue (normalised);
        entry.parameter->sendValueChangedMessageToListeners (normalised);
    }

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
        tellAfterBlock (hostBlocks.load());
        hostGroupWritesToTell.store (true);
    }
}

bool HostParameterSync::mayComeThroughStandingController() const noexcept
{
    // A block's delivery on the host's audio thread: the controller does not pass told
    // values on there, and where the controller's delivery of the same setting found the
    // parameter holding it already, this is the only one the plug-in hears.
    const auto thread = juce::Thread::getCurrentThreadId();
    const bool onAudioThread = thread == blockThread.load() && thread != preparingThread.load();
    return hostHasController && transportStands.load() && ! onAudioThread;
}

bool HostParameterSync::takes (Entry& entry, float normalised) noexcept
{
    takenAsSetting = {};
    refusedAsEcho = {};
    // The plug-in's own writes, whole states and users' edits are taken as they come, as is
    // any change a standing VST3 host's controller cannot bring: those are judged once heard.
    if (writingOnThisThread == this || tellingOnThisThread == &entry || ! mayComeThroughStandingController() ||
        entry.gestures.load() > 0 || wholeStateOnThisThread() || performingUndoOrRedo())
        return true;
    if (sameValue (entry.judged->getValue(), normalised))
        return true; // changes nothing, so nobody hears it
    if (entry.echoes.judge (normalised, hostBlocks.load(), true) == HostEchoRule::Verdict::setting)
    {
        takenAsSetting = {&entry, normalised};
        return true;
    }
    // An echo: the parameter keeps what it holds, the plug-in's latest value, and nothing
    // ever reads the echo's value in it (a host's setting of that value, delivered again
    // with its next block, then always finds the parameter holding something else, so
    // it is heard there and stands).
    refusedAsEcho = {&entry, normalised};
    // Where the host runs its blocks on this thread, this may be a block's delivery of the
    // echo, which the host's own view took from the telling: the plug-in's value is told
    // again after the block, unless the echo is just that, rounded. Anywhere else it came
    // through the controller, and the host's view holds its own setting or the plug-in's
    // value already: telling again there could overwrite a setting of the host's that the
    // controller skipped and the host's next block has yet to deliver.
    const float newer = entry.latest.load();
    if (blockThread.load() == juce::Thread::getCurrentThreadId() && std::isfinite (newer) &&
        ! HostEchoRule::same (newer, normalised))
        tellAgainAfterTheSettingsBlock (entry);
    return false;
}

void HostParameterSync::tellAgainAfterTheSettingsBlock (Entry& entry) noexcept
{
    entry.tellGroup.store (hostGroup);
    entry.toTell.store (true);
    // Where the host runs its blocks on another thread, the block under way may have taken
    // its values before the host's setting that came now: the block after it is the one
    // that carries that setting, and it must have been heard before the plug-in tells.
    const bool blockMayBeUnderWay = blockThread.load() != juce::Thread::getCurrentThreadId();
    tellAfterBlock (hostBlocks.load() + (blockMayBeUnderWay ? 1u : 0u));
    hostGroupWritesToTell.store (true);
}

void HostParameterSync::putBack (Entry& entry, float normalised) noexcept
{
    // Inside the host's delivery of the echo no wrapper passes this on, so the plug-in's
    // value is told (again) once the host's next block has ended. If what came was a
    // setting of the host's after all, the host delivers it once more with that block (a
    // VST3 host hands its setting to the processor and the controller both), where it
    // stands and what was to be told goes; where JUCE's wrapper swallowed that second
    // delivery (the two crossing on two threads, the first already put back), the host
    // then holds the plug-in's value too, and the two agree.
    tellAgainAfterTheSettingsBlock (entry);
    entry.putBackValue.store (normalised);
    {
        const OwnWrite own (this);
        entry.parameter->setValue (normalised);
        entry.parameter->sendValueChangedMessageToListeners (normalised);
    }
}

void HostParameterSync::parameterValueChanged (int parameterIndex, float newValue)
{
    // JUCE sets a parameter's value first and tells its listeners after, one delivery at a
    // time under the parameter's own lock, and the parameter tree's adapter reads the value
    // the parameter holds by then, hearing nothing where it has not changed. A VST3 host
    // delivers its setting to the processor and to the controller both, on two threads:
    // where the second delivery set the parameter before the first one's echo was put back
    // and is heard after, the put-back has hidden it. This listener was added after the
    // tree's, so it is heard before it: the delivery's own value goes back in, and the
    // change is judged with it like any other.
    if (writingOnThisThread == this)
        return;
    for (auto& entry : entries)
    {
        if (entry->parameter == nullptr || entry->parameter->getParameterIndex() != parameterIndex)
            continue;
        if (refusedAsEcho.entry == entry.get() && HostEchoRule::same (refusedAsEcho.value, newValue))
        {
            // A refused echo: whoever heard its value before this listener (an editor's
            // attachment) hears the value the parameter kept; the tree reads the parameter
            // and hears nothing.
            refusedAsEcho = {};
            const OwnWrite own (this);
            entry->parameter->sendValueChangedMessageToListeners (entry->parameter->getValue());
            return;
        }
        if (tellingOnThisThread == entry.get())
        {
            // JUCE's VST3 wrapper writes what is being told back through its controller,
            // which it does only where the parameter holds something else: a newer write
            // of the plug-in's, made on a host's thread since the value was read, goes back
            // in before the parameter tree hears; a host's delivery hidden by this one is
            // judged with its own value when it is heard, as after a put-back.
            const float newer = entry->latest.load();
            if (std::isfinite (newer) && ! sameValue (newValue, newer))
            {
                entry->parameter->setValue (newer);
                entry->putBackValue.store (newer);
            }
            else
            {
                entry->putBackValue.store (newValue);
            }
            return;
        }
        float putBack = entry->putBackValue.load();
        const float held = entry->parameter->getValue();
        if (std::isfinite (putBack) && ! sameValue (held, newValue) && sameValue (held, putBack) &&
            entry->putBackValue.compare_exchange_strong (putBack, std::numeric_limits<float>::quiet_NaN()))
        {
            const OwnWrite own (this); // the delivery's own value, judged when the tree hears it
            entry->parameter->setValue (newValue);
        }
        return;
    }
}

void HostParameterSync::tellAfterBlock (std::uint32_t blocks) noexcept
{
    // Only ever raised: a later write does not let an earlier put-back be told sooner.
    auto current = hostBlocksAtWrite.load();
    while (static_cast<std::int32_t> (blocks - current) > 0 &&
           ! hostBlocksAtWrite.compare_exchange_weak (current, blocks))
    {
    }
}

void HostParameterSync::requestMessageThreadCall() noexcept
{
    // Only ever from the message thread, where posting is allowed.
    channel.post();
}

void HostParameterSync::endGroup (int group) noexcept
{
    // Most blocks end a group in which nothing was set: nothing to clear.
    if (! groupHasSettings[static_cast<size_t> (group)].exchange (false))
        return;
    for (auto& entry : entries)
        entry->setInGroup[static_cast<size_t> (group)].store (false);
}

void HostParameterSync::endHostGroup (bool transportPlays) noexcept
{
    transportStands.store (! transportPlays);
    blockThread.store (juce::Thread::getCurrentThreadId());
    hostBlocks.fetch_add (1);
    hostDelivering.store (false);
    endGroup (hostGroup);
    if (isMessageThread())
        endGroup (messageGroup);
    if (tellsInBlocks && hostGroupWritesToTell.exchange (false))
        tellHostGroupWritesInBlock();
}

void HostParameterSync::preparing() noexcept
{
    preparingThread.store (juce::Thread::getCurrentThreadId());
}

void HostParameterSync::tellHostGroupWritesInBlock() noexcept
{
    // The wrapper's listener only marks the parameter; the value it sends is the one the
    // parameter holds when the block is done. It knows no gestures.
    for (auto& entry : entries)
    {
        if (entry->tellGroup.load() != hostGroup || ! entry->toTell.exchange (false))
            continue;
        const float value = entry->parameter->getValue();
        const int slot = tellingHost (*entry, value);
        entry->parameter->sendValueChangedMessageToListeners (value);
        toldHost (*entry, slot);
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
    struct Told
    {
        Entry* entry;
        float value;
        int slot;
    };
    std::vector<Told> told;
    for (auto& entry : entries)
    {
        const bool due = entry->tellGroup.load() == hostGroup ? hostGroupWrites : messageGroupWrites;
        if (! due || ! entry->toTell.exchange (false))
            continue;
        const float value = entry->parameter->getValue();
        // Not the plug-in's own value: a host's delivery has set the parameter and is still
        // to be heard. Judging it decides: a setting stands and leaves nothing to tell, an
        // echo puts the plug-in's value back, to be told then.
        if (! HostEchoRule::same (value, entry->latest.load()))
            continue;
        told.push_back ({entry.get(), value, tellingHost (*entry, value)});
    }
    if (told.empty())
        return;

    // A telling is the parameter's own notification of the value it holds: the wrapper
    // hears it as a processor listener, the parameter tree and this unit hear it too
    // (the tree hands nothing on where the value has not changed).
    gesturingOnThisThread = this;
    for (auto& t : told)
        t.entry->parameter->beginChangeGesture();
    gesturingOnThisThread = nullptr;
    for (auto& t : told)
    {
        // JUCE's VST3 wrapper hands a telling to its controller too, which writes it into
        // the parameter where the two differ: a value that changed since it was read (a
        // host's setting on its own thread, a newer write to be told next) is not told,
        // or the older value would overwrite it.
        if (! sameValue (t.entry->parameter->getValue(), t.value))
        {
            t.entry->echoes.notTold (t.slot, t.value);
            t.slot = -1;
            continue;
        }
        tellingOnThisThread = t.entry;
        t.entry->parameter->sendValueChangedMessageToListeners (t.value);
        tellingOnThisThread = nullptr;
    }
    for (auto& t : told)
    {
        gesturingOnThisThread = this;
        t.entry->parameter->endChangeGesture();
        gesturingOnThisThread = nullptr;
        if (t.slot >= 0)
            toldHost (*t.entry, t.slot);
    }
}

void HostParameterSync::postedMessageArrived()
{
    // The message that made the changes is done: its group ends, and what it wrote is told.
    endGroup (messageGroup);
    if (messageGroupWritesToTell.exchange (false))
        tell (false, true);
}

bool HostParameterSync::tick()
{
    bool told = false;
    // Written on a host's thread: told once that group has ended (never in the middle of a
    // batch the host is still delivering, which it would take for the plug-in's edits).
    // Lowered by exchange, never by a plain store: a write or put-back that raises it while
    // this tick is deciding keeps it raised, to be told now or at the next tick.
    if (! tellsInBlocks && hostGroupWritesToTell.load() &&
        static_cast<std::int32_t> (hostBlocks.load() - hostBlocksAtWrite.load()) > 0 &&
        hostGroupWritesToTell.exchange (false))
    {
        tell (true, false);
        told = true;
    }
    const bool worked = messageThreadWork != nullptr && messageThreadWork();
    // While the host runs blocks, what it asks for on its threads is served at the quick
    // pace; at rest without audio the ticks slow down.
    const auto blocks = hostBlocks.load();
    const bool audioRuns = blocks != blocksAtLastTick;
    blocksAtLastTick = blocks;
    return told || worked || audioRuns || hostGroupWritesToTell.load();
}
