/*
 * Turns plain descriptions of parameters into JUCE parameters and groups of them. The factories
 * fill a ParameterDefinition from loose values; the versions that take a Params::ParameterRow go
 * through those and then add the module ID. No JUCE parameter exists until create() runs, which
 * picks the ID by variant and the class by kind. makeParameterGroup() does that for a whole list.
 * Lists may still be altered before that point, as withChoices() does, but parameters already
 * built do not follow.
 */
#include "params/ParameterDefinition.h"

#include "params/JudgedFloatParameter.h"
#include "params/MetaParameter.h"

#include <cmath>

ParameterDefinition ParameterDefinition::floatParam (juce::String mainId, juce::String extraId, juce::String name,
                                                     float start, float end, float interval, float skew,
                                                     float defaultValue, juce::String label, bool meta)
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

ParameterDefinition ParameterDefinition::boolParam (juce::String mainId, juce::String extraId, juce::String name,
                                                    bool defaultValue)
{
    ParameterDefinition s;
    s.mainId = std::move (mainId);
    s.extraId = std::move (extraId);
    s.name = std::move (name);
    s.kind = Kind::Bool;
    // Shares the float field with the other kinds: on is 1, off is 0, and create() splits them at
    // 0.5.
    s.defaultValue = defaultValue ? 1.0f : 0.0f;
    return s;
}

ParameterDefinition ParameterDefinition::choiceParam (juce::String mainId, juce::String extraId, juce::String name,
                                                      juce::StringArray choices, int defaultIndex, juce::String label,
                                                      bool meta, juce::StringArray extraChoices)
{
    ParameterDefinition s;
    s.mainId = std::move (mainId);
    s.extraId = std::move (extraId);
    s.name = std::move (name);
    s.kind = Kind::Choice;
    s.choices = std::move (choices);
    // May stay empty: create() then gives the extra variant the main list.
    s.extraChoices = std::move (extraChoices);
    s.defaultValue = static_cast<float> (defaultIndex);
    s.label = std::move (label);
    s.meta = meta;
    return s;
}

namespace
{
ParameterDefinition fromRow (ParameterDefinition d, const Params::ParameterRow& row)
{
    // Null becomes an empty string, which id() takes to mean that the module variant shares the
    // main ID.
    d.moduleId = row.moduleId != nullptr ? juce::String (row.moduleId) : juce::String();
    return d;
}

// A null extra ID also becomes empty, but id() has no fallback for it: a row meant for the extra
// variant needs its own.
juce::String extraIdOf (const Params::ParameterRow& row)
{
    return row.extraId != nullptr ? juce::String (row.extraId) : juce::String();
}
} // namespace

ParameterDefinition ParameterDefinition::floatParam (const Params::ParameterRow& row, juce::String name, float start,
                                                     float end, float interval, float skew, float defaultValue,
                                                     juce::String label, bool meta)
{
    // Passing the row's ID rather than the row selects the loose-value overload, so this does not
    // call itself.
    return fromRow (floatParam (row.mainId, extraIdOf (row), std::move (name), start, end, interval, skew, defaultValue,
                                std::move (label), meta),
                    row);
}

ParameterDefinition ParameterDefinition::boolParam (const Params::ParameterRow& row, juce::String name,
                                                    bool defaultValue)
{
    return fromRow (boolParam (row.mainId, extraIdOf (row), std::move (name), defaultValue), row);
}

ParameterDefinition ParameterDefinition::choiceParam (const Params::ParameterRow& row, juce::String name,
                                                      juce::StringArray choices, int defaultIndex, juce::String label,
                                                      bool meta, juce::StringArray extraChoices)
{
    return fromRow (choiceParam (row.mainId, extraIdOf (row), std::move (name), std::move (choices), defaultIndex,
                                 std::move (label), meta, std::move (extraChoices)),
                    row);
}

// The reference points into this definition, so it must not outlive it.
const juce::String& ParameterDefinition::id (Params::Variant variant) const
{
    switch (variant)
    {
    case Params::Variant::extra:
        return extraId;
    case Params::Variant::module:
        return moduleId.isNotEmpty() ? moduleId : mainId;
    case Params::Variant::main:
    default:
        return mainId;
    }
}

std::unique_ptr<juce::RangedAudioParameter> ParameterDefinition::create (bool extra) const
{
    return create (extra ? Params::Variant::extra : Params::Variant::main);
}

std::unique_ptr<juce::RangedAudioParameter> ParameterDefinition::create (Params::Variant variant) const
{
    const bool extra = variant == Params::Variant::extra;
    // The 1 is JUCE's version hint, the same for every parameter built here.
    const juce::ParameterID pid{id (variant), 1};

    switch (kind)
    {
    case Kind::Bool:
        return std::make_unique<juce::AudioParameterBool> (pid, name, defaultValue >= 0.5f);

    case Kind::Int:
        // The casts drop any fraction towards zero, so 2.9 becomes 2.
        return std::make_unique<juce::AudioParameterInt> (pid, name, static_cast<int> (start), static_cast<int> (end),
                                                          static_cast<int> (defaultValue));

    case Kind::Choice:
    {
        // One default index serves both lists, so it has to be valid in whichever is used. The
        // module variant takes the main list.
        const auto& items = (extra && ! extraChoices.isEmpty()) ? extraChoices : choices;
        const auto attributes = juce::AudioParameterChoiceAttributes().withLabel (label);
        // The wrapper class makes isMetaParameter() true; floats get the same flag through their
        // attributes below.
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
        const auto attributes = juce::AudioParameterFloatAttributes().withLabel (label).withMeta (meta);
        return std::make_unique<Params::JudgedFloatParameter> (pid, name, range, defaultValue, attributes);
    }
    }
}

std::unique_ptr<juce::AudioProcessorParameterGroup> makeParameterGroup (const juce::String& groupId,
                                                                        const juce::String& groupName,
                                                                        const std::vector<ParameterDefinition>& rows,
                                                                        bool extra)
{
    return makeParameterGroup (groupId, groupName, rows, extra ? Params::Variant::extra : Params::Variant::main);
}

std::unique_ptr<juce::AudioProcessorParameterGroup> makeParameterGroup (const juce::String& groupId,
                                                                        const juce::String& groupName,
                                                                        const std::vector<ParameterDefinition>& rows,
                                                                        Params::Variant variant)
{
    auto group = std::make_unique<juce::AudioProcessorParameterGroup> (groupId, groupName, "|");
    // The group owns what it is given and keeps the order of the rows.
    for (const auto& row : rows)
        group->addChild (row.create (variant));
    return group;
}

float skewForCentre (float start, float end, float centre)
{
    // JUCE maps a value to its proportion of the range raised to the skew; solving for 0.5 at the
    // centre gives this quotient. For 0 to 100 with centre 25 the proportion is 0.25, the skew log
    // 0.5 / log 0.25 = 0.5, and 0.25 to the power 0.5 is 0.5. The centre must lie strictly between
    // the ends: at the end value the divisor is log 1 = 0.
    return std::log (0.5f) / std::log ((centre - start) / (end - start));
}

// Works on its own copy of the list, so the caller's rows stay as they were. An ID that matches no
// row changes nothing and raises no error.
std::vector<ParameterDefinition> withChoices (std::vector<ParameterDefinition> rows, const juce::String& mainId,
                                              const juce::StringArray& choices)
{
    for (auto& row : rows)
        if (row.mainId == mainId)
        {
            // Equal counts keep the default index valid and each normalised value on the same
            // position: index 2 of four choices is 2/3, of five it would be 2/4. Checked in debug
            // builds only.
            jassert (row.kind == ParameterDefinition::Kind::Choice && row.choices.size() == choices.size());
            // Only the main list is replaced; a row with extra choices still shows those in the
            // extra variant.
            row.choices = choices;
        }
    return rows;
}
