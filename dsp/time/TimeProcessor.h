#pragma once

#include "dsp/time/QORDelay.h"
#include "dsp/time/QORReverb.h"
#include "dsp/time/TimeConfig.h"
#include "params/ParameterChangeOrigin.h"

#include <juce_dsp/juce_dsp.h>

#include <atomic>

/** The Time module of the chain: reverb, then delay, on the same block, with one bypass
    switch, and the routing of the module's parameter changes to the two effects.

    The main plug-in holds two (the Time tab and the extra slot, told apart by the
    isExtraTab flag of parameterChanged); the Time Module plug-in holds one built with
    TimeConfig::modulePlugin() and calls the two-argument parameterChanged. */
class TimeProcessor : public juce::dsp::ProcessorBase
{
public:
    explicit TimeProcessor (const TimeConfig& config = TimeConfig::mainPlugin());

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** Applies one change of the main time IDs or, with isExtraTab, the extra tab's; other
        IDs are ignored. `newValue` is the parameter's plain value. A reverb type that
        arrives with a whole state loads its voicing only: the state holds the four knobs.
        Any thread. */
    void parameterChanged (const juce::String& parameterID, float newValue, bool isExtraTab,
                           ParameterChangeOrigin origin = ParameterChangeOrigin::singleChange) noexcept;
    /** The module plug-in's routing: its one ID set. */
    void parameterChanged (const juce::String& parameterID, float newValue,
                           ParameterChangeOrigin origin = ParameterChangeOrigin::singleChange) noexcept
    {
        parameterChanged (parameterID, newValue, false, origin);
    }

    QORReverb reverb;
    QORDelay delay;
    std::atomic<bool> bypassed{false};
};
