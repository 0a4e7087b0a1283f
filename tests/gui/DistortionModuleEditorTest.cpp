// The Distortion Module's window as a host opens it: its configuration, what opening
// and closing it writes (nothing, unless Link must catch up with a drive moved while it
// was closed), the Link rule through a real drag inside the window and across the page
// switch, a hundred opens and closes while audio runs and a host thread automates, and
// the state the built Standalone saves after a real drag.
#include "GuiTestSupport.h"
#include "DistortionPageTestSupport.h"
#include "ParameterWatch.h"

#include "gui/editors/ModuleEditor.h"
#include "gui/pages/distortion/AdvancedTab_3.h"
#include "gui/pages/distortion/SimpleTab_3.h"
#include "modules/distortion/PluginProcessor.h"

#include <atomic>
#include <cstdlib>
#include <thread>

using namespace GuiTests;

namespace
{
constexpr auto module = Params::Variant::module;
const juce::Point<int> windowPosition{900, 150};

const auto& rows()
{
    return Params::sets.distortion;
}

class DistortionModuleEditor : public ::testing::Test
{
protected:
    juce::RangedAudioParameter& param (const Params::ParameterRow& row) const
    {
        return *processor.apvts.getParameter (row.id (module));
    }
    void setPlain (const Params::ParameterRow& row, float value)
    {
        auto& p = param (row);
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }
    float valueOf (const Params::ParameterRow& row) const { return plain (param (row)); }

    std::unique_ptr<Gui::ModuleEditor> open()
    {
        std::unique_ptr<Gui::ModuleEditor> editor (dynamic_cast<Gui::ModuleEditor*> (processor.createEditor()));
        return editor;
    }

    WholeProcessor<DistortionModule::AudioPluginAudioProcessor> processor;
};

/** Windows on the display, pressed through the peer: alone on the display. */
class DistortionModuleEditorLive : public DistortionModuleEditor
{
protected:
    void SetUp() override
    {
        if (! hasDisplay() || std::getenv ("QOR_SERIAL_DISPLAY") == nullptr)
            GTEST_SKIP() << "runs serially on a display (QOR_SERIAL_DISPLAY=1)";
    }
};
} // namespace

TEST_F (DistortionModuleEditor, TheWindowShowsTheDistortionPagesOfTheModuleBuild)
{
    auto editor = open();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getConfig().module, Params::ModuleKind::distortion);
    EXPECT_EQ (editor->getConfig().accent.getARGB(), 0xff88c565u);
    EXPECT_EQ (editor->getConfig().pageArea, juce::Rectangle<int> (105, 40, 190, 574));
    EXPECT_EQ (editor->getConfig().switchArea, juce::Rectangle<int> (156, 540, 83, 41));
    EXPECT_EQ (editor->getBounds().withZeroOrigin(), juce::Rectangle<int> (0, 0, 400, 650));

    auto* simple = dynamic_cast<SimpleTab_3*> (&editor->simplePage());
    auto* advanced = dynamic_cast<AdvancedTab_3*> (&editor->advancedPage());
    ASSERT_NE (simple, nullptr);
    ASSERT_NE (advanced, nullptr);
    EXPECT_EQ (simple->variant(), module);
    EXPECT_EQ (advanced->variant(), module);
    for (auto* page : {&editor->simplePage(), &editor->advancedPage()})
        EXPECT_EQ (page->getBounds(), juce::Rectangle<int> (105, 40, 190, 574));
    EXPECT_EQ (simple->driveSlider.getBounds(), juce::Rectangle<int> (29, 257, 132, 132));
    EXPECT_TRUE (editor->showsSimplePage()) << "a new module opens on the simple page";
    EXPECT_TRUE (simple->isVisible());
    EXPECT_FALSE (advanced->isVisible());
}

TEST_F (DistortionModuleEditor, OpeningAndClosingWritesNothingAndAClosedWindowLeavesTheOutput)
{
    setPlain (rows().drive, 12.0f);
    setPlain (rows().output, -12.0f);
    HostWatch host (processor);
    {
        auto editor = open();
        render (*editor);
        runMessageLoop (50);
    }
    EXPECT_EQ (host.total(), 0) << "opening, painting and closing the window wrote a parameter";

    // Closed: the host moves the drive with Link on; the output stays where it was.
    setPlain (rows().drive, 6.0f);
    std::thread automation ([&] { setPlain (rows().drive, 8.0f); });
    automation.join();
    runMessageLoop (30);
    EXPECT_FLOAT_EQ (valueOf (rows().output), -12.0f);
    EXPECT_EQ (host.of (rows().output.id (module)), 0);
}

TEST_F (DistortionModuleEditorLive, AWindowOpenedAfterADriveChangeBringsTheOutputInLineOnce)
{
    setPlain (rows().drive, 9.0f); // with the window closed: the output stays at 0
    HostWatch host (processor);
    auto editor = open();
    EXPECT_EQ (host.total(), 0) << "building the window writes nothing";
    OnDesktop desktop (*editor, windowPosition);
    EXPECT_FLOAT_EQ (valueOf (rows().output), -9.0f);
    // Written once, and the host told of it once more after the call that wrote it.
    handlePostedMessages();
    EXPECT_EQ (host.of (rows().output.id (module)), 2);
    EXPECT_EQ (host.total(), 2);
}

TEST_F (DistortionModuleEditorLive, DraggingDriveOnTheAdvancedPageCarriesTheOutput)
{
    processor.distUIState = false;
    auto editor = open();
    ASSERT_FALSE (editor->showsSimplePage());
    auto& page = dynamic_cast<AdvancedTab_3&> (editor->advancedPage());
    OnDesktop desktop (*editor, windowPosition);

    const auto start = editor->getLocalArea (&page, page.driveSlider.getBounds()).getCentre().toFloat();
    desktop.press (start);
    for (int step = 1; step <= 12; ++step)
        desktop.dragTo (start + juce::Point<float> (0.0f, -10.0f * (float) step));
    desktop.release (start + juce::Point<float> (0.0f, -120.0f));

    const auto drive = valueOf (rows().drive);
    EXPECT_NEAR (drive, 120.0f / 500.0f * 24.0f, 0.05f);
    EXPECT_NEAR (valueOf (rows().output), -drive, 1.0e-3f);
    EXPECT_NEAR (page.outputSlider.getValue(), -drive, 1.0e-3);

    // Back to the simple page by the switch; the host turns Link off and moves the
    // drive: the output stays.
    desktop.click (editor->simpleAdvancedButton.getBounds().getCentre().toFloat());
    ASSERT_TRUE (waitFor ([&] { return editor->showsSimplePage(); }));
    setPlain (rows().link, 0.0f);
    setPlain (rows().drive, 2.0f);
    EXPECT_NEAR (valueOf (rows().output), -drive, 1.0e-3f);
}

//==============================================================================
// A hundred windows opened and closed while audio runs and a host thread automates
// drive, Link and model. Run under ASan and TSan as well (a quarter of the rounds there).
TEST_F (DistortionModuleEditor, AHundredOpensAndClosesWhileAudioRunsAndTheHostAutomates)
{
    DistortionPageTests::AudioAndAutomation running (
        processor, DistortionPageTests::driveLinkAndModel (processor.apvts, Params::Variant::module));

    // Each window holds the display while it is up.
    const bool display = fixture::churnShowsWindows && displayAvailable();
    for (int round = 0; round < fixture::churnRounds; ++round)
    {
        processor.distUIState = round % 3 != 0;
        auto editor = open();
        ASSERT_NE (editor, nullptr);
        std::unique_ptr<OnDesktop> shown;
        if (display && round % 10 < 2)
            shown = std::make_unique<OnDesktop> (*editor, windowPosition);
        if (round % 10 == 5)
            render (*editor);
        runMessageLoop (1);
        shown.reset();
    }
    running.finish();
    runMessageLoop (20);
    EXPECT_TRUE (std::isfinite (valueOf (rows().output)));

    // The latency the host hears still follows the model: compare with a fresh module.
    const auto [latency, freshLatency] = DistortionPageTests::tubeLatencyAgainstAFreshOne (processor);
    EXPECT_EQ (latency, freshLatency);
    EXPECT_GT (freshLatency, 0) << "the tube runs oversampled";
}

//==============================================================================
// Read by tests/gui/e2e/standalone-session.sh with distortion-module-standalone.steps: the state the Standalone saved
// after xdotool dragged DRIVE up with Link on.
TEST (DistortionModuleStandaloneSavedState, HoldsTheOutputAtMinusTheDraggedDrive)
{
    const auto state = standaloneSavedState();
    if (! state)
        GTEST_SKIP() << "run by the Standalone session with QOR_STANDALONE_SETTINGS set";
    ASSERT_FALSE (state->isEmpty()) << "the Standalone saved its state";

    WholeProcessor<DistortionModule::AudioPluginAudioProcessor> processor;
    processor.setStateInformation (state->getData(), (int) state->getSize());
    const auto drive = plain (*processor.apvts.getParameter ("distDrive"));
    EXPECT_GT (drive, 3.0f) << "the drag moved DRIVE";
    EXPECT_NEAR (plain (*processor.apvts.getParameter ("paramDistOutput")), -drive, 1.0e-3f);
    EXPECT_GE (processor.apvts.getParameter ("autoGain")->getValue(), 0.5f);
    EXPECT_FALSE (processor.distUIState.load()) << "the window was left on the advanced page";
}
