#pragma once

#include <juce_dsp/juce_dsp.h>

/** Lets the chain hold any of the five module classes behind one interface; it holds
    exactly one module and forwards the block protocol to it. */
template <typename T>
class DSP_Choice : public juce::dsp::ProcessorBase
{
public:
    ~DSP_Choice() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override { dsp.prepare (spec); }
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override { dsp.process (context); }
    void reset() override { dsp.reset(); }

    T dsp;
};
