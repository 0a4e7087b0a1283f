// The dynamics pages of every build (the main tab, the extra tab, the Dynamics Module):
// opening writes nothing, the one power switch for two parameters and each bypass from
// outside, automatic makeup, meter and history ballistics by direct ticks on scripted
// readings, the history choice and the picker by real presses, bindings, and pages built
// while the audio and a host thread run; then the layout, help texts and pixels of the
// main plug-in's tabs.
#include "GuiTestSupport.h"
#include "DynamicsPageTestSupport.h"
#include "MainEditorFixture.h"

#include "gui/pages/ModulePages.h"
#include "gui/pages/dynamics/AdvancedTab_1.h"
#include "gui/pages/dynamics/SimpleTab_1.h"

#include <atomic>
#include <cstdlib>
#include <thread>

using namespace GuiTests;
using namespace GuiTests::Dynamics;
using Params::Variant;

//==============================================================================
// One table over the three builds (the main tab, the extra tab, the Dynamics Module): the
// pages read scripted readings in place of the processor's unless told otherwise.
class DynamicsPageVariants : public PageVariants<Params::ModuleKind::dynamics>
{
protected:
    void SetUp() override
    {
        PageVariants::SetUp();
        scripted = std::make_unique<Gui::EditorContext> (readings.withReadings (*rig->context));
    }
    void TearDown() override
    {
        scripted.reset();
        PageVariants::TearDown();
    }

    std::vector<Variant> builds() const
    {
        if (variant() == Variant::module)
            return {Variant::module};
        return {variant(), otherTabOf (variant())};
    }

    template <typename Page>
    std::unique_ptr<Page> make()
    {
        auto page = std::make_unique<Page> (*scripted, variant());
        page->setBounds (rig->pageBounds());
        return page;
    }
    std::unique_ptr<Gui::DynamicsPageBase> makeEither (bool simple)
    {
        if (simple)
            return make<SimpleTab_1>();
        return make<AdvancedTab_1>();
    }

    /** The readings this build's pages read. */
    ScriptedCompressor& compressor()
    {
        return variant() == Variant::extra ? readings.extraCompressor : readings.compressor;
    }
    ScriptedDeEsser& deEsser() { return variant() == Variant::extra ? readings.extraDeEsser : readings.deEsser; }

    std::vector<float> allValues() const
    {
        std::vector<float> values;
        for (auto* p : rig->processor->getParameters())
            values.push_back (p->getValue());
        return values;
    }
    /** The tree records its changes into the undo manager when it is flushed. */
    void flush() { rig->tree->copyState(); }
    juce::UndoManager& undo() const { return rig->context->undoManager(); }

    ScriptedReadings readings;
    std::unique_ptr<Gui::EditorContext> scripted;
};

INSTANTIATE_TEST_SUITE_P (Builds, DynamicsPageVariants, ::testing::ValuesIn (allVariants()), variantName);

/** Real presses go through JUCE's peer, and the picker's arrows judge a held button against
    the real pointer: these run alone on the display (CTest gui_dynamics_pages_live). */
class DynamicsPagesLive : public LiveTable<DynamicsPageVariants>
{
};

INSTANTIATE_TEST_SUITE_P (Builds, DynamicsPagesLive, ::testing::ValuesIn (allVariants()), variantName);

//==============================================================================
// Opening a page writes nothing, whatever the state; the power switch shows both bypasses
// on, and only then takes the controls out of use.
TEST_P (DynamicsPageVariants, BuildingPagesWritesNoParameterAndNoUndoStep)
{
    struct State
    {
        const char* name;
        float compressorBypass, deEsserBypass, autoMakeup, style;
    };
    const State states[] = {
        {"defaults", -1.0f, -1.0f, -1.0f, -1.0f},
        {"compressor bypassed, de-esser on", 1.0f, 0.0f, 0.0f, 0.34f},
        {"de-esser bypassed, compressor on", 0.0f, 1.0f, 1.0f, 1.0f},
        {"both bypassed", 1.0f, 1.0f, 1.0f, 0.67f},
    };

    for (const auto& state : states)
    {
        SCOPED_TRACE (state.name);
        const auto set = [&] (const Params::ParameterRow& row, float value)
        {
            if (value >= 0.0f)
                param (row).setValueNotifyingHost (value);
        };
        set (compressorRows().bypass, state.compressorBypass);
        set (deEsserRows().bypass, state.deEsserBypass);
        set (compressorRows().autoMakeup, state.autoMakeup);
        set (compressorRows().style, state.style);
        flush();
        undo().clearUndoHistory();

        const auto before = allValues();
        ASSERT_EQ (before.size(), rig->processor->getParameters().size());
        for (int round = 0; round < 2; ++round)
        {
            auto simple = make<SimpleTab_1>();
            auto advanced = make<AdvancedTab_1>();
            simple->setDarkUI (round == 0);
            advanced->setDarkUI (round == 0);
            handlePostedMessages();
            const bool expectedPower = state.compressorBypass >= 0.5f && state.deEsserBypass >= 0.5f;
            for (auto* page : std::initializer_list<Gui::DynamicsPageBase*>{simple.get(), advanced.get()})
            {
                EXPECT_EQ (page->bypassButton.getToggleState(), expectedPower);
                for (auto* control : powerControlled (*page))
                    EXPECT_EQ (control->isEnabled(), ! expectedPower) << control->getName();
            }
        }
        EXPECT_EQ (allValues(), before) << "opening wrote a parameter";
        flush();
        EXPECT_FALSE (undo().canUndo());
        EXPECT_EQ (undo().getNumActionsInCurrentTransaction(), 0);
    }
}

//==============================================================================
// The power switch: one button for the two bypass parameters.

// A click writes both parameters in one undo step, and takes every control but the switch
// out of use.
TEST_P (DynamicsPageVariants, PowerSwitchWritesBothParametersAsOneUndoStep)
{
    for (const bool simple : {true, false})
    {
        SCOPED_TRACE (simple ? "simple" : "advanced");
        auto page = makeEither (simple);
        auto& comp = param (compressorRows().bypass);
        auto& ds = param (deEsserRows().bypass);
        flush();
        undo().clearUndoHistory();

        page->bypassButton.setToggleState (true, juce::sendNotificationSync); // what a click does
        flush();
        EXPECT_EQ (comp.getValue(), 1.0f);
        EXPECT_EQ (ds.getValue(), 1.0f);
        for (auto* control : powerControlled (*page))
            EXPECT_FALSE (control->isEnabled()) << control->getName();
        EXPECT_TRUE (page->bypassButton.isEnabled()) << "the way back stays in use";

        page->bypassButton.setToggleState (false, juce::sendNotificationSync);
        flush();
        EXPECT_EQ (comp.getValue(), 0.0f);
        EXPECT_EQ (ds.getValue(), 0.0f);
        for (auto* control : powerControlled (*page))
            EXPECT_TRUE (control->isEnabled()) << control->getName();

        ASSERT_TRUE (undo().undo()); // off → on again, both together
        EXPECT_EQ (comp.getValue(), 1.0f);
        EXPECT_EQ (ds.getValue(), 1.0f);
        ASSERT_TRUE (undo().undo()); // the first click
        EXPECT_EQ (comp.getValue(), 0.0f);
        EXPECT_EQ (ds.getValue(), 0.0f);
        EXPECT_FALSE (undo().canUndo()) << "one click, one step";
        handlePostedMessages();
        EXPECT_FALSE (page->bypassButton.getToggleState());
        for (auto* control : powerControlled (*page))
            EXPECT_TRUE (control->isEnabled()) << control->getName();
    }
}

// One bypass changed from outside (automation, an undo) moves the switch (on only with
// both) and the enabling with it, and the page writes nothing in answer: the other bypass
// stays where it is.
TEST_P (DynamicsPageVariants, OneBypassFromOutsideMovesTheSwitchAndTheEnablingAndWritesNothingElse)
{
    struct Step
    {
        const char* what;
        const Params::ParameterRow& row;
        float value;
        bool switchAfter;
    };
    const Step steps[] = {
        {"compressor on", compressorRows().bypass, 1.0f, false},
        {"de-esser on as well", deEsserRows().bypass, 1.0f, true},
        {"compressor off", compressorRows().bypass, 0.0f, false},
        {"de-esser off", deEsserRows().bypass, 0.0f, false},
        {"compressor on again", compressorRows().bypass, 1.0f, false},
        {"compressor off again", compressorRows().bypass, 0.0f, false},
    };
    for (const bool simple : {true, false})
    {
        auto page = makeEither (simple);
        flush();
        for (const auto& step : steps)
        {
            SCOPED_TRACE (juce::String (simple ? "simple, " : "advanced, ") + step.what);
            auto& automated = param (step.row);
            auto expected = allValues();
            const auto& all = rig->processor->getParameters();
            for (int i = 0; i < all.size(); ++i)
                if (all[i] == &automated)
                    expected[(size_t) i] = step.value;

            automated.setValueNotifyingHost (step.value);
            handlePostedMessages();
            flush();
            EXPECT_EQ (allValues(), expected) << "the page cross-wrote the other bypass";
            EXPECT_EQ (page->bypassButton.getToggleState(), step.switchAfter)
                << "only both bypasses are the module switched off";
            for (auto* control : powerControlled (*page))
                EXPECT_EQ (control->isEnabled(), ! step.switchAfter) << control->getName();
        }
    }
}

// Automatic makeup takes makeup out of use whatever sets it (stored when the page opens,
// the host, a click) and across the power going off and on.
TEST_P (DynamicsPageVariants, AutoMakeupTakesMakeupOutOfUseWhateverSetsIt)
{
    auto& autoMakeup = param (compressorRows().autoMakeup);
    autoMakeup.setValueNotifyingHost (1.0f);
    auto page = make<AdvancedTab_1>();
    EXPECT_FALSE (page->makeupSlider.isEnabled()) << "stored on when the page opens";

    autoMakeup.setValueNotifyingHost (0.0f); // automation
    handlePostedMessages();
    EXPECT_TRUE (page->makeupSlider.isEnabled());
    autoMakeup.setValueNotifyingHost (1.0f);
    handlePostedMessages();
    EXPECT_FALSE (page->makeupSlider.isEnabled());

    page->bypassButton.setToggleState (true, juce::sendNotificationSync);
    page->bypassButton.setToggleState (false, juce::sendNotificationSync);
    EXPECT_TRUE (page->thresholdSlider.isEnabled());
    EXPECT_FALSE (page->makeupSlider.isEnabled()) << "switching the module back on keeps it out";

    page->autoMakeupButton.setToggleState (false, juce::sendNotificationSync); // a click
    EXPECT_EQ (autoMakeup.getValue(), 0.0f);
    EXPECT_TRUE (page->makeupSlider.isEnabled());

    autoMakeup.setValueNotifyingHost (1.0f); // automation
    handlePostedMessages();
    EXPECT_TRUE (page->autoMakeupButton.getToggleState());
    EXPECT_FALSE (page->makeupSlider.isEnabled());
}

TEST_P (DynamicsPageVariants, AutoMakeupClickIsAnUndoStepOfItsOwn)
{
    auto page = make<AdvancedTab_1>();
    flush();
    undo().clearUndoHistory();
    auto& autoMakeup = param (compressorRows().autoMakeup);
    const float before = autoMakeup.getValue();

    page->bypassButton.setToggleState (true, juce::sendNotificationSync);
    flush();
    page->bypassButton.setToggleState (false, juce::sendNotificationSync);
    flush();
    page->autoMakeupButton.triggerClick(); // the click a user makes, delivered from the loop
    ASSERT_TRUE (waitFor ([&] { return autoMakeup.getValue() != before; }));
    flush();

    ASSERT_TRUE (undo().undo());
    EXPECT_EQ (autoMakeup.getValue(), before);
    EXPECT_EQ (param (compressorRows().bypass).getValue(), 0.0f) << "the power step stays";
    EXPECT_TRUE (undo().canUndo());

    // A change from elsewhere moves the switch and the makeup knob with it.
    autoMakeup.setValueNotifyingHost (1.0f - before);
    handlePostedMessages();
    EXPECT_EQ (page->autoMakeupButton.getToggleState(), before < 0.5f);
    EXPECT_EQ (page->makeupSlider.isEnabled(), before >= 0.5f);
}

//==============================================================================
// Ballistics, by direct ticks on scripted readings.

// A rise shows at the next tick; a fall runs linearly over half a second at the
// processor's rate (floor (0.5 s x rate) samples, 1024 a tick): the simple page's COMP and
// DS strips and the advanced page's "DS" line alike.
TEST_P (DynamicsPageVariants, LevelsRiseAtOnceAndFallLinearlyOverHalfASecondAtTheProcessorsRate)
{
    struct Case
    {
        double rate;
        float high, low;
        int ticks; // the ticks the fall moves on
    };
    for (const auto c : {Case{48000.0, -10.0f, -30.0f, 24}, Case{44100.0, 0.0f, -60.0f, 22},
                         Case{96000.0, 0.0f, -60.0f, 47}, Case{48000.0, 0.0f, -60.0f, 24}})
    {
        SCOPED_TRACE (juce::String (c.rate) + " Hz, " + juce::String (c.high) + " to " + juce::String (c.low));
        readings.host.rate = c.rate;
        auto simple = make<SimpleTab_1>();
        auto advanced = make<AdvancedTab_1>();
        const std::vector<std::pair<const char*, std::function<float()>>> meters = {
            {"COMP", [&] { return simple->compressorMeter.gainMeter.level; }},
            {"DS strip", [&] { return simple->deEsserMeter.gainMeter.level; }},
            {"DS line", [&] { return advanced->deEsserSlider.laf.levelDb; }},
        };
        const auto tick = [&] (float input)
        {
            compressor().input = input;
            deEsser().input = input;
            simple->tick();
            advanced->tick();
        };
        tick (c.low);
        for (const auto& [name, level] : meters)
            EXPECT_FLOAT_EQ (level(), c.low) << name;
        tick (c.high);
        for (const auto& [name, level] : meters)
            EXPECT_FLOAT_EQ (level(), c.high) << name << ": a rise shows at the next tick";

        tick (c.low); // the fall becomes the target
        for (const auto& [name, level] : meters)
            EXPECT_FLOAT_EQ (level(), c.high) << name;
        const float samples = std::floor (0.5f * (float) c.rate);
        std::vector<int> moves (meters.size(), 0);
        std::vector<float> last (meters.size(), c.high);
        for (int n = 1; n <= c.ticks + 10; ++n)
        {
            tick (c.low);
            const float expected = c.high - (c.high - c.low) * juce::jmin (1.0f, (float) n * 1024.0f / samples);
            for (size_t m = 0; m < meters.size(); ++m)
            {
                const float now = meters[m].second();
                ASSERT_NEAR (now, expected, 1e-3f) << meters[m].first << ", tick " << n;
                ASSERT_LE (now, last[m]) << meters[m].first << ": a fall never rises";
                moves[m] += now != last[m] ? 1 : 0;
                last[m] = now;
            }
        }
        for (size_t m = 0; m < meters.size(); ++m)
        {
            EXPECT_EQ (moves[m], c.ticks) << meters[m].first;
            EXPECT_FLOAT_EQ (last[m], c.low) << meters[m].first;
        }
    }
}

// Editor opened before the host prepared the plug-in: the values follow the readings; once
// the processor has its rate, the ramps take their length from it.
TEST_P (DynamicsPageVariants, RampLengthsFollowTheRateTheProcessorGetsAfterTheEditorOpened)
{
    readings.host.rate = 0.0;
    auto simple = make<SimpleTab_1>();
    auto advanced = make<AdvancedTab_1>();
    compressor().input = -10.0f;
    deEsser().input = -10.0f;
    simple->tick();
    advanced->tick();
    compressor().input = -40.0f;
    deEsser().input = -40.0f;
    simple->tick();
    simple->tick();
    advanced->tick();
    advanced->tick();
    EXPECT_FLOAT_EQ (simple->compressorMeter.gainMeter.level, -40.0f) << "no rate: values follow the readings";
    EXPECT_FLOAT_EQ (advanced->deEsserMeterSmoother.getCurrentValue(), -40.0f);
    EXPECT_FLOAT_EQ (newest (advanced->compressorHistogram.inputHistory), -40.0f);

    readings.host.rate = 48000.0; // prepared now
    compressor().input = -10.0f;
    simple->tick();
    compressor().input = -30.0f;
    simple->tick();
    simple->tick();
    EXPECT_NEAR (simple->compressorMeter.gainMeter.level, -10.0f - 20.0f * 1024.0f / 24000.0f, 1e-3f);
}

// Powered off (or, on the main plug-in, under the master bypass) the simple page's meters
// show silence and no reduction, tick after tick.
TEST_P (DynamicsPageVariants, SimpleMetersShowSilenceWhilePoweredOffOrMasterBypassed)
{
    auto* master = rig->context->parameter (Params::sets.master.bypass, variant());
    for (const bool viaMaster : {false, true})
    {
        if (viaMaster && master == nullptr)
            continue; // the module has no master bypass (its own test)
        SCOPED_TRACE (viaMaster ? "master bypass" : "power");
        auto page = make<SimpleTab_1>();
        compressor().input = -6.0f;
        compressor().reduction = -8.0f;
        deEsser().input = -12.0f;
        deEsser().reduction = -4.0f;
        page->tick();
        EXPECT_FLOAT_EQ (page->compressorMeter.gainMeter.level, -6.0f);
        EXPECT_FLOAT_EQ (page->deEsserMeter.gainReductionMeter.gainReduction, -4.0f);

        if (viaMaster)
            master->setValueNotifyingHost (1.0f);
        else
            page->bypassButton.setToggleState (true, juce::sendNotificationSync);
        for (int i = 0; i < 3; ++i)
        {
            page->tick();
            EXPECT_FLOAT_EQ (page->compressorMeter.gainMeter.level, -60.0f);
            EXPECT_FLOAT_EQ (page->deEsserMeter.gainMeter.level, -60.0f);
            EXPECT_FLOAT_EQ (page->compressorMeter.gainReductionMeter.gainReduction, 0.0f);
            EXPECT_FLOAT_EQ (page->deEsserMeter.gainReductionMeter.gainReduction, 0.0f);
        }
        if (master != nullptr)
            master->setValueNotifyingHost (0.0f);
        param (compressorRows().bypass).setValueNotifyingHost (0.0f);
        param (deEsserRows().bypass).setValueNotifyingHost (0.0f);
    }
}

// Only the de-esser off: it stops publishing, its last readings stand still and fall to
// silence, and the processor's own report counts as much as the parameter; only the
// compressor off: its input still shows, passed on unreduced.
TEST_P (DynamicsPageVariants, ABypassedDeEsserShowsSilenceAndABypassedCompressorReducesNothing)
{
    readings.host.block = 512;
    auto simple = make<SimpleTab_1>();
    auto advanced = make<AdvancedTab_1>();
    compressor().input = -6.0f;
    compressor().output = -9.0f;
    compressor().reduction = -5.0f;
    deEsser().input = -3.0f;
    deEsser().output = -7.0f;
    deEsser().reduction = -4.0f;
    simple->tick();
    advanced->tick();
    EXPECT_FLOAT_EQ (simple->deEsserMeter.gainMeter.level, -3.0f);
    EXPECT_FLOAT_EQ (advanced->deEsserSlider.laf.levelDb, -3.0f);

    param (deEsserRows().bypass).setValueNotifyingHost (1.0f);
    handlePostedMessages();
    ASSERT_FALSE (simple->isPoweredOff());
    simple->tick();
    advanced->tick();
    EXPECT_FLOAT_EQ (simple->deEsserMeter.gainReductionMeter.gainReduction, 0.0f);
    EXPECT_FLOAT_EQ (newest (advanced->deEsserHistogram.inputHistory), -60.0f);
    EXPECT_FLOAT_EQ (newest (advanced->deEsserHistogram.outputHistory), -60.0f);
    EXPECT_FLOAT_EQ (newest (advanced->deEsserHistogram.gainReductionHistory), 0.0f);
    EXPECT_FLOAT_EQ (simple->compressorMeter.gainReductionMeter.gainReduction, -5.0f) << "the compressor still works";
    for (int i = 0; i < 30; ++i)
    {
        simple->tick();
        advanced->tick();
    }
    EXPECT_FLOAT_EQ (simple->deEsserMeter.gainMeter.level, -60.0f) << "the strip falls to silence";
    EXPECT_FLOAT_EQ (advanced->deEsserSlider.laf.levelDb, -60.0f) << "the line falls to silence";

    // The processor's own report counts as much as the parameter.
    param (deEsserRows().bypass).setValueNotifyingHost (0.0f);
    deEsser().bypassed = true;
    advanced->tick();
    EXPECT_FLOAT_EQ (newest (advanced->deEsserHistogram.inputHistory), -60.0f);
    deEsser().bypassed = false;

    param (compressorRows().bypass).setValueNotifyingHost (1.0f);
    handlePostedMessages();
    simple->tick();
    advanced->tick();
    EXPECT_FLOAT_EQ (simple->compressorMeter.gainMeter.level, -6.0f);
    EXPECT_FLOAT_EQ (simple->compressorMeter.gainReductionMeter.gainReduction, 0.0f);
    EXPECT_FLOAT_EQ (newest (advanced->compressorHistogram.inputHistory), -6.0f);
    EXPECT_FLOAT_EQ (newest (advanced->compressorHistogram.outputHistory), -6.0f);
    EXPECT_FLOAT_EQ (newest (advanced->compressorHistogram.gainReductionHistory), 0.0f);
    EXPECT_FLOAT_EQ (newest (advanced->deEsserHistogram.inputHistory), -3.0f) << "the de-esser is back";
}

//==============================================================================
// The advanced page's histories and "DS" level line.

// At 48 kHz (960 samples a tick) a block longer than a tick is held: a step ramps over
// 0.06 s (2880 samples, three ticks) in level and reduction alike; shorter blocks are
// recorded raw. Both histories, input, output and reduction.
TEST_P (DynamicsPageVariants, HistoriesRecordShortBlocksRawAndHoldLongOnesAt48k)
{
    struct Case
    {
        int block;
        std::vector<float> level, reduction; // recorded on the ticks after the step
    };
    const std::vector<float> held{-10.0f - 20.0f / 3.0f, -10.0f - 40.0f / 3.0f, -30.0f, -30.0f};
    const std::vector<float> heldReduction{-12.0f + 4.0f, -12.0f + 8.0f, 0.0f, 0.0f};
    const Case cases[] = {{512, {-30.0f, -30.0f, -30.0f, -30.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
                          {1024, held, heldReduction},
                          {2048, held, heldReduction}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.block);
        readings.host.rate = 48000.0;
        readings.host.block = c.block;
        auto page = make<AdvancedTab_1>();
        const auto set = [&] (float level, float reduction)
        {
            compressor().input = compressor().output = level;
            deEsser().input = deEsser().output = level;
            compressor().reduction = deEsser().reduction = reduction;
        };
        set (-10.0f, -12.0f);
        for (int i = 0; i < 5; ++i)
            page->tick();
        set (-30.0f, 0.0f);
        for (size_t t = 0; t < c.level.size(); ++t)
        {
            page->tick();
            for (auto* histogram : {&page->compressorHistogram, &page->deEsserHistogram})
            {
                EXPECT_NEAR (newest (histogram->inputHistory), c.level[t], 0.01f) << t;
                EXPECT_NEAR (newest (histogram->outputHistory), c.level[t], 0.01f) << t;
                EXPECT_NEAR (newest (histogram->gainReductionHistory), c.reduction[t], 0.01f) << t;
            }
        }
    }
}

// Powered off, or disabled by its holder (the editor disables its pages under the master
// bypass), the advanced page records silence; the "DS" line falls linearly to -60 over
// 24000 samples, 1024 a tick.
TEST_P (DynamicsPageVariants, AdvancedRecordsSilenceWhilePoweredOffOrDisabledAndTheLineFalls)
{
    readings.host.block = 512;
    juce::Component parent;
    auto page = make<AdvancedTab_1>();
    parent.addAndMakeVisible (*page);
    compressor().input = -6.0f;
    compressor().reduction = -5.0f;
    deEsser().input = -3.0f;
    deEsser().reduction = -2.0f;
    page->tick();
    EXPECT_FLOAT_EQ (page->deEsserMeterSmoother.getCurrentValue(), -3.0f);

    for (const bool viaParent : {false, true})
    {
        if (viaParent)
            parent.setEnabled (false);
        else
            page->bypassButton.setToggleState (true, juce::sendNotificationSync);
        page->tick();
        for (auto* histogram : {&page->compressorHistogram, &page->deEsserHistogram})
        {
            EXPECT_FLOAT_EQ (newest (histogram->inputHistory), -60.0f);
            EXPECT_FLOAT_EQ (newest (histogram->gainReductionHistory), 0.0f);
            EXPECT_FLOAT_EQ (newest (histogram->outputHistory), -60.0f);
        }
        page->bypassButton.setToggleState (false, juce::sendNotificationSync);
        parent.setEnabled (true);
        page->tick();
        page->deEsserMeterSmoother.setCurrentAndTargetValue (-3.0f);
    }

    page->bypassButton.setToggleState (true, juce::sendNotificationSync);
    page->tick();
    for (int n = 1; n <= 10; ++n)
    {
        page->tick();
        EXPECT_NEAR (page->deEsserSlider.laf.levelDb, -3.0f - 57.0f * (float) n * 1024.0f / 24000.0f, 1e-3f);
    }
    parent.removeChildComponent (page.get());
}

// The curve draws the threshold its parameter holds with the style's knee and ratio, and
// the history shown follows the build's choice (a restored state, a preset) at the next tick.
TEST_P (DynamicsPageVariants, HistoryCurveAndChoiceFollowTheStateAtTheNextTick)
{
    auto page = make<AdvancedTab_1>();
    auto& threshold = param (compressorRows().threshold);
    threshold.setValueNotifyingHost (threshold.convertTo0to1 (-33.0f));
    compressor().knee = 3.0f;
    compressor().ratioValue = 8.0f;
    EXPECT_TRUE (page->compressorHistogram.isVisible());
    scripted->uiState().compressorHistoryShown (variant()) = false;
    page->tick();
    EXPECT_FALSE (page->compressorHistogram.isVisible());
    EXPECT_TRUE (page->deEsserHistogram.isVisible());
    EXPECT_NEAR (page->compressorHistogram.threshold, -33.0f, 0.01f);
    EXPECT_FLOAT_EQ (page->compressorHistogram.knee, 3.0f);
    EXPECT_FLOAT_EQ (page->compressorHistogram.ratio, 8.0f);
    EXPECT_FLOAT_EQ (page->deEsserHistogram.knee, 1.0f);
    EXPECT_FLOAT_EQ (page->deEsserHistogram.ratio, 20.0f);
    scripted->uiState().compressorHistoryShown (variant()) = true;
}

//==============================================================================
// The history choice by real presses: a press on a control shows its part's history (the
// de-esser's or the compressor's; the power switch and the picker leave the choice), clicked
// or dragged, and the other tab's choice stays. The meters tick on their own while the
// page shows, not once it is hidden.
TEST_P (DynamicsPagesLive, PressOnAControlChoosesItsHistory)
{
    auto& ui = scripted->uiState();
    auto& own = ui.compressorHistoryShown (variant());
    auto* other = variant() == Variant::module ? nullptr : &ui.compressorHistoryShown (otherTabOf (variant()));
    own = true;
    if (other != nullptr)
        *other = true;

    juce::Component holder;
    holder.setBounds (rig->pageBounds());
    auto page = make<AdvancedTab_1>();
    holder.addAndMakeVisible (*page);
    OnDesktop desktop (holder);
    compressor().input = -20.0f;
    readings.host.block = 256;
    // Audio runs while the meters are watched: every look finds a block more. (A window
    // that takes long to show would otherwise have ticked past the host's stop before.)
    EXPECT_TRUE (waitFor (
        [&]
        {
            ++readings.host.blocks;
            return newest (page->compressorHistogram.inputHistory) == -20.0f;
        }));
    page->setVisible (false);
    runMessageLoop (30);
    compressor().input = -25.0f;
    runMessageLoop (80);
    EXPECT_EQ (newest (page->compressorHistogram.inputHistory), -20.0f);
    page->setVisible (true);
    const auto centreOf = [] (juce::Component& c) { return c.getBounds().getCentre().toFloat(); };

    struct Press
    {
        const char* what;
        std::function<juce::Point<float>()> where;
        bool flagAfter;
        bool dragged; // 6 px up between the press and the release; a click otherwise
    };
    const Press presses[] = {
        {"Freq", [&] { return centreOf (page->frequencySlider); }, false, true},
        {"power", [&] { return centreOf (page->bypassButton); }, false, false},
        {"power again", [&] { return centreOf (page->bypassButton); }, false, false},
        {"Mix", [&] { return centreOf (page->mixSlider); }, true, true},
        {"picker", [&] { return centreOf (page->stylePicker); }, true, false},
        {"DS slider",
         [&] {
             return page->deEsserSlider.slider.getBounds().getCentre().toFloat() +
                    page->deEsserSlider.getPosition().toFloat();
         },
         false, false},
        {"picker again", [&] { return centreOf (page->stylePicker); }, false, false},
        {"Range (compressor)", [&] { return centreOf (page->compressorRangeSlider); }, true, false},
        {"Range (de-esser)", [&] { return centreOf (page->deEsserRangeSlider); }, false, true},
        {"Time Constant", [&] { return centreOf (page->timeConstantSlider); }, true, false},
        {"Freq again", [&] { return centreOf (page->frequencySlider); }, false, false},
        {"Threshold", [&] { return centreOf (page->thresholdSlider); }, true, true},
    };
    for (const auto& press : presses)
    {
        SCOPED_TRACE (press.what);
        const auto at = press.where();
        if (press.dragged)
        {
            desktop.press (at);
            desktop.dragTo (at + juce::Point<float> (0.0f, -6.0f));
            desktop.release (at + juce::Point<float> (0.0f, -6.0f));
        }
        else
            desktop.click (at);
        EXPECT_EQ (own.load(), press.flagAfter);
        if (other != nullptr)
            EXPECT_TRUE (other->load()) << "the other tab's choice stays";
        page->tick();
        EXPECT_EQ (page->compressorHistogram.isVisible(), press.flagAfter);
        EXPECT_EQ (page->deEsserHistogram.isVisible(), ! press.flagAfter);
    }
    holder.removeChildComponent (page.get());
}

//==============================================================================
// The style picker: one click, one write, one undo step, on the page's own build.
TEST_P (DynamicsPagesLive, PickerArrowClickIsOneWriteAndOneUndoStep)
{
    juce::Component holder;
    holder.setBounds (rig->pageBounds());
    auto page = make<SimpleTab_1>();
    holder.addAndMakeVisible (*page);
    OnDesktop desktop (holder);
    flush();
    undo().clearUndoHistory();

    auto& own = dynamic_cast<juce::AudioParameterChoice&> (param (compressorRows().style));
    auto* other =
        variant() == Variant::module
            ? nullptr
            : dynamic_cast<juce::AudioParameterChoice*> (&rig->param (compressorRows().style, otherTabOf (variant())));
    struct Writes : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override { ++count; }
        void parameterGestureChanged (int, bool) override {}
        int count = 0;
    } writes;
    own.addListener (&writes);
    const int start = own.getIndex(), otherStart = other != nullptr ? other->getIndex() : 0;
    const int count = own.choices.size();
    const auto arrowOf = [&] (juce::Button& arrow)
    { return arrow.getBounds().getCentre().toFloat() + page->stylePicker.getPosition().toFloat(); };

    // Right, right and left: each click one write and one step of its own.
    struct Click
    {
        juce::Button& arrow;
        int index;
    };
    const Click clicks[] = {{page->stylePicker.rightArrow, (start + 1) % count},
                            {page->stylePicker.rightArrow, (start + 2) % count},
                            {page->stylePicker.leftArrow, (start + 1) % count}};
    int clicked = 0;
    for (const auto& click : clicks)
    {
        desktop.click (arrowOf (click.arrow));
        flush();
        ++clicked;
        EXPECT_EQ (own.getIndex(), click.index);
        EXPECT_EQ (page->stylePicker.getCurrentIndex(), own.getIndex());
        EXPECT_EQ (writes.count, clicked) << "one click, one write";
        if (other != nullptr)
            EXPECT_EQ (other->getIndex(), otherStart);
    }
    own.removeListener (&writes);

    ASSERT_TRUE (undo().undo());
    EXPECT_EQ (own.getIndex(), (start + 2) % count);
    ASSERT_TRUE (undo().undo());
    EXPECT_EQ (own.getIndex(), (start + 1) % count);
    ASSERT_TRUE (undo().undo());
    EXPECT_EQ (own.getIndex(), start);
    EXPECT_FALSE (undo().canUndo());
    holder.removeChildComponent (page.get());
}

// Bindings: on both pages each control carries exactly its own parameter of its own build:
// a host change moves this control and no other, and the control writes this parameter
// and no other of the processor (both tabs of the main plug-in included).
TEST_P (DynamicsPageVariants, EachControlCarriesOnlyItsParameterOfItsBuild)
{
    const auto allValues = [this]
    {
        std::vector<float> values;
        for (auto* p : rig->processor->getParameters())
            values.push_back (p->getValue());
        return values;
    };
    for (const bool simple : {true, false})
    {
        auto page = rig->makePage<Gui::DynamicsPageBase> (simple);
        const auto bindings = simple ? simpleBindings() : advancedBindings();
        for (const auto& binding : bindings)
        {
            SCOPED_TRACE (std::string (simple ? "simple " : "advanced ") + binding.control);
            auto& own = param (binding.row);

            std::vector<double> before;
            for (const auto& b : bindings)
                before.push_back (b.slider (*page).getValue());
            const float target = own.getValue() < 0.5f ? 0.8f : 0.2f;
            own.setValueNotifyingHost (target);
            runMessageLoop (5);
            for (size_t i = 0; i < bindings.size(); ++i)
            {
                const bool moved = bindings[i].slider (*page).getValue() != before[i];
                EXPECT_EQ (moved, bindings[i].control == binding.control) << bindings[i].control;
            }
            EXPECT_NEAR (binding.slider (*page).getValue(), own.convertFrom0to1 (target), 1e-3);

            const auto values = allValues();
            auto& slider = binding.slider (*page);
            slider.setValue (slider.proportionOfLengthToValue (target < 0.5f ? 0.9 : 0.1), juce::sendNotificationSync);
            const auto after = allValues();
            const auto& all = rig->processor->getParameters();
            for (size_t i = 0; i < after.size(); ++i)
            {
                const auto id = dynamic_cast<juce::RangedAudioParameter*> (all[(int) i])->getParameterID();
                EXPECT_EQ (after[i] != values[i], id == own.getParameterID()) << id;
            }
        }
    }
}

// Pages built, shown, ticked and destroyed while the audio thread runs and a host thread
// automates the bypasses, the style, the thresholds and automatic makeup (of both tabs on
// the main plug-in); also under TSan (the name matches its filter). Once the threads are
// quiet, a page shows what the parameters hold.
TEST_P (DynamicsPageVariants, PagesComeAndGoWhileAudioAndHostThreadsRun)
{
    ASSERT_TRUE (rig->prepare (256));
    std::vector<juce::AudioProcessorParameter*> automated;
    for (auto v : builds())
        for (auto* row : {&compressorRows().bypass, &deEsserRows().bypass, &compressorRows().style,
                          &compressorRows().threshold, &deEsserRows().threshold, &compressorRows().autoMakeup})
            automated.push_back (&rig->param (*row, v));
    {
        AudioAndAutomation threads (*rig->processor, fixture::randomly (automated),
                                    {256, false, variant() == Variant::module ? 0.3 : 0.06,
                                     std::chrono::microseconds (0), std::chrono::microseconds (100)});
        for (int round = 0; round < 50; ++round)
        {
            juce::Component holder;
            holder.setBounds (rig->pageBounds());
            auto simple = rig->makePage<SimpleTab_1> (true);
            auto advanced = rig->makePage<AdvancedTab_1> (false);
            holder.addAndMakeVisible (*simple);
            holder.addAndMakeVisible (*advanced);
            simple->tick();
            advanced->tick();
            runMessageLoop (1);
            simple->tick();
            advanced->tick();
        }
        threads.finish();
        EXPECT_GT (threads.blocks.load(), 0);
    }
    runMessageLoop (10);
    for (auto v : builds())
    {
        SCOPED_TRACE (nameOf (v));
        auto built = Gui::makeModulePage (Params::ModuleKind::dynamics, false, *rig->context, v);
        auto& page = dynamic_cast<AdvancedTab_1&> (*built);
        const bool bothOn = rig->param (compressorRows().bypass, v).getValue() >= 0.5f &&
                            rig->param (deEsserRows().bypass, v).getValue() >= 0.5f;
        EXPECT_EQ (page.bypassButton.getToggleState(), bothOn);
        EXPECT_EQ (page.thresholdSlider.isEnabled(), ! bothOn);
    }
    rig->processor->releaseResources();
}

//==============================================================================
// The layout, help texts and pixels of the main plug-in's tabs.
class DynamicsPages : public MainTabPages<Gui::DynamicsPageBase, SimpleTab_1, AdvancedTab_1>
{
protected:
    template <typename Page>
    std::unique_ptr<Page> make (Variant v)
    {
        auto page = std::make_unique<Page> (*context, v);
        page->setSize (pageWidth, pageHeight);
        return page;
    }
};

TEST_F (DynamicsPages, ControlsSitWhereTheLayoutPutsThem)
{
    auto simple = make<SimpleTab_1> (Variant::main);
    auto advanced = make<AdvancedTab_1> (Variant::extra);
    using R = juce::Rectangle<int>;
    const std::vector<std::pair<juce::Component*, R>> table = {
        {&simple->bypassButton, {12, 10, 20, 20}},
        {&simple->getResetButton(), {156, 11, 20, 16}},
        {&simple->stylePicker, {15, 45, 160, 110}},
        {&simple->deEsserMeter, {41, 173, 50, 164}},
        {&simple->compressorMeter, {97, 173, 50, 164}},
        {&simple->toneSlider, {63, 344, 63, 72}},
        {&simple->mixSlider, {63, 416, 63, 72}},
        {&advanced->bypassButton, {12, 10, 20, 20}},
        {&advanced->getResetButton(), {156, 11, 20, 16}},
        {&advanced->stylePicker, {15, 45, 160, 110}},
        {&advanced->compressorHistogram, {15, 171, 159, 72}},
        {&advanced->deEsserHistogram, {15, 171, 159, 72}},
        {&advanced->thresholdSlider, {78, 257, 50, 48}},
        {&advanced->makeupSlider, {129, 257, 50, 48}},
        {&advanced->frequencySlider, {12, 257, 50, 48}},
        {&advanced->autoMakeupButton, {120, 308, 15, 14}},
        {advanced->autoGainLineLeft.get(), {103, 306, 14, 10}},
        {advanced->autoGainLineRight.get(), {136, 306, 14, 10}},
        {&advanced->deEsserSlider, {12, 308, 50, 115}},
        {&advanced->compressorRangeSlider, {79, 344, 89, 24}},
        {&advanced->timeConstantSlider, {78, 391, 94, 35}},
        {&advanced->toneSlider, {77, 428, 50, 48}},
        {&advanced->mixSlider, {127, 428, 50, 48}},
        {&advanced->deEsserRangeSlider, {10, 433, 53, 43}},
    };
    for (const auto& [component, bounds] : table)
    {
        ASSERT_NE (component, nullptr);
        // A drawing is placed by its transform: its own bounds mapped into the page.
        const auto* drawing = dynamic_cast<juce::Drawable*> (component);
        const auto actual = drawing != nullptr
                                ? drawing->getDrawableBounds().transformedBy (drawing->getTransform()).toNearestInt()
                                : component->getBounds();
        EXPECT_EQ (actual, bounds) << component->getName() << " at " << actual.toString();
    }
    // Nothing on the advanced page lies over the histories (the knobs used to).
    for (auto* child : advanced->getChildren())
    {
        const bool history = child == &advanced->compressorHistogram || child == &advanced->deEsserHistogram;
        const bool overlaps = child->getBounds().intersects (advanced->compressorHistogram.getBounds());
        EXPECT_FALSE (! history && child->isVisible() && overlaps) << child->getName();
    }
}

TEST_F (DynamicsPages, HelpTextsNameWhatEachControlDoes)
{
    auto simple = make<SimpleTab_1> (Variant::main);
    auto advanced = make<AdvancedTab_1> (Variant::main);
    const std::vector<std::pair<juce::Component*, juce::String>> table = {
        {&simple->deEsserMeter.slider, "Sets the level at which de-essing begins to reduce sibilance."},
        {&simple->compressorMeter.slider, "Sets the level at which compression starts affecting the signal."},
        {&simple->toneSlider, "Adjusts the tone of the signal making it brighter or darker."},
        {&simple->mixSlider, "Controls the mix between the Processed and Unprocessed signals."},
        {&simple->bypassButton, "Enables or disables all processing."},
        {&simple->getResetButton(), "Returns all controls to their default values."},
        {&advanced->thresholdSlider, "Sets the level at which compression starts affecting the signal."},
        {&advanced->frequencySlider, "Sets the target frequency for the de-esser."},
        {&advanced->autoMakeupButton, "Automatically compensates for gain reduction."},
        {&advanced->deEsserSlider.slider, "Sets the level at which de-essing begins to reduce sibilance."},
        {&advanced->compressorRangeSlider, "Controls the maximum amount of gain reduction for the compressor."},
        {&advanced->timeConstantSlider, "Choose between Fast, Slow, or Auto Attack & Release times."},
        {&advanced->toneSlider, "Adjusts the tone of the signal making it brighter or darker."},
        {&advanced->mixSlider, "Controls the mix between the Processed and Unprocessed signals."},
        {&advanced->deEsserRangeSlider, "Controls the maximum amount of gain reduction for the de-esser."},
        {&advanced->bypassButton, "Enables or disables all processing."},
        {&advanced->getResetButton(), "Returns all controls to their default values."},
    };
    for (const auto& [control, text] : table)
        EXPECT_EQ (control->getHelpText(), text) << control->getName();
    EXPECT_EQ (advanced->makeupSlider.getHelpText(), juce::String());
}

//==============================================================================
// Pixels.

TEST_F (DynamicsPages, PanelPickerAndDotColours)
{
    for (const bool dark : {true, false})
        for (const bool simple : {true, false})
        {
            SCOPED_TRACE (std::string (dark ? "dark " : "light ") + (simple ? "simple" : "advanced"));
            std::unique_ptr<Gui::DynamicsPageBase> page;
            if (simple)
                page = make<SimpleTab_1> (Variant::main);
            else
                page = make<AdvancedTab_1> (Variant::main);
            page->setDarkUI (dark);

            const juce::ColourGradient panel (juce::Colour (dark ? 0xff454a52 : 0xfff0f6ff), 96.0f, 0.0f,
                                              juce::Colour (dark ? 0xff1d2126 : 0xffccd5e0), 96.0f, 538.0f, false);
            auto image = render (*page);
            const auto expected = panel.getColourAtPosition (165.0 / 538.0).getARGB();
            EXPECT_TRUE (near (argbAt (image, 94, 165), expected, 3)) << QOR_ARGB (argbAt (image, 94, 165));

            auto& picker = page->stylePicker;
            const auto dot = SlidingImagePanel::dotBounds (picker.getCurrentIndex(), picker.getChoiceCount(),
                                                           picker.getWidth(), picker.getHeight())
                                 .getCentre()
                                 .roundToInt() +
                             picker.getPosition();
            EXPECT_TRUE (near (argbAt (image, dot.x, dot.y), 0xfff35b04, 3)) << QOR_ARGB (argbAt (image, dot.x, dot.y));

            page->bypassButton.setToggleState (true, juce::sendNotificationSync);
            image = render (*page);
            EXPECT_TRUE (near (argbAt (image, 95, 100), SlidingImagePanel::disabledFillArgb, 3))
                << QOR_ARGB (argbAt (image, 95, 100));
            page->bypassButton.setToggleState (false, juce::sendNotificationSync);
        }
}

//==============================================================================
// End to end: the live advanced page in a real window on a private display; xdotool
// presses "Freq", the window shows the de-esser's history, and the state the processor
// saves when the window goes has the compressor history switched off. Registered to run
// alone (see area.cmake).
TEST (DynamicsEndToEnd, PressOnFreqShowsAndSavesTheDeEsserHistory)
{
    if (const auto why = LiveWindowSession::whyNot(); why.isNotEmpty())
        GTEST_SKIP() << why;

    LiveWindowSession session ("dynamics-history");
    // "Freq" is at page (12, 257, 50, 48), its knob in the upper part; the window's title bar
    // puts the page 28 px down. The pointer rests on bare panel for the shots.
    ASSERT_TRUE (session.run ("wait 1\nmove 94 193\nwait 0.3\nshot before\nclick 37 300\nmove 94 193\nwait 0.5\n"
                              "shot after\nwait 8\n",
                              "page-dynamics-advanced-live", 5))
        << session.command;
    const auto& folder = session.folder;

    const auto before = juce::ImageFileFormat::loadFrom (folder.getChildFile ("before.png"));
    const auto after = juce::ImageFileFormat::loadFrom (folder.getChildFile ("after.png"));
    ASSERT_TRUE (before.isValid() && after.isValid());
    ASSERT_EQ (before.getBounds(), after.getBounds());
    // What changed is one history swapped for the other: inside one history's area.
    juce::Rectangle<int> changed;
    for (int y = 0; y < before.getHeight(); ++y)
        for (int x = 0; x < before.getWidth(); ++x)
            if (! near (before.getPixelAt (x, y).getARGB(), after.getPixelAt (x, y).getARGB(), 8))
                changed = changed.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : changed.getUnion ({x, y, 1, 1});
    EXPECT_FALSE (changed.isEmpty()) << "the shown history changed";
    EXPECT_LE (changed.getWidth(), 159) << changed.toString();
    EXPECT_LE (changed.getHeight(), 72) << changed.toString();

    WholeProcessor<QORBasePluginAudioProcessor> restored;
    restored.getUiState().compressorHistory = true;
    ASSERT_TRUE (session.restoreInto (restored));
    EXPECT_FALSE (restored.getUiState().compressorHistory.load());
    EXPECT_TRUE (restored.getUiState().extraCompressorHistory.load());
}
