/*
 * Builds the distortion's parameter group for the layout and copies the tree's current values into
 * the effect.
 */
#include "modules/distortion/PluginProcessor.h"

#include "params/EffectValueRows.h"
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
    for (const auto* row : {&r.model, &r.bypass, &r.link, &r.drive, &r.tone, &r.output, &r.mix, &r.bias})
    {
        const juce::String id = row->id (Params::Variant::module);
        // The tree gives null for an ID it does not hold, and that row is skipped. The value is in
        // the parameter's own range, not 0 to 1.
        if (auto* value = apvts.getRawParameterValue (id))
            Params::handOverTo (distortion, Params::distortionValues, id, Params::Variant::module, value->load());
    }
}
} // namespace DistortionModule
