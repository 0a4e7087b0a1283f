/*
 * Checks the tables that turn a parameter ID into the value an effect understands. A shared
 * template compares each table with its parameter group and looks up every ID the rows have in the
 * main, extra and module variants. Further tests compare the texts of choice parameters with the
 * positions the effects use, and pass values through handOverTo into a recording effect to see
 * what arrives. Rows are compared by address, so a table has to refer to the very rows in
 * Params::sets and not to copies.
 */
#include "params/EffectValueRows.h"
#include "params/ParameterDefinition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace
{
using Params::Variant;

/** Checks one effect's table against its group: every row of the group but those the
    effect reads itself sets exactly one value, each value is set by one row, and a
    build's parameter never reaches another build's effect. */
template <template <typename> class Group, typename Value, size_t N>
void checkTable (const char* name, const Group<Params::ParameterRow>& group,
                 const std::array<Params::ValueRow<Value>, N>& table,
                 std::vector<const Params::ParameterRow*> readByTheEffect = {})
{
    // Holds the addresses of the rows the table has to cover, less those the caller lists as read
    // by the effect itself.
    std::vector<const Params::ParameterRow*> groupRows;
    Group<Params::ParameterRow>::forEach (
        [&] (const Params::ParameterRow& row)
        {
            if (std::find (readByTheEffect.begin(), readByTheEffect.end(), &row) == readByTheEffect.end())
                groupRows.push_back (&row);
        },
        group);

    std::set<const Params::ParameterRow*> tableRows;
    std::set<int> values;
    for (const auto& entry : table)
    {
        // insert reports false for an element already present, which is how a row listed twice, or
        // a value set by two rows, is caught.
        EXPECT_TRUE (tableRows.insert (&entry.row).second) << name << ": " << entry.row.mainId << " twice";
        EXPECT_TRUE (values.insert (static_cast<int> (entry.value)).second) << name << ": a value set twice";
    }
    // Set equality works both ways: it fails for a group row missing from the table and for a
    // table row that belongs to another group.
    EXPECT_EQ (tableRows, std::set<const Params::ParameterRow*> (groupRows.begin(), groupRows.end())) << name;

    for (const auto& entry : table)
    {
        for (const auto variant : {Variant::main, Variant::extra, Variant::module})
        {
            // A row need not exist in every build; without an ID for this variant there is nothing
            // to look up.
            if (! entry.row.has (variant))
                continue;
            const auto found = Params::valueFor (table, entry.row.id (variant), variant);
            // Must be an ASSERT, because the next line dereferences the optional and that is
            // undefined when it is empty.
            ASSERT_TRUE (found.has_value()) << name << ": " << entry.row.id (variant);
            EXPECT_EQ (*found, entry.value) << name << ": " << entry.row.id (variant);
        }
        // The main chain and the extra tab hold two instances: neither hears the other's IDs.
        if (entry.row.has (Variant::extra))
        {
            EXPECT_FALSE (Params::valueFor (table, entry.row.extraId, Variant::main).has_value()) << entry.row.extraId;
            EXPECT_FALSE (Params::valueFor (table, entry.row.mainId, Variant::extra).has_value()) << entry.row.mainId;
        }
    }
    // The same four strings go through every table, so "compressorRatio" has to be unknown to the
    // compressor's table too.
    for (const auto* foreign : {"", "mainBypass", "Selected Tab", "compressorRatio"})
        EXPECT_FALSE (Params::valueFor (table, foreign, Variant::main).has_value()) << name << ": " << foreign;
}

// Stands in for a real effect: it offers the set call that handOverTo needs and keeps the pairs in
// order of arrival, so a test can count the calls as well as read them.
template <typename Value>
struct RecordingEffect
{
    std::vector<std::pair<Value, float>> received;
    void set (Value value, float plain) noexcept { received.emplace_back (value, plain); }
};
} // namespace

TEST (EffectValueRows, EachTableCoversItsGroupOnceAndKeepsTheBuildsApart)
{
    checkTable ("de-esser", Params::sets.deEsser, Params::deEsserValues);
    checkTable ("compressor", Params::sets.compressor, Params::compressorValues);
    checkTable ("eq", Params::sets.eq, Params::eqValues);
    checkTable ("distortion", Params::sets.distortion, Params::distortionValues);
    checkTable ("time", Params::sets.time, Params::timeValues);
    checkTable ("fx", Params::sets.fx, Params::fxValues);
}

// Choices reach the effects as item indices: the items must stand where the effects expect them.
TEST (EffectValueRows, ChoiceItemsStandWhereTheEffectsTakeThem)
{
    // Finds a definition by its main ID and returns a copy. A missing row gives a failure and an
    // empty definition, since the end iterator must not be dereferenced and ASSERT cannot be used
    // in a lambda that returns a value.
    const auto definitionOf = [] (const std::vector<ParameterDefinition>& rows, const Params::ParameterRow& row)
    {
        const auto found =
            std::find_if (rows.begin(), rows.end(), [&] (const auto& d) { return d.mainId == row.mainId; });
        EXPECT_NE (found, rows.end()) << row.mainId;
        return found != rows.end() ? *found : ParameterDefinition{};
    };

    const auto model = definitionOf (ParameterRows::fx(), Params::sets.fx.model);
    const std::vector<std::pair<FXModel, const char*>> models{
        {FXModel::doubler, "Doubler"},     {FXModel::phone, "Phone"},     {FXModel::chorus, "Chorus"},
        {FXModel::amplifier, "Amplifier"}, {FXModel::harmony, "Harmony"}, {FXModel::phaser, "Phaser"}};
    for (const auto* texts : {&model.choices, &model.extraChoices})
    {
        // A list may be empty, in which case there is nothing to compare for that build.
        if (texts->isEmpty())
            continue;
        // Comparing with FXModel::count makes a model added without a text fail, and it guards the
        // indexing below.
        ASSERT_EQ (texts->size(), static_cast<int> (FXModel::count));
        for (const auto& [item, text] : models)
            EXPECT_EQ ((*texts)[static_cast<int> (item)], juce::String (text));
    }

    const auto sync = definitionOf (ParameterRows::time(), Params::sets.time.delaySync);
    ASSERT_EQ (sync.choices.size(), static_cast<int> (delaySyncQuarterNotes.size()));
    // getDoubleValue reads the number at the start of the text, so each item has to begin with the
    // note length the delay uses at that index.
    for (int i = 0; i < sync.choices.size(); ++i)
        EXPECT_EQ (sync.choices[i].getDoubleValue(), delaySyncQuarterNotes[static_cast<size_t> (i)]) << i;
}

TEST (EffectValueRows, HandOverReachesTheEffectOnlyForItsOwnParameters)
{
    RecordingEffect<CompressorValue> compressor;
    const auto& rows = Params::sets.compressor;
    // Only an ID that matches both table and variant goes through. The makeup row's main ID is
    // refused in the extra build, and a de-esser ID is refused by the compressor's table.
    EXPECT_TRUE (Params::handOverTo (compressor, Params::compressorValues, rows.makeup.extraId, Variant::extra, 6.5f));
    EXPECT_FALSE (Params::handOverTo (compressor, Params::compressorValues, rows.makeup.mainId, Variant::extra, 1.0f));
    EXPECT_FALSE (Params::handOverTo (compressor, Params::compressorValues, Params::sets.deEsser.bypass.mainId,
                                      Variant::main, 1.0f));
    // One entry after three calls shows that a refused hand-over returns false without calling
    // set.
    ASSERT_EQ (compressor.received.size(), 1u);
    EXPECT_EQ (compressor.received[0].first, CompressorValue::makeup);
    // An exact comparison: the plain value must arrive without scaling.
    EXPECT_EQ (compressor.received[0].second, 6.5f);
}
