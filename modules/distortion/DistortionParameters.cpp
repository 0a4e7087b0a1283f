#include "modules/distortion/PluginProcessor.h"

#include "params/ParameterDefinition.h"

namespace DistortionModule
{
void AudioPluginAudioProcessor::addDistortionParameters (juce::AudioProcessorValueTreeState::ParameterLayout& layout)
{
    layout.add (makeParameterGroup ("dist", "Distortion", ParameterRows::distortion(), false));
}

void AudioPluginAudioProcessor::connectDistortionParameters()
{
    const auto& r = Params::sets.distortion;
    distortion.modelChoiceParameter =
        dynamic_cast<juce::AudioParameterChoice*> (apvts.getParameter (r.model.id (Params::Variant::module)));
    for (const auto* row : {&r.model, &r.bypass, &r.link, &r.drive, &r.tone, &r.output, &r.mix, &r.bias})
    {
        const juce::String id = row->id (Params::Variant::module);
        if (auto* value = apvts.getRawParameterValue (id))
            distortion.parameterChanged (id, value->load());
    }
}
} // namespace DistortionModule
