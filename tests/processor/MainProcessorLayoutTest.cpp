/*
 * Pins down what a host and the editor see of a newly built processor: the parameters with their
 * order, groups, ranges and texts, the accepted bus layouts, the module parameter lists and the
 * first queued order. Expected values come from a table in the test fixtures or stand as literals
 * in the tests, so a changed id, text or position shows up as a failure. No audio is rendered, and
 * only the test of the parameter lists prepares the processor.
 */
#include "processor/MainProcessorInternals.h"
#include "processor/PluginProcessor.h"
#include "params/JudgedFloatParameter.h"
#include "tests/support/MainParameterFixture.h"
#include "tests/support/JuceTestEnvironment.h"

#include <gtest/gtest.h>

QOR_JUCE_TEST_ENVIRONMENT();

namespace
{
// Returns an empty string for a parameter without an id, so such a parameter fails the comparison
// by name instead of crashing the test.
juce::String idOf (juce::AudioProcessorParameter* p)
{
    if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (p))
        return withId->getParameterID();
    return {};
}
} // namespace

// GoogleTest builds this anew for each test, so a queue emptied or a processor prepared in one
// test cannot influence another.
class MainProcessorLayout : public ::testing::Test
{
protected:
    WholeProcessor<QORBasePluginAudioProcessor> processor;
};

// Compares by position as well as by id: a parameter inserted in the middle fails from its index
// onwards. Hosts may keep automation by either, so order and ids both belong to the contract.
TEST_F (MainProcessorLayout, EveryParameterMatchesTheProductTableInHostOrder)
{
    const auto expected = fixture::hostOrder();
    const auto& params = processor.getParameters();
    // Both sizes are asserted before the loop, because the index of one list is used to read the
    // other.
    ASSERT_EQ (params.size(), 165);
    ASSERT_EQ (expected.size(), 165u);

    const auto& tree = processor.getParameterTree();
    for (int i = 0; i < params.size(); ++i)
    {
        auto* p = params[i];
        const auto& e = expected[static_cast<size_t> (i)];
        SCOPED_TRACE (juce::String ("parameter ") + juce::String (i) + " " + e.id);
        EXPECT_EQ (idOf (p), juce::String (e.id));
        EXPECT_EQ (p->getName (256), juce::String (e.param->name));
        EXPECT_EQ (p->getVersionHint(), 1);

        // The list holds the groups around the parameter, so a size of one means that groups are
        // not nested. The assertion also guards the access to groups[0].
        const auto groups = tree.getGroupsForParameter (p);
        ASSERT_EQ (groups.size(), 1);
        EXPECT_EQ (groups[0]->getID(), juce::String (e.groupId));
        EXPECT_EQ (groups[0]->getName(), juce::String (e.groupName));
        EXPECT_EQ (groups[0]->getSeparator(), juce::String ("|"));

        // Defaults are compared in the normalised 0 to 1 form that hosts use, so the table's plain
        // value is converted first.
        EXPECT_NEAR (p->getDefaultValue(), fixture::normalisedDefault (*e.param), 1.0e-4f);
        EXPECT_NEAR (p->getValue(), p->getDefaultValue(), 1.0e-6f) << "fresh instance sits at its default";

        // The range is not part of the base parameter class, so the cast is needed to reach it,
        // and the assertion protects the two reads that follow.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
        ASSERT_NE (ranged, nullptr);
        EXPECT_FLOAT_EQ (ranged->getNormalisableRange().start, e.param->min);
        EXPECT_FLOAT_EQ (ranged->getNormalisableRange().end, e.param->max);

        // Checks the concrete class, not just the range. Continuous parameters must be the
        // project's own JudgedFloatParameter; a plain JUCE float parameter would fail. The choice
        // branch asserts because it uses the cast result again.
        switch (e.param->kind)
        {
        case fixture::Kind::Bool:
            EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (p), nullptr);
            break;
        case fixture::Kind::Int:
            EXPECT_NE (dynamic_cast<juce::AudioParameterInt*> (p), nullptr);
            break;
        case fixture::Kind::Float:
            EXPECT_NE (dynamic_cast<Params::JudgedFloatParameter*> (p), nullptr);
            break;
        case fixture::Kind::Choice:
            ASSERT_NE (dynamic_cast<juce::AudioParameterChoice*> (p), nullptr);
            EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice*> (p)->choices.size(), e.param->numChoices);
            break;
        }
    }
}

// A meta parameter tells the host that changing it may change others. The comparison works both
// ways: the twenty listed ids must carry the flag, and a parameter outside the list must not.
TEST_F (MainProcessorLayout, MetaParametersAreTheEqMacrosOnly)
{
    const juce::StringArray metaIds{
        "eqMaster",           "lowPeakFreq",        "lowPeakGain",          "lowMidFreq",           "lowMidGain",
        "midHighFreq",        "midHighGain",        "highShelfFreq",        "highShelfGain",        "eqChoices",
        "extraEqMaster",      "extraEqLowPeakFreq", "extraEqLowPeakGain",   "extraEqLowMidFreq",    "extraEqLowMidGain",
        "extraEqMidHighFreq", "extraEqMidHighGain", "extraEqHighShelfFreq", "extraEqHighShelfGain", "extraEqChoices"};
    for (auto* p : processor.getParameters())
        EXPECT_EQ (p->isMetaParameter(), metaIds.contains (idOf (p))) << idOf (p);
}

// Compares whole lists, so both the wording and the index of a choice are fixed. The index matters
// most for delaySyncChoiceParam, whose twelve entries show only four different texts and cannot be
// told apart by text.
TEST_F (MainProcessorLayout, ChoiceTextsAndLabelsAsTheProductShowsThem)
{
    struct Case
    {
        const char* id;
        juce::StringArray texts;
    };
    const Case cases[] = {
        {"comprPresetChoices", {"Clean", "Analogue", "Tube", "Dynamic"}},
        {"compressorTimeConstants", {"comprFastTimeConstant", "comprSlowTimeConstant", "comprAutoTimeConstant"}},
        {"extraCompTimeConst", {"extracomprFastTimeC", "extracomprSlowTimeC", "extracomprAutoTimeC"}},
        {"eqChoices", {"Classic", "Pop", "Modern", "Vintage"}},
        {"distModel", {"Tape", "Soft Clipper", "Tube", "Fuzz"}},
        {"reverbChoices", {"Room", "Hall", "Chamber", "Small", "Medium", "Large", "Huge"}},
        {"delaySyncChoiceParam", {"2", "2", "2", "1", "1", "1", "0.5", "0.5", "0.5", "0.25", "0.25", "0.25"}},
        {"paramFXChoices", {"Doubler", "Phone", "Chorus", "Amplifier", "Harmony", "Phaser"}},
        {"extraFxAmpChoices", {"Amplifier 1", "Amplifier 2", "Amplifier 3"}},
        {"paramKey", {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"}},
        {"paramScale", {"Major Scale", "Minor Scale", "Harmonic Minor Scale"}},
        {"paramFirstPitchInterval", {"-6rds", "-5ths", "-3rd", "3rd", "5ths", "6ths"}},
    };
    for (const auto& c : cases)
    {
        auto* choice = dynamic_cast<juce::AudioParameterChoice*> (processor.apvts.getParameter (c.id));
        ASSERT_NE (choice, nullptr) << c.id;
        EXPECT_EQ (choice->choices, c.texts) << c.id;
    }

    // The leading space belongs to the label, which separates the unit from the number when the
    // two are joined. A parameter without a unit returns an empty label.
    EXPECT_EQ (processor.apvts.getParameter ("delaySyncChoiceParam")->getLabel(), " Quarter Notes");
    EXPECT_EQ (processor.apvts.getParameter ("earlyDamping")->getLabel(), " Hz");
    EXPECT_EQ (processor.apvts.getParameter ("lateDecay")->getLabel(), " s");
    EXPECT_EQ (processor.apvts.getParameter ("paramDoubleLevel")->getLabel(), " %");
    EXPECT_EQ (processor.apvts.getParameter ("deEsserThreshold")->getLabel(), "");
}

// These ids lead to no parameter, and looking one up gives a null pointer, which calling code has
// to expect.
TEST_F (MainProcessorLayout, DeclaredIdsWithoutAParameterFindNothing)
{
    for (const auto* id : {"masterOS", "OS4X", "OS8X", "deEsserRatio", "deEsserListen", "compressorRatio",
                           "compressorAttack", "compressorSyncChoices", "highCutFreq", "lowCutBypass", "distThreshold",
                           "delayTimeParam", "delaySyncToBpmParam"})
        EXPECT_EQ (processor.apvts.getParameter (id), nullptr) << id;
}

// A skewed range maps the given centre to 0.5, so 1000 Hz for lowMidFreq sits in the middle of the
// knob. A linear range would put the mean of its two ends there instead.
TEST_F (MainProcessorLayout, SkewedRangesPutTheirCentreAtMidTravel)
{
    struct Case
    {
        const char* id;
        float centre;
    };
    for (const auto& c :
         {Case{"deEsserCrossOverFreq", 5000.0f}, Case{"lowCutFreq", 110.0f}, Case{"lowMidFreq", 1000.0f},
          Case{"earlyDamping", 1700.0f}, Case{"lateDecay", 5.0f}, Case{"Chorus Rate", 0.3f}, Case{"Phaser Rate", 0.5f}})
    {
        auto* p = processor.apvts.getParameter (c.id);
        EXPECT_NEAR (p->convertTo0to1 (c.centre), 0.5f, 1.0e-3f) << c.id;
    }
}

TEST_F (MainProcessorLayout, ModuleParameterListsHoldEachParameterOnceInPageOrder)
{
    const auto ids = [] (const juce::Array<juce::RangedAudioParameter*>& list)
    {
        juce::StringArray result;
        for (auto* p : list)
            result.add (p->getParameterID());
        return result;
    };

    // The first round sees the lists as constructed, the next two after one and two calls of
    // prepareToPlay. A prepare that appended to the lists again would double their entries and
    // fail from the second round on.
    for (int round = 0; round < 3; ++round)
    {
        EXPECT_EQ (
            ids (internalsOf (processor).compressorParameterList),
            juce::StringArray ({"compressorBypass", "comprPresetChoices", "compressorThreshold", "compressorMakeup",
                                "compressorTimeConstants", "compressorMix", "compressorGainReductionLimit",
                                "compressorTone", "compressorAutoMakeup", "deEsserBypass", "deEsserThreshold",
                                "deEsserCrossOverFreq", "deEsserGainReductionLimit"}));
        // The extra list starts with the de-esser, while the main list above ends with it, so the
        // two cannot share one fixed set of positions.
        EXPECT_EQ (ids (internalsOf (processor).extraCompressorParameterList),
                   juce::StringArray ({"extraDeEssBypass", "extraDeEssThresh", "extraDeEssCrossFreq", "extraDeEssRange",
                                       "extraCompBypass", "extraCompStyleChoices", "extraCompThresh", "extraCompMakeup",
                                       "extraCompTimeConst", "extraCompMix", "extraCompRange", "extraCompTone",
                                       "extraCompAutoMakeup"}));
        // The longer lists are checked by size, and the time list also by its first and last id.
        // Main and extra sizes agree pairwise, so a parameter added to one side needs its twin on
        // the other.
        EXPECT_EQ (internalsOf (processor).eqParameterList.size(), 12);
        EXPECT_EQ (internalsOf (processor).distortionParameterList.size(), 8);
        EXPECT_EQ (internalsOf (processor).timeParameterList.size(), 14);
        EXPECT_EQ (internalsOf (processor).timeParameterList.getFirst()->getParameterID(), "timeBypass");
        EXPECT_EQ (internalsOf (processor).timeParameterList.getLast()->getParameterID(), "delaySyncChoiceParam");
        EXPECT_EQ (internalsOf (processor).fxParameterList.size(), 33);
        EXPECT_EQ (internalsOf (processor).extraEqParameterList.size(), 12);
        EXPECT_EQ (internalsOf (processor).extraDistortionParameterList.size(), 8);
        EXPECT_EQ (internalsOf (processor).extraTimeParameterList.size(), 14);
        EXPECT_EQ (internalsOf (processor).extraFxParameterList.size(), 33);
        processor.prepareToPlay (48000.0, 512);
    }
}

TEST_F (MainProcessorLayout, FixedAnswersToTheHost)
{
    EXPECT_EQ (processor.getName(), "QOR Melisna");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getProgramName (0).toStdString(), "Default");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.hasEditor());

    using Set = juce::AudioChannelSet;
    // Builds a layout with one input and one output bus. Mono, stereo and mono to stereo are
    // accepted; stereo to mono would need a downmix and is refused, as is a three-channel layout.
    const auto layout = [] (Set in, Set out)
    {
        juce::AudioProcessor::BusesLayout l;
        l.inputBuses.add (in);
        l.outputBuses.add (out);
        return l;
    };
    EXPECT_TRUE (processor.checkBusesLayoutSupported (layout (Set::mono(), Set::mono())));
    EXPECT_TRUE (processor.checkBusesLayoutSupported (layout (Set::stereo(), Set::stereo())));
    EXPECT_TRUE (processor.checkBusesLayoutSupported (layout (Set::mono(), Set::stereo())));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout (Set::stereo(), Set::mono())));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout (Set::createLCR(), Set::createLCR())));
}

// The order is waiting before any audio has run, so the editor can show the chain at once. The
// second pull must find the queue empty, as a repeated message would look like a new order.
TEST_F (MainProcessorLayout, TheEditorReceivesTheDefaultOrderOnce)
{
    std::vector<DSP_Options::Option> order;
    EXPECT_TRUE (internalsOf (processor).outboundOrderFifo.pull (order));
    EXPECT_EQ (order, DSP_Options::defaultOrder());
    EXPECT_FALSE (internalsOf (processor).outboundOrderFifo.pull (order));
}
