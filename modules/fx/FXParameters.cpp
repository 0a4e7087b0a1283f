#include "modules/fx/PluginProcessor.h"

#include "params/ParameterIDs.h"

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

            if (row.mainId == Params::FXIDs::AmpParams::paramAmpChoices)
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
    namespace IDs = Params::FXIDs;
    const auto choice = [this] (const juce::String& id)
    { return dynamic_cast<juce::AudioParameterChoice*> (apvts.getParameter (id)); };

    for (int i = 0; i < Amplifier::numModels; ++i)
        fxProcessor.amplifier.modelNames[static_cast<size_t> (i)] = ampModeTexts()[i];

    fxProcessor.fxChoiceParameter = choice (IDs::paramFXChoices);
    fxProcessor.amplifier.ampChoiceParameter = choice (IDs::AmpParams::paramAmpChoices);
    fxProcessor.pitchClass.voice1IntervalParameter = choice (IDs::PitchParams::paramVoice1Interval);
    fxProcessor.pitchClass.voice2IntervalParameter = choice (IDs::PitchParams::paramVoice2Interval);

    // The four choices above are read by the effect itself while it runs.
    for (const auto& row : parameterRows())
    {
        if (row.kind == ParameterDefinition::Kind::Choice && row.mainId != IDs::PitchParams::paramKey &&
            row.mainId != IDs::PitchParams::paramScale)
            continue;
        if (auto* value = apvts.getRawParameterValue (row.mainId))
            fxProcessor.parameterChanged (row.mainId, value->load());
    }
}
} // namespace FXModule
