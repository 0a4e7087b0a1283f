#include "modules/eq/PluginProcessor.h"

#include "params/ParameterIDs.h"
#include "params/ParameterDefinition.h"

namespace EqModule
{
void AudioPluginAudioProcessor::addEQParameters (juce::AudioProcessorValueTreeState::ParameterLayout& layout)
{
    layout.add (makeParameterGroup ("eq", "EQ", ParameterRows::eq(), false));
}

void AudioPluginAudioProcessor::connectEQParameters()
{
    namespace Ids = Params::EqIDs;
    eq.styleChoiceParameter = dynamic_cast<juce::AudioParameterChoice*> (apvts.getParameter (Ids::simpleEQChoices));

    for (const auto* id : {&Ids::paramGlobalBypass, &Ids::paramMaster, &Ids::paramLowCutFilterFreq, &Ids::paramLowFreq,
                           &Ids::paramLowGain, &Ids::paramMidFreq, &Ids::paramMidGain, &Ids::paramHighFreq,
                           &Ids::paramHighGain, &Ids::paramHighShelfFreq, &Ids::paramHighShelfGain})
        if (auto* value = apvts.getRawParameterValue (*id))
            eq.parameterChanged (*id, value->load(), apvts, false);
    // Values handed over by the wiring are no one's choice that a macro must respect.
    eq.endChangeGroup();
}
} // namespace EqModule
