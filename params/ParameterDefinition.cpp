#include "params/ParameterDefinition.h"

#include "params/MetaParameter.h"

#include <cmath>

ParameterDefinition ParameterDefinition::floatParam (juce::String mainId, juce::String extraId, juce::String name, float start,
                                         float end, float interval, float skew, float defaultValue, juce::String label,
                                         bool meta)
{
    ParameterDefinition s;
    s.mainId = std::move (mainId);
    s.extraId = std::move (extraId);
    s.name = std::move (name);
    s.kind = Kind::Float;
    s.start = start;
    s.end = end;
    s.interval = interval;
    s.skew = skew;
    s.defaultValue = defaultValue;
    s.label = std::move (label);
    s.meta = meta;
    return s;
}

ParameterDefinition ParameterDefinition::boolParam (juce::String mainId, juce::String extraId, juce::String name, bool defaultValue)
{
    ParameterDefinition s;
    s.mainId = std::move (mainId);
    s.extraId = std::move (extraId);
    s.name = std::move (name);
    s.kind = Kind::Bool;
    s.defaultValue = defaultValue ? 1.0f : 0.0f;
    return s;
}

ParameterDefinition ParameterDefinition::choiceParam (juce::String mainId, juce::String extraId, juce::String name,
                                          juce::StringArray choices, int defaultIndex, juce::String label, bool meta,
                                          juce::StringArray extraChoices)
{
    ParameterDefinition s;
    s.mainId = std::move (mainId);
    s.extraId = std::move (extraId);
    s.name = std::move (name);
    s.kind = Kind::Choice;
    s.choices = std::move (choices);
    s.extraChoices = std::move (extraChoices);
    s.defaultValue = static_cast<float> (defaultIndex);
    s.label = std::move (label);
    s.meta = meta;
    return s;
}

std::unique_ptr<juce::RangedAudioParameter> ParameterDefinition::create (bool extra) const
{
    const juce::ParameterID pid{id (extra), 1};

    switch (kind)
    {
    case Kind::Bool:
        return std::make_unique<juce::AudioParameterBool> (pid, name, defaultValue >= 0.5f);

    case Kind::Int:
        return std::make_unique<juce::AudioParameterInt> (pid, name, static_cast<int> (start), static_cast<int> (end),
                                                          static_cast<int> (defaultValue));

    case Kind::Choice:
    {
        const auto& items = (extra && ! extraChoices.isEmpty()) ? extraChoices : choices;
        const auto attributes = juce::AudioParameterChoiceAttributes().withLabel (label);
        if (meta)
            return std::make_unique<Utility::MetaParameter<juce::AudioParameterChoice>> (
                pid, name, items, static_cast<int> (defaultValue), attributes);
        return std::make_unique<juce::AudioParameterChoice> (pid, name, items, static_cast<int> (defaultValue),
                                                             attributes);
    }

    case Kind::Float:
    default:
    {
        const juce::NormalisableRange<float> range (start, end, interval, skew);
        const auto attributes = juce::AudioParameterFloatAttributes().withLabel (label);
        if (meta)
            return std::make_unique<Utility::MetaParameter<juce::AudioParameterFloat>> (pid, name, range, defaultValue,
                                                                                        attributes);
        return std::make_unique<juce::AudioParameterFloat> (pid, name, range, defaultValue, attributes);
    }
    }
}

std::unique_ptr<juce::AudioProcessorParameterGroup> makeParameterGroup (const juce::String& groupId,
                                                                        const juce::String& groupName,
                                                                        const std::vector<ParameterDefinition>& rows,
                                                                        bool extra)
{
    auto group = std::make_unique<juce::AudioProcessorParameterGroup> (groupId, groupName, "|");
    for (const auto& row : rows)
        group->addChild (row.create (extra));
    return group;
}

float skewForCentre (float start, float end, float centre)
{
    return std::log (0.5f) / std::log ((centre - start) / (end - start));
}

std::vector<ParameterDefinition> withChoices (std::vector<ParameterDefinition> rows, const juce::String& mainId,
                                        const juce::StringArray& choices)
{
    for (auto& row : rows)
        if (row.mainId == mainId)
        {
            jassert (row.kind == ParameterDefinition::Kind::Choice && row.choices.size() == choices.size());
            row.choices = choices;
        }
    return rows;
}
