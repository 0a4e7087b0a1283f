// The Time Module plug-in's window as the host opens it: the shared module frame showing
// the time pages on the module's own parameters, its logo, the window coming and going
// while audio runs and the host automates, and the state its Standalone saves.
#include "GuiTestSupport.h"

#include "gui/editors/ModuleEditor.h"
#include "gui/pages/time/AdvancedTab_4.h"
#include "gui/pages/time/SimpleTab_4.h"
#include "modules/time/PluginProcessor.h"
#include "tests/modules/ModuleTestSupport.h"

#include <atomic>
#include <cstdlib>
#include <thread>

using namespace GuiTests;
using Params::Variant;

namespace
{
const auto& rows()
{
    return Params::sets.time;
}

std::unique_ptr<Gui::ModuleEditor> openEditor (juce::AudioProcessor& processor)
{
    std::unique_ptr<juce::AudioProcessorEditor> created (processor.createEditor());
    auto* editor = dynamic_cast<Gui::ModuleEditor*> (created.get());
    if (editor == nullptr)
        return nullptr;
    created.release();
    return std::unique_ptr<Gui::ModuleEditor> (editor);
}
} // namespace

//==============================================================================
TEST (TimeModuleEditor, ShowsTheTimePagesOfTheModuleWithTheLightLogo)
{
    WholeProcessor<TimeModule::AudioPluginAudioProcessor> processor;
    ASSERT_TRUE (moduletest::prepare (processor, 48000.0, 256, 2));
    for (const bool dark : {true, false})
    {
        SCOPED_TRACE (dark ? "dark" : "light");
        processor.uiState.darkTheme = dark;
        auto editor = openEditor (processor);
        ASSERT_NE (editor, nullptr) << "createEditor gives the module window";
        const auto& config = editor->getConfig();
        EXPECT_EQ (config.module, Params::ModuleKind::time);
        EXPECT_EQ (config.accent, juce::Colour (0xff3aa3ff));
        EXPECT_EQ (config.pageArea, juce::Rectangle<int> (105, 40, 190, 574));
        EXPECT_EQ (config.switchArea, juce::Rectangle<int> (156, 540, 83, 41));

        auto* simple = dynamic_cast<SimpleTab_4*> (&editor->simplePage());
        auto* advanced = dynamic_cast<AdvancedTab_4*> (&editor->advancedPage());
        ASSERT_NE (simple, nullptr);
        ASSERT_NE (advanced, nullptr);
        EXPECT_EQ (simple->variant(), Variant::module);
        EXPECT_EQ (advanced->variant(), Variant::module);
        EXPECT_EQ (simple->getBounds(), juce::Rectangle<int> (105, 40, 190, 574));
        EXPECT_EQ (advanced->getBounds(), juce::Rectangle<int> (105, 40, 190, 574));
        EXPECT_EQ (simple->isDarkUI(), dark);
        EXPECT_EQ (advanced->isDarkUI(), dark);
        EXPECT_EQ (simple->rateSlider.getBounds(), juce::Rectangle<int> (54, 468, 76, 24));

        for (const float scale : {1.0f, 2.0f})
        {
            const auto image = render (*editor, scale);
            // The logo: white at alpha 0xCC over the footer, 0xffd0d1d2 where it covers a
            // pixel fully, in both themes; its brightest pixels are those.
            juce::uint32 brightest = 0;
            float best = -1.0f;
            for (int y = (int) (614 * scale); y < (int) (650 * scale); ++y)
                for (int x = (int) (6 * scale); x < (int) (60 * scale); ++x)
                    if (const auto b = juce::Colour (argbAt (image, x, y)).getPerceivedBrightness(); b > best)
                    {
                        best = b;
                        brightest = argbAt (image, x, y);
                    }
            EXPECT_TRUE (near (brightest, 0xffd0d1d2, 2)) << scale << "x " << QOR_ARGB (brightest);
            // The page's own panel, through the window.
            const auto panel = argbAt (image, (int) ((105 + 8) * scale), (int) ((40 + 300) * scale));
            EXPECT_TRUE (near (panel, dark ? 0xff2f343a : 0xffdce4ee, 2)) << scale << "x " << QOR_ARGB (panel);
        }
    }
}

//==============================================================================
// A hundred openings and closings while the audio thread runs and another thread
// automates the type, the sync, the bypass and ping-pong; the window switches pages on
// the way and paints now and then.
TEST (TimeModuleEditorThreads, HundredOpensWhileAudioRunsAndAnotherThreadAutomates)
{
    WholeProcessor<TimeModule::AudioPluginAudioProcessor> processor;
    ASSERT_TRUE (moduletest::prepare (processor, 48000.0, 256, 2));
    Gui::EditorContext context = processor.createEditorContext();
    std::atomic<bool> running{true};
    std::atomic<int> blocks{0}, writes{0};
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, 256);
            juce::MidiBuffer midi;
            juce::Random random (11);
            while (running.load())
            {
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < 256; ++i)
                        buffer.setSample (ch, i, random.nextFloat() * 0.5f - 0.25f);
                processor.processBlock (buffer, midi);
                ++blocks;
            }
        });
    std::thread host (
        [&]
        {
            juce::Random random (13);
            const Params::ParameterRow* automated[] = {&rows().reverbType, &rows().delaySync, &rows().bypass,
                                                       &rows().delayPingPong};
            while (running.load())
            {
                for (const auto* row : automated)
                    context.parameter (*row, Variant::module)->setValueNotifyingHost (random.nextFloat());
                ++writes;
                std::this_thread::sleep_for (std::chrono::microseconds (300));
            }
        });

    for (int i = 0; i < 100; ++i)
    {
        processor.uiState.mainPages.time = i % 2 == 0;
        auto editor = openEditor (processor);
        ASSERT_NE (editor, nullptr);
        if (i % 7 == 3)
        {
            auto& page = dynamic_cast<Gui::TimePageBase&> (i % 2 == 0 ? editor->simplePage() : editor->advancedPage());
            page.stylePicker.buttonClicked (&page.stylePicker.rightArrow);
        }
        if (i % 10 == 0)
            render (*editor);
        runMessageLoop (i % 4 == 0 ? 20 : 2);
        editor.reset();
    }
    runMessageLoop (20);
    running = false;
    host.join();
    audio.join();
    EXPECT_GT (blocks.load(), 0);
    EXPECT_GT (writes.load(), 0);
    runMessageLoop (20);
    processor.releaseResources();
}

//==============================================================================
// The last step of the Standalone session (tests/gui/e2e/standalone-session.sh with time-module-standalone.steps): the
// state the Standalone saved when its window closed, loaded into a fresh processor.
TEST (TimeModuleStandaloneSavedState, HoldsPingPongOnAndTheWidthDragged)
{
    const auto state = standaloneSavedState();
    if (! state)
        GTEST_SKIP() << "run by the Standalone session with QOR_STANDALONE_SETTINGS set";
    ASSERT_FALSE (state->isEmpty()) << "the Standalone saved its state";

    WholeProcessor<TimeModule::AudioPluginAudioProcessor> processor;
    processor.setStateInformation (state->getData(), (int) state->getSize());
    const auto plain = [&] (const Params::ParameterRow& row)
    {
        auto* p = processor.apvts.getParameter (row.id (Variant::module));
        return p->convertFrom0to1 (p->getValue());
    };
    EXPECT_EQ (plain (rows().delayPingPong), 1.0f) << "Ping-Pong clicked on";
    EXPECT_GT (plain (rows().delayWidth), 10.0f) << "Width dragged up";
    EXPECT_FALSE (processor.timeUIState.load()) << "left on the advanced page";
}
