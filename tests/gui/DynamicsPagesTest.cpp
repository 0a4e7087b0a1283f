// The dynamics pages on a real main processor: bindings of both builds, opening writes
// nothing, the one power switch for two parameters, meter and history ballistics by
// direct ticks on scripted readings, the history choice by real presses, layout, help
// texts, pixels and pages built while the audio and a host thread run.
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

namespace
{
constexpr int pageWidth = 188;
constexpr int pageHeight = 563;

} // namespace

//==============================================================================
class DynamicsPages : public MainEditorFixture
{
protected:
    DynamicsPages()
    {
        auto telemetry = context->telemetry();
        telemetry.host = &host;
        for (auto* readings : {&telemetry.main, &telemetry.extra})
        {
            const bool extra = readings == &telemetry.extra;
            readings->compressor = extra ? &extraCompressor : &compressor;
            readings->deEsser = extra ? &extraDeEsser : &deEsser;
        }
        scripted = std::make_unique<Gui::EditorContext> (
            Gui::EditorContext::Parts{context->parameters(), context->primaryVariant(), context->uiState(), telemetry,
                                      context->chainOrder(), context->presetManager()});
    }

    juce::RangedAudioParameter& param (const Params::ParameterRow& row, Variant v) const
    {
        return parameter (row.id (v));
    }

    void setNormalised (const Params::ParameterRow& row, Variant v, float value)
    {
        param (row, v).setValueNotifyingHost (value);
    }

    template <typename Page>
    std::unique_ptr<Page> make (Variant v, Gui::EditorContext* withContext = nullptr)
    {
        auto page = std::make_unique<Page> (withContext != nullptr ? *withContext : *scripted, v);
        page->setSize (pageWidth, pageHeight);
        return page;
    }

    std::vector<float> allValues() const
    {
        std::vector<float> values;
        for (auto* p : processor->getParameters())
            values.push_back (p->getValue());
        return values;
    }

    ScriptedHost host;
    ScriptedCompressor compressor, extraCompressor;
    ScriptedDeEsser deEsser, extraDeEsser;
    std::unique_ptr<Gui::EditorContext> scripted;
};

//==============================================================================
// Opening a page writes nothing, whatever the state.

TEST_F (DynamicsPages, BuildingPagesWritesNoParameterAndNoUndoStep)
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
        for (const auto v : {Variant::main, Variant::extra})
        {
            SCOPED_TRACE (std::string (state.name) + (v == Variant::extra ? " extra" : " main"));
            const auto set = [&] (const Params::ParameterRow& row, float value)
            {
                if (value >= 0.0f)
                    setNormalised (row, v, value);
            };
            set (compressorRows().bypass, state.compressorBypass);
            set (deEsserRows().bypass, state.deEsserBypass);
            set (compressorRows().autoMakeup, state.autoMakeup);
            set (compressorRows().style, state.style);
            processor->apvts.copyState(); // the tree records its changes when flushed
            context->undoManager().clearUndoHistory();

            const auto before = allValues();
            ASSERT_EQ (before.size(), processor->getParameters().size());
            for (int round = 0; round < 2; ++round)
            {
                auto simple = make<SimpleTab_1> (v);
                auto advanced = make<AdvancedTab_1> (v);
                simple->setDarkUI (round == 0);
                advanced->setDarkUI (round == 0);
                runMessageLoop (20);
                const bool expectedPower = state.compressorBypass >= 0.5f && state.deEsserBypass >= 0.5f;
                EXPECT_EQ (simple->bypassButton.getToggleState(), expectedPower);
                EXPECT_EQ (advanced->bypassButton.getToggleState(), expectedPower);
            }
            EXPECT_EQ (allValues(), before);
            processor->apvts.copyState();
            EXPECT_FALSE (context->undoManager().canUndo());
            EXPECT_EQ (context->undoManager().getNumActionsInCurrentTransaction(), 0);
        }
}

//==============================================================================
// The power switch: one button for the two bypass parameters.

TEST_F (DynamicsPages, PowerSwitchWritesBothParametersAsOneUndoStep)
{
    for (const auto v : {Variant::main, Variant::extra})
    {
        SCOPED_TRACE (v == Variant::extra ? "extra" : "main");
        auto page = make<AdvancedTab_1> (v);
        auto& comp = param (compressorRows().bypass, v);
        auto& ds = param (deEsserRows().bypass, v);
        auto& undo = context->undoManager();
        undo.clearUndoHistory();

        page->bypassButton.setToggleState (true, juce::sendNotificationSync); // what a click does
        processor->apvts.copyState();
        EXPECT_EQ (comp.getValue(), 1.0f);
        EXPECT_EQ (ds.getValue(), 1.0f);
        EXPECT_FALSE (page->thresholdSlider.isEnabled());
        EXPECT_FALSE (page->stylePicker.isEnabled());
        EXPECT_FALSE (page->stylePicker.leftArrow.isEnabled());
        EXPECT_FALSE (page->getResetButton().isEnabled());
        EXPECT_FALSE (page->deEsserSlider.isEnabled());
        EXPECT_TRUE (page->bypassButton.isEnabled());

        page->bypassButton.setToggleState (false, juce::sendNotificationSync);
        processor->apvts.copyState();
        EXPECT_EQ (comp.getValue(), 0.0f);
        EXPECT_EQ (ds.getValue(), 0.0f);
        EXPECT_TRUE (page->thresholdSlider.isEnabled());

        ASSERT_TRUE (undo.undo()); // off → on again, both together
        EXPECT_EQ (comp.getValue(), 1.0f);
        EXPECT_EQ (ds.getValue(), 1.0f);
        ASSERT_TRUE (undo.undo()); // the first click
        EXPECT_EQ (comp.getValue(), 0.0f);
        EXPECT_EQ (ds.getValue(), 0.0f);
        EXPECT_FALSE (undo.canUndo());
    }
}

TEST_F (DynamicsPages, AutoMakeupClickIsAnUndoStepOfItsOwn)
{
    auto page = make<AdvancedTab_1> (Variant::main);
    auto& undo = context->undoManager();
    processor->apvts.copyState();
    undo.clearUndoHistory();
    auto& autoMakeup = param (compressorRows().autoMakeup, Variant::main);
    const float before = autoMakeup.getValue();

    page->bypassButton.setToggleState (true, juce::sendNotificationSync);
    processor->apvts.copyState();
    page->bypassButton.setToggleState (false, juce::sendNotificationSync);
    processor->apvts.copyState();
    page->autoMakeupButton.triggerClick(); // the click a user makes, delivered from the loop
    ASSERT_TRUE (waitFor ([&] { return autoMakeup.getValue() != before; }));
    processor->apvts.copyState();

    ASSERT_TRUE (undo.undo());
    EXPECT_EQ (autoMakeup.getValue(), before);
    EXPECT_EQ (param (compressorRows().bypass, Variant::main).getValue(), 0.0f) << "the power step stays";
    EXPECT_TRUE (undo.canUndo());

    // A change from elsewhere moves the switch and the makeup knob with it.
    autoMakeup.setValueNotifyingHost (1.0f - before);
    runMessageLoop (5);
    EXPECT_EQ (page->autoMakeupButton.getToggleState(), before < 0.5f);
    EXPECT_EQ (page->makeupSlider.isEnabled(), before >= 0.5f);
}

TEST_F (DynamicsPages, OutsideChangeOfOneBypassUpdatesButtonAndEnablingOnly)
{
    for (const bool simple : {true, false})
        for (const auto v : {Variant::main, Variant::extra})
        {
            SCOPED_TRACE (std::string (simple ? "simple" : "advanced") + (v == Variant::extra ? " extra" : " main"));
            std::unique_ptr<Gui::DynamicsPageBase> page;
            if (simple)
                page = make<SimpleTab_1> (v);
            else
                page = make<AdvancedTab_1> (v);
            auto& comp = param (compressorRows().bypass, v);
            auto& ds = param (deEsserRows().bypass, v);
            comp.setValueNotifyingHost (1.0f);
            runMessageLoop (5);
            EXPECT_FALSE (page->bypassButton.getToggleState()) << "only one of the two is on";
            EXPECT_EQ (ds.getValue(), 0.0f) << "the other stays";
            EXPECT_TRUE (page->stylePicker.isEnabled());

            ds.setValueNotifyingHost (1.0f);
            runMessageLoop (5);
            EXPECT_TRUE (page->bypassButton.getToggleState());
            EXPECT_FALSE (page->stylePicker.isEnabled());
            EXPECT_EQ (comp.getValue(), 1.0f);

            comp.setValueNotifyingHost (0.0f);
            runMessageLoop (5);
            EXPECT_FALSE (page->bypassButton.getToggleState());
            EXPECT_TRUE (page->stylePicker.isEnabled());
            EXPECT_EQ (ds.getValue(), 1.0f);
            ds.setValueNotifyingHost (0.0f);
        }
}

TEST_F (DynamicsPages, MakeupStaysDisabledWithAutoMakeupAcrossPowerOffAndOn)
{
    auto page = make<AdvancedTab_1> (Variant::main);
    setNormalised (compressorRows().autoMakeup, Variant::main, 1.0f);
    runMessageLoop (5);
    EXPECT_FALSE (page->makeupSlider.isEnabled());
    page->bypassButton.setToggleState (true, juce::sendNotificationSync);
    page->bypassButton.setToggleState (false, juce::sendNotificationSync);
    EXPECT_TRUE (page->thresholdSlider.isEnabled());
    EXPECT_FALSE (page->makeupSlider.isEnabled());
    setNormalised (compressorRows().autoMakeup, Variant::main, 0.0f);
    runMessageLoop (5);
    EXPECT_TRUE (page->makeupSlider.isEnabled());
}

//==============================================================================
// Meters of the simple page, by direct ticks.

TEST_F (DynamicsPages, SimpleLevelsRiseAtOnceAndFallLinearlyOverHalfASecond)
{
    auto page = make<SimpleTab_1> (Variant::main);
    compressor.input = -30.0f;
    page->tick();
    EXPECT_FLOAT_EQ (page->compressorMeter.gainMeter.level, -30.0f);
    compressor.input = -10.0f;
    page->tick();
    EXPECT_FLOAT_EQ (page->compressorMeter.gainMeter.level, -10.0f) << "a rise shows at the next tick";

    compressor.input = -30.0f;
    page->tick(); // the fall becomes the target
    EXPECT_FLOAT_EQ (page->compressorMeter.gainMeter.level, -10.0f);
    // 20 dB over 24000 samples, 1024 per tick.
    for (int n = 1; n <= 25; ++n)
    {
        page->tick();
        const float expected = -10.0f - 20.0f * juce::jmin (1.0f, (float) n * 1024.0f / 24000.0f);
        ASSERT_NEAR (page->compressorMeter.gainMeter.level, expected, 1e-3f) << "tick " << n;
    }
    EXPECT_FLOAT_EQ (page->compressorMeter.gainMeter.level, -30.0f);
}

TEST_F (DynamicsPages, SimpleMetersShowSilenceWhilePoweredOffOrMasterBypassed)
{
    auto& master = parameter (Params::sets.master.bypass.id (Variant::main));
    for (const auto v : {Variant::main, Variant::extra})
        for (const bool viaMaster : {false, true})
        {
            SCOPED_TRACE (std::string (viaMaster ? "master bypass " : "power ") +
                          (v == Variant::extra ? "extra" : "main"));
            auto page = make<SimpleTab_1> (v);
            auto& comp = v == Variant::extra ? extraCompressor : compressor;
            auto& ds = v == Variant::extra ? extraDeEsser : deEsser;
            comp.input = -6.0f;
            comp.reduction = -8.0f;
            ds.input = -12.0f;
            ds.reduction = -4.0f;
            page->tick();
            EXPECT_FLOAT_EQ (page->compressorMeter.gainMeter.level, -6.0f);
            EXPECT_FLOAT_EQ (page->deEsserMeter.gainReductionMeter.gainReduction, -4.0f);

            if (viaMaster)
                master.setValueNotifyingHost (1.0f);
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
            master.setValueNotifyingHost (0.0f);
            param (compressorRows().bypass, v).setValueNotifyingHost (0.0f);
            param (deEsserRows().bypass, v).setValueNotifyingHost (0.0f);
        }
}

TEST_F (DynamicsPages, RampLengthsFollowTheRateTheProcessorGetsAfterTheEditorOpened)
{
    host.rate = 0.0; // editor opened before the host prepared the plug-in
    auto simple = make<SimpleTab_1> (Variant::main);
    auto advanced = make<AdvancedTab_1> (Variant::main);
    compressor.input = -10.0f;
    deEsser.input = -10.0f;
    simple->tick();
    advanced->tick();
    compressor.input = -40.0f;
    deEsser.input = -40.0f;
    simple->tick();
    simple->tick();
    advanced->tick();
    advanced->tick();
    EXPECT_FLOAT_EQ (simple->compressorMeter.gainMeter.level, -40.0f) << "no rate: values follow the readings";
    EXPECT_FLOAT_EQ (advanced->deEsserMeterSmoother.getCurrentValue(), -40.0f);
    EXPECT_FLOAT_EQ (newest (advanced->compressorHistogram.inputHistory), -40.0f);

    host.rate = 48000.0; // prepared now
    compressor.input = -10.0f;
    simple->tick();
    compressor.input = -30.0f;
    simple->tick();
    simple->tick();
    EXPECT_NEAR (simple->compressorMeter.gainMeter.level, -10.0f - 20.0f * 1024.0f / 24000.0f, 1e-3f);
}

//==============================================================================
// The advanced page's histories and "DS" level line.

TEST_F (DynamicsPages, AdvancedHistoriesHoldLongBlocksAndRecordShortOnesRaw)
{
    struct Case
    {
        int block;
        std::vector<float> expected; // the compressor input recorded after the drop
    };
    // 960 samples per tick at 48 kHz; a 2880-sample ramp spans three ticks.
    const Case cases[] = {{1024, {-10.0f - 20.0f / 3.0f, -10.0f - 40.0f / 3.0f, -30.0f, -30.0f}},
                          {512, {-30.0f, -30.0f, -30.0f, -30.0f}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.block);
        host.block = c.block;
        auto page = make<AdvancedTab_1> (Variant::main);
        compressor.input = -10.0f;
        compressor.reduction = -12.0f;
        for (int i = 0; i < 5; ++i)
            page->tick();
        compressor.input = -30.0f;
        compressor.reduction = 0.0f;
        for (float expected : c.expected)
        {
            page->tick();
            EXPECT_NEAR (newest (page->compressorHistogram.inputHistory), expected, 0.01f);
        }
        // Reductions hold their depth the same way.
        EXPECT_FLOAT_EQ (newest (page->compressorHistogram.gainReductionHistory), 0.0f);
    }
}

TEST_F (DynamicsPages, AdvancedRecordsSilenceWhilePoweredOffOrDisabledAndTheLineFalls)
{
    host.block = 512;
    juce::Component parent;
    auto page = make<AdvancedTab_1> (Variant::main);
    parent.addAndMakeVisible (*page);
    compressor.input = -6.0f;
    compressor.reduction = -5.0f;
    deEsser.input = -3.0f;
    deEsser.reduction = -2.0f;
    page->tick();
    EXPECT_FLOAT_EQ (page->deEsserMeterSmoother.getCurrentValue(), -3.0f);

    for (const bool viaParent : {false, true})
    {
        if (viaParent)
            parent.setEnabled (false); // the editor disables its pages under the master bypass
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

    // The "DS" line falls linearly to -60 over 24000 samples, 1024 per tick.
    page->bypassButton.setToggleState (true, juce::sendNotificationSync);
    page->tick();
    for (int n = 1; n <= 10; ++n)
    {
        page->tick();
        EXPECT_NEAR (page->deEsserSlider.laf.levelDb, -3.0f - 57.0f * (float) n * 1024.0f / 24000.0f, 1e-3f);
    }
}

TEST_F (DynamicsPages, HistoryCurveAndChoiceFollowTheStateAtTheNextTick)
{
    for (const auto v : {Variant::main, Variant::extra})
    {
        auto page = make<AdvancedTab_1> (v);
        auto& comp = v == Variant::extra ? extraCompressor : compressor;
        // The curve draws the threshold its parameter holds, with the style's knee and ratio.
        auto& threshold = param (compressorRows().threshold, v);
        threshold.setValueNotifyingHost (threshold.convertTo0to1 (-33.0f));
        comp.knee = 3.0f;
        comp.ratioValue = 8.0f;
        EXPECT_TRUE (page->compressorHistogram.isVisible());
        scripted->uiState().compressorHistoryShown (v) = false; // state restore or preset
        page->tick();
        EXPECT_FALSE (page->compressorHistogram.isVisible());
        EXPECT_TRUE (page->deEsserHistogram.isVisible());
        EXPECT_NEAR (page->compressorHistogram.threshold, -33.0f, 0.01f);
        EXPECT_FLOAT_EQ (page->compressorHistogram.knee, 3.0f);
        EXPECT_FLOAT_EQ (page->compressorHistogram.ratio, 8.0f);
        EXPECT_FLOAT_EQ (page->deEsserHistogram.knee, 1.0f);
        EXPECT_FLOAT_EQ (page->deEsserHistogram.ratio, 20.0f);
        scripted->uiState().compressorHistoryShown (v) = true;
    }
}

//==============================================================================
// The history choice by real presses.

/** Real presses go through JUCE's peer, and the picker's arrows judge a held button
    against the real pointer: these run alone on the display (the serial CTest entry
    gui_dynamics_pages_live sets QOR_SERIAL_DISPLAY). */
class DynamicsPagesLive : public DynamicsPages
{
protected:
    void SetUp() override
    {
        if (const auto why = whyNoSerialDisplay(); ! why.empty())
            GTEST_SKIP() << why;
    }
};

TEST_F (DynamicsPagesLive, PressOnAControlChoosesItsHistory)
{
    for (const auto v : {Variant::main, Variant::extra})
    {
        SCOPED_TRACE (v == Variant::extra ? "extra" : "main");
        auto& ui = scripted->uiState();
        auto& own = ui.compressorHistoryShown (v);
        auto& other = ui.compressorHistoryShown (v == Variant::extra ? Variant::main : Variant::extra);
        own = true;
        other = true;

        juce::Component holder;
        holder.setSize (pageWidth, pageHeight);
        auto page = make<AdvancedTab_1> (v);
        holder.addAndMakeVisible (*page);
        OnDesktop desktop (holder);
        // The meters tick on their own while the page shows, and not once it is hidden.
        auto& readings = v == Variant::extra ? extraCompressor : compressor;
        readings.input = -20.0f;
        host.block = 256;
        EXPECT_TRUE (waitFor ([&] { return newest (page->compressorHistogram.inputHistory) == -20.0f; }));
        page->setVisible (false);
        runMessageLoop (30);
        readings.input = -25.0f;
        runMessageLoop (80);
        EXPECT_EQ (newest (page->compressorHistogram.inputHistory), -20.0f);
        page->setVisible (true);
        const auto centreOf = [] (juce::Component& c) { return c.getBounds().getCentre().toFloat(); };

        struct Press
        {
            const char* what;
            std::function<juce::Point<float>()> where;
            bool flagAfter;
        };
        const Press presses[] = {
            {"Freq", [&] { return centreOf (page->frequencySlider); }, false},
            {"power", [&] { return centreOf (page->bypassButton); }, false},
            {"power again", [&] { return centreOf (page->bypassButton); }, false},
            {"Mix", [&] { return centreOf (page->mixSlider); }, true},
            {"picker", [&] { return centreOf (page->stylePicker); }, true},
            {"DS slider",
             [&] {
                 return page->deEsserSlider.slider.getBounds().getCentre().toFloat() +
                        page->deEsserSlider.getPosition().toFloat();
             },
             false},
            {"picker again", [&] { return centreOf (page->stylePicker); }, false},
            {"Range (compressor)", [&] { return centreOf (page->compressorRangeSlider); }, true},
            {"Range (de-esser)", [&] { return centreOf (page->deEsserRangeSlider); }, false},
            {"Time Constant", [&] { return centreOf (page->timeConstantSlider); }, true},
        };
        for (const auto& press : presses)
        {
            SCOPED_TRACE (press.what);
            desktop.click (press.where());
            EXPECT_EQ (own.load(), press.flagAfter);
            EXPECT_TRUE (other.load()) << "the other build's choice stays";
            page->tick();
            EXPECT_EQ (page->compressorHistogram.isVisible(), press.flagAfter);
            EXPECT_EQ (page->deEsserHistogram.isVisible(), ! press.flagAfter);
        }
    }
}

//==============================================================================
// The style picker: one click, one write, one undo step, on the page's own build.

TEST_F (DynamicsPagesLive, PickerArrowClickIsOneWriteAndOneUndoStep)
{
    for (const auto v : {Variant::main, Variant::extra})
    {
        SCOPED_TRACE (v == Variant::extra ? "extra" : "main");
        juce::Component holder;
        holder.setSize (pageWidth, pageHeight);
        auto page = make<SimpleTab_1> (v);
        holder.addAndMakeVisible (*page);
        OnDesktop desktop (holder);
        processor->apvts.copyState();
        auto& undo = context->undoManager();
        undo.clearUndoHistory();

        auto& own = dynamic_cast<juce::AudioParameterChoice&> (param (compressorRows().style, v));
        auto& other = dynamic_cast<juce::AudioParameterChoice&> (
            param (compressorRows().style, v == Variant::extra ? Variant::main : Variant::extra));
        const int start = own.getIndex(), otherStart = other.getIndex();
        const auto arrow =
            page->stylePicker.rightArrow.getBounds().getCentre().toFloat() + page->stylePicker.getPosition().toFloat();

        desktop.click (arrow);
        processor->apvts.copyState();
        desktop.click (arrow);
        processor->apvts.copyState();
        const int count = own.choices.size();
        EXPECT_EQ (own.getIndex(), (start + 2) % count);
        EXPECT_EQ (page->stylePicker.getCurrentIndex(), own.getIndex());
        EXPECT_EQ (other.getIndex(), otherStart);

        ASSERT_TRUE (undo.undo());
        EXPECT_EQ (own.getIndex(), (start + 1) % count);
        ASSERT_TRUE (undo.undo());
        EXPECT_EQ (own.getIndex(), start);
        EXPECT_FALSE (undo.canUndo());
    }
}

//==============================================================================
// Layout and help texts.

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
// One table over the three builds (the main tab, the extra tab, the Dynamics Module).
class DynamicsPageVariants : public PageVariants<Params::ModuleKind::dynamics>
{
protected:
    std::vector<Variant> builds() const
    {
        if (variant() == Variant::module)
            return {Variant::module};
        return {variant(), otherTabOf (variant())};
    }
};

INSTANTIATE_TEST_SUITE_P (Builds, DynamicsPageVariants, ::testing::ValuesIn (allVariants()), variantName);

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

    QORBasePluginAudioProcessor restored;
    restored.getUiState().compressorHistory = true;
    ASSERT_TRUE (session.restoreInto (restored));
    EXPECT_FALSE (restored.getUiState().compressorHistory.load());
    EXPECT_TRUE (restored.getUiState().extraCompressorHistory.load());
}
