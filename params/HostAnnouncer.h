#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <vector>

/** Tells the host about parameter values the plug-in wrote in answer to a change, once
    the call that brought that change has returned.

    JUCE's VST3 and LV2 wrappers pass on nothing a plug-in writes while they deliver a
    host's parameter change (the VST3 wrapper drops it on that thread, the LV2 wrapper
    while it applies the host's value), so a write-back made there would leave the host
    and the plug-in disagreeing. The value itself is written at once by the caller; this
    tells the host the parameter's current value again, as one gesture with the others
    written in the same go. It only tells: nothing is written, and only the processor's
    own listeners (the wrapper) hear it, so the telling can never undo a newer value a
    host sets on another thread meanwhile, nor reach the parameter tree. */
class HostAnnouncer : private juce::AsyncUpdater
{
public:
    explicit HostAnnouncer (juce::AudioProcessor& processorToTell)
        : processor (processorToTell)
    {
    }
    ~HostAnnouncer() override { cancelPendingUpdate(); }

    /** Message thread. Tells the host `parameter`'s value after the current call. */
    void announceLater (juce::AudioProcessorParameter& parameter)
    {
        if (std::find (pending.begin(), pending.end(), &parameter) == pending.end())
            pending.push_back (&parameter);
        triggerAsyncUpdate();
    }

    /** Tells the host the current values of `parameters` now, as one gesture. */
    template <typename Parameters>
    static void tell (juce::AudioProcessor& processor, const Parameters& parameters)
    {
        for (auto* parameter : parameters)
            parameter->beginChangeGesture();
        for (auto* parameter : parameters)
            (processor.*ProcessorListeners::tellParameterChange) (parameter->getParameterIndex(),
                                                                  parameter->getValue());
        for (auto* parameter : parameters)
            parameter->endChangeGesture();
    }

private:
    /** The processor's listeners alone (the wrapper among them) hear of a parameter
        through this member of AudioProcessor's; a parameter's own notification would also
        reach the parameter tree, which takes the value it reads then for its own. */
    struct ProcessorListeners : juce::AudioProcessor
    {
        static constexpr auto tellParameterChange = &ProcessorListeners::sendParamChangeMessageToListeners;
    };

    void handleAsyncUpdate() override
    {
        const auto announced = std::move (pending);
        pending.clear();
        tell (processor, announced);
    }

    juce::AudioProcessor& processor;
    std::vector<juce::AudioProcessorParameter*> pending;

    JUCE_DECLARE_NON_COPYABLE (HostAnnouncer)
};
