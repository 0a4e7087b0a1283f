/*
 * Forwards reads and text conversion to an inner AudioParameterFloat and gates only writes:
 * setValue asks the judge first, and a refusal leaves the model untouched.
 */
#include "params/JudgedFloatParameter.h"

namespace Params
{
JudgedFloatParameter::JudgedFloatParameter (const juce::ParameterID& parameterID, const juce::String& name,
                                            juce::NormalisableRange<float> range, float defaultValue,
                                            const juce::AudioParameterFloatAttributes& attributes)
    : juce::RangedAudioParameter (parameterID, name, attributes.getAudioProcessorParameterWithIDAttributes())
    , model (parameterID, name, std::move (range), defaultValue, attributes)
{
}

float JudgedFloatParameter::getValue() const
{
    // Goes through the base class because AudioParameterFloat makes this override private.
    return stored().getValue();
}

void JudgedFloatParameter::setValue (float newValue)
{
    // One load, so the null test and the call use the same pointer even if setJudge stores nullptr
    // in between.
    if (auto* j = judge.load(); j != nullptr && ! j->takes (newValue))
        return;
    // The model converts to plain: over a linear range of 0 to 10, 0.25 is kept as 2.5.
    stored().setValue (newValue);
}

float JudgedFloatParameter::getDefaultValue() const
{
    return stored().getDefaultValue();
}

int JudgedFloatParameter::getNumSteps() const
{
    return stored().getNumSteps();
}

juce::String JudgedFloatParameter::getText (float normalised, int maximumLength) const
{
    return stored().getText (normalised, maximumLength);
}

float JudgedFloatParameter::getValueForText (const juce::String& text) const
{
    return stored().getValueForText (text);
}
} // namespace Params
