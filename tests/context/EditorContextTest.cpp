/*
 * Checks the context an editor works on against the processor that built it, first for the main
 * plug-in through a fixture, then for each module plug-in. The tests mostly write on one side, be
 * it a parameter, a saved flag, an effect's published value or a chain order, and read on the
 * other, with main and extra given different values so that crossed wiring shows. Readings that
 * exist only once audio has run are checked after rendering blocks, and the echo of an order is
 * pulled after the block that follows its submission. Each test builds its own processors, so no
 * order or setting carries over.
 */
#include "gui/context/EditorContext.h"
#include "modules/distortion/PluginProcessor.h"
#include "modules/dynamics/PluginProcessor.h"
#include "modules/eq/PluginProcessor.h"
#include "modules/fx/PluginProcessor.h"
#include "modules/time/PluginProcessor.h"
#include "processor/MainProcessorInternals.h"
#include "processor/PluginProcessor.h"
#include "tests/modules/ModuleTestSupport.h"
#include "tests/support/JuceTestEnvironment.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

QOR_JUCE_TEST_ENVIRONMENT();
QOR_SCRATCH_DATA_HOME();

namespace
{
using Params::ParameterRow;
using Params::Variant;
using Order = std::vector<DSP_Options::Option>;

// Collects the address of each row that forEach visits, in its order. The pointers lead into the
// group passed in, so that group has to outlive the result; the callers pass parts of
// Params::sets.
template <template <typename> class Group>
std::vector<const ParameterRow*> rowsOf (const Group<ParameterRow>& group)
{
    std::vector<const ParameterRow*> rows;
    Group<ParameterRow>::forEach ([&rows] (const ParameterRow& r) { rows.push_back (&r); }, group);
    return rows;
}

// Maps a module to the rows its plug-in should own. Dynamics is the one kind made of two groups,
// the compressor's rows followed by the de-esser's; fx shares the default branch, so every path
// returns a list.
std::vector<const ParameterRow*> moduleRows (Params::ModuleKind kind)
{
    const auto& s = Params::sets;
    switch (kind)
    {
    case Params::ModuleKind::dynamics:
    {
        auto rows = rowsOf (s.compressor);
        const auto deEsser = rowsOf (s.deEsser);
        rows.insert (rows.end(), deEsser.begin(), deEsser.end());
        return rows;
    }
    case Params::ModuleKind::eq:
        return rowsOf (s.eq);
    case Params::ModuleKind::distortion:
        return rowsOf (s.distortion);
    case Params::ModuleKind::time:
        return rowsOf (s.time);
    case Params::ModuleKind::fx:
    default:
        return rowsOf (s.fx);
    }
}

// Kept by hand: a kind missing here would be left out of the loop over both builds without any
// test failing.
constexpr Params::ModuleKind allKinds[] = {Params::ModuleKind::dynamics, Params::ModuleKind::eq,
                                           Params::ModuleKind::distortion, Params::ModuleKind::time,
                                           Params::ModuleKind::fx};

// Sets a parameter in its own unit, for example -40 for a threshold. setValueNotifyingHost takes 0
// to 1, hence the conversion, and it notifies listeners, so the change takes the same path as any
// other. On a null parameter the assertion leaves only this helper; the test is marked failed but
// goes on.
void setPlain (juce::RangedAudioParameter* p, float plainValue)
{
    ASSERT_NE (p, nullptr);
    p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
}

// Compares addresses, not contents, so an equal copy would not pass.
bool sameObject (const void* a, const void* b)
{
    return a == b;
}

//==============================================================================
class MainEditorContext : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running on an unprepared processor.
    void SetUp() override { ASSERT_TRUE (moduletest::prepare (processor, 48000.0, 512)); }

    void render (const testsupport::Buffer& input)
    {
        testsupport::renderProcessor (processor, input, testsupport::blocksOf (512), true);
    }

    // Declared before the context, which is built from it and refers to its objects; members go in
    // reverse order, so the context goes first.
    WholeProcessor<QORBasePluginAudioProcessor> processor;
    // Built before SetUp prepares the processor, so the context's readings have to follow a later
    // prepare and may not keep what they saw at construction.
    Gui::EditorContext context = processor.createEditorContext();
};
} // namespace

TEST_F (MainEditorContext, HoldsTheProcessorsTreeUndoManagerAndPresetManager)
{
    // An editor has to work on the processor's own objects; changes made to anything else would
    // never reach the processor.
    EXPECT_TRUE (sameObject (&context.parameters(), &processor.apvts));
    EXPECT_TRUE (sameObject (&context.undoManager(), &processor.undoManager));
    EXPECT_TRUE (sameObject (&context.presetManager(), &processor.getPresetManager()));
    EXPECT_TRUE (sameObject (&context.uiState(), &processor.getUiState()));
    EXPECT_EQ (context.primaryVariant(), Variant::main);
    EXPECT_TRUE (context.hasExtraTab());
    ASSERT_NE (context.chainOrder(), nullptr);
}

// Every row of every module group resolves, in both builds, to its own parameter of the
// tree; a value set through the extra build's ID leaves the main build's parameter alone.
TEST_F (MainEditorContext, RowsOfBothBuildsNameDistinctParametersOfTheTree)
{
    for (const auto kind : allKinds)
        for (const auto* row : moduleRows (kind))
        {
            auto* main = context.parameter (*row, Variant::main);
            auto* extra = context.parameter (*row, Variant::extra);
            // Fatal, because the next lines dereference both pointers.
            ASSERT_NE (main, nullptr) << row->mainId;
            ASSERT_NE (extra, nullptr) << row->extraId;
            EXPECT_EQ (main->getParameterID(), row->mainId);
            EXPECT_EQ (extra->getParameterID(), row->extraId);
            EXPECT_NE (main, extra);
        }

    for (const auto* row : rowsOf (Params::sets.master))
    {
        EXPECT_NE (context.parameter (*row, Variant::main), nullptr) << row->mainId;
        // Master rows exist once. Asking for their extra build has to give null and must not fall
        // back to the main parameter.
        EXPECT_EQ (context.parameter (*row, Variant::extra), nullptr) << row->mainId;
    }

    const auto& threshold = Params::sets.compressor.threshold;
    // Only the extra threshold moves to -33; the main one has to stay at its initial 0. The small
    // tolerance covers the way through the 0 to 1 range and back.
    setPlain (context.parameter (threshold, Variant::extra), -33.0f);
    EXPECT_NEAR (context.rawValue (threshold, Variant::extra), -33.0f, 0.01f);
    EXPECT_NEAR (context.rawValue (threshold, Variant::main), 0.0f, 0.01f);
    // The same value read past the context, straight from the tree by its ID, shows that the
    // context did not merely agree with itself.
    EXPECT_NEAR (processor.apvts.getRawParameterValue ("extraCompThresh")->load(), -33.0f, 0.01f);

    auto* style = context.choiceParameter (Params::sets.eq.style, Variant::extra);
    ASSERT_NE (style, nullptr);
    EXPECT_EQ (style->getParameterID(), "extraEqChoices");
    // The parameter exists but is of another type, so the lookup gives null instead of a wrongly
    // cast pointer.
    EXPECT_EQ (context.choiceParameter (Params::sets.eq.lowMidGain, Variant::main), nullptr) << "not a choice";
}

// The flags an editor reads are the ones the processor saves under their old keys.
TEST_F (MainEditorContext, UiStateIsTheProcessorsSavedFlags)
{
    auto& ui = context.uiState();
    // The writes go to extra for one module and to main for another, so a flag that landed in the
    // wrong build is caught by the checks on its counterpart below.
    ui.simplePage (Params::ModuleKind::eq, Variant::extra) = false;
    ui.simplePage (Params::ModuleKind::time, Variant::main) = false;
    ui.compressorHistoryShown (Variant::extra) = false;
    ui.darkTheme = false;
    ui.showToolTips = true;
    ui.dryLevelVisible = true;

    EXPECT_FALSE (processor.getUiState().extraPages.eq.load());
    EXPECT_TRUE (processor.getUiState().mainPages.eq.load());
    EXPECT_FALSE (processor.getUiState().mainPages.time.load());
    EXPECT_FALSE (processor.getUiState().extraCompressorHistory.load());
    EXPECT_TRUE (processor.getUiState().compressorHistory.load());
    EXPECT_TRUE (processor.getUiState().dryLevelVisible.load());

    // Goes through the saved bytes and not the live flags, which ties each flag to the property
    // name that stored states use.
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    const auto tree = juce::ValueTree::readFromData (saved.getData(), saved.getSize());
    EXPECT_FALSE (static_cast<bool> (tree.getProperty ("showExtraEqSimpleUI")));
    // The main EQ page was never touched, so it is still saved as true although the extra one is
    // false.
    EXPECT_TRUE (static_cast<bool> (tree.getProperty ("eqUIState")));
    EXPECT_FALSE (static_cast<bool> (tree.getProperty ("timeUIState")));
    EXPECT_FALSE (static_cast<bool> (tree.getProperty ("extraCompHistoVisible")));
    // Whatever its key suggests, this property holds darkTheme as it is, not inverted: false was
    // written above and false is read here.
    EXPECT_FALSE (static_cast<bool> (tree.getProperty ("isShowingLightMode")));
    EXPECT_TRUE (static_cast<bool> (tree.getProperty ("showToolTips")));

    // A restore reaches the editor's view of the flags.
    WholeProcessor<QORBasePluginAudioProcessor> other;
    // The second processor was never prepared, so restoring may not depend on a prepare having
    // come first.
    other.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    const auto otherContext = other.createEditorContext();
    EXPECT_FALSE (otherContext.uiState().extraPages.eq.load());
    EXPECT_FALSE (otherContext.uiState().darkTheme.load());
}

// Readings come from the effect of the build asked for: write an effect's published
// value and read it back through the context, main and extra apart.
TEST_F (MainEditorContext, ReadingsComeFromTheEffectsOfTheirBuild)
{
    const auto& t = context.telemetry();
    for (const auto v : {Variant::main, Variant::extra})
    {
        const auto& m = t.of (v);
        // All six readers of both builds are required up front, as the checks below dereference
        // them without asking again.
        ASSERT_TRUE (m.compressor && m.deEsser && m.eq && m.distortion && m.time && m.fx);
    }

    // Written straight into the values the effects publish. No audio is rendered in this test, so
    // no block replaces them before they are read, and exact comparison is fine because the same
    // float comes back.
    internalsOf (processor).mainCompressor.dsp.inputLevelDb = -7.0f;
    internalsOf (processor).extraCompressor.dsp.inputLevelDb = -17.0f;
    internalsOf (processor).extraDeEsser.outputLevelDb = -23.0f;
    // Only the right side is set, so a reading that swapped left and right would not return -9.
    internalsOf (processor).mainTime.dsp.reverb.outputLevelRight = -9.0f;
    internalsOf (processor).extraTime.dsp.delay.wetLevelLeft = -31.0f;
    internalsOf (processor).extraTime.dsp.reverb.decayValue = 7.5f;
    internalsOf (processor).mainTime.dsp.bypassed = true;
    internalsOf (processor).extraFX.dsp.bypassed = true;
    internalsOf (processor).extraEQ.dsp.currentStyle = EQChoice::Vintage;

    EXPECT_EQ (t.main.compressor->inputLevelDb(), -7.0f);
    EXPECT_EQ (t.extra.compressor->inputLevelDb(), -17.0f);
    EXPECT_EQ (t.extra.deEsser->outputLevelDb(), -23.0f);
    // The main de-esser's own starting level does not matter here; the check only says that the
    // extra one's -23 did not show up in it.
    EXPECT_NE (t.main.deEsser->outputLevelDb(), -23.0f);
    EXPECT_EQ (t.main.time->reverbOutput().right, -9.0f);
    EXPECT_EQ (t.extra.time->delayOutput().left, -31.0f);
    EXPECT_EQ (t.extra.time->appliedReverbValues().decay, 7.5f);
    EXPECT_NE (t.main.time->appliedReverbValues().decay, 7.5f);
    EXPECT_TRUE (t.main.time->isBypassed());
    EXPECT_FALSE (t.extra.time->isBypassed());
    EXPECT_TRUE (t.extra.fx->isBypassed());
    EXPECT_FALSE (t.main.fx->isBypassed());
    EXPECT_EQ (t.extra.eq->currentStyle(), EQChoice::Vintage);
    EXPECT_NE (t.main.eq->currentStyle(), EQChoice::Vintage);

    // Settings reach the readings through the parameters, as a host would set them.
    setPlain (context.parameter (Params::sets.distortion.link, Variant::main), 0.0f);
    // No block runs between the setting and this reading, so the change has to reach the effect
    // while the parameter notifies its listeners.
    EXPECT_FALSE (t.main.distortion->isInOutLinked());
    EXPECT_TRUE (t.extra.distortion->isInOutLinked());
    setPlain (context.parameter (Params::sets.deEsser.bypass, Variant::extra), 1.0f);
    EXPECT_TRUE (t.extra.deEsser->isBypassed());
    EXPECT_FALSE (t.main.deEsser->isBypassed());
}

// Rendered audio: the compressor in the chain reduces and says so, the EQ publishes the
// settings it filtered with and its analyzer feed fills, the meters get their blocks.
TEST_F (MainEditorContext, RenderedAudioShowsInTheReadingsOfTheRunningEffects)
{
    const auto& t = context.telemetry();
    setPlain (context.parameter (Params::sets.compressor.threshold, Variant::main), -40.0f);
    // The two EQs get different gains, +12 and -6, so the settings read back below tell which one
    // they belong to.
    setPlain (context.parameter (Params::sets.eq.lowMidGain, Variant::main), 12.0f);
    setPlain (context.parameter (Params::sets.eq.lowMidGain, Variant::extra), -6.0f);

    // A sine peaking at 0.5 lies near -6 dB, about 34 dB above the threshold of -40, which leaves
    // ample room for the 10 dB of reduction expected below.
    render (testsupport::makeSine (48000.0, 1000.0, 48000, 0.5f));

    // Reduction is reported as a negative number: more than 10 dB of it reads below -10.
    EXPECT_LT (t.main.compressor->gainReductionDb(), -10.0f);
    EXPECT_EQ (t.extra.compressor->gainReductionDb(), 0.0f) << "the extra slot is not in the chain";
    EXPECT_NEAR (t.main.compressor->thresholdDb(), -40.0f, 0.01f);

    const auto applied = t.main.eq->appliedSettings();
    EXPECT_EQ (applied.sampleRate, 48000.0);
    EXPECT_FLOAT_EQ (applied.lowMidPeak.gainDb, 12.0f);
    EXPECT_FLOAT_EQ (applied.lowMidPeak.frequency, 1000.0f);
    // magnitudeAt gives a linear factor, so it is turned into decibels first: a factor of about
    // 3.98 is 20 * log10 (3.98), or 12 dB. The last argument leaves the style peaks out.
    const double atPeakDb = 20.0 * std::log10 (t.main.eq->magnitudeAt (applied, 1000.0, false));
    EXPECT_NEAR (atPeakDb, 12.0, 0.5);
    EXPECT_NE (t.extra.eq->appliedSettings().lowMidPeak.gainDb, 12.0f) << "the extra EQ never ran";

    // A curve may evaluate an edited copy: without the peak the response is flat there.
    auto flat = applied;
    // Bypasses the one band in the copy only; the EQ keeps running with its own settings. What
    // remains at 1 kHz has to lie within 3 dB of unity, a factor between about 0.71 and 1.41.
    flat.lowMidBypassed = true;
    EXPECT_LT (std::abs (20.0 * std::log10 (t.main.eq->magnitudeAt (flat, 1000.0, false))), 3.0);

    EXPECT_GT (t.main.eq->analyzerFeed().numCompleteBlocks(), 0);
    // The extra EQ is not in the chain, so its feed stays empty although its gain was set.
    EXPECT_EQ (t.extra.eq->analyzerFeed().numCompleteBlocks(), 0);

    ASSERT_NE (t.host, nullptr);
    EXPECT_EQ (t.host->sampleRate(), 48000.0);
    EXPECT_EQ (t.host->blockSize(), 512);
    EXPECT_EQ (t.host->numInputChannels(), 2);
    EXPECT_EQ (t.host->numOutputChannels(), 2);
    ASSERT_NE (t.host->inputMeterFeed(), nullptr);
    ASSERT_NE (t.host->outputMeterFeed(), nullptr);
    // Nothing in this test reads from the feeds, so the blocks pushed during the render are still
    // waiting.
    EXPECT_GT (t.host->inputMeterFeed()->getNumAvailableForReading(), 0);
    EXPECT_GT (t.host->outputMeterFeed()->getNumAvailableForReading(), 0);

    // The look-ahead style delays the audio; the reading follows the audio thread.
    setPlain (context.parameter (Params::sets.compressor.style, Variant::main), 3.0f);
    // Four more blocks of 512: the reading comes from the latency the blocks find, so some audio
    // has to run after the style changed.
    render (testsupport::makeSine (48000.0, 1000.0, 2048, 0.5f));
    EXPECT_EQ (t.host->latencySamples(), processor.calculateProcessorLatency (true));
    // Needed beside the equality above, which two zeros would also satisfy.
    EXPECT_GT (t.host->latencySamples(), 0);
}

// The controller's actions reach the processor, and the audio thread's echo comes back.
TEST_F (MainEditorContext, OrdersSentThroughTheControllerReachTheAudioThreadAndEchoBack)
{
    auto& chain = *context.chainOrder();
    Order echo;
    // Empties the queue of echoes left from before, so that the ones pulled below can only stem
    // from the order sent here.
    while (chain.pullOrderEcho (echo))
    {
    }

    const Order reversed{DSP_Options::fxModule, DSP_Options::timeModule, DSP_Options::distortionModule,
                         DSP_Options::eqModule, DSP_Options::compressorModule};
    ASSERT_TRUE (chain.submitOrder (reversed, true));
    // An accepted order counts at once for the processor and the controller; only the echo waits
    // for the audio thread.
    EXPECT_EQ (processor.getLatestOrder(), reversed);
    EXPECT_EQ (chain.latestOrder(), reversed);
    EXPECT_FALSE (chain.pullOrderEcho (echo)) << "no echo before the audio thread ran";

    // A single block is enough for the audio thread to take up the order and echo it.
    render (testsupport::makeSilence (512));
    ASSERT_TRUE (chain.pullOrderEcho (echo));
    EXPECT_EQ (echo, reversed);

    // An order the chain cannot run is refused and changes nothing.
    EXPECT_FALSE (chain.submitOrder ({DSP_Options::eqModule, DSP_Options::eqModule}, true));
    // The extra module can stand in an order only after its type was chosen, which addExtraSlot
    // does in the next test.
    EXPECT_FALSE (chain.submitOrder ({DSP_Options::eqModule, DSP_Options::extraModule}, true))
        << "no extra module chosen";
    EXPECT_EQ (processor.getLatestOrder(), reversed);
}

TEST_F (MainEditorContext, AddingAndRemovingTheExtraSlotReachesTheProcessor)
{
    auto& chain = *context.chainOrder();
    // Leaves one empty entry, at index 1, which decides where the extra slot goes below.
    ASSERT_TRUE (chain.submitOrder ({DSP_Options::compressorModule, DSP_Options::noSelection, DSP_Options::eqModule,
                                     DSP_Options::distortionModule, DSP_Options::timeModule},
                                    false));
    // -1 stands for no module chosen yet.
    EXPECT_EQ (chain.extraSlotType(), -1);
    EXPECT_FALSE (chain.hasExtraSlot());

    ASSERT_TRUE (chain.addExtraSlot (Params::ModuleKind::fx));
    // The slot is inserted, it does not fill the empty entry: extraModule takes index 1, the empty
    // entry moves to index 2, and five entries become six.
    const Order withExtra{DSP_Options::compressorModule, DSP_Options::extraModule,      DSP_Options::noSelection,
                          DSP_Options::eqModule,         DSP_Options::distortionModule, DSP_Options::timeModule};
    EXPECT_EQ (processor.getLatestOrder(), withExtra) << "the slot goes in front of the first empty entry";
    EXPECT_EQ (internalsOf (processor).extraProcessorType.load(), 4);
    EXPECT_TRUE (internalsOf (processor).hasExtraProcessor.load());
    EXPECT_TRUE (chain.hasExtraSlot());
    EXPECT_FALSE (chain.addExtraSlot (Params::ModuleKind::eq)) << "one extra slot only";
    // The refused second add asked for the EQ; the type still reads 4, the fx module chosen first.
    EXPECT_EQ (internalsOf (processor).extraProcessorType.load(), 4);

    // The audio thread runs the extra FX and echoes the order to the editor.
    render (testsupport::makeSilence (512));
    Order echo;
    ASSERT_TRUE (chain.pullOrderEcho (echo));
    EXPECT_EQ (echo, withExtra);

    ASSERT_TRUE (chain.removeExtraSlot());
    // Removing takes out just the extra entry, so the order is again the one submitted at the
    // start, with its empty entry back at index 1.
    const Order withoutExtra{DSP_Options::compressorModule, DSP_Options::noSelection, DSP_Options::eqModule,
                             DSP_Options::distortionModule, DSP_Options::timeModule};
    EXPECT_EQ (processor.getLatestOrder(), withoutExtra);
    EXPECT_FALSE (internalsOf (processor).hasExtraProcessor.load());
    // The type outlives the slot, so it cannot tell whether a slot is present; hasExtraSlot
    // answers that.
    EXPECT_EQ (chain.extraSlotType(), 4) << "the chosen module stays chosen";
    // With no slot left there is nothing to remove, and the call says so.
    EXPECT_FALSE (chain.removeExtraSlot());

    // A full order has no room for the slot; without an empty entry it goes last.
    ASSERT_TRUE (chain.submitOrder (DSP_Options::defaultOrder(), false));
    ASSERT_TRUE (chain.addExtraSlot (Params::ModuleKind::time));
    EXPECT_EQ (processor.getLatestOrder().back(), DSP_Options::extraModule);
    EXPECT_EQ (internalsOf (processor).extraProcessorType.load(), 3);
    ASSERT_TRUE (chain.removeExtraSlot());
    // As many entries as an order may have, all of them empty. Empty entries count towards the
    // length, and since adding inserts an entry, there is no room for one here.
    Order full (QORBasePluginAudioProcessor::maxOrderLength, DSP_Options::noSelection);
    ASSERT_TRUE (chain.submitOrder (full, false));
    EXPECT_FALSE (chain.addExtraSlot (Params::ModuleKind::eq));
    // Type 3 is the time module added before. The room has to be checked before the type is
    // stored, or the refused EQ would show here.
    EXPECT_EQ (internalsOf (processor).extraProcessorType.load(), 3) << "a refused add keeps the chosen module";
}

TEST_F (MainEditorContext, PresetOrdersArriveThroughTheController)
{
    auto& chain = *context.chainOrder();
    Order order;
    // With no preset order waiting, the pull reports false.
    EXPECT_FALSE (chain.pullPresetOrder (order));

    const Order first{DSP_Options::eqModule, DSP_Options::compressorModule};
    const Order newest{DSP_Options::timeModule, DSP_Options::fxModule};
    processor.getPresetManager().presetOrderFifo.push (first);
    processor.getPresetManager().presetOrderFifo.push (newest);
    // One pull empties the queue and keeps the last entry: the EQ and compressor order pushed
    // first is dropped, the time and fx order is returned, and the next pull finds nothing.
    ASSERT_TRUE (chain.pullPresetOrder (order));
    EXPECT_EQ (order, newest) << "the newest waiting order wins";
    EXPECT_FALSE (chain.pullPresetOrder (order));
}

//==============================================================================
namespace
{
// What one module plug-in is expected to be. make builds the processor only when called, so a
// case's processor lives just for its own turn of the loop.
struct ModuleCase
{
    const char* name;
    Params::ModuleKind kind;
    std::function<std::unique_ptr<Modules::ModuleProcessor>()> make;
    const char* pageKey; // the stored key of the module's page flag
};

std::vector<ModuleCase> moduleCases()
{
    // Distortion and fx both save their page flag as distUIState. They are separate plug-ins with
    // a tree each, so the shared key causes no clash.
    return {
        {"dynamics", Params::ModuleKind::dynamics,
         [] { return makeWhole<DynamicsModule::AudioPluginAudioProcessor>(); }, "compUIState"},
        {"eq", Params::ModuleKind::eq, [] { return makeWhole<EqModule::AudioPluginAudioProcessor>(); }, "eqUIState"},
        {"distortion", Params::ModuleKind::distortion,
         [] { return makeWhole<DistortionModule::AudioPluginAudioProcessor>(); }, "distUIState"},
        {"time", Params::ModuleKind::time, [] { return makeWhole<TimeModule::AudioPluginAudioProcessor>(); },
         "timeUIState"},
        {"fx", Params::ModuleKind::fx, [] { return makeWhole<FXModule::AudioPluginAudioProcessor>(); }, "distUIState"},
    };
}

// Counts the readers that are present; each comparison adds 1 when true and 0 when false.
int numReaders (const Gui::ModuleReadings& m)
{
    return (m.compressor != nullptr) + (m.deEsser != nullptr) + (m.eq != nullptr) + (m.distortion != nullptr) +
           (m.time != nullptr) + (m.fx != nullptr);
}
} // namespace

// Every module plug-in builds the same context type, configured for its module: its own
// rows under the module build's IDs, its own effect's readings, no chain.
TEST (ModuleEditorContexts, EachModuleBuildsItsOwnConfiguration)
{
    for (const auto& c : moduleCases())
    {
        // Adds the module's name to the message of any failure in this turn of the loop.
        SCOPED_TRACE (c.name);
        auto processor = c.make();
        ASSERT_TRUE (moduletest::prepare (*processor, 48000.0, 256));
        const auto context = processor->createEditorContext();

        EXPECT_EQ (context.primaryVariant(), Variant::module);
        // A module plug-in has one build of its effect, so there is no extra tab and no chain to
        // order; code shared with the main editor has to cope with a null chainOrder.
        EXPECT_FALSE (context.hasExtraTab());
        EXPECT_EQ (context.chainOrder(), nullptr);
        EXPECT_TRUE (sameObject (&context.parameters(), &processor->apvts));
        EXPECT_TRUE (sameObject (&context.undoManager(), &processor->undoManager));
        EXPECT_TRUE (sameObject (&context.presetManager(), processor->presetManager.get()));

        const auto rows = moduleRows (c.kind);
        // Equal counts, together with each row resolving below, show that the module's tree holds
        // its own rows and nothing besides.
        EXPECT_EQ (static_cast<int> (rows.size()), processor->getParameters().size());
        for (const auto* row : rows)
            EXPECT_NE (context.parameter (*row, Variant::module), nullptr) << row->mainId;
        // A row of the main plug-in's master group has no parameter here, and the lookup gives
        // null.
        EXPECT_EQ (context.parameter (Params::sets.master.bypass, Variant::module), nullptr);

        const auto& t = context.telemetry();
        ASSERT_NE (t.host, nullptr);
        EXPECT_EQ (t.host->sampleRate(), 48000.0);
        EXPECT_EQ (t.host->blockSize(), 256);
        // Module plug-ins offer no meter feed, so an editor has to check the pointer before it
        // reads.
        EXPECT_EQ (t.host->inputMeterFeed(), nullptr);
        EXPECT_EQ (numReaders (t.extra), 0);
        // Dynamics has two readers, the compressor's and the de-esser's; the other modules have
        // one.
        EXPECT_EQ (numReaders (t.main), c.kind == Params::ModuleKind::dynamics ? 2 : 1);

        // The page flag the editor writes is the one saved under the module's key.
        context.uiState().simplePage (c.kind, Variant::module) = false;
        juce::MemoryBlock saved;
        processor->getStateInformation (saved);
        const auto tree = juce::ValueTree::readFromData (saved.getData(), saved.getSize());
        // Checked first because a missing property also converts to false, and the next line would
        // then pass without the flag having been saved.
        ASSERT_TRUE (tree.hasProperty (c.pageKey));
        EXPECT_FALSE (static_cast<bool> (tree.getProperty (c.pageKey)));
        // This flag was not touched, so it is saved with its starting value.
        EXPECT_TRUE (static_cast<bool> (tree.getProperty ("isShowingLightMode")));
    }
}

// Readings come from the module's own effect: write through a parameter or a published
// value, read through the context.
TEST (ModuleEditorContexts, ReadingsComeFromTheModulesEffect)
{
    {
        // Each processor has a scope of its own and is gone before the next module's is built.
        WholeProcessor<DynamicsModule::AudioPluginAudioProcessor> p;
        ASSERT_TRUE (moduletest::prepare (p, 48000.0, 512));
        const auto context = p.createEditorContext();
        // Set and checked before any audio is rendered, since running blocks publish levels of
        // their own.
        p.compressor.outputLevelDb = -13.0f;
        p.deEsser.inputLevelDb = -29.0f;
        EXPECT_EQ (context.telemetry().main.compressor->outputLevelDb(), -13.0f);
        EXPECT_EQ (context.telemetry().main.deEsser->inputLevelDb(), -29.0f);
        EXPECT_TRUE (context.uiState().showToolTips.load()) << "this product starts with the help line on";
        setPlain (context.parameter (Params::sets.compressor.threshold, Variant::module), -40.0f);
        testsupport::renderProcessor (p, testsupport::makeSine (48000.0, 1000.0, 24000, 0.5f),
                                      testsupport::blocksOf (512), true);
        // Here the reduction comes from rendered audio, so the threshold set through the module's
        // ID has reached the effect that processes it.
        EXPECT_LT (context.telemetry().main.compressor->gainReductionDb(), -10.0f);
    }
    {
        WholeProcessor<EqModule::AudioPluginAudioProcessor> p;
        ASSERT_TRUE (moduletest::prepare (p, 48000.0, 512));
        const auto context = p.createEditorContext();
        setPlain (context.parameter (Params::sets.eq.midHighGain, Variant::module), -9.0f);
        // Silence is enough: the settings are published and the analyzer blocks counted whatever
        // the signal's level.
        testsupport::renderProcessor (p, testsupport::makeSilence (2048), testsupport::blocksOf (512), true);
        EXPECT_FLOAT_EQ (context.telemetry().main.eq->appliedSettings().midHighPeak.gainDb, -9.0f);
        EXPECT_GT (context.telemetry().main.eq->analyzerFeed().numCompleteBlocks(), 0);
    }
    {
        WholeProcessor<DistortionModule::AudioPluginAudioProcessor> p;
        // This processor is never prepared; the distortion's settings have to be readable from
        // construction on.
        const auto context = p.createEditorContext();
        EXPECT_TRUE (context.telemetry().main.distortion->isInOutLinked());
        setPlain (context.parameter (Params::sets.distortion.link, Variant::module), 0.0f);
        EXPECT_FALSE (context.telemetry().main.distortion->isInOutLinked());
        setPlain (context.parameter (Params::sets.distortion.model, Variant::module), 2.0f);
        // The plain value of the model parameter is its index, so 2.0 reads back as model 2.
        EXPECT_EQ (context.telemetry().main.distortion->model(), 2);
    }
    {
        WholeProcessor<TimeModule::AudioPluginAudioProcessor> p;
        const auto context = p.createEditorContext();
        // Only the input's right side is written, which tells it apart from the left side and from
        // the delay's wet level.
        p.timeProcessor.delay.inputLevelRight = -44.0f;
        EXPECT_EQ (context.telemetry().main.time->delayInput().right, -44.0f);
        setPlain (context.parameter (Params::sets.time.bypass, Variant::module), 1.0f);
        EXPECT_TRUE (context.telemetry().main.time->isBypassed());
    }
    {
        WholeProcessor<FXModule::AudioPluginAudioProcessor> p;
        const auto context = p.createEditorContext();
        EXPECT_FALSE (context.telemetry().main.fx->isBypassed());
        setPlain (context.parameter (Params::sets.fx.bypass, Variant::module), 1.0f);
        EXPECT_TRUE (context.telemetry().main.fx->isBypassed());
        context.uiState().dryLevelVisible = true;
        // In this module the context's dry level flag is the processor's harmonyAltKnobShown
        // itself: the write shows there with no call in between.
        EXPECT_TRUE (p.harmonyAltKnobShown.load());
    }
}
