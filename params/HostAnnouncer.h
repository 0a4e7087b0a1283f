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
    posts a message that announces the parameter's current value again, as one gesture
    with the others written in the same go. Message thread only; pending announcements are
    dropped with the object. */
class HostAnnouncer : private juce::AsyncUpdater
{
public:
    HostAnnouncer() = default;
    ~HostAnnouncer() override { cancelPendingUpdate(); }

    /** Message thread. Announces `parameter`'s value to the host after the current call. */
    void announceLater (juce::AudioProcessorParameter& parameter)
    {
        if (std::find (pending.begin(), pending.end(), &parameter) == pending.end())
            pending.push_back (&parameter);
        triggerAsyncUpdate();
    }

    /** Message thread. Announces what is pending now (tests, and owners about to go). */
    void announcePending()
    {
        cancelPendingUpdate();
        handleAsyncUpdate();
    }

private:
    void handleAsyncUpdate() override
    {
        const auto announced = std::move (pending);
        pending.clear();
        for (auto* parameter : announced)
            parameter->beginChangeGesture();
        for (auto* parameter : announced)
            parameter->setValueNotifyingHost (parameter->getValue());
        for (auto* parameter : announced)
            parameter->endChangeGesture();
    }

    std::vector<juce::AudioProcessorParameter*> pending;

    JUCE_DECLARE_NON_COPYABLE (HostAnnouncer)
};
