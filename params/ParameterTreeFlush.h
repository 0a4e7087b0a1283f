#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** Keeps a parameter tree's ValueTree up to date with its parameters on the owner's own
    message-thread ticks, in place of the tree's timer.

    JUCE's parameter tree copies its parameters' values into its ValueTree from a timer of
    its own. A processor must end every timer before it goes, on whichever thread the host
    destroys it, and a JUCE timer stopped off the message thread may still be running its
    callback; so that timer is stopped as soon as the tree exists (this is built right
    after it), and the owner flushes from its own ticks, which it cuts safely. Nothing read
    or saved waits for a flush: a saved state copies the tree, and copying flushes.

    The tree starts its timer before it adds its parameters, so a host that builds the
    processor on a thread of its own while its message thread runs may meet one callback
    inside that window, and the callback starts the timer again as it ends. The first
    flush on the message thread stops it for good: there no callback of it can be running. */
class ParameterTreeFlush : private juce::AudioProcessorParameter::Listener
{
public:
    explicit ParameterTreeFlush (juce::AudioProcessorValueTreeState& tree);
    ~ParameterTreeFlush() override;

    /** Message thread: copies the values into the ValueTree if any changed since the last
        time; true when it did. Stops the tree's own timer if it runs again. */
    bool flush();

    /** The tree's copy with every parameter's value in it, for a saved state or a preset.
        JUCE's tree writes a parameter's value into its child only after the parameter
        changed; a callback of the tree's timer met while its constructor was still adding
        parameters (a host building the processor on a thread of its own while the message
        thread runs) takes that change from parameters whose children do not exist yet, so
        a parameter that keeps its first value never has it written. Such a child gets the
        value its parameter holds, in the copy. */
    static juce::ValueTree copyWithEveryValue (juce::AudioProcessorValueTreeState& tree);

private:
    // Any thread, lock-free: a parameter changed.
    void parameterValueChanged (int, float) override { pending.store (true, std::memory_order_relaxed); }
    void parameterGestureChanged (int, bool) override {}

    juce::AudioProcessorValueTreeState& apvts;
    juce::Timer& treeTimer;
    std::atomic<bool> pending{true};

    JUCE_DECLARE_NON_COPYABLE (ParameterTreeFlush)
};
