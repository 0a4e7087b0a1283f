#pragma once

#include "dsp/time/QORDelay.h"
#include "dsp/time/QORReverb.h"
#include "dsp/time/TimeConfig.h"

#include "params/EffectValues.h"

#include <juce_dsp/juce_dsp.h>

#include <atomic>

/** The Time module of the chain: reverb, then delay, on the same block, with one bypass
    switch, and the routing of the module's parameter changes to the two effects.

    The main plug-in holds two (the Time tab and the extra slot); the Time Module plug-in
    holds one built with TimeConfig::modulePlugin(). Their owners translate parameter
    changes into set(). */
class TimeProcessor : public juce::dsp::ProcessorBase
{
public:
    explicit TimeProcessor (const TimeConfig& config = TimeConfig::mainPlugin());

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** Applies one host value as its parameter's plain value. A reverb type loads its
        voicing only: its four knob values come as the knobs' own. Any thread. */
    void set (TimeValue value, float plainValue) noexcept;

    QORReverb reverb;
    QORDelay delay;
    std::atomic<bool> bypassed{false};
};
