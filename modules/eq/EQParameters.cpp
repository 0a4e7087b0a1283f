#include "modules/eq/PluginProcessor.h"

#include "params/ParameterDefinition.h"

namespace EqModule
{
void AudioPluginAudioProcessor::addEQParameters (juce::AudioProcessorValueTreeState::ParameterLayout& layout)
{
    layout.add (makeParameterGroup ("eq", "EQ", ParameterRows::eq(), false));
}

void AudioPluginAudioProcessor::connectEQParameters()
{
    // Every value but the style, straight to the EQ: no macro runs, so the wiring never
    // writes a parameter.
    const auto& rows = Params::sets.eq;
    for (const auto* row :
         {&rows.bypass, &rows.master, &rows.lowCut, &rows.lowPeakFreq, &rows.lowPeakGain, &rows.lowMidFreq,
          &rows.lowMidGain, &rows.midHighFreq, &rows.midHighGain, &rows.highShelfFreq, &rows.highShelfGain})
    {
        const juce::String id = row->id (Params::Variant::module);
        if (auto* value = apvts.getRawParameterValue (id))
            handOver (id, value->load());
    }
}
} // namespace EqModule
