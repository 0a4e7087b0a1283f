// The dynamics pages as only the Dynamics Module plug-in shows them, on its own processor:
// the reset list and its confirmation as a real window, no master bypass, the "DS" thumb's
// shadow, and the history choice kept in the processor's state. (What every build shares
// is the table in DynamicsPagesTest.cpp.)
#include "DynamicsPageTestSupport.h"
#include "GuiTestSupport.h"
#include "RecordingGraphics.h"

#include "gui/pages/ModulePages.h"
#include "gui/pages/dynamics/AdvancedTab_1.h"
#include "gui/pages/dynamics/SimpleTab_1.h"
#include "modules/dynamics/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
    // The initialisers run in the order the members are declared: the processor first, then a
    // context made from it, then a copy of that context whose telemetry points into readings.
    DynamicsModulePages()
        : processor (makeWhole<DynamicsModule::AudioPluginAudioProcessor>())
        , context (std::make_unique<Gui::EditorContext> (processor->createEditorContext()))
        , scripted (std::make_unique<Gui::EditorContext> (readings.withReadings (*context)))
    {
    }

    // Lets both contexts go before the processor they were made from. Pages held by a derived
    // fixture are gone by then, since a derived class's members are destroyed before this body
    // runs.
    ~DynamicsModulePages() override
    {
        scripted.reset();
        context.reset();
        processor.reset();
    }

    // Throws where the context has no such parameter, so callers can take a reference without a
    // null check; the exception fails the test.
    juce::RangedAudioParameter& param (const Params::ParameterRow& row) const
    {
        auto* p = context->parameter (row, module);
        if (p == nullptr)
            throw std::runtime_error ("no such parameter in the module");
        return *p;
    }

    // The page takes its meter readings from the scripted context, but its parameters and UI state
    // are still the real processor's. A test can therefore script levels and check stored values
    // on the same page.
    template <typename Page>
    std::unique_ptr<Page> make()
    {
        auto page = std::make_unique<Page> (*scripted, module);
        page->setSize (pageWidth, pageHeight);
        return page;
    }

    // Takes normalised values in the processor's own parameter order, so two snapshots can be
    // compared element by element, with exact equality.
    std::vector<float> allValues() const
    {
        std::vector<float> values;
        for (auto* p : processor->getParameters())
            values.push_back (p->getValue());
        return values;
    }

    std::unique_ptr<DynamicsModule::AudioPluginAudioProcessor> processor;
    std::unique_ptr<Gui::EditorContext> context;
    // Must be declared before the scripted context and outlive it, because that context's
    // telemetry holds plain pointers to the members in here.
    ScriptedReadings readings;
    std::unique_ptr<Gui::EditorContext> scripted;
};

//==============================================================================
// The reset list: the module's own IDs, its own order.
TEST_F (DynamicsModulePages, ResetListIsTheProcessorsConnectedParametersInItsOrder)
{
    const auto list = Gui::ModulePageFrame::resetListOf (Params::ModuleKind::dynamics, module, processor->apvts);
    ASSERT_EQ (processor->connectedParameters.size(), 13);
    // Ends the test on a mismatch, because the loop below walks both arrays by one index. It
    // compares pointers, so the entries must be the same parameter objects and not merely share an
    // ID.
    ASSERT_EQ (list.size(), processor->connectedParameters.size());
    for (int i = 0; i < list.size(); ++i)
        EXPECT_EQ (list[i], processor->connectedParameters[i]) << i << " " << list[i]->getParameterID();
    // Every parameter of the module, each once.
    EXPECT_EQ (list.size(), processor->getParameters().size());
}

TEST_F (DynamicsModulePages, TheModuleHasNoMasterBypassToSilenceItsMeters)
{
    auto page = make<SimpleTab_1>();
    readings.compressor.input = -12.0f;
    // One tick is enough here because a rise shows at the next tick; a fall would need a whole
    // ramp of them.
    page->tick();
    EXPECT_FLOAT_EQ (page->compressorMeter.gainMeter.level, -12.0f);
    EXPECT_EQ (context->parameter (Params::sets.master.bypass, module), nullptr);
}

// The history choice is the processor's: it goes with the saved state.
TEST_F (DynamicsModulePages, TheHistoryChoiceGoesWithTheSavedState)
{
    auto& flag = processor->compHistoVisible;
    // Compares addresses: two separate flags that happened to hold the same value would not pass.
    EXPECT_EQ (&flag, &context->uiState().compressorHistoryShown (module)) << "the pages' choice is the processor's";
    for (const bool shown : {true, false})
    {
        SCOPED_TRACE (shown);
        flag = shown;
        juce::MemoryBlock state;
        processor->getStateInformation (state);
        WholeProcessor<DynamicsModule::AudioPluginAudioProcessor> restored;
        // Starts the second processor at the opposite value, so the check passes only if restoring
        // the state really writes the flag, whatever its default is.
        restored.compHistoVisible = ! shown;
        restored.setStateInformation (state.getData(), (int) state.getSize());
        EXPECT_EQ (restored.compHistoVisible.load(), shown);
    }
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
    // The fader's full travel moves the shadow up 81 px, from 356 to 275. Halfway is 356 - 40.5 =
    // 315.5, written here as 315 and compared to within half a pixel.
    for (const auto c : {Case{0.0, 356}, Case{1.0, 275}, Case{0.5, 315}})
    {
        SCOPED_TRACE (c.proportion);
        // The case gives a place along the fader's travel, and the slider turns it into a value
        // through its own range and skew. The synchronous notification lets listeners react before
        // the paint below.
        fader.setValue (fader.proportionOfLengthToValue (c.proportion), juce::sendNotificationSync);
        RecordingContext recording ({0, 0, pageWidth, pageHeight});
        juce::Graphics g (recording);
        page->paint (g);
        std::vector<juce::Rectangle<float>> shadows;
        // A recorded image carries no name, so the shadow is recognised by its pixel size. A
        // second image of the same size on this page would break the count of one.
        for (const auto& op : recording.ops)
            if (op.kind == DrawOp::Kind::image && op.image.getWidth() == page->deEsserShadow.getWidth() &&
                op.image.getHeight() == page->deEsserShadow.getHeight())
                shadows.push_back (op.bounds);
        ASSERT_EQ (shadows.size(), 1u);
        const auto box = juce::Rectangle<float> (15.0f, (float) c.top, 44.0f, 115.0f);
        // Centred placement scales the image to fit the box and keeps its proportions, so the
        // expected rectangle can be narrower or shorter than the 44 x 115 box.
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
class DynamicsModulePagesLive : public LiveTable<DynamicsModulePages>
{
};

// The module's editor hears a press on a control as what it is: the press and the release,
// and the drag too where the control does not use it itself. (The main plug-in's tab takes
// presses of its own kind: the history choice they make is the table's.)
TEST_F (DynamicsModulePagesLive, PressesReachTheEditorAsWhatTheyAre)
{
    HolderStandIn editor;
    editor.setSize (pageWidth, pageHeight);
    auto page = make<AdvancedTab_1>();
    editor.addAndMakeVisible (*page);
    OnDesktop desktop (editor);
    // Gives a point in the page's coordinates, which are also the editor's here because the page
    // sits at its top left corner.
    const auto centreOf = [] (juce::Component& c) { return c.getBounds().getCentre().toFloat(); };

    struct Press
    {
        const char* what;
        juce::Component& control;
        // False for a control that uses the drag itself: the editor then hears only "down" and
        // "up".
        bool dragReachesEditor;
    };
    const Press presses[] = {
        {"Freq", page->frequencySlider, true},
        {"Mix", page->mixSlider, false},
        {"Range (de-esser)", page->deEsserRangeSlider, true},
        {"Threshold", page->thresholdSlider, false},
    };
    for (const auto& press : presses)
    {
        SCOPED_TRACE (press.what);
        // Each press is judged by its own events; what the previous control left would otherwise
        // lengthen the sequence compared below.
        editor.events.clear();
        const auto at = centreOf (press.control);
        desktop.press (at);
        desktop.dragTo (at + juce::Point<float> (0.0f, -6.0f));
        desktop.release (at + juce::Point<float> (0.0f, -6.0f));

        std::vector<std::string> expected{"down"};
        if (press.dragReachesEditor)
            expected.push_back ("drag");
        expected.push_back ("up");
        EXPECT_EQ (editor.kinds(), expected);
    }
    // The editor does not own the page, so it is taken out before the unique_ptr deletes it.
    editor.removeChildComponent (page.get());
}

//==============================================================================
// The reset confirmation, as a real window.

class DynamicsModuleReset : public DynamicsModulePagesLive
{
protected:
    void SetUp() override
    {
        DynamicsModulePagesLive::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked again
        // here before a window is opened. TearDown still runs after a skip and copes with the null
        // pointers.
        if (IsSkipped())
            return;
        editor.setSize (400, 650);
        page = make<SimpleTab_1>();
        page->setBounds (105, 41, pageWidth, pageHeight);
        editor.addAndMakeVisible (*page);
        onDesktop = std::make_unique<OnDesktop> (editor, juce::Point<int> (300, 120));
        list = Gui::ModulePageFrame::resetListOf (Params::ModuleKind::dynamics, module, processor->apvts);
        // Sends each parameter to the end farther from its default: a default of 0.2 goes to 1,
        // one of 0.5 or more goes to 0. Each ends at least 0.5 away, so a reset cannot go
        // unnoticed.
        for (auto* p : list)
            p->setValueNotifyingHost (p->getDefaultValue() < 0.5f ? 1.0f : 0.0f);
        handlePostedMessages();
        // The switch stays as the test left it; set both bypasses off again so the Reset
        // button is in use, keeping everything else away from its default.
        param (compressorRows().bypass).setValueNotifyingHost (0.0f);
        param (deEsserRows().bypass).setValueNotifyingHost (0.0f);
        // Delivers the bypass changes to the page; the Reset button is out of use while both
        // bypasses are on.
        handlePostedMessages();
        ASSERT_TRUE (page->getResetButton().isEnabled());
    }

    // The page goes before the window that shows it, and may be null already if the test closed
    // it. The short loop then delivers messages still pending from the closing.
    void TearDown() override
    {
        page.reset();
        onDesktop.reset();
        runMessageLoop (20);
    }

    // Counts the listed parameters at their defaults, with a small tolerance for rounding in the
    // normalised values.
    int atDefault() const
    {
        int n = 0;
        for (auto* p : list)
            n += std::abs (p->getValue() - p->getDefaultValue()) < 1.0e-6f ? 1 : 0;
        return n;
    }

    // Clicks Reset and returns the question that opens. The button's centre is in page
    // coordinates, so the page's position is added: with the page at (105, 41), a centre at (166,
    // 19) is clicked at (271, 60). The reference is good only until the question is answered or
    // the page goes.
    juce::AlertWindow& openDialog()
    {
        auto* window =
            openResetQuestion (*page,
                               [&] {
                                   onDesktop->click (page->getResetButton().getBounds().getCentre().toFloat() +
                                                     page->getPosition().toFloat());
                               });
        if (window == nullptr)
            throw std::runtime_error ("no confirmation opened");
        return *window;
    }

    // Declared first so that it is destroyed last, after the page and the desktop window that
    // refer to it.
    HolderStandIn editor;
    std::unique_ptr<SimpleTab_1> page;
    std::unique_ptr<OnDesktop> onDesktop;
    // Points at parameters the processor owns; nothing here deletes them.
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
        // Counts starts and ends alike, so a single complete gesture would already give 2.
        void parameterGestureChanged (int, bool) override { ++count; }
        int count = 0;
    } gestures;
    // Listens only once the question is open, so the count covers the answer and not the click
    // that opened it.
    for (auto* p : list)
        p->addListener (&gestures);
    answerResetQuestion (*page, "Yes");
    // The parameters outlive this local listener, so it must be removed before it goes out of
    // scope.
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
    openDialog();
    answerResetQuestion (*page, "No");
    // SetUp left all but the bypasses away from their defaults, so even a partial reset would show
    // here.
    EXPECT_EQ (allValues(), before);
    EXPECT_EQ (page->resetDialog(), nullptr);
}

TEST_F (DynamicsModuleReset, ClosingThePageWithTheWindowOpenChangesNothing)
{
    const auto before = allValues();
    // Turns null when the window is deleted, which a plain reference could not show; it would
    // dangle after the page goes.
    juce::Component::SafePointer<juce::AlertWindow> window (&openDialog());
    page.reset(); // the host closes the editor
    EXPECT_EQ (window.getComponent(), nullptr);
    EXPECT_TRUE (noModalWindowLeft());
    EXPECT_EQ (allValues(), before);
}
