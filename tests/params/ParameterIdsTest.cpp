/*
 * Compares the parameter ID constants with the texts listed in the fixture, then looks for clashes
 * between them. Each fixture case ties a constant to its expected text and its qualified name; the
 * name labels failures and also tells choice item texts from IDs. The clash tests work on the
 * constants' own values, within one list, across lists and with case folded. The last test holds
 * the preset folder names to a fixed order.
 */
#include "ParameterIdFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
using paramsfixture::IdCase;

// Decides by the constant's qualified name, not its text. Choice texts declared under a scope with
// another name have to be added here, or the collision test treats them as IDs.
bool isChoiceText (const IdCase& c)
{
    const juce::String name (c.name);
    return name.contains ("::Choices::") || name.contains ("::AmpChoices::") || name.contains ("::MonitorChoices::");
}

void expectSpellings (const std::vector<IdCase>& cases)
{
    for (const auto& c : cases)
        EXPECT_EQ (*c.constant, juce::String (c.text)) << c.name;
}

// A multimap keeps each constant that has the same text, so count() gives the number of users of
// that text. A plain map would drop the duplicates being looked for.
std::multimap<juce::String, juce::String> byText (const std::vector<IdCase>& cases)
{
    std::multimap<juce::String, juce::String> map;
    for (const auto& c : cases)
        map.emplace (*c.constant, c.name);
    return map;
}
} // namespace

TEST (ParameterIds, MainTabConstantsKeepTheirStoredSpellings)
{
    expectSpellings (paramsfixture::mainTabIds());
}

TEST (ParameterIds, ExtraTabConstantsKeepTheirStoredSpellings)
{
    expectSpellings (paramsfixture::extraTabIds());
}

TEST (ParameterIds, MasterConstantsKeepTheirStoredSpellings)
{
    expectSpellings (paramsfixture::masterIds());
}

TEST (ParameterIds, MainTabTextsArePairwiseDistinct)
{
    const auto map = byText (paramsfixture::mainTabIds());
    // upper_bound jumps to the next different text, so a text with several users is reported once.
    for (auto it = map.begin(); it != map.end(); it = map.upper_bound (it->first))
        EXPECT_EQ (map.count (it->first), 1u) << "\"" << it->first << "\" is used by more than one constant";
}

// Host state and presets store the two instances separately, so no extra-tab ID may
// coincide with a main one; only choice item texts are shared.
TEST (ParameterIds, ExtraTabIdsNeverCollideWithMainOrMasterIds)
{
    std::set<juce::String> mainTexts;
    for (const auto& c : paramsfixture::mainTabIds())
        mainTexts.insert (*c.constant);
    for (const auto& c : paramsfixture::masterIds())
        EXPECT_EQ (mainTexts.count (*c.constant), 0u) << c.name;

    for (const auto& c : paramsfixture::extraTabIds())
    {
        // A choice text must be present in the main tab, not merely allowed there: one that only
        // the extra tab has fails with a count of 0.
        if (isChoiceText (c))
            EXPECT_EQ (mainTexts.count (*c.constant), 1u) << c.name << " should share the main item text";
        else
            EXPECT_EQ (mainTexts.count (*c.constant), 0u) << c.name << " collides with a main-tab ID";
    }
}

TEST (ParameterIds, ExtraTabTextsAreDistinctExceptTheSharedAmplifierLevel)
{
    const auto map = byText (paramsfixture::extraTabIds());
    for (auto it = map.begin(); it != map.end(); it = map.upper_bound (it->first))
    {
        if (it->first == "extraFxAmpLevel")
            EXPECT_EQ (map.count (it->first), 2u);
        else
            EXPECT_EQ (map.count (it->first), 1u) << "\"" << it->first << "\" is used by more than one constant";
    }

    // These two constants are the pair counted above. The main tab's counterparts stay two
    // separate IDs.
    EXPECT_EQ (Params::ExtraTabParameterIds::FXIDs::paramAmplifierLevel,
               Params::ExtraTabParameterIds::FXIDs::AmpParams::paramAmplevel);
    EXPECT_NE (Params::FXIDs::paramAmplifierLevel, Params::FXIDs::AmpParams::paramAmplevel);
}

// Matching is by whole text and case; no two IDs may differ only in case, or a host
// or file system that folds case would merge them.
TEST (ParameterIds, NoTwoIdsDifferOnlyInLetterCase)
{
    std::map<juce::String, juce::String> folded;
    for (const auto* set : {&paramsfixture::mainTabIds(), &paramsfixture::extraTabIds(), &paramsfixture::masterIds()})
        for (const auto& c : *set)
        {
            const auto key = c.constant->toLowerCase();
            // emplace keeps the first spelling met. "Gain" followed by "gain" would share the key
            // "gain" and fail the comparison below, while an exact repeat, such as a shared choice
            // text, passes.
            const auto [it, inserted] = folded.emplace (key, *c.constant);
            if (! inserted)
            {
                EXPECT_EQ (it->second, *c.constant) << c.name << " differs from \"" << it->second << "\" only in case";
            }
        }

    // Holds only if the ID has a capital letter and string comparison heeds case.
    EXPECT_NE (Params::DeEsserIDs::paramThreshold, Params::DeEsserIDs::paramThreshold.toLowerCase());
}

TEST (ParameterIds, PresetFolderNamesInCreationOrder)
{
    const auto& expected = paramsfixture::presetFolderNames();
    // Stops the test on a length mismatch, since the loop would otherwise index past the end of a
    // shorter array.
    ASSERT_EQ (std::size (directories), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ (directories[i], juce::String (expected[i])) << "index " << i;
}
