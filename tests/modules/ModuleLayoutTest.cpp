/*
 * Pins down what a host sees of the products: parameter IDs, names, order, ranges, defaults and
 * groups, accepted channel layouts, and program names. The module layouts are written as tables of
 * expected rows, which expectLayout compares with the live processor position by position. Other
 * tests change a parameter through the host interface and read the result from the effect inside,
 * which shows that the wiring works as well as the declaration. Saved sessions and automation
 * refer to these IDs and ranges, so a failure here can mean that existing projects would load
 * differently.
 */
#include "ModuleTestSupport.h"
#include "modules/ModuleProcessors.h"
#include "params/JudgedFloatParameter.h"
#include "processor/PluginProcessor.h"

#include <cmath>

using namespace moduletest;

QOR_SCRATCH_DATA_HOME();

namespace
{
/** One host parameter as the product declares it. */
struct Row
{
    // Rows are filled by position, so the order of these fields is fixed by the tables below;
    // choices and meta may be left out.
    const char* id;
    const char* name;
    const char* group;
    char kind; // 'f' float, 'b' bool, 'c' choice
    // Plain units, not normalised ones. For a choice the default is an index, and for a switch it
    // is 0 or 1; the range fields are compared for floats only.
    float start, end, interval, skew, defaultValue;
    juce::StringArray choices = {};
    bool meta = false;
};

// Compares by index, so a parameter that moved fails even when its own settings are right. A
// failed ASSERT leaves only this helper, and the calling test carries on.
void expectLayout (juce::AudioProcessor& processor, const std::vector<Row>& rows)
{
    const auto& params = processor.getParameters();
    // Stops here on a count mismatch, because the loop indexes the processor's list with row
    // numbers.
    ASSERT_EQ (params.size(), static_cast<int> (rows.size()));
    const auto& tree = processor.getParameterTree();

    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto& r = rows[i];
        SCOPED_TRACE (r.id);
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (params[static_cast<int> (i)]);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getParameterID(), r.id);
        EXPECT_EQ (p->getName (100), r.name);
        EXPECT_EQ (p->getVersionHint(), 1);
        EXPECT_EQ (p->getLabel(), "");
        EXPECT_EQ (p->isMetaParameter(), r.meta);
        EXPECT_TRUE (p->isAutomatable());

        const auto groups = tree.getGroupsForParameter (p);
        // Exactly one group means the parameter sits directly in a top-level group, neither loose
        // in the root nor nested deeper.
        ASSERT_EQ (groups.size(), 1);
        EXPECT_EQ (groups[0]->getID(), r.group);
        EXPECT_EQ (groups[0]->getSeparator(), "|");

        const auto& range = p->getNormalisableRange();
        // The default is stored normalised and has to be converted back: for a range of -20 to 0,
        // a stored 0.5 reads as -10.
        EXPECT_FLOAT_EQ (p->convertFrom0to1 (p->getDefaultValue()), r.defaultValue);
        // The current value is checked apart from the default, since a constructor could declare
        // one and leave the parameter at another.
        EXPECT_NEAR (p->convertFrom0to1 (p->getValue()), r.defaultValue, 1.0e-3f)
            << "a fresh instance is at its default";
        switch (r.kind)
        {
        case 'b':
            EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (p), nullptr);
            break;
        case 'c':
        {
            auto* choice = dynamic_cast<juce::AudioParameterChoice*> (p);
            ASSERT_NE (choice, nullptr);
            EXPECT_EQ (choice->choices, r.choices);
            // Ties the index to its text: a default of 1 in Fast, Slow, Auto must read as Slow.
            EXPECT_EQ (choice->getCurrentChoiceName(), r.choices[static_cast<int> (r.defaultValue)]);
            break;
        }
        default:
            // A plain JUCE float parameter with the same range would fail here, because the
            // project's own class is required.
            EXPECT_NE (dynamic_cast<Params::JudgedFloatParameter*> (p), nullptr);
            EXPECT_FLOAT_EQ (range.start, r.start);
            EXPECT_FLOAT_EQ (range.end, r.end);
            EXPECT_FLOAT_EQ (range.interval, r.interval);
            // The skew gets a tolerance because some rows compute it with logarithms rather than
            // copy a constant.
            EXPECT_NEAR (range.skew, r.skew, 1.0e-6f);
            EXPECT_FALSE (range.symmetricSkew);
        }
    }
}
} // namespace

TEST (ModuleLayouts, DynamicsHasTheDeEsserGroupThenTheCompressorGroup)
{
    WholeProcessor<DynamicsModule::AudioPluginAudioProcessor> processor;
    EXPECT_EQ (processor.getName(), "QOR Melisna Dynamics Module");
    // Position is meaning here, since a choice is set by index: 2 selects Tube, which a later test
    // expects to reach the compressor as its tube model.
    const juce::StringArray styles{"Clean", "Analogue", "Tube", "Dynamic"};
    // The crossover skew of 1.1792496 puts 5000 Hz at the middle of the control: 2500 / 4500 is
    // 0.5556, and raised to that power it gives 0.5.
    expectLayout (
        processor,
        {
            {"deEsserBypass", "DeEsser Bypass", "deEsser", 'b', 0, 1, 1, 1, 0},
            {"deEsserThreshold", "DeEsser Threshold", "deEsser", 'f', -60, 0, 0.01f, 1, 0},
            {"deEsserGainReductionLimit", "DeEsser Range", "deEsser", 'f', -20, 0, 0.01f, 1, -10},
            {"deEsserCrossOverFreq", "DeEsser Crossover", "deEsser", 'f', 2500, 7000, 1, 1.1792496f, 5000},
            {"comprPresetChoices", "Compressor Style", "compressor", 'c', 0, 3, 1, 1, 0, styles},
            {"compressorBypass", "Comp Bypass", "compressor", 'b', 0, 1, 1, 1, 0},
            {"compressorThreshold", "Comp Threshold", "compressor", 'f', -60, 0, 0.01f, 1, 0},
            {"compressorTimeConstants", "Time Constants", "compressor", 'c', 0, 2, 1, 1, 1, {"Fast", "Slow", "Auto"}},
            {"compressorGainReductionLimit", "Comp Range", "compressor", 'f', -40, 0, 0.01f, 1, -20},
            {"compressorAutoMakeup", "Comp Auto Gain", "compressor", 'b', 0, 1, 1, 1, 1},
            {"compressorMakeup", "Comp Makeup", "compressor", 'f', 0, 24, 0.01f, 1, 0},
            {"compressorMix", "Comp Mix", "compressor", 'f', 0, 1, 0.01f, 1, 1},
            {"compressorTone", "Comp Tone", "compressor", 'f', -2, 2, 0.01f, 1, 0},
        });

    // Passing false lists the top level only, so the count of two covers the direct children of
    // the root.
    const auto& groups = processor.getParameterTree().getSubgroups (false);
    ASSERT_EQ (groups.size(), 2);
    EXPECT_EQ (groups[0]->getName(), "DeEsser");
    EXPECT_EQ (groups[1]->getName(), "Compressor");

    // The main plug-in's other compressor and de-esser settings are no parameters here.
    for (const auto* id : {"compressorRatio", "deEsserListen", "compressorAttack", "deEsserRatio"})
        EXPECT_EQ (processor.apvts.getParameter (id), nullptr) << id;
}

TEST (ModuleLayouts, DynamicsResetListHoldsTheThirteenOnceInWiringOrder)
{
    WholeProcessor<DynamicsModule::AudioPluginAudioProcessor> processor;
    // Preparing three times shows that the list is not appended to on every call; if it were, it
    // would hold 39 entries instead of thirteen.
    for (const double rate : {44100.0, 96000.0, 48000.0})
        ASSERT_TRUE (prepare (processor, rate, 256));

    // This order differs from the declared layout: the crossover comes before the range limit, for
    // instance. The comparison below covers order and duplicates as well as content.
    const juce::StringArray expected{
        "deEsserBypass",           "deEsserThreshold",   "deEsserCrossOverFreq",         "deEsserGainReductionLimit",
        "compressorBypass",        "comprPresetChoices", "compressorThreshold",          "compressorMakeup",
        "compressorTimeConstants", "compressorMix",      "compressorGainReductionLimit", "compressorTone",
        "compressorAutoMakeup"};
    juce::StringArray listed;
    for (auto* p : processor.connectedParameters)
        listed.add (p->getParameterID());
    EXPECT_EQ (listed, expected);

    // The host's style and time-constant choices reach the compressor, and the chosen
    // timing holds block after block.
    auto* style = processor.apvts.getParameter ("comprPresetChoices");
    auto* timing = processor.apvts.getParameter ("compressorTimeConstants");
    // Hosts speak in normalised values, so the index is converted first: choice 2 of four becomes
    // 2/3, and choice 1 of three becomes 0.5.
    style->setValueNotifyingHost (style->convertTo0to1 (2.0f));
    timing->setValueNotifyingHost (timing->convertTo0to1 (1.0f));
    juce::AudioBuffer<float> block (2, 256);
    juce::MidiBuffer midi;
    for (int i = 0; i < 3; ++i)
    {
        // The block is processed in place, so it is cleared again to give each pass the same
        // silent input.
        block.clear();
        processor.processBlock (block, midi);
    }
    EXPECT_EQ (processor.compressor.getCompressorModel(), QORCompressor::tube);
    // Index 1 is Slow, and its attack must still be in force after three blocks. Comparing with
    // the compressor's own constant keeps the test valid if that time is retuned.
    EXPECT_FLOAT_EQ (processor.compressor.getAttackTime(), processor.compressor.getConstants().slow.attackSeconds);
    EXPECT_EQ (processor.getLatencySamples(), 0);
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
}

TEST (ModuleLayouts, EqHasTwelveParametersWithTheMacrosMarkedMeta)
{
    WholeProcessor<EqModule::AudioPluginAudioProcessor> processor;
    EXPECT_EQ (processor.getName(), "QOR Melisna EQ Module");
    // Solves for the skew that puts 110 Hz at the middle of 20 to 600 Hz: (110 - 20) / 580 is
    // 0.155, and log 0.5 / log 0.155 gives 0.372.
    const float lowCutSkew = std::log (0.5f) / std::log ((110.0f - 20.0f) / 580.0f);
    // The same formula with 1000 Hz at the middle of 20 to 20000 Hz; all four band frequencies
    // share this skew.
    const float bandSkew = std::log (0.5f) / std::log ((1000.0f - 20.0f) / 19980.0f);
    // Checks the computed skews against fixed numbers, so a slip in the formula cannot quietly
    // change what the rows expect.
    EXPECT_NEAR (lowCutSkew, 0.3720161f, 1.0e-6f);
    EXPECT_NEAR (bandSkew, 0.2299045f, 1.0e-6f);
    // The trailing true marks a parameter as meta, meaning that it can move others or take part in
    // such a link. Rows without it require the flag to be off.
    expectLayout (
        processor,
        {
            {"eqMaster", "EQ Master", "eq", 'f', 0, 100, 0.01f, 1, 0, {}, true},
            {"eqBypass", "EQ Bypass", "eq", 'b', 0, 1, 1, 1, 0},
            {"lowCutFreq", "EQ Low Cut", "eq", 'f', 20, 600, 0.01f, lowCutSkew, 80},
            {"lowPeakFreq", "EQ Low Frequency", "eq", 'f', 20, 20000, 0.01f, bandSkew, 210, {}, true},
            {"lowPeakGain", "EQ Low Gain", "eq", 'f', -24, 24, 0.01f, 1, 0, {}, true},
            {"lowMidFreq", "EQ Mid Frequency", "eq", 'f', 20, 20000, 0.01f, bandSkew, 1000, {}, true},
            {"lowMidGain", "EQ Mid Gain", "eq", 'f', -24, 24, 0.01f, 1, 0, {}, true},
            {"midHighFreq", "EQ High Frequency", "eq", 'f', 20, 20000, 0.01f, bandSkew, 4000, {}, true},
            {"midHighGain", "EQ High Gain", "eq", 'f', -24, 24, 0.01f, 1, 0, {}, true},
            {"highShelfFreq", "EQ High Shelf Frequency", "eq", 'f', 20, 20000, 0.01f, bandSkew, 11000, {}, true},
            {"highShelfGain", "EQ High Shelf Gain", "eq", 'f', -24, 24, 0.01f, 1, 0, {}, true},
            {"eqChoices", "EQ Style", "eq", 'c', 0, 3, 1, 1, 0, {"Classic", "Pop", "Modern", "Vintage"}, true},
        });
    EXPECT_EQ (processor.getParameterTree().getSubgroups (false)[0]->getName(), "EQ");
    for (const auto* id : {"highCutFreq", "lowCutBypass"})
        EXPECT_EQ (processor.apvts.getParameter (id), nullptr) << id;
}

TEST (ModuleLayouts, DistortionHasEightParametersModelFirst)
{
    WholeProcessor<DistortionModule::AudioPluginAudioProcessor> processor;
    EXPECT_EQ (processor.getName(), "QOR Melisna Distortion Module");
    expectLayout (
        processor,
        {
            {"distModel", "Distortion Model", "dist", 'c', 0, 3, 1, 1, 0, {"Tape", "Soft Clipper", "Tube", "Fuzz"}},
            {"distBypass", "Distortion Bypass", "dist", 'b', 0, 1, 1, 1, 0},
            {"autoGain", "Distortion In/Out Link", "dist", 'b', 0, 1, 1, 1, 1},
            {"distDrive", "Distortion Drive", "dist", 'f', 0, 24, 0.01f, 1, 0},
            {"paramTone", "Distortion Tone", "dist", 'f', -2, 2, 0.01f, 1, 0},
            {"paramDistOutput", "Distortion Output", "dist", 'f', -24, 24, 0.01f, 1, 0},
            {"distMix", "Distortion Mix", "dist", 'f', 0, 1, 0.01f, 1, 1},
            {"distBias", "Distortion Bias", "dist", 'f', 0, 1, 0.01f, 1, 0},
        });
    EXPECT_EQ (processor.getParameterTree().getSubgroups (false)[0]->getName(), "Distortion");
    auto* model = processor.apvts.getParameter ("distModel");
    // Index 3 of four choices is 1.0 when normalised. The model must arrive at once, as no prepare
    // or block comes between this call and the check.
    model->setValueNotifyingHost (model->convertTo0to1 (3.0f));
    EXPECT_EQ (processor.distortion.getDistortionModel(), Distortion::fuzzModel);
    // Nothing was written to autoGain, so this shows that its default of 1 reaches the effect from
    // construction.
    EXPECT_TRUE (processor.distortion.isInOutLinked());
}

TEST (ModuleLayouts, FreshInstancesHaveEveryFlagSetAndNoPresetName)
{
    WholeProcessor<DynamicsModule::AudioPluginAudioProcessor> dynamics;
    EXPECT_TRUE (dynamics.compUIState && dynamics.compHistoVisible && dynamics.showToolTips &&
                 dynamics.isShowingLightMode);
    WholeProcessor<EqModule::AudioPluginAudioProcessor> eq;
    EXPECT_TRUE (eq.eqUIState && eq.isShowingLightMode);
    WholeProcessor<DistortionModule::AudioPluginAudioProcessor> distortion;
    EXPECT_TRUE (distortion.distUIState && distortion.isShowingLightMode);

    for (juce::AudioProcessorValueTreeState* apvts : {&dynamics.apvts, &eq.apvts, &distortion.apvts})
    {
        EXPECT_EQ (apvts->state.getType().toString(), "parameters");
        // Presence is checked separately from content, because getProperty returns a void value
        // for a missing property instead of failing.
        EXPECT_TRUE (apvts->state.hasProperty ("presetName"));
        EXPECT_EQ (apvts->state.getProperty ("presetName").toString(), "");
    }
}

TEST (ModuleLayouts, OnlyMatchingMonoOrStereoLayoutsAreAccepted)
{
    WholeProcessor<DynamicsModule::AudioPluginAudioProcessor> dynamics;
    WholeProcessor<EqModule::AudioPluginAudioProcessor> eq;
    WholeProcessor<DistortionModule::AudioPluginAudioProcessor> distortion;
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    struct Case
    {
        juce::AudioChannelSet in, out;
        bool accepted;
    };
    // Besides the two accepted pairs, the table covers unequal pairs, a three-channel layout that
    // matches on both sides and is still refused, and a disabled input.
    const Case cases[] = {{mono, mono, true},
                          {stereo, stereo, true},
                          {mono, stereo, false},
                          {stereo, mono, false},
                          {juce::AudioChannelSet::createLCR(), juce::AudioChannelSet::createLCR(), false},
                          {{}, stereo, false}};
    // The list type is spelled out because the three pointers have different types and need
    // converting to the common base.
    for (juce::AudioProcessor* processor : std::initializer_list<juce::AudioProcessor*>{&dynamics, &eq, &distortion})
        for (const auto& c : cases)
        {
            // One bus each way, the shape the processors are asked about; JUCE refuses a layout
            // with a different number of buses before it consults the processor.
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (c.in);
            layout.outputBuses.add (c.out);
            EXPECT_EQ (processor->checkBusesLayoutSupported (layout), c.accepted)
                << processor->getName() << " " << c.in.getDescription() << " -> " << c.out.getDescription();
        }
}

TEST (ProductPrograms, EveryProgramOfEveryProductHasAName)
{
    // Hosts list the programs by these names (a VST3 program list, the LV2 presets);
    // an empty one is a blank entry there, and Steinberg's validator fails it.
    std::vector<std::unique_ptr<juce::AudioProcessor>> products;
    // The main plug-in joins the five modules behind a common base pointer, so the loop below
    // treats them alike; the vector owns them until the test ends.
    products.push_back (makeWhole<QORBasePluginAudioProcessor>());
    for (const auto kind : {Params::ModuleKind::dynamics, Params::ModuleKind::eq, Params::ModuleKind::distortion,
                            Params::ModuleKind::time, Params::ModuleKind::fx})
        products.push_back (Modules::makeModuleProcessor (kind));

    for (const auto& product : products)
    {
        SCOPED_TRACE (product->getName());
        ASSERT_GE (product->getNumPrograms(), 1);
        // Trimming first makes a name of nothing but spaces fail as well, since it would look just
        // as blank in a host's list.
        for (int i = 0; i < product->getNumPrograms(); ++i)
            EXPECT_TRUE (product->getProgramName (i).trim().isNotEmpty()) << "program " << i;
        // No program has been selected at this point, so this is the name a host shows for a new
        // instance.
        EXPECT_EQ (product->getProgramName (product->getCurrentProgram()).toStdString(), "Default");
    }
}
