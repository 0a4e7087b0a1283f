#include "modules/distortion/PluginProcessor.h"

#include "params/ParameterDefinition.h"

namespace DistortionModule
{
void AudioPluginAudioProcessor::addDistortionParameters (juce::AudioProcessorValueTreeState::ParameterLayout& layout)
{
    layout.add (makeParameterGroup ("dist", "Distortion", ParameterRows::distortion(), false));
}

// Rows: 0 model, 1 bypass, 2 link, 3 drive, 4 tone, 5 output, 6 mix, 7 bias.
void AudioPluginAudioProcessor::connectDistortionParameters()
{
    const auto& rows = ParameterRows::distortion();
    distortion.modelChoiceParameter = dynamic_cast<juce::AudioParameterChoice*> (apvts.getParameter (rows[0].mainId));
    for (const auto& row : rows)
        if (auto* value = apvts.getRawParameterValue (row.mainId))
            distortion.parameterChanged (row.mainId, value->load());
}
} // namespace DistortionModule
