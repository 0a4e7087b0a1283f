/*
 * Turns the shared FX rows into this product's own parameter list, builds the layout from it and
 * copies the tree's values into the FX processor. parameterRows() makes the list once, and the
 * layout draws on it before the parameter tree exists. connectFXParameters() needs the finished
 * tree, as it reads the current values there.
 */
#include "modules/fx/PluginProcessor.h"

#include "params/EffectValueRows.h"

#include <algorithm>

namespace FXModule
{
namespace
{
/** The amplifier models as this product names them, in model order. */
const juce::StringArray& ampModeTexts()
{
    // A text's place is its parameter index, so amp2 is index 1; another order would put the names
    // on the wrong models.
    static const juce::StringArray texts{"amp1", "amp2", "amp3"};
    return texts;
}
} // namespace

const std::vector<ParameterDefinition>& AudioPluginAudioProcessor::parameterRows()
{
    // The list must not lean on members of the processor: the layout is built for the base class's
    // constructor, before those members exist.
    static const std::vector<ParameterDefinition> rows = []
    {
        // This is a copy, so the changes below leave the shared rows as they are.
        auto r = ParameterRows::fx();
        // A Float row with interval 0 gets 0.01, while one that already has a step, such as 0.1,
        // keeps it. Rows of another kind keep their interval.
        for (auto& row : r)
        {
            // The main plug-in's continuous controls are this product's hundredth steps.
            if (row.kind == ParameterDefinition::Kind::Float && row.interval <= 0.0f)
                row.interval = 0.01f;

            // The row is found by its ID, because the name is one of the things replaced.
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
    // The "Amp Mode" items name the amplifier's models in model order: the index selects.
    for (const auto* row : {&r.model,         &r.ampModel,     &r.voice1Interval,   &r.voice2Interval,
                            &r.bypass,        &r.doublerLevel, &r.doublerVariation, &r.doublerWidth,
                            &r.phoneLevel,    &r.phoneDirt,    &r.phoneResonance,   &r.phoneCentre,
                            &r.chorusLevel,   &r.chorusRate,   &r.chorusDepth,      &r.chorusDelay,
                            &r.ampLevel,      &r.ampDrive,     &r.ampLows,          &r.ampMids,
                            &r.ampHighs,      &r.harmonyLevel, &r.dryVoiceLevel,    &r.key,
                            &r.scale,         &r.voice1Bypass, &r.voice2Bypass,     &r.cents,
                            &r.harmonySpread, &r.phaserLevel,  &r.phaserRate,       &r.phaserFeedback,
                            &r.phaserDepth})
    {
        const juce::String id = row->id (Params::Variant::module);
        // The tree holds plain values, so a choice arrives as its index: amp3 is handed over as 2.
        // An ID the tree lacks gives null and is skipped.
        if (auto* value = apvts.getRawParameterValue (id))
            Params::handOverTo (fxProcessor, Params::fxValues, id, Params::Variant::module, value->load());
    }
}
} // namespace FXModule
