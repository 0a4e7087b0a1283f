#pragma once

#include "params/HostParameterSync.h"
#include "params/StateProperties.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

/** One plug-in's saved state, for the host's project and for presets alike: the parameter
    tree, the values saved beside it in their fixed order (StateProperties), and what each
    effect runs with that is no parameter (the EQ's style voicing). A save works on a copy
    of the tree, taken by the tree's own copyState, which first writes the parameters'
    latest values into the live tree under its lock; a loaded tree is applied once, as one
    whole state of the plug-in's HostParameterSync: no macro runs, and what the tree holds
    is what the effects run.

    Nothing here waits for the message thread. A loaded tree reaches the parameters, the
    flags and the owner's steps at once on the calling thread (parameters are any thread's
    to set, the rest is atomics, lock-free queues and the owner's own short locks); the
    live tree itself (the preset name an editor shows, the values kept beside the
    parameters) and the undo history are the message thread's, so from another thread they
    are handed to it by a posted message. Until that message has run, a save writes the
    loaded tree's values.

    Older states are read as they always loaded: where one kept a reverb knob's running
    value under a key of its own, that value is the knob's. */
class SavedStateFrame
{
public:
    SavedStateFrame (juce::AudioProcessorValueTreeState& parameters, HostParameterSync& sync);
    ~SavedStateFrame();

    SavedStateFrame (const SavedStateFrame&) = delete;
    SavedStateFrame& operator= (const SavedStateFrame&) = delete;

    /** From here on no loaded tree is handed to the live tree (a message posted for one
        finds nothing; one already running is waited for). Any thread; the owner calls it
        before anything a change of the live tree reaches goes (the preset manager). Safe
        to call again. */
    void stop();

    /** The flags and values saved beside the parameters, in the order they are written. */
    StateProperties& properties() noexcept { return stateProperties; }
    const StateProperties& properties() const noexcept { return stateProperties; }

    /** Construction only: an older state's key holding the value `parameterID` ran with;
        a loaded tree that holds it gives the parameter that value. */
    void addLegacyParameterValue (const juce::Identifier& key, const juce::String& parameterID);

    /** Construction only: something saved beside the parameters that a loaded tree brings
        back after them (`load` sees the whole loaded tree, the key present or not). */
    struct Extra
    {
        std::function<void (juce::ValueTree& copy)> save;
        std::function<void (const juce::ValueTree& loaded)> load;
    };
    void addExtra (Extra extra);

    /** Construction only: the owner's own part of a save (into the copy, after the
        parameters, before the properties) and of a restore (after the flags). */
    void setOwnerSteps (std::function<void (juce::ValueTree& copy)> save,
                        std::function<void (const juce::ValueTree& loaded)> restore);

    /** Any thread: the host state, written from a copy. */
    void save (juce::MemoryBlock& destination) const;

    /** Any thread but the audio thread: a host state. A blob that is not a complete tree
        of ours changes nothing; returns whether it was applied. Waits only for work
        already under way on another thread (a save, a hand-over, one of the sync's
        ticks), never for the message thread to answer. */
    bool restore (const void* data, int sizeInBytes);

    /** Message thread: a preset's copy gets what the parameters cannot hold. */
    void completePresetCopy (juce::ValueTree& copy) const;

    /** Message thread: a preset's tree, applied as a restore is (the preset manager writes
        its own page flags and order; the owner's restore step is not run). */
    void applyPreset (const juce::ValueTree& tree);

private:
    void apply (juce::ValueTree tree, bool hostState);
    void applyParameters (const juce::ValueTree& tree);
    /** Message thread: the loaded tree waiting for it becomes the live tree's. */
    void adoptPending();
    /** `into` takes the properties and the children that are no parameters of `from`. */
    static void takeTreeValues (const juce::ValueTree& from, juce::ValueTree& into);

    struct Mailbox
    {
        std::mutex mutex;
        SavedStateFrame* owner = nullptr; // guarded by mutex; cut by stop()
    };

    juce::AudioProcessorValueTreeState& apvts;
    HostParameterSync& sync;
    StateProperties stateProperties;
    std::vector<std::pair<juce::Identifier, juce::String>> legacyValues;
    std::vector<Extra> extras;
    std::function<void (juce::ValueTree&)> ownerSave;
    std::function<void (const juce::ValueTree&)> ownerRestore;

    /** Guards `pending` and keeps a save's copy and the live tree's hand-over apart; held
        only for the copy or the hand-over itself. */
    mutable std::mutex treeLock;
    /** A loaded tree the live tree has not taken yet (left unchanged until then). */
    juce::ValueTree pending;
    std::shared_ptr<Mailbox> mailbox;
};
