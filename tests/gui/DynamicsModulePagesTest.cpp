// The dynamics pages as the Dynamics Module plug-in shows them, on its own processor:
// opening and automating one bypass write nothing else, the power switch for both
// processors, the reset list and its confirmation, meter ballistics at the processor's
// rate, the histories' long-block hold, a bypassed de-esser's silence, the history choice
// and event forwarding by real presses, and pages coming and going while audio runs.
#include "DynamicsPageTestSupport.h"
#include "GuiTestSupport.h"
#include "RecordingGraphics.h"

#include "gui/pages/ModulePages.h"
#include "gui/pages/dynamics/AdvancedTab_1.h"
#include "gui/pages/dynamics/SimpleTab_1.h"
#include "modules/dynamics/PluginProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

using namespace GuiTests;
using namespace GuiTests::Dynamics;
using Params::Variant;

namespace
{
// The module editor's page area.
constexpr int pageWidth = 190;
constexpr int pageHeight = 573;
constexpr auto module = Variant::module;
} // namespace

//==============================================================================
class DynamicsModulePages : public ::testing::Test
{
protected:
    DynamicsModulePages()
        : processor (std::make_unique<DynamicsModule::AudioPluginAudioProcessor>())
        , context (std::make_unique<Gui::EditorContext> (processor->createEditorContext()))
        , scripted (std::make_unique<Gui::EditorContext> (readings.withReadings (*context)))
    {
    }

    ~DynamicsModulePages() override
    {
        scripted.reset();
        context.reset();
        processor.reset();
    }

    juce::RangedAudioParameter& param (const Params::ParameterRow& row) const
    {
        auto* p = context->parameter (row, module);
        if (p == nullptr)
            throw std::runtime_error ("no such parameter in the module");
        return *p;
    }

    template <typename Page>
    std::unique_ptr<Page> make (bool withProcessorReadings = false)
    {
        auto page = std::make_unique<Page> (withProcessorReadings ? *context : *scripted, module);
        page->setSize (pageWidth, pageHeight);
        return page;
    }

    std::unique_ptr<Gui::DynamicsPageBase> makeEither (bool simple)
    {
        if (simple)
            return make<SimpleTab_1>();
        return make<AdvancedTab_1>();
    }

    std::vector<float> allValues() const
    {
        std::vector<float> values;
        for (auto* p : processor->getParameters())
            values.push_back (p->getValue());
        return values;
    }

    /** The tree records its changes into the undo manager when it is flushed. */
    void flush() { processor->apvts.copyState(); }

    /** The controls the power switch takes out of use, the switch itself not among them
        (and makeup, which automatic makeup rules as well: see its own test). */
    static std::vector<juce::Component*> powerControlled (Gui::DynamicsPageBase& page)
    {
        std::vector<juce::Component*> controls{&page.stylePicker, &page.stylePicker.leftArrow,
                                               &page.stylePicker.rightArrow, &page.getResetButton()};
        if (auto* simple = dynamic_cast<SimpleTab_1*> (&page))
            for (auto* c :
                 std::initializer_list<juce::Component*>{&simple->deEsserMeter.slider, &simple->compressorMeter.slider,
                                                         &simple->toneSlider, &simple->mixSlider})
                controls.push_back (c);
        if (auto* adv = dynamic_cast<AdvancedTab_1*> (&page))
            for (auto* c : std::initializer_list<juce::Component*>{
                     &adv->thresholdSlider, &adv->timeConstantSlider, &adv->mixSlider, &adv->toneSlider,
                     &adv->compressorRangeSlider, &adv->deEsserRangeSlider, &adv->frequencySlider, &adv->deEsserSlider,
                     &adv->autoMakeupButton})
                controls.push_back (c);
        return controls;
    }

    std::unique_ptr<DynamicsModule::AudioPluginAudioProcessor> processor;
    std::unique_ptr<Gui::EditorContext> context;
    ScriptedReadings readings;
    std::unique_ptr<Gui::EditorContext> scripted;
};

//==============================================================================
// Bindings and the reset list: the module's own IDs, its own order.

TEST_F (DynamicsModulePages, ResetListIsTheProcessorsConnectedParametersInItsOrder)
{
    const auto list = Gui::ModulePageFrame::resetListOf (Params::ModuleKind::dynamics, module, processor->apvts);
    ASSERT_EQ (processor->connectedParameters.size(), 13);
    ASSERT_EQ (list.size(), processor->connectedParameters.size());
    for (int i = 0; i < list.size(); ++i)
        EXPECT_EQ (list[i], processor->connectedParameters[i]) << i << " " << list[i]->getParameterID();
    // Every parameter of the module, each once.
    EXPECT_EQ (list.size(), processor->getParameters().size());
}

//==============================================================================
// Opening writes nothing; the power switch and the two bypasses.

TEST_F (DynamicsModulePages, OpeningWithOnlyTheCompressorBypassedThenAutomatingOneChangesNothingElse)
{
    struct Case
    {
        const char* name;
        bool simple;
        const Params::ParameterRow& automated;
        float value;
        bool powerAfter;
    };
    const Case cases[] = {
        {"simple, de-esser automated on", true, deEsserRows().bypass, 1.0f, true},
        {"advanced, de-esser automated on", false, deEsserRows().bypass, 1.0f, true},
        {"simple, compressor automated off", true, compressorRows().bypass, 0.0f, false},
        {"advanced, compressor automated off", false, compressorRows().bypass, 0.0f, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        param (compressorRows().bypass).setValueNotifyingHost (1.0f);
        param (deEsserRows().bypass).setValueNotifyingHost (0.0f);
        flush();
        context->undoManager().clearUndoHistory();
        const auto opened = allValues();

        auto page = makeEither (c.simple);
        page->setDarkUI (false);
        runMessageLoop (10);
        flush();
        EXPECT_EQ (allValues(), opened) << "opening wrote a parameter";
        EXPECT_FALSE (context->undoManager().canUndo());
        EXPECT_FALSE (page->bypassButton.getToggleState()) << "one of two is not the module switched off";
        for (auto* control : powerControlled (*page))
            EXPECT_TRUE (control->isEnabled()) << control->getName();

        auto& automated = param (c.automated);
        automated.setValueNotifyingHost (c.value);
        runMessageLoop (10);
        flush();
        auto expected = opened;
        const auto& all = processor->getParameters();
        for (int i = 0; i < all.size(); ++i)
            if (all[i] == &automated)
                expected[(size_t) i] = c.value;
        EXPECT_EQ (allValues(), expected) << "the page cross-wrote the other bypass";
        EXPECT_EQ (page->bypassButton.getToggleState(), c.powerAfter);
        for (auto* control : powerControlled (*page))
            EXPECT_EQ (control->isEnabled(), ! c.powerAfter) << control->getName();
    }
}

TEST_F (DynamicsModulePages, PowerSwitchTakesThePartsControlsOutOfUseAndWritesBothInOneUndoStep)
{
    for (const bool simple : {true, false})
    {
        SCOPED_TRACE (simple ? "simple" : "advanced");
        auto page = makeEither (simple);
        auto& comp = param (compressorRows().bypass);
        auto& ds = param (deEsserRows().bypass);
        auto& undo = context->undoManager();
        flush();
        undo.clearUndoHistory();

        page->bypassButton.setToggleState (true, juce::sendNotificationSync); // what a click does
        flush();
        EXPECT_EQ (comp.getValue(), 1.0f);
        EXPECT_EQ (ds.getValue(), 1.0f);
        for (auto* control : powerControlled (*page))
            EXPECT_FALSE (control->isEnabled()) << control->getName();
        EXPECT_TRUE (page->bypassButton.isEnabled()) << "the way back stays in use";

        ASSERT_TRUE (undo.undo());
        EXPECT_EQ (comp.getValue(), 0.0f);
        EXPECT_EQ (ds.getValue(), 0.0f);
        EXPECT_FALSE (undo.canUndo()) << "one click, one step";
        runMessageLoop (5);
        EXPECT_FALSE (page->bypassButton.getToggleState());
        for (auto* control : powerControlled (*page))
            EXPECT_TRUE (control->isEnabled()) << control->getName();
    }
}

TEST_F (DynamicsModulePages, AutoMakeupTakesMakeupOutOfUseWhateverSetsIt)
{
    auto& autoMakeup = param (compressorRows().autoMakeup);
    autoMakeup.setValueNotifyingHost (1.0f);
    auto page = make<AdvancedTab_1>();
    EXPECT_FALSE (page->makeupSlider.isEnabled()) << "stored on when the page opens";

    page->bypassButton.setToggleState (true, juce::sendNotificationSync);
    page->bypassButton.setToggleState (false, juce::sendNotificationSync);
    EXPECT_TRUE (page->thresholdSlider.isEnabled());
    EXPECT_FALSE (page->makeupSlider.isEnabled()) << "switching the module back on keeps it out";

    page->autoMakeupButton.setToggleState (false, juce::sendNotificationSync); // a click
    EXPECT_EQ (autoMakeup.getValue(), 0.0f);
    EXPECT_TRUE (page->makeupSlider.isEnabled());

    autoMakeup.setValueNotifyingHost (1.0f); // automation
    runMessageLoop (5);
    EXPECT_TRUE (page->autoMakeupButton.getToggleState());
    EXPECT_FALSE (page->makeupSlider.isEnabled());
}

//==============================================================================
// Ballistics, by direct ticks on scripted readings.

TEST_F (DynamicsModulePages, LevelsFallFromZeroToSilenceOverHalfASecondAtTheProcessorsRate)
{
    struct Case
    {
        double rate;
        int ticks;
    };
    // floor (0.5 s x rate) samples at 1024 samples a tick.
    for (const auto c : {Case{44100.0, 22}, Case{96000.0, 47}, Case{48000.0, 24}})
    {
        SCOPED_TRACE (c.rate);
        readings.host.rate = c.rate;
        auto simple = make<SimpleTab_1>();
        auto advanced = make<AdvancedTab_1>();
        const std::vector<std::pair<const char*, std::function<float()>>> meters = {
            {"COMP", [&] { return simple->compressorMeter.gainMeter.level; }},
            {"DS strip", [&] { return simple->deEsserMeter.gainMeter.level; }},
            {"DS line", [&] { return advanced->deEsserSlider.laf.levelDb; }},
        };
        readings.compressor.input = 0.0f;
        readings.deEsser.input = 0.0f;
        simple->tick();
        advanced->tick();
        for (const auto& [name, level] : meters)
            EXPECT_FLOAT_EQ (level(), 0.0f) << name << ": a rise shows at once";

        readings.compressor.input = -60.0f;
        readings.deEsser.input = -60.0f;
        std::vector<int> moves (meters.size(), 0);
        std::vector<float> last (meters.size(), 0.0f);
        for (int tick = 0; tick < c.ticks + 10; ++tick)
        {
            simple->tick();
            advanced->tick();
            for (size_t m = 0; m < meters.size(); ++m)
            {
                const float now = meters[m].second();
                ASSERT_LE (now, last[m]) << meters[m].first << ": a fall never rises";
                moves[m] += now != last[m] ? 1 : 0;
                last[m] = now;
            }
        }
        for (size_t m = 0; m < meters.size(); ++m)
        {
            EXPECT_EQ (moves[m], c.ticks) << meters[m].first;
            EXPECT_FLOAT_EQ (last[m], -60.0f) << meters[m].first;
        }
    }
}

TEST_F (DynamicsModulePages, HistoriesRecordShortBlocksRawAndHoldLongOnesAt48k)
{
    struct Case
    {
        int block;
        std::vector<float> level, reduction; // recorded on the ticks after the step
    };
    // 960 samples a tick at 48 kHz; the 0.06 s ramp is 2880 samples, three ticks.
    const Case cases[] = {{512, {-30.0f, -30.0f, -30.0f, -30.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
                          {2048,
                           {-10.0f - 20.0f / 3.0f, -10.0f - 40.0f / 3.0f, -30.0f, -30.0f},
                           {-12.0f + 4.0f, -12.0f + 8.0f, 0.0f, 0.0f}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.block);
        readings.host.rate = 48000.0;
        readings.host.block = c.block;
        auto page = make<AdvancedTab_1>();
        const auto set = [&] (float level, float reduction)
        {
            readings.compressor.input = readings.compressor.output = level;
            readings.deEsser.input = readings.deEsser.output = level;
            readings.compressor.reduction = readings.deEsser.reduction = reduction;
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

TEST_F (DynamicsModulePages, ABypassedDeEsserShowsSilenceAndABypassedCompressorReducesNothing)
{
    readings.host.block = 512;
    auto simple = make<SimpleTab_1>();
    auto advanced = make<AdvancedTab_1>();
    readings.compressor.input = -6.0f;
    readings.compressor.output = -9.0f;
    readings.compressor.reduction = -5.0f;
    readings.deEsser.input = -3.0f;
    readings.deEsser.output = -7.0f;
    readings.deEsser.reduction = -4.0f;
    simple->tick();
    advanced->tick();
    EXPECT_FLOAT_EQ (simple->deEsserMeter.gainMeter.level, -3.0f);
    EXPECT_FLOAT_EQ (advanced->deEsserSlider.laf.levelDb, -3.0f);

    // Only the de-esser off: it stops publishing, and its last readings stand still.
    param (deEsserRows().bypass).setValueNotifyingHost (1.0f);
    runMessageLoop (5);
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
    readings.deEsser.bypassed = true;
    advanced->tick();
    EXPECT_FLOAT_EQ (newest (advanced->deEsserHistogram.inputHistory), -60.0f);
    readings.deEsser.bypassed = false;

    // Only the compressor off: its input still shows, passed on unreduced.
    param (compressorRows().bypass).setValueNotifyingHost (1.0f);
    runMessageLoop (5);
    simple->tick();
    advanced->tick();
    EXPECT_FLOAT_EQ (simple->compressorMeter.gainMeter.level, -6.0f);
    EXPECT_FLOAT_EQ (simple->compressorMeter.gainReductionMeter.gainReduction, 0.0f);
    EXPECT_FLOAT_EQ (newest (advanced->compressorHistogram.inputHistory), -6.0f);
    EXPECT_FLOAT_EQ (newest (advanced->compressorHistogram.outputHistory), -6.0f);
    EXPECT_FLOAT_EQ (newest (advanced->compressorHistogram.gainReductionHistory), 0.0f);
    EXPECT_FLOAT_EQ (newest (advanced->deEsserHistogram.inputHistory), -3.0f) << "the de-esser is back";
}

TEST_F (DynamicsModulePages, TheModuleHasNoMasterBypassToSilenceItsMeters)
{
    auto page = make<SimpleTab_1>();
    readings.compressor.input = -12.0f;
    page->tick();
    EXPECT_FLOAT_EQ (page->compressorMeter.gainMeter.level, -12.0f);
    EXPECT_EQ (context->parameter (Params::sets.master.bypass, module), nullptr);
}

//==============================================================================
// The "DS" thumb's shadow, drawn by the page under the fader.

TEST_F (DynamicsModulePages, DeEsserShadowRunsFrom356At275WithTheFader)
{
    EXPECT_EQ (Gui::DynamicsLayout::deEsserShadow (pageHeight), juce::Rectangle<int> (15, 263, 44, 115));
    auto page = make<AdvancedTab_1>();
    ASSERT_TRUE (page->deEsserShadow.isValid());
    auto& fader = page->deEsserSlider.slider;

    struct Case
    {
        double proportion;
        int top;
    };
    for (const auto c : {Case{0.0, 356}, Case{1.0, 275}, Case{0.5, 315}})
    {
        SCOPED_TRACE (c.proportion);
        fader.setValue (fader.proportionOfLengthToValue (c.proportion), juce::sendNotificationSync);
        RecordingContext recording ({0, 0, pageWidth, pageHeight});
        juce::Graphics g (recording);
        page->paint (g);
        std::vector<juce::Rectangle<float>> shadows;
        for (const auto& op : recording.ops)
            if (op.kind == DrawOp::Kind::image && op.image.getWidth() == page->deEsserShadow.getWidth() &&
                op.image.getHeight() == page->deEsserShadow.getHeight())
                shadows.push_back (op.bounds);
        ASSERT_EQ (shadows.size(), 1u);
        const auto box = juce::Rectangle<float> (15.0f, (float) c.top, 44.0f, 115.0f);
        const auto expected = juce::RectanglePlacement (juce::RectanglePlacement::centred)
                                  .appliedTo (page->deEsserShadow.getBounds().toFloat(), box);
        EXPECT_NEAR (shadows[0].getX(), expected.getX(), 0.5f);
        EXPECT_NEAR (shadows[0].getY(), expected.getY(), 0.5f);
        EXPECT_NEAR (shadows[0].getWidth(), expected.getWidth(), 0.5f);
        EXPECT_NEAR (shadows[0].getHeight(), expected.getHeight(), 0.5f);
    }
}

//==============================================================================
// Real presses, real windows: these run alone on the display (CTest entry
// gui_dynamics_module_pages_live sets QOR_SERIAL_DISPLAY).

class DynamicsModulePagesLive : public DynamicsModulePages
{
protected:
    void SetUp() override
    {
        if (const auto why = whyNoSerialDisplay(); ! why.empty())
            GTEST_SKIP() << why;
    }

    /** Stands in for the module editor: the page's parent, recording what reaches it. */
    struct Editor : juce::Component
    {
        void mouseDown (const juce::MouseEvent&) override { events.push_back ("down"); }
        void mouseDrag (const juce::MouseEvent&) override { events.push_back ("drag"); }
        void mouseUp (const juce::MouseEvent&) override { events.push_back ("up"); }
        std::vector<std::string> events;
    };
};

TEST_F (DynamicsModulePagesLive, PressesChooseTheHistoryAndReachTheEditorAsWhatTheyAre)
{
    Editor editor;
    editor.setSize (pageWidth, pageHeight);
    auto page = make<AdvancedTab_1>();
    editor.addAndMakeVisible (*page);
    OnDesktop desktop (editor);
    const auto centreOf = [] (juce::Component& c) { return c.getBounds().getCentre().toFloat(); };
    auto& flag = processor->compHistoVisible;
    flag = true;

    struct Press
    {
        const char* what;
        juce::Component& control;
        bool flagAfter;
        bool dragReachesEditor;
    };
    const Press presses[] = {
        {"Freq", page->frequencySlider, false, true},
        {"Mix", page->mixSlider, true, false},
        {"Range (de-esser)", page->deEsserRangeSlider, false, true},
        {"Threshold", page->thresholdSlider, true, false},
    };
    for (const auto& press : presses)
    {
        SCOPED_TRACE (press.what);
        editor.events.clear();
        const auto at = centreOf (press.control);
        desktop.press (at);
        desktop.dragTo (at + juce::Point<float> (0.0f, -6.0f));
        desktop.release (at + juce::Point<float> (0.0f, -6.0f));
        EXPECT_EQ (flag.load(), press.flagAfter);
        page->tick();
        EXPECT_EQ (page->compressorHistogram.isVisible(), press.flagAfter);
        EXPECT_EQ (page->deEsserHistogram.isVisible(), ! press.flagAfter);

        std::vector<std::string> expected{"down"};
        if (press.dragReachesEditor)
            expected.push_back ("drag");
        expected.push_back ("up");
        EXPECT_EQ (editor.events, expected);
    }

    // The choice is the processor's: it goes with the saved state.
    juce::MemoryBlock state;
    processor->getStateInformation (state);
    DynamicsModule::AudioPluginAudioProcessor restored;
    restored.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_TRUE (restored.compHistoVisible.load()); // the last press was the compressor's
    flag = false;
    processor->getStateInformation (state);
    restored.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_FALSE (restored.compHistoVisible.load());
}

TEST_F (DynamicsModulePagesLive, PickerArrowClickIsOneWriteAndOneUndoStep)
{
    Editor editor;
    editor.setSize (pageWidth, pageHeight);
    auto page = make<SimpleTab_1>();
    editor.addAndMakeVisible (*page);
    OnDesktop desktop (editor);
    flush();
    auto& undo = context->undoManager();
    undo.clearUndoHistory();

    auto& style = dynamic_cast<juce::AudioParameterChoice&> (param (compressorRows().style));
    struct Writes : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override { ++count; }
        void parameterGestureChanged (int, bool) override {}
        int count = 0;
    } writes;
    style.addListener (&writes);
    const int start = style.getIndex();
    const auto arrow =
        page->stylePicker.leftArrow.getBounds().getCentre().toFloat() + page->stylePicker.getPosition().toFloat();
    desktop.click (arrow);
    flush();
    style.removeListener (&writes);
    const int count = style.choices.size();
    EXPECT_EQ (style.getIndex(), (start + count - 1) % count);
    EXPECT_EQ (writes.count, 1);
    ASSERT_TRUE (undo.undo());
    EXPECT_EQ (style.getIndex(), start);
    EXPECT_FALSE (undo.canUndo());
}

//==============================================================================
// The reset confirmation, as a real window.

class DynamicsModuleReset : public DynamicsModulePagesLive
{
protected:
    void SetUp() override
    {
        DynamicsModulePagesLive::SetUp();
        if (IsSkipped())
            return;
        editor.setSize (400, 650);
        page = make<SimpleTab_1>();
        page->setBounds (105, 41, pageWidth, pageHeight);
        editor.addAndMakeVisible (*page);
        onDesktop = std::make_unique<OnDesktop> (editor, juce::Point<int> (300, 120));
        list = Gui::ModulePageFrame::resetListOf (Params::ModuleKind::dynamics, module, processor->apvts);
        for (auto* p : list)
            p->setValueNotifyingHost (p->getDefaultValue() < 0.5f ? 1.0f : 0.0f);
        runMessageLoop (10);
        // The switch stays as the test left it; set both bypasses off again so the Reset
        // button is in use, keeping everything else away from its default.
        param (compressorRows().bypass).setValueNotifyingHost (0.0f);
        param (deEsserRows().bypass).setValueNotifyingHost (0.0f);
        runMessageLoop (10);
        ASSERT_TRUE (page->getResetButton().isEnabled());
    }

    void TearDown() override
    {
        page.reset();
        onDesktop.reset();
        runMessageLoop (20);
    }

    int atDefault() const
    {
        int n = 0;
        for (auto* p : list)
            n += std::abs (p->getValue() - p->getDefaultValue()) < 1.0e-6f ? 1 : 0;
        return n;
    }

    juce::AlertWindow& openDialog()
    {
        onDesktop->click (page->getResetButton().getBounds().getCentre().toFloat() + page->getPosition().toFloat());
        runMessageLoop (30);
        auto* window = page->resetDialog();
        if (window == nullptr)
            throw std::runtime_error ("no confirmation opened");
        return *window;
    }

    static void answer (juce::AlertWindow& window, const juce::String& text)
    {
        for (auto* child : window.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child);
                button != nullptr && button->getButtonText() == text)
            {
                button->triggerClick();
                runMessageLoop (40);
                return;
            }
        ADD_FAILURE() << "no button " << text;
    }

    Editor editor;
    std::unique_ptr<SimpleTab_1> page;
    std::unique_ptr<OnDesktop> onDesktop;
    juce::Array<juce::RangedAudioParameter*> list;
};

TEST_F (DynamicsModuleReset, YesReturnsTheThirteenToTheirDefaultsWithoutGestures)
{
    const int before = atDefault();
    EXPECT_EQ (before, 2) << "only the two bypasses start at their defaults";
    auto& window = openDialog();
    EXPECT_EQ (window.getName(), "Confirm Reset");
    EXPECT_TRUE (window.isCurrentlyModal());
    EXPECT_TRUE (window.isAlwaysOnTop());
    // Centred over the editor's window.
    const auto centre = window.getScreenBounds().getCentre();
    const auto editorCentre = editor.getScreenBounds().getCentre();
    EXPECT_LE (std::abs (centre.x - editorCentre.x), 2) << window.getScreenBounds().toString();
    EXPECT_LE (std::abs (centre.y - editorCentre.y), 2) << window.getScreenBounds().toString();

    struct Gestures : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override {}
        void parameterGestureChanged (int, bool) override { ++count; }
        int count = 0;
    } gestures;
    for (auto* p : list)
        p->addListener (&gestures);
    answer (window, "Yes");
    for (auto* p : list)
        p->removeListener (&gestures);
    EXPECT_EQ (atDefault(), 13);
    EXPECT_EQ (gestures.count, 0);
    EXPECT_EQ (page->resetDialog(), nullptr);
    EXPECT_EQ (page->stylePicker.getCurrentIndex(), 0) << "the picker follows the style";
}

TEST_F (DynamicsModuleReset, NoChangesNothing)
{
    const auto before = allValues();
    answer (openDialog(), "No");
    EXPECT_EQ (allValues(), before);
    EXPECT_EQ (page->resetDialog(), nullptr);
}

TEST_F (DynamicsModuleReset, ClosingThePageWithTheWindowOpenChangesNothing)
{
    const auto before = allValues();
    juce::Component::SafePointer<juce::AlertWindow> window (&openDialog());
    page.reset(); // the host closes the editor
    EXPECT_EQ (window.getComponent(), nullptr);
    for (int i = 0; i < 50 && juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; ++i)
        runMessageLoop (20);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    EXPECT_EQ (allValues(), before);
}
