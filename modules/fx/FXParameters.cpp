#include "modules/fx/PluginProcessor.h"

#include "params/ParameterSets.h"

#include <algorithm>

namespace FXModule
{
namespace
{
/** The amplifier models as this product names them, in model order. */
const juce::StringArray& ampModeTexts()
{
    static const juce::StringArray texts{"amp1", "amp2", "amp3"};
    return texts;
}
} // namespace

const std::vector<ParameterDefinition>& AudioPluginAudioProcessor::parameterRows()
{
    static const std::vector<ParameterDefinition> rows = []
    {
        auto r = ParameterRows::fx();
        for (auto& row : r)
        {
            // The main plug-in's continuous controls are this product's hundredth steps.
            if (row.kind == ParameterDefinition::Kind::Float && row.interval <= 0.0f)
                row.interval = 0.01f;

            if (row.mainId == Params::sets.fx.ampModel.mainId)
            {
                row.name = "Amp Mode";
                row.choices = ampModeTexts();
            }
        }
        return r;
    }();
    return rows;
}

void AudioPluginAudioProcessor::addFXParameters (juce::AudioProcessorValueTreeState::ParameterLayout& layout)
{
    layout.add (makeParameterGroup ("fxParams", "FX", parameterRows(), false));
}

juce::AudioProcessorValueTreeState::ParameterLayout AudioPluginAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    addFXParameters (layout);
    return layout;
}

void AudioPluginAudioProcessor::connectFXParameters()
{
    const auto& r = Params::sets.fx;
    const auto choice = [this] (const Params::ParameterRow& row)
    { return dynamic_cast<juce::AudioParameterChoice*> (apvts.getParameter (row.id (Params::Variant::module))); };

    for (int i = 0; i < Amplifier::numModels; ++i)
        fxProcessor.amplifier.modelNames[static_cast<size_t> (i)] = ampModeTexts()[i];

    // These four choices are read by the effect itself while it runs; the rest is handed over.
    fxProcessor.fxChoiceParameter = choice (r.model);
    fxProcessor.amplifier.ampChoiceParameter = choice (r.ampModel);
    fxProcessor.pitchClass.voice1IntervalParameter = choice (r.voice1Interval);
    fxProcessor.pitchClass.voice2IntervalParameter = choice (r.voice2Interval);

    for (const auto* row : {&r.bypass,      &r.doublerLevel,   &r.doublerVariation, &r.doublerWidth,  &r.phoneLevel,
                            &r.phoneDirt,   &r.phoneResonance, &r.phoneCentre,      &r.chorusLevel,   &r.chorusRate,
                            &r.chorusDepth, &r.chorusDelay,    &r.ampLevel,         &r.ampDrive,      &r.ampLows,
                            &r.ampMids,     &r.ampHighs,       &r.harmonyLevel,     &r.dryVoiceLevel, &r.key,
                            &r.scale,       &r.voice1Bypass,   &r.voice2Bypass,     &r.cents,         &r.harmonySpread,
                            &r.phaserLevel, &r.phaserRate,     &r.phaserFeedback,   &r.phaserDepth})
    {
        const juce::String id = row->id (Params::Variant::module);
        if (auto* value = apvts.getRawParameterValue (id))
            fxProcessor.parameterChanged (id, value->load());
    }
}
} // namespace FXModule
