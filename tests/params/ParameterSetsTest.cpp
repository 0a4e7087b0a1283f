/*
 * Checks the parameter table, Params::sets, against what has to agree with it: the layout rows,
 * the ID structs and lists of each build, and the named constants. A row carries its IDs for the
 * main, extra and module builds, and id() picks one by variant. rowsOf flattens a group into a
 * list of rows, which the layout test compares by position and the distinctness test collects into
 * sets. The remaining tests pin single rows and their exact texts.
 */
#include "params/MainParamIDs.h"
#include "params/ParameterDefinition.h"
#include "params/ParameterIDs.h"
#include "params/ParameterSets.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using Params::ParameterRow;
using Params::Variant;

// Each group has its own struct and its own forEach, so the name is matched branch by branch. A
// name without a branch gives an empty list, so a new group needs one here. The pointers are good
// only as long as the table passed in.
std::vector<const ParameterRow*> rowsOf (const Params::ParameterSets& s, const char* group)
{
    std::vector<const ParameterRow*> rows;
    // Keeps the address, so forEach has to hand over the table's own rows and not temporary
    // copies.
    const auto collect = [&rows] (const ParameterRow& r) { rows.push_back (&r); };
    const juce::String g (group);
    if (g == "master")
        Params::MasterRows<ParameterRow>::forEach (collect, s.master);
    else if (g == "deEsser")
        Params::DeEsserRows<ParameterRow>::forEach (collect, s.deEsser);
    else if (g == "compressor")
        Params::CompressorRows<ParameterRow>::forEach (collect, s.compressor);
    else if (g == "eq")
        Params::EqRows<ParameterRow>::forEach (collect, s.eq);
    else if (g == "distortion")
        Params::DistortionRows<ParameterRow>::forEach (collect, s.distortion);
    else if (g == "time")
        Params::TimeRows<ParameterRow>::forEach (collect, s.time);
    else if (g == "fx")
        Params::FxRows<ParameterRow>::forEach (collect, s.fx);
    return rows;
}

// Pairs the name that rowsOf looks up with the function returning the layout's rows for the same
// group.
struct GroupCase
{
    const char* name;
    const std::vector<ParameterDefinition>& (*layoutRows)();
};

// Only the six module groups are compared with a layout; master is not among them. A new module
// group is checked only once it is listed here.
const GroupCase moduleGroups[] = {
    {"deEsser", &ParameterRows::deEsser}, {"compressor", &ParameterRows::compressor},
    {"eq", &ParameterRows::eq},           {"distortion", &ParameterRows::distortion},
    {"time", &ParameterRows::time},       {"fx", &ParameterRows::fx},
};
} // namespace

// The layouts are built from the table: the same rows, in the same order, under the
// same IDs in every build. A row added to one but not the other, or reordered, fails.
TEST (ParameterSets, LayoutRowsFollowTheTableInGroupOrder)
{
    for (const auto& group : moduleGroups)
    {
        const auto table = rowsOf (Params::sets, group.name);
        const auto& layout = group.layoutRows();
        // Has to be fatal: the loop runs to the table's size and would read past the end of a
        // shorter layout.
        ASSERT_EQ (table.size(), layout.size()) << group.name;
        for (size_t i = 0; i < table.size(); ++i)
            for (const auto v : {Variant::main, Variant::extra, Variant::module})
                EXPECT_EQ (layout[i].id (v), juce::String (table[i]->id (v))) << group.name << " row " << i;
    }
}

TEST (ParameterSets, IdsAreDistinctWithinAndAcrossBuilds)
{
    // One set per build, so a repeat within a build shows up as a failed insert, and an ID used by
    // both builds is found by the lookup at the end.
    std::set<juce::String> mainIds, extraIds;
    for (const char* group : {"master", "deEsser", "compressor", "eq", "distortion", "time", "fx"})
        for (const auto* row : rowsOf (Params::sets, group))
        {
            EXPECT_TRUE (mainIds.insert (row->id (Variant::main)).second) << row->mainId;
            // Master rows have no extra ID, and id() gives an empty text for a build that lacks
            // the row. Without this check the second such row would fail as a duplicate.
            if (row->has (Variant::extra))
            {
                EXPECT_TRUE (extraIds.insert (row->id (Variant::extra)).second) << row->extraId;
            }
        }

    // Adding or removing a row means changing these totals. The 80 appears twice because each
    // module row has both a main and an extra ID.
    EXPECT_EQ (mainIds.size(), 5u + 80u) << "master plus the six module groups";
    EXPECT_EQ (extraIds.size(), 80u);
    for (const auto& id : extraIds)
        EXPECT_EQ (mainIds.count (id), 0u) << id;
}

TEST (ParameterSets, BuildsLackingARowGiveNoId)
{
    const auto& bypass = Params::sets.master.bypass;
    EXPECT_TRUE (bypass.has (Variant::main));
    EXPECT_FALSE (bypass.has (Variant::extra));
    EXPECT_FALSE (bypass.has (Variant::module));
    // The result is an empty string and not a null pointer; EXPECT_STREQ tells the two apart.
    EXPECT_STREQ (bypass.id (Variant::extra), "");
    EXPECT_STREQ (bypass.id (Variant::module), "");

    // The module plug-ins store their parameters under the main plug-in's IDs.
    const auto& threshold = Params::sets.compressor.threshold;
    EXPECT_STREQ (threshold.id (Variant::module), "compressorThreshold");
    EXPECT_STREQ (threshold.id (Variant::extra), "extraCompThresh");

    // A row with an ID of its own in the module plug-in uses it there only.
    ParameterRow own;
    // Three different texts show which field is read: falling back to the main ID would give "a"
    // for the module build.
    own.mainId = "a";
    own.extraId = "b";
    own.moduleId = "c";
    EXPECT_STREQ (own.id (Variant::main), "a");
    EXPECT_STREQ (own.id (Variant::extra), "b");
    EXPECT_STREQ (own.id (Variant::module), "c");
}

// The per-build ID structs are what pages bind by row name.
TEST (ParameterSets, IdsOfABuildNameEveryRow)
{
    const auto extraEq = Params::idsOf (Params::sets.eq, Variant::extra);
    EXPECT_EQ (extraEq.lowMidGain, "extraEqLowMidGain");
    EXPECT_EQ (extraEq.style, "extraEqChoices");

    // Stored texts do not follow the row names: the row doublerVariation is stored as "Doubler
    // Voices". The ID has to come from the table and cannot be built from the name.
    const auto mainFx = Params::idsOf (Params::sets.fx, Variant::main);
    EXPECT_EQ (mainFx.ampLevel, "paramAmplevel");
    EXPECT_EQ (mainFx.doublerVariation, "Doubler Voices");

    const auto moduleMaster = Params::idsOf (Params::sets.master, Variant::module);
    // The struct keeps a member for a row the build lacks and leaves it empty.
    EXPECT_TRUE (moduleMaster.bypass.isEmpty());

    // The comparison heeds order and case, so the list has to come out in table order.
    EXPECT_EQ (Params::idListOf (Params::sets.distortion, Variant::extra),
               juce::StringArray ({"ExtradistModel", "ExtradistBypass", "ExtraautoGain", "ExtradistDrive",
                                   "ExtraparamTone", "ExtraparamDistOutput", "ExtradistMix", "ExtradistBias"}));
    // Unlike the struct, the list leaves out rows without an ID: master gives no entries here, not
    // a run of empty ones.
    EXPECT_EQ (Params::idListOf (Params::sets.master, Variant::extra).size(), 0);
}

// The named constants are derived from the table, so both name the same parameter.
TEST (ParameterSets, NamedConstantsComeFromTheTable)
{
    // Holds references, so the constants and rows themselves are compared and nothing is copied
    // into the table.
    struct Case
    {
        const juce::String& constant;
        const ParameterRow& row;
        Variant variant;
    };
    namespace X = Params::ExtraTabParameterIds;
    // A sample from each group, in the main or the extra build. The extra ampLevel row appears
    // twice because two constants name it.
    const Case cases[] = {
        {Params::CompressorIDs::compressorStyleChoices, Params::sets.compressor.style, Variant::main},
        {X::CompressorIDs::paramRange, Params::sets.compressor.range, Variant::extra},
        {Params::DeEsserIDs::paramCrossOverFreq, Params::sets.deEsser.crossover, Variant::main},
        {X::EqIDs::paramHighShelfGain, Params::sets.eq.highShelfGain, Variant::extra},
        {Params::DistortionIDs::linkParam, Params::sets.distortion.link, Variant::main},
        {X::TimeIDs::reverbDiffussionParam, Params::sets.time.reverbDiffusion, Variant::extra},
        {Params::FXIDs::PitchParams::paramVoice2Interval, Params::sets.fx.voice2Interval, Variant::main},
        {X::FXIDs::AmpParams::paramAmplevel, Params::sets.fx.ampLevel, Variant::extra},
        {X::FXIDs::paramAmplifierLevel, Params::sets.fx.ampLevel, Variant::extra},
        {MainParamIDs::mainMix, Params::sets.master.mix, Variant::main},
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.constant, juce::String (c.row.id (c.variant)));
}
