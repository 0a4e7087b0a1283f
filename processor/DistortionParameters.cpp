#include "params/ParameterDefinition.h"
#include "processor/PluginProcessor.h"

#include "params/ParameterIDs.h"

// Rows: 0 model, 1 bypass, 2 link, 3 drive, 4 tone, 5 output, 6 mix, 7 bias.
void QORBasePluginAudioProcessor::wireDistortion (bool extra)
{
    auto& dist = extra ? extraDistortion.dsp : mainDistortion.dsp;
    const auto& rows = ParameterRows::distortion();
    dist.modelChoiceParameter = choiceParameter (rows[0].id (extra));
    wireModule (extra ? extraDistortionParameterList : distortionParameterList, rows, {0, 1, 2, 3, 4, 5, 6, 7},
                {0, 1, 2, 3, 4, 5, 6, 7}, extra,
                [&dist, extra] (const juce::String& id, float value) { dist.parameterChanged (id, value, extra); });
}

void QORBasePluginAudioProcessor::connectDistortionParameters()
{
    wireDistortion (false);
}
void QORBasePluginAudioProcessor::connectExtraDistortionParameters()
{
    wireDistortion (true);
}
