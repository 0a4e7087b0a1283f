/*
 * Follows EQ parameters from the host to the sound: a small processor with two EQs receives
 * parameter changes, lets style and master macros move further parameters, and hands the values to
 * the EQ that owns the ID. Handed-over band values reach the EQ's fields when a block is
 * processed, so tests run one before they read them. The page flag decides whether the macros
 * write gains. The tests compare parameter values, EQ fields and measured gain, and also cover
 * unknown IDs, an unknown style and changes from another thread.
 */
#include "dsp/eq/EQ.h"
#include "params/EffectValueRows.h"
#include "params/EqStyleMacros.h"
#include "tests/support/NullAudioProcessor.h"
#include "params/MetaParameter.h"
#include "params/ParameterIDs.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

using namespace testsupport;

namespace
{
// Lets the same group builder and tests work with either ID set. The sets are filled by position,
// so a changed field order must be repeated in both initialisers.
struct EqIds
{
    juce::String master, bypass, lowCut, lowFreq, lowGain, midFreq, midGain, highFreq, highGain, shelfFreq, shelfGain,
        style;
};

// Built once on first use and alive until the program ends, so tests can keep references and
// pointers to its strings.
const EqIds& mainIds()
{
    namespace P = Params::EqIDs;
    static const EqIds ids{P::paramMaster,   P::paramGlobalBypass,  P::paramLowCutFilterFreq, P::paramLowFreq,
                           P::paramLowGain,  P::paramMidFreq,       P::paramMidGain,          P::paramHighFreq,
                           P::paramHighGain, P::paramHighShelfFreq, P::paramHighShelfGain,    P::simpleEQChoices};
    return ids;
}

// Same order as the main set, but taken from the extra tab's namespace, so that one layout can
// hold both sets without clashing IDs.
const EqIds& extraIds()
{
    namespace P = Params::ExtraTabParameterIds::EqIDs;
    static const EqIds ids{P::paramMaster,   P::paramGlobalBypass,  P::paramLowCutFilterFreq, P::paramLowFreq,
                           P::paramLowGain,  P::paramMidFreq,       P::paramMidGain,          P::paramHighFreq,
                           P::paramHighGain, P::paramHighShelfFreq, P::paramHighShelfGain,    P::simpleEQChoices};
    return ids;
}

std::unique_ptr<juce::AudioProcessorParameterGroup> makeGroup (const EqIds& ids, const juce::String& groupId,
                                                               const juce::String& name)
{
    using Float = juce::AudioParameterFloat;
    using MetaFloat = Utility::MetaParameter<juce::AudioParameterFloat>;
    using MetaChoice = Utility::MetaParameter<juce::AudioParameterChoice>;
    // The skew puts 1 kHz at the middle of the control: 20 + 19980 * 0.5^(1 / 0.229905) is about
    // 1000.
    const juce::NormalisableRange<float> frequencies (20.0f, 20000.0f, 0.01f, 0.229905f);
    // Values snap to steps of 0.01, so a stored value can be up to 0.005 off. That is why the
    // tests compare parameters with a tolerance of 0.006.
    const juce::NormalisableRange<float> gains (-24.0f, 24.0f, 0.01f, 1.0f);
    const auto id = [] (const juce::String& s) { return juce::ParameterID{s, 1}; };

    return std::make_unique<juce::AudioProcessorParameterGroup> (
        groupId, name, "|",
        std::make_unique<MetaFloat> (id (ids.master), "EQ Master", juce::NormalisableRange<float> (0.0f, 100.0f, 0.01f),
                                     0.0f),
        std::make_unique<juce::AudioParameterBool> (id (ids.bypass), "EQ Bypass", false),
        std::make_unique<Float> (id (ids.lowCut), "EQ Low Cut",
                                 juce::NormalisableRange<float> (20.0f, 600.0f, 0.01f, 0.372016f), 80.0f),
        std::make_unique<MetaFloat> (id (ids.lowFreq), "EQ Low Frequency", frequencies, 210.0f),
        std::make_unique<MetaFloat> (id (ids.lowGain), "EQ Low Gain", gains, 0.0f),
        std::make_unique<MetaFloat> (id (ids.midFreq), "EQ Mid Frequency", frequencies, 1000.0f),
        std::make_unique<MetaFloat> (id (ids.midGain), "EQ Mid Gain", gains, 0.0f),
        std::make_unique<MetaFloat> (id (ids.highFreq), "EQ High Frequency", frequencies, 4000.0f),
        std::make_unique<MetaFloat> (id (ids.highGain), "EQ High Gain", gains, 0.0f),
        std::make_unique<MetaFloat> (id (ids.shelfFreq), "EQ High Shelf Frequency", frequencies, 11000.0f),
        std::make_unique<MetaFloat> (id (ids.shelfGain), "EQ High Shelf Gain", gains, 0.0f),
        std::make_unique<MetaChoice> (id (ids.style), "EQ Style",
                                      juce::StringArray{"Classic", "Pop", "Modern", "Vintage"}, 0));
}

// Both groups live in one tree, as the macros of both EQs work on the same parameter state.
juce::AudioProcessorValueTreeState::ParameterLayout makeLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (makeGroup (mainIds(), "eq", "EQ"));
    layout.add (makeGroup (extraIds(), "extraTabEq", "Extra Tab EQ"));
    return layout;
}

/** The EQ wiring of a processor with a main and an extra-tab EQ: every parameter
    change goes to both EQs' macros, each with its own page flag and ID set, and on to
    the EQ the ID belongs to. */
class EqHost : public testsupport::NullAudioProcessor, private juce::AudioProcessorValueTreeState::Listener
{
public:
    EqHost()
        : apvts (*this, nullptr, "parameters", makeLayout())
    {
        // The macros are installed before sync starts, and the listeners are added last, so a
        // routed change finds everything in place. The flag goes in by reference, since an atomic
        // cannot be copied, which lets tests switch views later.
        EqStyleMacros::install (sync, apvts, Params::idsOf (Params::sets.eq, Params::Variant::main), mainSimpleUI);
        EqStyleMacros::install (sync, apvts, Params::idsOf (Params::sets.eq, Params::Variant::extra), extraSimpleUI);
        sync.start();
        // Registers for both groups at once. The cast is needed because the plain parameter type
        // has no paramID.
        for (auto* p : getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
                apvts.addParameterListener (ranged->paramID, this);
    }

    ~EqHost() override
    {
        // Sync stops first, then the listeners go, while the members they use still exist.
        sync.stop();
        for (auto* p : getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
                apvts.removeParameterListener (ranged->paramID, this);
    }

    // Changes a parameter the way a host does, in plain units. The ID must exist in the layout,
    // because the looked-up pointer is used directly.
    void set (const juce::String& id, float plainValue)
    {
        auto* p = apvts.getParameter (id);
        // The host interface takes 0 to 1, so a gain of 12 dB becomes (12 + 24) / 48 = 0.75.
        p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
    }

    float value (const juce::String& id) { return apvts.getRawParameterValue (id)->load(); }

    /** What a parameter listener does with a change, from any thread. */
    void route (const juce::String& id, float newValue)
    {
        // An echo ends here and is not handed over. An ID that sync does not watch still goes on,
        // since the hand-over does its own matching.
        if (sync.changed (id, newValue) == HostParameterSync::Change::echo)
            return;
        // Both EQs are offered the change; the variant decides whose ID set it is matched against.
        Params::handOverTo (mainEq, Params::eqValues, id, Params::Variant::main, newValue);
        Params::handOverTo (extraEq, Params::eqValues, id, Params::Variant::extra, newValue);
    }

    // Members are destroyed in reverse order, so the EQs and flags outlive apvts and sync, which
    // use them.
    EQ mainEq, extraEq{EQ::AnalyzerFeed::off};
    std::atomic<bool> mainSimpleUI{true}, extraSimpleUI{true};
    juce::AudioProcessorValueTreeState apvts;
    // Must follow apvts, from which it is constructed.
    HostParameterSync sync{apvts};

private:
    // Runs on whichever thread changed the parameter, so route has to work from threads other than
    // the audio thread.
    void parameterChanged (const juce::String& id, float newValue) override { route (id, newValue); }
};

/** Records which host parameters reported a change. */
struct ChangeRecorder : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor* processor, int index, float) override
    {
        // The callback supplies an index, which is turned back into an ID so that tests need not
        // know the parameter order.
        if (auto* p = dynamic_cast<juce::RangedAudioParameter*> (processor->getParameters()[index]))
            changed.insert (p->paramID);
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    // A set, so repeated notifications for one parameter count once.
    std::set<juce::String> changed;
};

// Lets the audio thread pick up what parameterChanged handed over.
void runOneBlock (EQ& eq)
{
    // Prepares as well as renders, so the EQ needs no setup beforehand and starts without old
    // filter memory.
    eq.prepare (makeSpec (48000.0, 64));
    renderDsp (eq, makeSilence (64), blocksOf (64));
}

// Unlike a measurement on a neutral EQ, this keeps the current settings and includes whatever
// sections are active. It leaves the EQ prepared for the default block size.
double measuredGainDb (EQ& eq, double frequency)
{
    return measureGainAtDb ([&] { eq.prepare (makeSpec (48000.0)); },
                            [&] (juce::dsp::AudioBlock<float>& block)
                            { eq.process (juce::dsp::ProcessContextReplacing<float> (block)); },
                            48000.0, frequency, 0.1f, 0.5);
}

// Copies the low cut frequency and the six bands that the parameters and styles drive. Bypass
// switches, slopes and the low shelf stay as they are in the target.
void copyBands (const EQ& from, EQ& to)
{
    to.lowCutFrequency = from.lowCutFrequency;
    to.lowPeak = from.lowPeak;
    to.lowStylePeak = from.lowStylePeak;
    to.lowMidPeak = from.lowMidPeak;
    to.midHighPeak = from.midHighPeak;
    to.highStylePeak = from.highStylePeak;
    to.highShelf = from.highShelf;
}
} // namespace

class EQStyles : public ::testing::Test
{
protected:
    // Declared before the host, so JUCE's message system exists first and is shut down last.
    juce::ScopedJuceInitialiser_GUI gui;
    EqHost host;
    const EqIds& ids = mainIds();
};

TEST_F (EQStyles, VintageAtMasterFiftyInSimpleView)
{
    // Choices convert by index, so 3 selects Vintage. The master is still 0 at this point; the
    // next change brings in the gains.
    host.set (ids.style, 3.0f);
    host.set (ids.master, 50.0f);

    EXPECT_NEAR (host.value (ids.lowGain), -0.5f, 0.006f);
    EXPECT_NEAR (host.value (ids.midGain), 0.0f, 0.006f);
    EXPECT_NEAR (host.value (ids.highGain), 2.5f, 0.006f);
    EXPECT_NEAR (host.value (ids.shelfGain), 2.0f, 0.006f);
    EXPECT_NEAR (host.value (ids.lowCut), 140.0f, 0.006f);
    EXPECT_NEAR (host.value (ids.lowFreq), 180.0f, 0.006f);
    EXPECT_NEAR (host.value (ids.midFreq), 1500.0f, 0.006f);
    EXPECT_NEAR (host.value (ids.highFreq), 4300.0f, 0.006f);
    EXPECT_NEAR (host.value (ids.shelfFreq), 8000.0f, 0.006f);

    // What reached the audio thread must sound exactly like an EQ set up by hand
    // with the Vintage bands.
    auto& eq = host.mainEq;
    eq.prepare (makeSpec (48000.0));
    const auto input = makeNoise (9600, 2, 31, 0.25f);
    const auto viaParameters = renderDsp (eq, input, varyingBlocks());

    EQ byHand (EQ::AnalyzerFeed::off);
    byHand.prepare (makeSpec (48000.0));
    // Uses the parameter values read back instead of the round numbers, so both EQs see the same
    // rounding to 0.01 and can be compared bit for bit.
    byHand.lowCutFrequency = host.value (ids.lowCut);
    byHand.lowPeak = {host.value (ids.lowFreq), host.value (ids.lowGain), 0.2f};
    byHand.lowMidPeak = {host.value (ids.midFreq), host.value (ids.midGain), 0.6f};
    byHand.midHighPeak = {host.value (ids.highFreq), host.value (ids.highGain), 0.3f};
    byHand.highShelf = {host.value (ids.shelfFreq), host.value (ids.shelfGain), 0.71f};
    byHand.lowStylePeak = {220.0f, 0.0f, 6.0f};                                         // a cut: stays flat
    // With a user gain of 2.5 dB the hidden peak is 2.5 * -10 / 24, about -1.04 dB.
    byHand.highStylePeak = {5000.0f, host.value (ids.highGain) * -10.0f / 24.0f, 6.0f}; // a boost: pulled down
    // Both sides use the same block pattern and start from freshly prepared filters, so a
    // difference can come just from the settings.
    EXPECT_EQ (maxAbsDifference (viaParameters, renderDsp (byHand, input, varyingBlocks())), 0.0f);
}

// A hidden peak cuts in proportion to the boost of its user band, and a user cut leaves it flat.
// The proportion depends on style and band.
TEST_F (EQStyles, HiddenStylePeaksFollowBoostsOfTheirUserBands)
{
    struct Case
    {
        int style;
        // Points into the static ID set, so the table stays valid without copying strings.
        const juce::String* gainId;
        float userGainDb;
        double hiddenFrequency;
        double expectedHiddenDb;
    };
    // The Pop low peak takes -18 dB at a full 24 dB boost, so 8 dB gives 8 * -18 / 24 = -6 dB. For
    // the Vintage high peak 12 dB gives 12 * -10 / 24 = -5 dB.
    const Case cases[] = {
        {1, &ids.lowGain, 24.0f, 120.0, -18.0},   {1, &ids.lowGain, 8.0f, 120.0, -6.0},
        {1, &ids.lowGain, -6.0f, 120.0, 0.0},     {3, &ids.highGain, 12.0f, 5000.0, -5.0},
        {3, &ids.highGain, 24.0f, 5000.0, -10.0}, {3, &ids.highGain, -12.0f, 5000.0, 0.0},
        {1, &ids.highGain, 6.0f, 7400.0, -2.5},   {3, &ids.lowGain, 4.0f, 220.0, -3.0},
    };

    host.mainSimpleUI = false; // keep the macro from touching the gains
    for (const auto& c : cases)
    {
        host.set (ids.style, static_cast<float> (c.style));
        // Both gains return to zero first; otherwise the boost of the previous case would keep its
        // hidden peak active.
        host.set (ids.lowGain, 0.0f);
        host.set (ids.highGain, 0.0f);
        host.set (*c.gainId, c.userGainDb);

        // The same bands without the hidden peaks: the difference at the hidden
        // peak's centre is that peak's gain alone.
        runOneBlock (host.mainEq);
        EQ withoutHidden (EQ::AnalyzerFeed::off);
        copyBands (host.mainEq, withoutHidden);
        withoutHidden.lowStylePeak.gainDb = withoutHidden.highStylePeak.gainDb = 0.0f;

        // Subtracting in decibels removes the user bands and the low cut, which are equal in both
        // EQs.
        const auto difference =
            measuredGainDb (host.mainEq, c.hiddenFrequency) - measuredGainDb (withoutHidden, c.hiddenFrequency);
        EXPECT_NEAR (difference, c.expectedHiddenDb, 0.1) << "style " << c.style << ", user gain " << c.userGainDb;
    }
}

TEST_F (EQStyles, ClassicAndModernKeepTheHiddenPeaksFlat)
{
    host.mainSimpleUI = false;
    for (const int style : {0, 2})
    {
        host.set (ids.style, 1.0f); // Pop first, so the hidden peaks have a place
        // A block must run here so that Pop really reaches the bands before the next style
        // replaces it.
        runOneBlock (host.mainEq);
        host.set (ids.style, static_cast<float> (style));
        // Full boosts would produce the deepest hidden cuts in a style that has them, such as -18
        // dB for Pop's low peak.
        host.set (ids.lowGain, 24.0f);
        host.set (ids.highGain, 24.0f);
        runOneBlock (host.mainEq);
        EXPECT_EQ (host.mainEq.lowStylePeak.gainDb, 0.0f) << style;
        EXPECT_EQ (host.mainEq.highStylePeak.gainDb, 0.0f) << style;
        // Back from Pop, the hidden peaks keep their place but have no effect.
        EXPECT_EQ (host.mainEq.lowStylePeak.frequency, 120.0f);
        EXPECT_EQ (host.mainEq.lowStylePeak.quality, 6.0f);
    }
}

TEST_F (EQStyles, AdvancedViewStyleChangeMovesFrequenciesAndQualitiesButNotGains)
{
    host.mainSimpleUI = false;
    host.set (ids.lowGain, 3.0f);
    // A full master amount makes the test strict: if the style change applied gains in this view,
    // they would clearly move away from 3 and 0 dB.
    host.set (ids.master, 100.0f);
    host.set (ids.style, 1.0f);

    EXPECT_NEAR (host.value (ids.lowCut), 60.0f, 0.006f);
    EXPECT_NEAR (host.value (ids.lowFreq), 150.0f, 0.006f);
    EXPECT_NEAR (host.value (ids.midFreq), 495.0f, 0.006f);
    EXPECT_NEAR (host.value (ids.highFreq), 2000.0f, 0.006f);
    EXPECT_NEAR (host.value (ids.shelfFreq), 11000.0f, 0.006f);
    EXPECT_NEAR (host.value (ids.lowGain), 3.0f, 0.006f);
    EXPECT_EQ (host.value (ids.midGain), 0.0f);
    EXPECT_EQ (host.value (ids.shelfGain), 0.0f);
    // The style is readable before a block has run, whereas the band fields below need one.
    EXPECT_EQ (host.mainEq.currentStyle.load(), EQChoice::Pop);

    runOneBlock (host.mainEq);
    const auto& eq = host.mainEq;
    EXPECT_EQ (eq.lowStylePeak.frequency, 120.0f);
    EXPECT_EQ (eq.lowStylePeak.quality, 6.0f);
    EXPECT_EQ (eq.highStylePeak.frequency, 7400.0f);
    EXPECT_EQ (eq.lowPeak.quality, 0.3f);
    EXPECT_EQ (eq.lowMidPeak.quality, 0.6f);
    EXPECT_EQ (eq.midHighPeak.quality, 0.3f);
    EXPECT_NEAR (eq.lowPeak.frequency, 150.0f, 0.006f);
    EXPECT_NEAR (eq.lowCutFrequency, 60.0f, 0.006f);
}

TEST_F (EQStyles, MasterInSimpleViewWritesEveryGainAndTheHostSeesIt)
{
    ChangeRecorder recorder;
    // The recorder is a local and the host belongs to the fixture, so it must be removed again
    // before this test body ends.
    host.addListener (&recorder);
    // The style is still Classic, the default, so the amounts checked below are its full gains.
    host.set (ids.master, 100.0f);
    host.removeListener (&recorder);

    EXPECT_NEAR (host.value (ids.lowGain), 2.0f, 0.006f);
    EXPECT_NEAR (host.value (ids.midGain), -4.0f, 0.006f);
    EXPECT_NEAR (host.value (ids.highGain), 3.0f, 0.006f);
    EXPECT_NEAR (host.value (ids.shelfGain), 10.0f, 0.006f);
    // Reading the values back is not enough: a host can record or display the macro's moves just
    // if it is notified of them.
    for (const auto* id : {&ids.lowGain, &ids.midGain, &ids.highGain, &ids.shelfGain})
        EXPECT_EQ (recorder.changed.count (*id), 1u) << *id;

    // Gains written by the macro must travel on to the EQ just like gains set by hand.
    runOneBlock (host.mainEq);
    EXPECT_NEAR (host.mainEq.midHighPeak.gainDb, 3.0f, 0.006f);
    EXPECT_NEAR (host.mainEq.highShelf.gainDb, 10.0f, 0.006f);
}

TEST_F (EQStyles, MasterInAdvancedViewOnlyStoresTheAmountUntilTheNextSimpleChange)
{
    host.mainSimpleUI = false;
    host.set (ids.master, 100.0f);
    EXPECT_EQ (host.value (ids.lowGain), 0.0f);
    EXPECT_EQ (host.value (ids.master), 100.0f);

    // Setting the flag is a plain store that moves no parameter. The following style change sees
    // the new view and applies the master amount of 100 kept from before.
    host.mainSimpleUI = true;
    host.set (ids.style, 2.0f); // Modern at the stored master amount
    EXPECT_NEAR (host.value (ids.lowGain), -2.0f, 0.006f);
    EXPECT_NEAR (host.value (ids.midGain), 2.0f, 0.006f);
    EXPECT_NEAR (host.value (ids.highGain), 4.0f, 0.006f);
    EXPECT_NEAR (host.value (ids.shelfGain), 10.0f, 0.006f);
}

TEST_F (EQStyles, IdsOutsideTheEqTableChangeNothing)
{
    auto& eq = host.mainEq;
    // The layout has no parameters with these IDs, so the test calls sync and route directly;
    // host.set would find no parameter to change.
    for (const auto* id : {&Params::EqIDs::paramLcBypass, &Params::EqIDs::paramHighCutFilterFreq,
                           &Params::EqIDs::paramHcBypass, &Params::EqIDs::paramMix})
    {
        EXPECT_EQ (host.sync.changed (*id, 1.0f), HostParameterSync::Change::notWatched) << *id;
        host.route (*id, 1.0f);
    }
    host.route ("lowPeakQ", 5.0f);
    runOneBlock (eq);

    // These are the EQ's own defaults, which proves that none of the routed values landed in a
    // field.
    EXPECT_FALSE (eq.lowCutBypassed);
    EXPECT_TRUE (eq.highCutBypassed);
    EXPECT_EQ (eq.highCutFrequency, 20000.0f);
    EXPECT_FALSE (eq.bypassed);
    EXPECT_EQ (eq.lowPeak.quality, 0.71f);
}

TEST_F (EQStyles, ExtraTabEqUsesOnlyTheExtraTabIds)
{
    const auto& extra = extraIds();
    // The extra flag is still true, so this set behaves as in the simple view and the master
    // writes gains.
    host.set (extra.style, 2.0f);
    host.set (extra.master, 100.0f);

    EXPECT_NEAR (host.value (extra.lowCut), 90.0f, 0.006f);
    EXPECT_NEAR (host.value (extra.midFreq), 6000.0f, 0.006f);
    EXPECT_NEAR (host.value (extra.shelfGain), 10.0f, 0.006f);
    // The main set is untouched.
    EXPECT_NEAR (host.value (ids.lowCut), 80.0f, 0.006f);
    EXPECT_NEAR (host.value (ids.midFreq), 1000.0f, 0.006f);
    EXPECT_EQ (host.value (ids.shelfGain), 0.0f);

    runOneBlock (host.extraEq);
    runOneBlock (host.mainEq);
    EXPECT_NEAR (host.extraEq.lowMidPeak.frequency, 6000.0f, 0.006f);
    EXPECT_NEAR (host.extraEq.highShelf.gainDb, 10.0f, 0.006f);
    // The mid parameter defaults to 1000 Hz but the EQ's band to 300 Hz, so 300 shows that nothing
    // at all was handed to this band.
    EXPECT_EQ (host.mainEq.lowMidPeak.frequency, 300.0f) << "the main EQ ignores the extra-tab IDs";
    EXPECT_EQ (host.mainEq.highShelf.gainDb, 0.0f);
    EXPECT_EQ (host.mainEq.currentStyle.load(), EQChoice::Classic);
}

TEST_F (EQStyles, UnknownStyleOnlyRecordsItAndFlattensTheHiddenPeaks)
{
    host.mainSimpleUI = false;
    host.set (ids.style, 1.0f);
    host.set (ids.lowGain, 12.0f);
    runOneBlock (host.mainEq);
    // Makes sure there is a hidden cut to remove, here 12 * -18 / 24 = -9 dB; without it the later
    // check for 0 would prove nothing.
    ASSERT_LT (host.mainEq.lowStylePeak.gainDb, 0.0f);

    host.route (ids.style, 7.0f); // no such choice: only a caller that bypasses the parameter sends it
    EXPECT_EQ (static_cast<int> (host.mainEq.currentStyle.load()), 7);
    EXPECT_NEAR (host.value (ids.lowFreq), 150.0f, 0.006f) << "no parameter moves";

    runOneBlock (host.mainEq);
    EXPECT_EQ (host.mainEq.lowStylePeak.gainDb, 0.0f);
    EXPECT_EQ (host.mainEq.lowPeak.quality, 0.3f) << "qualities stay";
    host.mainSimpleUI = true;
    // Goes through route so that the macro runs although the parameter itself is not moved.
    host.route (ids.master, 100.0f); // the master macro knows no gains for it
    EXPECT_NEAR (host.value (ids.lowGain), 12.0f, 0.006f);
}

// Parameter changes arrive on one thread while another renders. The output must stay finite during
// the changes, and the last value has to win.
TEST_F (EQStyles, ChangesFromAnotherThreadReachTheAudioThread)
{
    auto& eq = host.mainEq;
    eq.prepare (makeSpec (48000.0, 256));
    const auto noise = makeNoise (256, 2, 3);

    std::atomic<bool> done{false};
    std::thread automation (
        [&]
        {
            // Cycles through whole gains from -12 to 12 dB, so the filter is rebuilt repeatedly
            // while audio runs.
            for (int i = 0; i <= 2000; ++i)
                host.route (ids.midGain, static_cast<float> (i % 25) - 12.0f);
            // A final value that is known in advance, for the checks after the join.
            host.route (ids.midGain, 6.0f);
            done = true;
        });
    while (! done)
        EXPECT_TRUE (allFinite (renderDsp (eq, noise, blocksOf (64))));
    automation.join();

    // The last change may have come after the final block of the loop, so one more block is needed
    // to pick it up.
    runOneBlock (eq);
    EXPECT_EQ (eq.lowMidPeak.gainDb, 6.0f);
    EXPECT_NEAR (measuredGainDb (eq, eq.lowMidPeak.frequency), 6.0, 0.1);
}
