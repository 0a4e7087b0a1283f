// The time pages as the Time Module plug-in shows them: built on the module processor's
// editor context with the module's own IDs and readings, at 190 x 574. Layout, the Rate
// readout, the rate knob following another thread, the reverb values a carousel click
// loads (and nothing else loads), enabling, readouts under a real pointer, the reset
// confirmation, pixels, the strips under bypass, and pages coming and going while the
// host automates and audio runs.
#include "GuiTestSupport.h"
#include "PageTestSupport.h"

#include "gui/laf/DelayRateSliderLAF.h"
#include "gui/laf/PointerState.h"
#include "gui/pages/ModulePages.h"
#include "gui/pages/time/AdvancedTab_4.h"
#include "gui/pages/time/SimpleTab_4.h"
#include "gui/widgets/LevelMeters.h"
#include "modules/time/PluginProcessor.h"
#include "tests/modules/ModuleTestSupport.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <thread>

using namespace GuiTests;
using Params::Variant;

namespace
{
constexpr int pageWidth = 190;
constexpr int pageHeight = 574;

const auto& rows()
{
    return Params::sets.time;
}

juce::String id (const Params::ParameterRow& row)
{
    return row.id (Variant::module);
}

/** The four reverb values in the order decay, diffusion, room size, damping. */
using ReverbValues = std::array<float, 4>;

} // namespace

//==============================================================================
class TimeModulePages : public ::testing::Test
{
protected:
    void SetUp() override { useLayout (2); }

    void useLayout (int outputs) { ASSERT_TRUE (moduletest::prepare (processor, 48000.0, 256, outputs)); }

    juce::RangedAudioParameter& param (const Params::ParameterRow& row) const
    {
        auto* p = context.parameter (row, Variant::module);
        if (p == nullptr)
            throw std::runtime_error (std::string ("the module lacks ") + row.mainId);
        return *p;
    }
    void setPlain (const Params::ParameterRow& row, float value)
    {
        auto& p = param (row);
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }
    float valueOf (const Params::ParameterRow& row) const
    {
        auto& p = param (row);
        return p.convertFrom0to1 (p.getValue());
    }
    ReverbValues reverbValues() const
    {
        return {valueOf (rows().reverbDecay), valueOf (rows().reverbDiffusion), valueOf (rows().reverbRoomSize),
                valueOf (rows().reverbDamping)};
    }
    void setReverbValues (ReverbValues v)
    {
        setPlain (rows().reverbDecay, v[0]);
        setPlain (rows().reverbDiffusion, v[1]);
        setPlain (rows().reverbRoomSize, v[2]);
        setPlain (rows().reverbDamping, v[3]);
    }
    static void expectValues (const ReverbValues& actual, const ReverbValues& expected, const char* what)
    {
        static const char* names[] = {"decay", "diffusion", "room size", "damping"};
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR (actual[i], expected[i], std::abs (expected[i]) * 1.0e-4f + 1.0e-3f)
                << what << ": " << names[i];
    }

    std::unique_ptr<Gui::TimePageBase> makePage (bool simple)
    {
        auto built = Gui::makeModulePage (Params::ModuleKind::time, simple, context, Variant::module);
        std::unique_ptr<Gui::TimePageBase> page (dynamic_cast<Gui::TimePageBase*> (built.release()));
        if (page == nullptr)
            throw std::runtime_error ("not a time page");
        page->setSize (pageWidth, pageHeight);
        return page;
    }
    static AdvancedTab_4& advanced (Gui::TimePageBase& p) { return dynamic_cast<AdvancedTab_4&> (p); }

    /** Lets the tree take the parameters into the undo history, then forgets it. */
    void startHistoryHere()
    {
        processor.apvts.copyState();
        context.undoManager().clearUndoHistory();
    }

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

    TimeModule::AudioPluginAudioProcessor processor;
    Gui::EditorContext context{processor.createEditorContext()};
};

//==============================================================================
// Layout and binding: the module's own IDs, at the module window's page size.
TEST_F (TimeModulePages, LayoutAt190x574AndTheModulesOwnParameters)
{
    ASSERT_EQ (context.primaryVariant(), Variant::module);
    auto simplePage = makePage (true);
    auto page = makePage (false);
    auto& s = dynamic_cast<SimpleTab_4&> (*simplePage);
    auto& a = advanced (*page);
    EXPECT_EQ (s.variant(), Variant::module);
    EXPECT_EQ (a.variant(), Variant::module);

    const std::vector<std::tuple<juce::Component*, juce::Rectangle<int>, const char*>> table{
        {&s.bypassButton, {12, 10, 20, 20}, "power"},        {&s.getResetButton(), {158, 11, 20, 16}, "reset"},
        {&s.stylePicker, {15, 45, 160, 110}, "picker"},      {&s.meterSection, {14, 172, 160, 145}, "strip"},
        {&s.reverbSlider, {63, 315, 63, 70}, "REVERB"},      {&s.delaySlider, {63, 385, 63, 70}, "DELAY"},
        {&s.rateSlider, {54, 468, 76, 24}, "Rate"},          {&a.bypassButton, {12, 10, 20, 20}, "power"},
        {&a.getResetButton(), {158, 11, 20, 16}, "reset"},   {&a.stylePicker, {15, 45, 160, 110}, "picker"},
        {&a.meterSection, {22, 172, 144, 125}, "strip"},     {&a.reverbSlider, {2, 170, 29, 90}, "Reverb"},
        {&a.delaySlider, {158, 170, 29, 90}, "Delay"},       {&a.decaySlider, {30, 299, 50, 48}, "Decay"},
        {&a.roomSizeSlider, {30, 347, 50, 48}, "Room Size"}, {&a.diffusionSlider, {30, 395, 50, 48}, "Diffussion"},
        {&a.dampingSlider, {30, 443, 50, 48}, "Damping"},    {&a.feedbackSlider, {108, 299, 50, 48}, "Feedback"},
        {&a.rateSlider, {110, 358, 47, 41}, "Rate"},         {&a.pingPongButton, {108, 395, 50, 48}, "Ping-Pong"},
        {&a.widthSlider, {108, 443, 50, 48}, "Width"},
    };
    for (const auto& [component, bounds, name] : table)
    {
        EXPECT_EQ (component->getBounds(), bounds) << name;
        EXPECT_TRUE (component->isVisible()) << name;
    }

    // Each control moves its own module parameter (the module's IDs, not the extra tab's).
    struct Binding
    {
        juce::Slider* slider;
        const Params::ParameterRow* row;
    };
    for (const auto& b :
         {Binding{&s.reverbSlider, &rows().reverbLevel}, Binding{&s.delaySlider, &rows().delayLevel},
          Binding{&a.decaySlider, &rows().reverbDecay}, Binding{&a.roomSizeSlider, &rows().reverbRoomSize},
          Binding{&a.diffusionSlider, &rows().reverbDiffusion}, Binding{&a.dampingSlider, &rows().reverbDamping},
          Binding{&a.feedbackSlider, &rows().delayFeedback}, Binding{&a.widthSlider, &rows().delayWidth},
          Binding{&s.meterSection.reverbDuckSlider, &rows().reverbDuck},
          Binding{&a.meterSection.delayDuckSlider, &rows().delayDuck}})
    {
        const auto before = valueOf (*b.row);
        b.slider->setValue (b.slider->proportionOfLengthToValue (0.37), juce::sendNotificationSync);
        EXPECT_NE (valueOf (*b.row), before) << id (*b.row);
        EXPECT_NEAR (valueOf (*b.row), b.slider->getValue(), 1.0e-3 * (b.slider->getMaximum() - b.slider->getMinimum()))
            << id (*b.row);
    }

    // No master bypass in the module: the strips go by the module's own bypass alone, and
    // the page and its controls carry help texts only, no tooltips.
    EXPECT_EQ (context.parameter (Params::sets.master.bypass, Variant::module), nullptr);
    for (auto* p : std::initializer_list<Gui::TimePageBase*>{&s, &a})
        for (auto* child : p->getChildren())
        {
            if (auto* tooltipped = dynamic_cast<juce::SettableTooltipClient*> (child))
            {
                EXPECT_EQ (tooltipped->getTooltip(), "") << child->getName();
            }
        }
}

TEST_F (TimeModulePages, ResetListIsTheProcessorsFourteenInHostOrder)
{
    const auto list = Gui::ModulePageFrame::resetListOf (Params::ModuleKind::time, Variant::module, processor.apvts);
    const auto& hostOrder = processor.getParameters();
    ASSERT_EQ (hostOrder.size(), 14);
    ASSERT_EQ (list.size(), 14);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ (static_cast<juce::AudioProcessorParameter*> (list[i]), hostOrder[i]) << i;
}

//==============================================================================
// Rate: the readout over the twelve indices, its default, its double-click value, and a
// knob bound by its attachment alone (no listener of the page's own).
TEST_F (TimeModulePages, RateReadsTheNoteValueOfEachIndexAndReturnsToOneEighthOnDoubleClick)
{
    const char* texts[] = {"1/2", "1/2d", "1/2t", "1/4",  "1/4d",  "1/4t",
                           "1/8", "1/8d", "1/8t", "1/16", "1/16d", "1/16t"};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (Gui::DelayRateSliderLAF::valueText ((double) i), texts[i]) << i;

    auto& choice = dynamic_cast<juce::AudioParameterChoice&> (param (rows().delaySync));
    ASSERT_EQ (choice.choices.size(), 12);
    for (const bool simple : {true, false})
    {
        auto page = makePage (simple);
        auto& knob = page->rateSlider;
        EXPECT_EQ (knob.getRange(), juce::Range<double> (0.0, 11.0));
        EXPECT_EQ (knob.getInterval(), 1.0);
        EXPECT_EQ (Gui::DelayRateSliderLAF::valueText (knob.getValue()), "1/8") << "the default";
        EXPECT_TRUE (knob.isDoubleClickReturnEnabled());
        EXPECT_EQ (knob.getDoubleClickReturnValue(), 6.0);
    }
}

//==============================================================================
// Reverb values: an arrow click loads the new type's four values, as one write each of
// what differs, in the click's single undo step; nothing else ever loads them.
TEST_F (TimeModulePages, AnArrowClickLoadsTheTypesValuesInOneUndoStep)
{
    struct Case
    {
        const char* what;
        bool simple;
        int from;
        bool right;
        int to;
        ReverbValues loaded;
    };
    const Case cases[] = {
        {"left arrow on Room, advanced page", false, 0, false, 6, {12.0f, 80.0f, 15.0f, 8000.0f}},
        {"right arrow on Huge, simple page", true, 6, true, 0, {1.2f, 59.0f, 45.0f, 15000.0f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        setPlain (rows().reverbType, (float) c.from);
        const ReverbValues mine{3.3f, 33.0f, 22.0f, 4321.0f};
        setReverbValues (mine);
        handlePostedMessages();
        auto page = makePage (c.simple);
        startHistoryHere();
        HostWatch watch (processor);

        auto& arrow = c.right ? page->stylePicker.rightArrow : page->stylePicker.leftArrow;
        arrow.triggerClick();
        runMessageLoop (30);
        EXPECT_EQ (valueOf (rows().reverbType), (float) c.to);
        EXPECT_EQ (page->stylePicker.getCurrentIndex(), c.to);
        expectValues (reverbValues(), c.loaded, "loaded");
        EXPECT_EQ (watch.of (param (rows().reverbType)), 1) << "one write of the type";
        for (const auto* row :
             {&rows().reverbDecay, &rows().reverbDiffusion, &rows().reverbRoomSize, &rows().reverbDamping})
            EXPECT_EQ (watch.of (param (*row)), 1) << id (*row);
        if (! c.simple)
        {
            EXPECT_NEAR (advanced (*page).decaySlider.getValue(), c.loaded[0], 1.0e-3);
        }

        processor.apvts.copyState();
        auto& undo = context.undoManager();
        ASSERT_TRUE (undo.canUndo());
        undo.undo();
        EXPECT_FALSE (undo.canUndo()) << "the click was one step";
        EXPECT_EQ (valueOf (rows().reverbType), (float) c.from);
        expectValues (reverbValues(), mine, "undone");
        runMessageLoop (20);
        expectValues (reverbValues(), mine, "a little later");
        const auto running = context.telemetry().of (Variant::module).time->appliedReverbValues();
        expectValues ({running.decay, running.diffusion, running.roomSize, running.damping}, mine,
                      "what the reverb runs");
    }
}

TEST_F (TimeModulePages, AnArrowClickOntoTheSameValuesWritesOnlyTheType)
{
    // Hall's values already in place: the click from Room writes nothing but the type.
    setPlain (rows().reverbType, 1.0f); // the host's choice: the reverb runs Hall's values
    runMessageLoop (80);
    const auto running = context.telemetry().of (Variant::module).time->appliedReverbValues();
    const ReverbValues hall{running.decay, running.diffusion, running.roomSize, running.damping};
    ASSERT_NE (hall, reverbValues()) << "the parameters kept their own values";
    setPlain (rows().reverbType, 0.0f);
    runMessageLoop (80);
    setReverbValues (hall);
    runMessageLoop (80);
    auto page = makePage (false);
    HostWatch watch (processor);
    page->stylePicker.rightArrow.triggerClick();
    runMessageLoop (30);
    EXPECT_EQ (valueOf (rows().reverbType), 1.0f);
    EXPECT_EQ (watch.of (param (rows().reverbType)), 1);
    for (const auto* row :
         {&rows().reverbDecay, &rows().reverbDiffusion, &rows().reverbRoomSize, &rows().reverbDamping})
        EXPECT_EQ (watch.of (param (*row)), 0) << id (*row);
}

TEST_F (TimeModulePages, TypeChangesFromTheHostAnotherThreadOrUndoWriteNoReverbValue)
{
    for (const bool simple : {true, false})
    {
        SCOPED_TRACE (simple ? "simple" : "advanced");
        const ReverbValues mine{3.3f, 33.0f, 22.0f, 4321.0f};
        setReverbValues (mine);
        auto page = makePage (simple);
        HostWatch watch (processor);
        std::thread host ([&] { setPlain (rows().reverbType, 4.0f); });
        host.join();
        runMessageLoop (30);
        setPlain (rows().reverbType, 2.0f); // the host on the message thread
        runMessageLoop (30);
        EXPECT_EQ (page->stylePicker.getCurrentIndex(), 2);
        for (const auto* row :
             {&rows().reverbDecay, &rows().reverbDiffusion, &rows().reverbRoomSize, &rows().reverbDamping})
            EXPECT_EQ (watch.of (param (*row)), 0) << id (*row);
        expectValues (reverbValues(), mine, "after the host's type changes");
        setPlain (rows().reverbType, 0.0f);
    }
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
    // The host then picks Large: the reverb runs Large's values, the four keep Room's.
    setPlain (rows().reverbType, 5.0f);
    runMessageLoop (30);
    const auto running = context.telemetry().of (Variant::module).time->appliedReverbValues();
    ASSERT_GT (std::abs (running.decay - room[0]), 0.5f);
    expectValues (reverbValues(), room, "after the host's type");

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
    expectValues (reverbValues(), room, "after undoing the bypass and ping-pong clicks");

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
        runMessageLoop (20);
        page->getResetButton().triggerClick();
        runMessageLoop (30);
        auto* window = page->resetDialog();
        ASSERT_NE (window, nullptr);
        std::thread ([&] { setPlain (rows().bypass, 1.0f); }).join();
        runMessageLoop (20);
        dialogButton (*window, "Yes")->triggerClick();
        runMessageLoop (60);
        EXPECT_FALSE (page->bypassButton.getToggleState());
        EXPECT_FALSE (adv.pingPongButton.getToggleState());
        expectValues (reverbValues(), {3.0f, 50.0f, 25.0f, 15000.0f}, "after the reset");
    }
}

//==============================================================================
// Reset: "Yes" returns all fourteen to their defaults, "No" and closing the page while the
// question is open change nothing.
TEST_F (TimeModulePages, ResetYesNoAndClosingWhileTheQuestionIsOpen)
{
    if (! hasDisplay())
        GTEST_SKIP() << "the confirmation is a window: needs a display";
    const auto list = Gui::ModulePageFrame::resetListOf (Params::ModuleKind::time, Variant::module, processor.apvts);
    ASSERT_EQ (list.size(), 14);
    const auto moveAway = [&]
    {
        for (auto* p : list)
            if (p != &param (rows().bypass))
                p->setValueNotifyingHost (p->getDefaultValue() < 0.5f ? 0.9f : 0.1f);
        runMessageLoop (20);
    };
    const auto open = [] (Gui::TimePageBase& page) -> juce::AlertWindow&
    {
        page.getResetButton().triggerClick();
        runMessageLoop (30);
        if (page.resetDialog() == nullptr)
            throw std::runtime_error ("no confirmation opened");
        return *page.resetDialog();
    };

    for (const bool simple : {true, false})
    {
        SCOPED_TRACE (simple ? "simple" : "advanced");
        moveAway();
        auto page = makePage (simple);
        auto before = moduletest::plainValues (processor);

        auto& question = open (*page);
        EXPECT_EQ (question.getName(), "Confirm Reset");
        dialogButton (question, "No")->triggerClick();
        runMessageLoop (40);
        EXPECT_EQ (page->resetDialog(), nullptr);
        EXPECT_EQ (moduletest::plainValues (processor), before) << "No";

        open (*page);
        page.reset(); // the window closes with the question open
        runMessageLoop (60);
        EXPECT_EQ (moduletest::plainValues (processor), before) << "closed while open";

        page = makePage (simple);
        auto& again = open (*page);
        setPlain (rows().bypass, 1.0f); // the host bypasses while the question is open
        runMessageLoop (10);
        dialogButton (again, "Yes")->triggerClick();
        runMessageLoop (60);
        for (auto* p : list)
            EXPECT_EQ (p->getValue(), p->getDefaultValue()) << p->getParameterID();
        EXPECT_EQ (valueOf (rows().reverbType), 0.0f) << "Room";
        EXPECT_EQ (valueOf (rows().delaySync), 6.0f);
        expectValues (reverbValues(), {3.0f, 50.0f, 25.0f, 15000.0f}, "defaults");
        EXPECT_EQ (valueOf (rows().delayFeedback), 20.0f);
        EXPECT_TRUE (page->reverbSlider.isEnabled());
        if (! simple)
        {
            EXPECT_FALSE (advanced (*page).widthSlider.isEnabled()) << "ping-pong is off again";
        }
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
// Pixels of both pages at the module size: the panel, the current carousel dot.
TEST_F (TimeModulePages, PanelAndCarouselDotPixels)
{
    setPlain (rows().reverbType, 3.0f);
    for (const bool simple : {true, false})
        for (const bool dark : {true, false})
        {
            SCOPED_TRACE (juce::String (simple ? "simple " : "advanced ") + (dark ? "dark" : "light"));
            auto page = makePage (simple);
            page->setDarkUI (dark);
            for (const float scale : {1.0f, 2.0f})
            {
                const auto image = render (*page, scale);
                const auto at = [&] (int x, int y) { return argbAt (image, (int) (x * scale), (int) (y * scale)); };
                EXPECT_TRUE (near (at (8, 300), dark ? 0xff2f343a : 0xffdce4ee, 2)) << QOR_ARGB (at (8, 300));
                const auto picker = page->stylePicker.getBounds();
                const auto dot = SlidingImagePanel::dotBounds (3, 7, picker.getWidth(), picker.getHeight())
                                     .translated ((float) picker.getX(), (float) picker.getY())
                                     .getCentre()
                                     .roundToInt();
                EXPECT_TRUE (near (at (dot.x, dot.y), 0xff3aa3ff, 2)) << QOR_ARGB (at (dot.x, dot.y));
                EXPECT_EQ (juce::Colour (at (95, pageHeight - 5)).getAlpha(), 0) << "the foot stays unpainted";
            }
        }
}

//==============================================================================
// Real mouse events through the peer: what the knobs read while pressed, and a double
// click on Rate. Run alone on the display (gui_time_module_pages_live).
class TimeModulePagesLive : public TimeModulePages
{
protected:
    void SetUp() override
    {
        if (const auto why = whyNoSerialDisplay(); ! why.empty())
            GTEST_SKIP() << why;
        TimeModulePages::SetUp();
    }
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
        std::function<juce::String (const juce::Slider&, bool)> caption;
        const char* held;
        const char* released;
    };
    const Case cases[] = {
        {&a, &a.decaySlider, [&] (const juce::Slider& k, bool h) { return a.percentKnobLAF.caption (k, h); }, "14%",
         "Decay"},
        {&a, &a.dampingSlider, [&] (const juce::Slider& k, bool h) { return a.dampingKnobLAF.caption (k, h); },
         "15000Hz", "Damping"},
        {&a, &a.widthSlider, [&] (const juce::Slider& k, bool h) { return a.widthKnobLAF.caption (k, h); }, "0%",
         "Width"},
        {&s, &s.reverbSlider, [&] (const juce::Slider& k, bool h) { return s.knobLAF.caption (k, h); }, "35%",
         "REVERB"},
    };
    setPlain (rows().delayPingPong, 1.0f); // Width takes presses only with ping-pong on
    runMessageLoop (10);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.held);
        OnDesktop desktop (*c.page);
        const auto centre = c.knob->getBounds().getCentre().toFloat();
        desktop.press (centre);
        EXPECT_TRUE (Gui::PointerState::of (*c.knob).buttonDown);
        EXPECT_EQ (c.caption (*c.knob, Gui::PointerState::of (*c.knob).buttonDown), c.held);
        desktop.release (centre);
        desktop.leave();
        EXPECT_EQ (c.caption (*c.knob, Gui::PointerState::of (*c.knob).buttonDown), c.released);
    }
}

TEST_F (TimeModulePagesLive, DoubleClickOnRateReturnsItToOneEighth)
{
    for (const bool simple : {true, false})
    {
        SCOPED_TRACE (simple ? "simple" : "advanced");
        setPlain (rows().delaySync, 2.0f);
        auto page = makePage (simple);
        runMessageLoop (10);
        ASSERT_EQ (page->rateSlider.getValue(), 2.0);
        OnDesktop desktop (*page);
        const auto centre = page->rateSlider.getBounds().getCentre().toFloat();
        desktop.click (centre);
        desktop.click (centre);
        runMessageLoop (20);
        EXPECT_EQ (page->rateSlider.getValue(), 6.0);
        EXPECT_EQ (valueOf (rows().delaySync), 6.0f);
        desktop.leave();
    }
}

TEST_F (TimeModulePagesLive, PressesOnThePagesBackgroundReachTheWindowBehindIt)
{
    /** Stands in for the module's window: records the presses that reach it. */
    struct Window : juce::Component
    {
        void mouseDown (const juce::MouseEvent& e) override { downs.add (e.getPosition()); }
        juce::Array<juce::Point<int>> downs;
    };
    for (const bool simple : {true, false})
    {
        SCOPED_TRACE (simple ? "simple" : "advanced");
        Window window;
        window.setSize (400, 650);
        auto page = makePage (simple);
        window.addAndMakeVisible (*page);
        page->setTopLeftPosition (105, 40);
        OnDesktop desktop (window);

        desktop.click ({105.0f + 8.0f, 40.0f + 300.0f}); // the panel, beside the strip
        ASSERT_EQ (window.downs.size(), 1);
        EXPECT_EQ (window.downs[0], juce::Point<int> (113, 340));

        const auto knob = page->rateSlider.getBounds().getCentre().translated (105, 40).toFloat();
        desktop.click (knob); // a control keeps its own presses
        EXPECT_EQ (window.downs.size(), 1);
        desktop.leave();
    }
}
