#pragma once

#include "GuiTestSupport.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <map>

namespace GuiTests
{
/** Counts the host notifications per parameter ID (what a host records as automation),
    from whatever thread they come. */
struct HostWatch : juce::AudioProcessorListener
{
    explicit HostWatch (juce::AudioProcessor& p)
        : processor (p)
    {
        processor.addListener (this);
    }
    ~HostWatch() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor* p, int index, float) override
    {
        if (auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p->getParameters()[index]))
        {
            const juce::ScopedLock lock (guard);
            ++counts[parameter->getParameterID()];
        }
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    int of (const juce::String& id) const
    {
        const juce::ScopedLock lock (guard);
        const auto found = counts.find (id);
        return found == counts.end() ? 0 : found->second;
    }
    int total() const
    {
        const juce::ScopedLock lock (guard);
        int n = 0;
        for (auto& entry : counts)
            n += entry.second;
        return n;
    }
    /** Every count so far, by parameter ID. */
    std::map<juce::String, int> snapshot() const
    {
        const juce::ScopedLock lock (guard);
        return counts;
    }

    juce::AudioProcessor& processor;
    juce::CriticalSection guard;
    std::map<juce::String, int> counts;
};

/** Runs the message loop until the condition holds (a generous bound: a loaded machine
    can hold a timer back for long). */
inline bool waitFor (const std::function<bool()>& condition)
{
    return runMessageLoopUntil (condition);
}

/** A parameter's plain value. */
inline float plain (const juce::RangedAudioParameter& p)
{
    return p.convertFrom0to1 (p.getValue());
}
} // namespace GuiTests
