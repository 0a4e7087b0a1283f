/*
 * Converts between the plain values a test thinks in and the 0 to 1 values a host exchanges, then
 * uses that to set, read and check the parameters of a loaded plug-in. normalisedFor and plainOf
 * are inverses that switch on the row's kind; setPlain and plain join them to two lookups by ID,
 * one in the product's rows and one in the plug-in's live list. Either lookup throws on an unknown
 * ID, so a misspelt one ends the test instead of reading as a value.
 */
#pragma once

#include "params/ParameterDefinition.h"
#include "tests/support/HostHarness.h"

#include <gtest/gtest.h>

#include <vector>

/** Parameters of a hosted module plug-in by their string IDs and plain values, from the
    product's own parameter rows. */
namespace modulehost
{
// The result refers into rows, so the vector must outlive it.
inline const ParameterDefinition& row (const std::vector<ParameterDefinition>& rows, const juce::String& id)
{
    for (const auto& r : rows)
        if (r.mainId == id)
            return r;
    throw std::runtime_error (("unknown parameter " + id).toStdString());
}

/** The normalised value a host of this format sends for a plain value (LV2 ports carry
    no skew). */
inline float normalisedFor (const hosttest::LoadedPlugin& plugin, const ParameterDefinition& r, float plain)
{
    switch (r.kind)
    {
    case ParameterDefinition::Kind::Bool:
        return plain >= 0.5f ? 1.0f : 0.0f;
    case ParameterDefinition::Kind::Choice:
        // The index is spread over the gaps between items: index 6 of 12 gives 6 / 11. The row
        // needs at least two choices to have a gap.
        return plain / static_cast<float> (r.choices.size() - 1);
    case ParameterDefinition::Kind::Int:
        return (plain - r.start) / (r.end - r.start);
    case ParameterDefinition::Kind::Float:
    default:
        // The interval of 0 means no snapping. With a skew JUCE raises the proportion to that
        // power: 25 in 0 to 100 at skew 0.5 gives 0.5, where the linear form gives 0.25.
        return juce::NormalisableRange<float> (r.start, r.end, 0.0f, plugin.normalisedIsLinear() ? 1.0f : r.skew)
            .convertTo0to1 (plain);
    }
}

inline float plainOf (const hosttest::LoadedPlugin& plugin, const ParameterDefinition& r, float normalised)
{
    switch (r.kind)
    {
    case ParameterDefinition::Kind::Bool:
        return normalised >= 0.5f ? 1.0f : 0.0f;
    case ParameterDefinition::Kind::Choice:
        // Rounding absorbs the float error of the division, so 6 / 11 sent through a host reads
        // back as exactly 6.
        return std::round (normalised * static_cast<float> (r.choices.size() - 1));
    case ParameterDefinition::Kind::Int:
        return r.start + normalised * (r.end - r.start);
    case ParameterDefinition::Kind::Float:
    default:
        // Must build the same range as normalisedFor, or a value set and read back would shift.
        return juce::NormalisableRange<float> (r.start, r.end, 0.0f, plugin.normalisedIsLinear() ? 1.0f : r.skew)
            .convertFrom0to1 (normalised);
    }
}

inline juce::AudioProcessorParameter& param (hosttest::LoadedPlugin& plugin, const juce::String& id)
{
    auto* p = plugin.parameter (id);
    if (p == nullptr)
        throw std::runtime_error (("the host does not list " + id).toStdString());
    return *p;
}

inline void setPlain (hosttest::LoadedPlugin& plugin, const std::vector<ParameterDefinition>& rows,
                      const juce::String& id, float plain)
{
    auto& p = param (plugin, id);
    p.beginChangeGesture();
    p.setValueNotifyingHost (normalisedFor (plugin, row (rows, id), plain));
    p.endChangeGesture();
}

inline float plain (hosttest::LoadedPlugin& plugin, const std::vector<ParameterDefinition>& rows,
                    const juce::String& id)
{
    return plainOf (plugin, row (rows, id), param (plugin, id).getValue());
}

/** Every row is listed under its name with its default; a VST3 host lists them in the
    product's order and group. */
inline void expectParametersAsListed (hosttest::LoadedPlugin& plugin, hosttest::Format format,
                                      const std::vector<ParameterDefinition>& rows, const juce::StringArray& names,
                                      const juce::String& groupName)
{
    // The loop indexes names by row, so the sizes are settled first. A failed ASSERT leaves only
    // this helper, and the calling test runs on.
    ASSERT_EQ (plugin.parameters().size(), rows.size());
    ASSERT_EQ (names.size(), static_cast<int> (rows.size()));
    const auto all = plugin.instance().getParameters();
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto& r = rows[i];
        SCOPED_TRACE (r.mainId);
        auto* p = plugin.parameter (r.mainId);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getName (256), names[static_cast<int> (i)]);
        EXPECT_NEAR (p->getDefaultValue(), normalisedFor (plugin, r, r.defaultValue), 1.0e-4f);
        if (format == hosttest::Format::VST3)
        {
            EXPECT_EQ (all.indexOf (p), static_cast<int> (i));
            const auto groups = plugin.instance().getParameterTree().getGroupsForParameter (p);
            ASSERT_FALSE (groups.isEmpty());
            // The groups come outermost first, so the last is the one that directly holds the
            // parameter.
            EXPECT_EQ (groups.getLast()->getName(), groupName);
        }
    }
}

/** The texts a VST3 host shows for each step of a choice. */
inline juce::StringArray stepTexts (juce::AudioProcessorParameter& p, int numSteps)
{
    juce::StringArray texts;
    for (int i = 0; i < numSteps; ++i)
        texts.add (p.getText (static_cast<float> (i) / static_cast<float> (numSteps - 1), 64));
    return texts;
}
} // namespace modulehost
