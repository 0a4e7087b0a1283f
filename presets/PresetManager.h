#pragma once

#include "params/Fifo.h"
#include "presets/AtomicFileWriter.h"
#include "presets/PresetFolder.h"
#include "presets/PresetMenu.h"
#include "presets/PresetProduct.h"
#include "presets/PresetResult.h"
#include "presets/PresetTarget.h"
#include "chain/DSP_Options.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <vector>

namespace Service
{
/** Saves the plug-in's whole setting as a preset file, loads presets back into the
    running plug-in, lists them and keeps the current preset's name (on the parameter
    tree, so it travels with the host's project). One class serves every product; a
    PresetProduct says what differs. Loads and saves run on the message thread; the
    chain order reaches the audio thread only through the owner's submitOrder().

    A load either applies the whole preset or nothing: the file is read, size-limited,
    parsed and checked before any value changes. A save writes a new file in one step
    and refuses to replace an existing preset unless asked to. */
class PresetManager : public juce::ValueTree::Listener
{
public:
    /** Hears that the current preset changed, whoever changed it: a load or save here,
        or the host restoring a project. It is heard on the thread that changed the tree
        (a host may restore on a thread of its own), so a listener that touches components
        hops to the message thread. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void currentPresetChanged() = 0;
    };

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    /** The main plug-in: presets carry the chain order, the extra slot and page flags. */
    PresetManager (juce::AudioProcessorValueTreeState& parameters, ChainPresetTarget& owner, PresetProduct product);

    /** A module plug-in: presets carry the module's page flags only. */
    PresetManager (juce::AudioProcessorValueTreeState& parameters, PresetTarget& owner, PresetProduct product);

    ~PresetManager() override;

    /** File-name extension of preset files, without the dot. */
    static const juce::String extension;

    /** State-tree property holding the current preset name; the owner sets it to the
        empty string before it builds the manager. */
    static const juce::String presetNameProperty;

    /** Whether a save may replace a preset of the same name. */
    enum class SaveMode
    {
        keepExisting, // report alreadyExists instead, so that the user can be asked
        overwrite
    };

    /** Saves the current setting as name (a name, not a path) in the preset root. On
        success the current preset becomes name; on any failure nothing changes. */
    PresetResult savePreset (const juce::String& name, SaveMode mode = SaveMode::keepExisting);

    /** Whether a save under name would replace a preset. */
    bool presetExists (const juce::String& name) const;

    /** Loads the preset at presetPath (as listed by getAllPresets or the menu) and makes
        it the current preset; on any failure nothing changes. */
    PresetResult loadPreset (const juce::String& presetPath);

    /** Loads the entry after (before) the current preset in getAllPresets(), wrapping
        around and passing over entries that cannot be loaded. With no current preset,
        or one not in the list, next loads the first entry and previous the last. */
    PresetResult loadNextPreset();
    PresetResult loadPreviousPreset();

    /** Every loadable preset path, in menu order; previous and next walk this list. */
    juce::StringArray getAllPresets() const;

    /** The presets as the preset menu shows them (see PresetFolder::listMenu). */
    std::vector<PresetMenuSection> getPresetMenu() const;

    /** The current preset's path; empty when there is none. */
    juce::String getCurrentPresetName() const;

    /** The folder this product's presets live in. */
    const juce::File& getDefaultDirectory() const noexcept { return folder.getRoot(); }

    /** The preset name for a file chosen in a save dialog ("Lead v1.2" stays whole). A
        dialog that took a typed "a/b" for a path returns b in a folder a that does not
        exist: such folders are given back to the name ("a/b"), which the name rules then
        refuse, rather than saving "b" as though nothing had been typed before it. */
    static juce::String presetNameFromChosenFile (const juce::File& file);

    /** Chain orders of loaded presets waiting for the main editor (message thread only);
        holds the newest order only. */
    Fifo<std::vector<DSP_Options::Option>, 30> presetOrderFifo;

    /** Writes a preset file; the default replaces it atomically. Replaceable so that a
        failing disk can be simulated. */
    using FileWriter = std::function<juce::Result (const juce::File&, const juce::MemoryBlock&)>;
    void setFileWriter (FileWriter writer);

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeRedirected (juce::ValueTree& treeWhichHasBeenChanged) override;

private:
    PresetManager (juce::AudioProcessorValueTreeState& parameters, PresetTarget& owner, ChainPresetTarget* chainOwner,
                   PresetProduct product);

    PresetResult stepPreset (int direction);
    juce::MemoryBlock createPresetText (const juce::String& name) const;
    void handOverOrder (const std::vector<DSP_Options::Option>& order);
    void setCurrentPresetName (const juce::String& name);
    void tellCurrentPresetChanged();

    juce::AudioProcessorValueTreeState& parameters;
    PresetTarget& target;
    ChainPresetTarget* chainTarget;
    const PresetProduct product;
    const PresetFolder folder;
    FileWriter fileWriter;
    // Locked: a host may restore state (and so announce a new name) off the message thread
    // while an editor registers or leaves.
    juce::ListenerList<Listener, juce::Array<Listener*, juce::CriticalSection>> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManager)
};
} // namespace Service
