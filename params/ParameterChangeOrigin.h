#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <vector>

/** How a parameter change reached a processor. Macros that write other parameters (the
    EQ style and master) and the reverb types' knob values act only on a single change:
    a whole state already holds every value they would write. */
enum class ParameterChangeOrigin
{
    /** A host changed that one parameter off the message thread (its audio thread or
        another thread of its own). Such changes form a group that ends with the host's
        next block, a restore or a preset load. */
    singleChange,
    /** A whole state is being applied: host restore, preset load, undo or redo. */
    wholeState,
    /** A user or a host changed that one parameter on the message thread. Such changes
        form a group that ends when the message thread has finished what it is doing
        (the current message), a restore or a preset load. */
    singleChangeOnMessageThread
};

/** The groups of single changes that arrived together: changes a host delivers on its
    own threads end at its next block; changes on the message thread end with the message
    being handled. Each group ends only at those call boundaries, never after a time, so
    what a macro or a reverb type keeps depends on the changes alone. */
enum class ChangeGroup
{
    host = 0,
    messageThread = 1
};
constexpr int numChangeGroups = 2;

constexpr bool isSingleChange (ParameterChangeOrigin origin) noexcept
{
    return origin != ParameterChangeOrigin::wholeState;
}

/** The group a single change belongs to. */
constexpr ChangeGroup groupOf (ParameterChangeOrigin origin) noexcept
{
    return origin == ParameterChangeOrigin::singleChangeOnMessageThread ? ChangeGroup::messageThread
                                                                        : ChangeGroup::host;
}

/** Tells, for a few watched parameters, a change that the parameter tree applies (a
    replaced state, a preset, an undo or redo step: all of them reach the parameters
    through the tree) from one the parameter made itself.

    The tree tells its listeners newest first, so this hears a value arrive before the
    parameter tree hands it to its parameter; the parameter's listeners then ask
    originOf() with that value. A replaced state and the undo manager's steps are
    announced; the parameter tree's copies of its own values into the tree are not.
    Attach after the parameter tree exists (message thread). */
class ParameterChangeOriginTracker : private juce::ValueTree::Listener
{
public:
    ParameterChangeOriginTracker (juce::AudioProcessorValueTreeState& parameters, const juce::StringArray& watchedIds)
        : apvts (parameters)
    {
        for (const auto& id : watchedIds)
        {
            auto entry = std::make_unique<Watched>();
            entry->id = id;
            watched.push_back (std::move (entry));
        }
        apvts.state.addListener (this);
    }

    ~ParameterChangeOriginTracker() override { apvts.state.removeListener (this); }

    /** Any thread. The origin of a change of `parameterID` to `newValue` (plain value). A
        value the tree announced is used up by the change it announced. */
    ParameterChangeOrigin originOf (const juce::String& parameterID, float newValue) noexcept
    {
        for (auto& entry : watched)
        {
            if (entry->id != parameterID)
                continue;
            const bool announced = entry->announced.exchange (false);
            const float value = entry->value.load();
            const bool same = std::abs (value - newValue) <= 1.0e-4f * std::max (1.0f, std::abs (newValue));
            return announced && same ? ParameterChangeOrigin::wholeState : ParameterChangeOrigin::singleChange;
        }
        return ParameterChangeOrigin::singleChange;
    }

private:
    struct Watched
    {
        juce::String id;
        std::atomic<bool> announced{false};
        std::atomic<float> value{0.0f};
    };

    void announce (Watched& entry, const juce::var& value)
    {
        const auto plain = static_cast<float> (static_cast<double> (value));
        if (! std::isfinite (plain))
            return;
        entry.value.store (plain);
        entry.announced.store (true);
    }

    // A replaced state: every watched parameter takes its value from the new tree, or
    // its default when the tree does not hold it.
    void valueTreeRedirected (juce::ValueTree& newState) override
    {
        for (auto& entry : watched)
        {
            const auto child = newState.getChildWithProperty ("id", entry->id);
            if (child.isValid() && child.hasProperty ("value"))
                announce (*entry, child.getProperty ("value"));
            else if (auto* parameter = apvts.getParameter (entry->id))
                announce (*entry, parameter->convertFrom0to1 (parameter->getDefaultValue()));
        }
    }

    // Undo or redo: one value at a time. The tree also hears every value the parameter
    // tree copies into it from its parameters (its own timer, on the message thread, while
    // a host may be setting values on another): those echo a change already made and are
    // nobody's whole state, so only the undo manager's own steps count.
    void valueTreePropertyChanged (juce::ValueTree& child, const juce::Identifier& property) override
    {
        if (property.toString() != "value" || child.getParent() != apvts.state || ! performingUndoOrRedo())
            return;
        announceChild (child);
    }

    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override
    {
        if (parent == apvts.state && performingUndoOrRedo())
            announceChild (child);
    }

    /** Asked on the thread that changes the tree, which is the one undoing. */
    bool performingUndoOrRedo() const
    {
        return apvts.undoManager != nullptr && apvts.undoManager->isPerformingUndoRedo();
    }

    void announceChild (const juce::ValueTree& child)
    {
        const auto id = child.getProperty ("id").toString();
        for (auto& entry : watched)
            if (entry->id == id && child.hasProperty ("value"))
                announce (*entry, child.getProperty ("value"));
    }

    juce::AudioProcessorValueTreeState& apvts;
    std::vector<std::unique_ptr<Watched>> watched;

    JUCE_DECLARE_NON_COPYABLE (ParameterChangeOriginTracker)
};
