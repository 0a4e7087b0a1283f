// The time pages as only the Time Module plug-in shows them: on the module processor's
// editor context with the module's own IDs and readings, at 190 x 574. A click onto values
// already in place, what a preset, undo and the reset
// leave of loaded values, the strips under bypass, and readouts, double clicks and presses
// under a real pointer. (What every build shares is the table in TimePagesTest.cpp.)
#include "GuiTestSupport.h"
#include "TimePageTestSupport.h"

#include "gui/laf/PointerState.h"
#include "gui/pages/ModulePages.h"
#include "gui/pages/time/AdvancedTab_4.h"
#include "gui/pages/time/SimpleTab_4.h"
#include "gui/widgets/LevelMeters.h"
#include "modules/time/PluginProcessor.h"

#include <cmath>
#include <cstdlib>
#include <thread>

using namespace GuiTests;
using namespace GuiTests::TimePageTests;
using Params::Variant;

namespace
{
juce::String id (const Params::ParameterRow& row)
{
    return row.id (Variant::module);
}
} // namespace

//==============================================================================
/** The module's build of the pages on its own prepared processor (the shared rig). */
class TimeModulePages : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (rig.prepare (256)); }

    juce::RangedAudioParameter& param (const Params::ParameterRow& row) const { return rig.param (row); }
    void setPlain (const Params::ParameterRow& row, float value) { rig.setPlain (row, value); }
    float valueOf (const Params::ParameterRow& row) const { return rig.plainOf (row); }
    ReverbValues reverbValues() const { return reverbValuesOf (rig); }
    void setReverbValues (const ReverbValues& v) { TimePageTests::setReverbValues (rig, v); }
    std::unique_ptr<Gui::TimePageBase> makePage (bool simple) const { return rig.makePage<Gui::TimePageBase> (simple); }
    void startHistoryHere() { TimePageTests::startHistoryHere (rig); }

    void processBlocks (int count, float amplitude)
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        for (int b = 0; b < count; ++b)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    buffer.setSample (ch, i, amplitude * std::sin (0.05f * (float) (i + 256 * b)));
            processor.processBlock (buffer, midi);
        }
    }

    PageRig rig{Params::ModuleKind::time, Variant::module};
    TimeModule::AudioPluginAudioProcessor& processor =
        dynamic_cast<TimeModule::AudioPluginAudioProcessor&> (*rig.processor);
    Gui::EditorContext& context = *rig.context;
};

//==============================================================================
// The module's own IDs and readings: no master bypass (the strips go by the module's own
// bypass alone). (Its reset list, the processor's fourteen in the host's order, is PageReset's.)
TEST_F (TimeModulePages, TheModulesOwnParametersAndNoMasterBypass)
{
    ASSERT_EQ (context.primaryVariant(), Variant::module);
    EXPECT_EQ (makePage (true)->variant(), Variant::module);
    EXPECT_EQ (makePage (false)->variant(), Variant::module);
    EXPECT_EQ (context.parameter (Params::sets.master.bypass, Variant::module), nullptr);
}

//==============================================================================
// Reverb values: a click onto values already in place writes only the type.
TEST_F (TimeModulePages, AnArrowClickOntoTheSameValuesWritesOnlyTheType)
{
    // Hall's values already in place: the click from Room writes nothing but the type.
    setPlain (rows().reverbType, 1.0f); // the host's choice writes Hall's values
    runMessageLoop (80);
    const auto running = context.telemetry().of (Variant::module).time->appliedReverbValues();
    const ReverbValues hall{running.decay, running.diffusion, running.roomSize, running.damping};
    ASSERT_EQ (hall, reverbValues()) << "the parameters hold what the reverb runs";
    setPlain (rows().reverbType, 0.0f);
    runMessageLoop (80);
    ASSERT_NE (hall, reverbValues()) << "Room wrote its own values";
    setReverbValues (hall);
    runMessageLoop (80);
    auto page = makePage (false);
    HostWatch watch (processor);
    page->stylePicker.rightArrow.triggerClick();
    EXPECT_TRUE (waitFor ([&] { return valueOf (rows().reverbType) == 1.0f; }));
    handlePostedMessages();
    EXPECT_EQ (watch.of (param (rows().reverbType)), 1);
    for (const auto* row : reverbRows())
        EXPECT_EQ (watch.of (param (*row)), 0) << id (*row);
}

/** After a click loaded a type's values, whatever else changes bypass or ping-pong (a
    preset, undo, the reset) leaves the four at the values that change brought. */
TEST_F (TimeModulePages, PresetUndoAndResetChangingBypassOrPingPongLeaveTheLoadedValues)
{
    auto page = makePage (false);
    auto& adv = advanced (*page);
    auto& undo = context.undoManager();

    // A preset holding Hall with values of its own, bypassed and ping-pong on.
    setPlain (rows().reverbType, 1.0f);
    runMessageLoop (80);
    const ReverbValues presetValues{7.7f, 21.0f, 66.0f, 2345.0f};
    setReverbValues (presetValues);
    setPlain (rows().bypass, 1.0f);
    setPlain (rows().delayPingPong, 1.0f);
    runMessageLoop (80);
    const auto saved =
        processor.presetManager->savePreset ("Time bypassed hall", Service::PresetManager::SaveMode::overwrite);
    ASSERT_TRUE (saved.wasSuccessful()) << saved.message;

    // The user: power on, ping-pong off, then the left arrow from Hall to Room.
    setPlain (rows().bypass, 0.0f);
    setPlain (rows().delayPingPong, 0.0f);
    runMessageLoop (80);
    startHistoryHere();
    page->stylePicker.leftArrow.triggerClick();
    handlePostedMessages();
    const ReverbValues room{1.2f, 59.0f, 45.0f, 15000.0f};
    expectValues (reverbValues(), room, "Room loaded");
    // The host then picks Large: the four take Large's values, which the reverb runs.
    setPlain (rows().reverbType, 5.0f);
    runMessageLoop (30);
    const auto running = context.telemetry().of (Variant::module).time->appliedReverbValues();
    const ReverbValues large{12.0f, 80.0f, 25.0f, 15000.0f};
    expectValues (reverbValues(), large, "after the host's type");
    expectValues ({running.decay, running.diffusion, running.roomSize, running.damping}, large, "what runs");

    // Undo of a bypass click and of a ping-pong click: the attachments click the buttons.
    processor.apvts.copyState();
    adv.pingPongButton.triggerClick();
    runMessageLoop (20);
    processor.apvts.copyState();
    page->bypassButton.triggerClick();
    runMessageLoop (20);
    processor.apvts.copyState();
    ASSERT_TRUE (undo.undo());
    ASSERT_TRUE (undo.undo());
    runMessageLoop (30);
    EXPECT_EQ (valueOf (rows().bypass), 0.0f);
    EXPECT_EQ (valueOf (rows().delayPingPong), 0.0f);
    expectValues (reverbValues(), large, "after undoing the bypass and ping-pong clicks");

    // The preset turns bypass and ping-pong on and brings its own values.
    const auto loaded = processor.presetManager->loadPreset (saved.presetPath);
    ASSERT_TRUE (loaded.wasSuccessful()) << loaded.message;
    runMessageLoop (40);
    EXPECT_EQ (valueOf (rows().reverbType), 1.0f);
    EXPECT_TRUE (page->bypassButton.getToggleState());
    EXPECT_TRUE (adv.pingPongButton.getToggleState());
    expectValues (reverbValues(), presetValues, "after the preset");

    // The host brings the power back; the reset, asked while the host bypasses once more,
    // turns bypass and ping-pong off and brings the defaults.
    if (hasDisplay())
    {
        setPlain (rows().bypass, 0.0f);
        handlePostedMessages();
        ASSERT_NE (openResetQuestion (*page), nullptr);
        std::thread ([&] { setPlain (rows().bypass, 1.0f); }).join();
        handlePostedMessages();
        answerResetQuestion (*page, "Yes");
        EXPECT_FALSE (page->bypassButton.getToggleState());
        EXPECT_FALSE (adv.pingPongButton.getToggleState());
        expectValues (reverbValues(), {3.0f, 50.0f, 25.0f, 15000.0f}, "after the reset");
    }
}

//==============================================================================
// The strips under bypass: every level bar at the floor, both duck bars at 0, however loud
// the input; playing, the same input shows.
TEST_F (TimeModulePages, StripsShowTheFloorAndNoDuckWhileBypassed)
{
    setPlain (rows().reverbLevel, 60.0f);
    setPlain (rows().delayLevel, 60.0f);
    setPlain (rows().reverbDuck, 100.0f);
    setPlain (rows().delayDuck, 100.0f);
    for (const bool simple : {true, false})
    {
        SCOPED_TRACE (simple ? "simple" : "advanced");
        auto page = makePage (simple);
        auto& strip = page->meterStrip();
        const auto levels = [&]
        {
            return std::vector<float>{strip.reverbInLeftMeter.level,  strip.reverbInRightMeter.level,
                                      strip.reverbOutLeftMeter.level, strip.reverbOutRightMeter.level,
                                      strip.delayInLeftMeter.level,   strip.delayInRightMeter.level,
                                      strip.delayOutLeftMeter.level,  strip.delayOutRightMeter.level};
        };

        setPlain (rows().bypass, 0.0f);
        processBlocks (40, 0.9f);
        strip.tick();
        EXPECT_GT (strip.reverbInLeftMeter.level, -20.0f) << "playing: the input shows";
        EXPECT_GT (strip.delayInRightMeter.level, -20.0f);

        setPlain (rows().bypass, 1.0f);
        processBlocks (4, 0.9f);
        strip.tick();
        for (const auto level : levels())
        {
            EXPECT_LE (level, Gui::Meters::floorDb);
            EXPECT_TRUE (Gui::LinearGainMeter::barSpan (juce::jmax (level, Gui::Meters::floorDb), 100.0f).isEmpty());
        }
        EXPECT_EQ (strip.reverbDuckMeter.gainReduction, 0.0f);
        EXPECT_EQ (strip.delayDuckMeter.gainReduction, 0.0f);
        setPlain (rows().bypass, 0.0f);
    }
}

//==============================================================================
// Real mouse events through the peer: what the knobs read while pressed, and a double
// click on Rate. Run alone on the display (gui_time_module_pages_live).
class TimeModulePagesLive : public LiveTable<TimeModulePages>
{
};

TEST_F (TimeModulePagesLive, KnobsReadTheirValueWhilePressedAndTheirNameAfter)
{
    setPlain (rows().reverbLevel, 35.0f);
    auto simplePage = makePage (true);
    auto advancedPage = makePage (false);
    auto& s = dynamic_cast<SimpleTab_4&> (*simplePage);
    auto& a = advanced (*advancedPage);

    struct Case
    {
        Gui::TimePageBase* page;
        juce::Slider* knob;
        const char* held;
        const char* released;
    };
    const Case cases[] = {
        {&a, &a.decaySlider, "14%", "Decay"},
        {&a, &a.dampingSlider, "15000Hz", "Damping"},
        {&a, &a.widthSlider, "0%", "Width"},
        {&s, &s.reverbSlider, "35%", "REVERB"},
    };
    setPlain (rows().delayPingPong, 1.0f); // Width takes presses only with ping-pong on
    handlePostedMessages();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.held);
        OnDesktop desktop (*c.page);
        const auto centre = c.knob->getBounds().getCentre().toFloat();
        desktop.press (centre);
        EXPECT_TRUE (Gui::PointerState::of (*c.knob).buttonDown);
        EXPECT_EQ (captionOf (*c.knob, Gui::PointerState::of (*c.knob).buttonDown), c.held);
        desktop.release (centre);
        desktop.leave();
        EXPECT_EQ (captionOf (*c.knob, Gui::PointerState::of (*c.knob).buttonDown), c.released);
    }
}

TEST_F (TimeModulePagesLive, DoubleClickOnRateReturnsItToOneEighth)
{
    for (const bool simple : {true, false})
    {
        SCOPED_TRACE (simple ? "simple" : "advanced");
        setPlain (rows().delaySync, 2.0f);
        auto page = makePage (simple);
        handlePostedMessages();
        ASSERT_EQ (page->rateSlider.getValue(), 2.0);
        OnDesktop desktop (*page);
        const auto centre = page->rateSlider.getBounds().getCentre().toFloat();
        desktop.click (centre);
        desktop.click (centre);
        EXPECT_TRUE (waitFor ([&] { return page->rateSlider.getValue() == 6.0; }));
        EXPECT_EQ (page->rateSlider.getValue(), 6.0);
        EXPECT_EQ (valueOf (rows().delaySync), 6.0f);
        desktop.leave();
    }
}

TEST_F (TimeModulePagesLive, PressesOnThePagesBackgroundReachTheWindowBehindIt)
{
    for (const bool simple : {true, false})
    {
        SCOPED_TRACE (simple ? "simple" : "advanced");
        auto page = makePage (simple);
        expectBackgroundPressesReachTheHolder (*page, page->rateSlider, {100, 100});
    }
}
