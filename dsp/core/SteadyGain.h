#pragma once

#include <juce_dsp/juce_dsp.h>

/** juce::dsp::Gain for in-place blocks that costs nothing while it rests at unity and one
    vector multiply while it rests at any other gain; only a ramp works sample by sample.
    The output is the same, sample for sample, as juce::dsp::Gain's. */
class SteadyGain : public juce::dsp::Gain<float>
{
public:
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
    {
        if (context.isBypassed || isSmoothing())
        {
            juce::dsp::Gain<float>::process (context);
            return;
        }
        const float steady = getGainLinear();
        if (steady != 1.0f)
            context.getOutputBlock().multiplyBy (steady);
    }
};
