// The EQ pages as only the EQ Module plug-in shows them: on the module's own processor, at
// the editor's 190 x 574. The reset list, events handed to the editor, a double click on a
// thumb, the master macro by page, the analyzer's feed, and the module's window. (What
// every build shares is the table EqPageVariants.)
#include "EqPageTestSupport.h"
#include "GuiTestSupport.h"

#include "gui/editors/ModuleEditor.h"
#include "gui/pages/ModulePages.h"
#include "params/EqStyleMacros.h"
#include "tests/modules/ModuleTestSupport.h"

#include <thread>

using namespace GuiTests;
using namespace GuiTests::EqPageTests;
using Params::Variant;

namespace
{
constexpr int blockSize = 512;

/** The module's build of the EQ pages on its prepared processor (the shared rig), as the
    module's editor builds them; a page goes before the rig. */
class EqModulePages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rig = std::make_unique<PageRig> (Params::ModuleKind::eq, Variant::module);
        processor = dynamic_cast<EqModule::AudioPluginAudioProcessor*> (rig->processor.get());
        context = rig->context.get();
        ASSERT_TRUE (rig->prepare (blockSize));
        // One quiet block: the EQ applies its settings, so the curves have a line.
        runBlocks (1, 0.0f);
    }
    void TearDown() override { rig.reset(); }

    juce::RangedAudioParameter& param (const Params::ParameterRow& row) const { return rig->param (row); }
    float plainOf (const Params::ParameterRow& row) const { return rig->plainOf (row); }
    void setPlain (const Params::ParameterRow& row, float value) { rig->setPlain (row, value); }
    std::unique_ptr<Gui::EqPageBase> makePage (bool simple) const { return rig->makePage<Gui::EqPageBase> (simple); }
    void runBlocks (int blocks, float level = 0.3f) { rig->runBlocks (blocks, level); }

    std::atomic<bool>& simplePageFlag()
    {
        return context->uiState().simplePage (Params::ModuleKind::eq, Variant::module);
    }

    std::unique_ptr<PageRig> rig;
    EqModule::AudioPluginAudioProcessor* processor = nullptr;
    Gui::EditorContext* context = nullptr;
};
} // namespace

//==============================================================================
// (Every parameter of the plug-in in the host's order: PageReset's table.)
TEST_F (EqModulePages, ResetListRunsFromTheMasterToTheStyleChoice)
{
    const auto list = Gui::ModulePageFrame::resetListOf (Params::ModuleKind::eq, Variant::module, processor->apvts);
    ASSERT_EQ (list.size(), 12);
    EXPECT_EQ (list.getFirst()->getParameterID(), "eqMaster");
    EXPECT_EQ (list.getLast()->getParameterID(), "eqChoices");
}

// The page passes its own mouseDown, mouseDrag and mouseUp to the same handlers of the
// editor holding it, and takes no clicks on its background.
TEST_F (EqModulePages, PageEventsGoToTheSameHandlersOfTheEditor)
{
    for (bool simple : {true, false})
    {
        SCOPED_TRACE (simple ? "simple" : "advanced");
        HolderStandIn editor;
        editor.setSize (400, 650);
        auto page = makePage (simple);
        page->setTopLeftPosition (105, 40);
        editor.addAndMakeVisible (*page);

        bool self = true, children = false;
        page->getInterceptsMouseClicks (self, children);
        EXPECT_FALSE (self);
        EXPECT_TRUE (children);

        const auto now = juce::Time::getCurrentTime();
        const auto eventAt = [&] (juce::Point<float> p)
        {
            return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p,
                                     juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, page.get(),
                                     page.get(), now, p, now, 1, false);
        };
        page->mouseDown (eventAt ({10.0f, 20.0f}));
        page->mouseDrag (eventAt ({30.0f, 25.0f}));
        page->mouseUp (eventAt ({31.0f, 26.0f}));

        ASSERT_EQ (editor.events.size(), 3u);
        const std::pair<const char*, juce::Point<float>> heard[] = {
            {"down", {115.0f, 60.0f}}, {"drag", {135.0f, 65.0f}}, {"up", {136.0f, 66.0f}}};
        for (size_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ (editor.events[i].kind, heard[i].first);
            EXPECT_EQ (editor.events[i].position, heard[i].second) << heard[i].first;
        }
        editor.removeAllChildren();
    }
}

//==============================================================================
// The thumbs under real mouse events through the window's peer.
namespace
{
class EqModuleThumbs : public EqModulePages
{
protected:
    void SetUp() override
    {
        if (! hasDisplay())
            GTEST_SKIP() << "real mouse events need a display";
        EqModulePages::SetUp();
    }

    static void doubleClick (ShownPage& shown, juce::Point<float> at)
    {
        shown.desktop->click (at);
        shown.desktop->click (at);
    }

    static void drag (ShownPage& shown, juce::Point<float> from, juce::Point<float> by)
    {
        shown.desktop->move (from);
        shown.desktop->press (from);
        for (int step = 1; step <= 5; ++step)
            shown.desktop->dragTo (from + by * ((float) step / 5.0f));
        shown.desktop->release (from + by);
        shown.desktop->leave();
        runMessageLoop (10);
    }
};
} // namespace

// In Modern, with band 2 moved, a double click on thumb 2 returns the band to Modern's
// 6000 Hz and to 0 dB; the point and the sliders agree with the parameters, and one undo
// takes the double click back.
TEST_F (EqModuleThumbs, DoubleClickOnThumbTwoInModernGivesTheStylesFrequencyAndDefaultGain)
{
    ShownPage shown (makePage (false));
    auto& page = dynamic_cast<AdvancedTab_2&> (*shown.page);
    runMessageLoop (20);

    page.stylePicker.rightArrow.triggerClick();
    page.stylePicker.rightArrow.triggerClick();
    runMessageLoop (10);
    ASSERT_EQ (plainOf (rows().style), 2.0f); // Modern
    EXPECT_NEAR (plainOf (rows().lowMidFreq), 6000.0f, 0.01f);

    drag (shown, shown.centreOf (page.analyzer.thumb (1)), {-40.0f, -15.0f});
    const auto movedFreq = plainOf (rows().lowMidFreq);
    const auto movedGain = plainOf (rows().lowMidGain);
    ASSERT_LT (movedFreq, 3000.0f);
    ASSERT_GT (movedGain, 3.0f);
    processor->apvts.copyState();

    doubleClick (shown, shown.centreOf (page.analyzer.thumb (1)));
    shown.desktop->leave();
    runMessageLoop (10);

    EXPECT_NEAR (plainOf (rows().lowMidFreq), 6000.0f, 0.01f);
    EXPECT_EQ (plainOf (rows().lowMidGain), 0.0f);
    EXPECT_NEAR (page.midFreqSlider.getValue(), 6000.0, 0.01);
    EXPECT_EQ (page.midGainSlider.slider.getValue(), 0.0);
    const auto travel = Gui::EqCurvePanel::analysisHeight (105) - Gui::SpectrumAnalyzer::thumbSize;
    EXPECT_EQ (page.analyzer.thumb (1).getPosition(),
               juce::Point<int> ((int) (159.0 * std::log10 (6000.0 / 20.0) / 3.0 - 7.0), travel / 2));

    processor->apvts.copyState();
    ASSERT_TRUE (context->undoManager().undo());
    EXPECT_NEAR (plainOf (rows().lowMidFreq), movedFreq, 0.01f);
    EXPECT_NEAR (plainOf (rows().lowMidGain), movedGain, 0.01f);
}

//==============================================================================
// "EQ Master" rewrites the four gains only while the simple page is the chosen one, and
// the choice counts from the moment the flag changes, whoever changes it.
TEST_F (EqModulePages, MasterMovesTheGainsOnlyWhileTheSimplePageIsChosen)
{
    const Params::ParameterRow* bandGains[] = {&rows().lowPeakGain, &rows().lowMidGain, &rows().midHighGain,
                                               &rows().highShelfGain};
    auto gainsNow = [&]
    {
        std::array<float, 4> g{};
        for (size_t i = 0; i < 4; ++i)
            g[i] = plainOf (*bandGains[i]);
        return g;
    };
    auto expectGains = [&] (std::array<float, 4> expected)
    {
        const auto now = gainsNow();
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR (now[i], expected[i], 0.01f) << bandGains[i]->id (Variant::module);
    };
    auto automateMaster = [&] (float amount)
    {
        std::thread host ([&] { setPlain (rows().master, amount); });
        host.join();
        runMessageLoop (60); // the macro's own timer takes over off-thread changes
    };

    simplePageFlag() = true;
    {
        auto page = makePage (true);
        auto& simple = dynamic_cast<SimpleTab_2&> (*page);
        simple.masterKnob.setValue (50.0, juce::sendNotificationSync);
        runMessageLoop (10);
        EXPECT_EQ (plainOf (rows().master), 50.0f);
        expectGains (EqStyleMacros::masterGains (0, 50.0f));
        expectGains ({1.0f, -2.0f, 1.5f, 5.0f});
    }

    // The advanced page is chosen: an automated master only stores its amount.
    simplePageFlag() = false;
    {
        auto page = makePage (false);
        automateMaster (80.0f);
        setPlain (rows().master, 90.0f);
        runMessageLoop (10);
        EXPECT_EQ (plainOf (rows().master), 90.0f);
        expectGains ({1.0f, -2.0f, 1.5f, 5.0f});
    }

    // Back to the simple page by any means (a restored state, a preset): the next master
    // change acts at once, with no page built.
    simplePageFlag() = true;
    automateMaster (20.0f);
    expectGains (EqStyleMacros::masterGains (0, 20.0f));
}

// The analyzer is the one reader of the EQ's analyzer feed: it drains it while it shows,
// bypassed or not, and leaves it alone while hidden; the simple page never reads it.
TEST_F (EqModulePages, TheAnalyzerDrainsTheFeedOnlyWhileShownAndUnderBypassToo)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a window";
    auto& feed = context->telemetry().main.eq->analyzerFeed();
    param (rows().bypass).setValueNotifyingHost (1.0f);

    {
        ShownPage simple (makePage (true));
        runMessageLoop (30);
        runBlocks (6);
        runMessageLoop (80);
        EXPECT_GE (feed.numCompleteBlocks(), 6);
    }

    ShownPage shown (makePage (false));
    auto& page = dynamic_cast<AdvancedTab_2&> (*shown.page);
    runMessageLoop (80);
    EXPECT_EQ (feed.numCompleteBlocks(), 0);
    runBlocks (6);
    EXPECT_GE (feed.numCompleteBlocks(), 6);
    runMessageLoop (80);
    EXPECT_EQ (feed.numCompleteBlocks(), 0);
    EXPECT_TRUE (page.analyzer.isEnabled());

    // Bypass off again: the filtered signal shows as a spectrum.
    param (rows().bypass).setValueNotifyingHost (0.0f);
    runBlocks (8);
    runMessageLoop (80);
    EXPECT_FALSE (page.analyzer.spectrum()->path().isEmpty());

    page.setVisible (false);
    runMessageLoop (30);
    runBlocks (6);
    runMessageLoop (80);
    EXPECT_GE (feed.numCompleteBlocks(), 6);
}

//==============================================================================
// The EQ module's window.

namespace
{
std::unique_ptr<Gui::ModuleEditor> openEditor (EqModule::AudioPluginAudioProcessor& processor)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    if (dynamic_cast<Gui::ModuleEditor*> (editor.get()) == nullptr)
        throw std::runtime_error ("the EQ module opens no module window");
    return std::unique_ptr<Gui::ModuleEditor> (static_cast<Gui::ModuleEditor*> (editor.release()));
}
} // namespace

// Whatever chooses the page (the switch, a restored state), "EQ Master" moves the four
// gains from that moment exactly while the simple page is the chosen one.
TEST_F (EqModulePages, TheWindowsPageChoiceDecidesWhetherMasterMovesTheGains)
{
    auto editor = openEditor (*processor);
    ASSERT_TRUE (editor->showsSimplePage());
    juce::MemoryBlock simpleState;
    processor->getStateInformation (simpleState);

    auto automateMaster = [&] (float amount)
    {
        std::thread host ([&] { setPlain (rows().master, amount); });
        host.join();
        runMessageLoop (60);
    };
    auto lowMidGain = [&] { return plainOf (rows().lowMidGain); };

    editor->simpleAdvancedButton.setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (simplePageFlag().load());
    EXPECT_TRUE (editor->advancedPage().isVisible());
    automateMaster (60.0f);
    EXPECT_EQ (lowMidGain(), 0.0f);

    processor->setStateInformation (simpleState.getData(), (int) simpleState.getSize());
    EXPECT_TRUE (simplePageFlag().load());
    automateMaster (50.0f);
    EXPECT_NEAR (lowMidGain(), EqStyleMacros::masterGains (0, 50.0f)[1], 0.01f);
    EXPECT_TRUE (runMessageLoopUntil ([&] { return editor->simplePage().isVisible(); }));
}

// A hundred windows opened and closed while the audio thread runs and a host thread
// automates all twelve parameters (the sanitizer builds look for races and leaks).
TEST_F (EqModulePages, HundredWindowsComeAndGoWhileAudioAndAHostThreadRun)
{
    std::vector<juce::AudioProcessorParameter*> all (processor->getParameters().begin(),
                                                     processor->getParameters().end());
    AudioAndAutomation threads (
        *processor, fixture::randomly (all),
        {blockSize, false, 0.0, std::chrono::microseconds (0), std::chrono::microseconds (1000)});
    for (int i = 0; i < 100; ++i)
    {
        simplePageFlag() = i % 2 == 0;
        auto editor = openEditor (*processor);
        runMessageLoop (i % 5 == 0 ? 25 : 3);
        if (i % 10 == 0)
            render (*editor);
    }
    threads.finish();
    EXPECT_GT (threads.blocks.load(), 0);
}

//==============================================================================
// Read by tests/gui/e2e/standalone-session.sh with eq-module-standalone.steps: the state the EQ Module's Standalone
// saved after xdotool dragged thumb 2 to the right on the advanced page.
TEST (EqModuleStandaloneSavedState, HoldsTheDraggedLowMidFrequencyAndTheAdvancedPage)
{
    const auto state = standaloneSavedState();
    if (! state)
        GTEST_SKIP() << "run by the Standalone session with QOR_STANDALONE_SETTINGS set";
    ASSERT_FALSE (state->isEmpty()) << "the Standalone saved its state";

    WholeProcessor<EqModule::AudioPluginAudioProcessor> processor;
    const auto defaultFrequency = moduletest::plain (processor.apvts, "lowMidFreq");
    processor.setStateInformation (state->getData(), (int) state->getSize());
    // 40 px of a 159-px, three-decade axis: about a decade and a half higher.
    EXPECT_GT (moduletest::plain (processor.apvts, "lowMidFreq"), defaultFrequency * 3.0f);
    EXPECT_EQ (moduletest::plain (processor.apvts, "lowPeakFreq"), 210.0f);
    EXPECT_FALSE (processor.eqUIState.load());
}
