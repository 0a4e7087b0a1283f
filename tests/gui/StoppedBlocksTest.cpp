// What a window shows when the host stops running blocks (transport stopped in a host that
// then stops processing, an instance suspended, a device gone): the readings stay at the
// last block's, and every meter, readout and the EQ analyzer must still fall to rest as
// they would with silent blocks, and then the window rests. Each owner of meters runs
// through its own tick, stepped by hand, over a real main processor: loud noise first,
// then either silent blocks or no blocks at all, painting whatever a tick asked to
// repaint, as the window would.
#include "GuiTestSupport.h"

#include "gui/editors/QORBasePluginAudioProcessorEditor.h"
#include "gui/pages/dynamics/AdvancedTab_1.h"
#include "gui/pages/dynamics/SimpleTab_1.h"
#include "gui/pages/eq/AdvancedTab_2.h"
#include "gui/widgets/LevelMeters.h"
#include "gui/widgets/PacedTick.h"
#include "gui/widgets/TimeMeterSections.h"
#include "processor/PluginProcessor.h"
#include "processor/core/WholeProcessor.h"
#include "tests/modules/ModuleTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace GuiTests;

namespace
{
/** One owner of meters: what it is built as, what runs its tick and the parts its tick
    repaints. */
struct Subject
{
    std::unique_ptr<juce::Component> owner;
    Gui::PacedTick* ticking = nullptr;
    std::vector<juce::Component*> shown;
};

struct StoppedCase
{
    const char* name;
    std::function<Subject (QORBasePluginAudioProcessor&, Gui::EditorContext&)> make;
    bool needsWindow; // a strip ticks only on a window
};

void PrintTo (const StoppedCase& c, std::ostream* os)
{
    *os << c.name;
}

template <typename Page>
Subject pageOf (Gui::EditorContext& context)
{
    auto page = std::make_unique<Page> (context, Params::Variant::main);
    page->setBounds (0, 0, 760, 400);
    Subject s;
    s.ticking = &page->ticking();
    s.shown = {page.get()};
    s.owner = std::move (page);
    return s;
}

/** The host's blocks: 480 samples at 48 kHz, two to a 20-ms tick. */
constexpr double rate = 48000.0;
constexpr int block = 480, blocksPerTick = 2;

/** The parts side by side, as painted now. */
juce::Image pictureOf (const std::vector<juce::Component*>& parts)
{
    int width = 0, height = 0;
    for (auto* part : parts)
    {
        width += part->getWidth();
        height = juce::jmax (height, part->getHeight());
    }
    juce::Image picture (juce::Image::ARGB, juce::jmax (width, 1), juce::jmax (height, 1), true);
    juce::Graphics g (picture);
    int x = 0;
    for (auto* part : parts)
    {
        g.drawImageAt (render (*part), x, 0);
        x += part->getWidth();
    }
    return picture;
}

/** How a run ended: the last tick that repainted anything after the noise stopped, the
    picture then, and what further ticks did. */
struct Ending
{
    int ticksToRest = -1;
    juce::Image loud, rest;
    int repaintsAfterRest = -1;
    bool restingAfterRest = false;
};

Ending runWith (const StoppedCase& c, bool silentBlocks)
{
    WholeProcessor<QORBasePluginAudioProcessor> processor;
    EXPECT_TRUE (moduletest::prepare (processor, rate, block));
    auto context = processor.createEditorContext();
    Ending ending;
    {
        auto subject = c.make (processor, context);
        std::optional<OnDesktop> window;
        if (c.needsWindow)
            window.emplace (*subject.owner);
        subject.owner->setVisible (true);
        auto& ticking = *subject.ticking;
        if (! ticking.isRunning())
            ticking.start();

        std::vector<std::unique_ptr<RepaintCounter>> repaints;
        for (auto* part : subject.shown)
            repaints.push_back (std::make_unique<RepaintCounter> (*part));
        juce::Random noise (11);
        juce::AudioBuffer<float> buffer (2, block);
        juce::MidiBuffer midi;
        const auto step = [&] (float gain, bool blocks)
        {
            for (int b = 0; blocks && b < blocksPerTick; ++b)
            {
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < block; ++i)
                        buffer.setSample (ch, i, gain * (noise.nextFloat() * 2.0f - 1.0f));
                processor.processBlock (buffer, midi);
            }
            for (auto& counter : repaints)
                counter->clear();
            ticking.tickNow();
            bool repainted = false;
            for (size_t i = 0; i < repaints.size(); ++i)
                if (repaints[i]->count() > 0)
                {
                    render (*subject.shown[i]); // what the window paints after the tick
                    repainted = true;
                }
            return repainted;
        };

        for (int i = 0; i < 50; ++i)
            step (0.5f, true);
        ending.loud = pictureOf (subject.shown);

        // At rest once 40 ticks in a row repainted nothing (more than the 15 it takes to
        // see that blocks stopped).
        int last = 0;
        for (int i = 1; i <= 2000 && i - last <= 40; ++i)
            if (step (0.0f, silentBlocks))
                last = i;
        ending.ticksToRest = last;
        ending.rest = pictureOf (subject.shown);

        int later = 0;
        for (int i = 0; i < 50; ++i)
            later += step (0.0f, silentBlocks) ? 1 : 0;
        ending.repaintsAfterRest = later;
        ending.restingAfterRest = ticking.isResting();
    }
    processor.releaseResources();
    return ending;
}

class StoppedBlocks : public ::testing::TestWithParam<StoppedCase>
{
};
} // namespace

TEST_P (StoppedBlocks, MetersFallToRestAsWithSilenceAndThenNothingRepaints)
{
    const auto& c = GetParam();
    if (c.needsWindow && ! hasDisplay())
        GTEST_SKIP() << "needs a display";

    const auto silent = runWith (c, true);
    const auto stopped = runWith (c, false);

    // For a look: QOR_STOPPED_BLOCKS_PICTURES names a folder for the pictures.
    if (const auto* folder = std::getenv ("QOR_STOPPED_BLOCKS_PICTURES"))
        for (const auto& [suffix, picture] : {std::pair<const char*, const juce::Image*>{"loud", &stopped.loud},
                                              {"rest-after-silence", &silent.rest},
                                              {"rest-after-stop", &stopped.rest}})
        {
            const auto file = juce::File (folder).getChildFile (juce::String (c.name) + "-" + suffix + ".png");
            file.getParentDirectory().createDirectory();
            file.deleteFile();
            juce::FileOutputStream out (file);
            juce::PNGImageFormat().writeImageToStream (*picture, out);
        }

    ASSERT_FALSE (samePixels (silent.loud, silent.rest)) << "the noise showed nothing";
    ASSERT_GT (silent.ticksToRest, 0);
    EXPECT_LT (silent.ticksToRest, 2000) << "silence never came to rest";
    EXPECT_GT (stopped.ticksToRest, 0) << "nothing fell once the blocks stopped";
    // What silence shows, no later than silence shows it once the ticks have seen the
    // count stand still for 300 ms (15 ticks), but for the phase of a held peak (which
    // lets go in steps of 60 paints, and went on counting while the bar stood still).
    const int stallTicks = Gui::PacedTick::blocksStopAfterMilliseconds / Gui::PacedTick::movingMilliseconds;
    EXPECT_LE (stopped.ticksToRest, silent.ticksToRest + stallTicks + Gui::Meters::holdPaints)
        << "silence rests after " << silent.ticksToRest << " ticks";
    EXPECT_TRUE (samePixels (stopped.rest, silent.rest)) << "the rest differs from what silence leaves";
    EXPECT_EQ (stopped.repaintsAfterRest, 0);
    EXPECT_TRUE (stopped.restingAfterRest) << "the tick keeps the quick pace";
    EXPECT_EQ (silent.repaintsAfterRest, 0);
}

INSTANTIATE_TEST_SUITE_P (
    Owners, StoppedBlocks,
    ::testing::Values (
        StoppedCase{"DynamicsSimple",
                    [] (QORBasePluginAudioProcessor&, Gui::EditorContext& c) { return pageOf<SimpleTab_1> (c); },
                    false},
        StoppedCase{"DynamicsAdvanced",
                    [] (QORBasePluginAudioProcessor&, Gui::EditorContext& c) { return pageOf<AdvancedTab_1> (c); },
                    false},
        StoppedCase{"EqAnalyzer",
                    [] (QORBasePluginAudioProcessor&, Gui::EditorContext& c)
                    {
                        auto s = pageOf<AdvancedTab_2> (c);
                        s.shown = {&dynamic_cast<AdvancedTab_2&> (*s.owner).analyzer};
                        return s;
                    },
                    false},
        StoppedCase{"MainEditorMeters",
                    [] (QORBasePluginAudioProcessor& p, Gui::EditorContext&)
                    {
                        Subject s;
                        auto* editor = dynamic_cast<QORBasePluginAudioProcessorEditor*> (p.createEditor());
                        s.owner.reset (editor);
                        s.ticking = &editor->ticking();
                        s.shown = {&editor->inputMeter, &editor->outputMeter};
                        return s;
                    },
                    false},
        StoppedCase{"TimeStrip",
                    [] (QORBasePluginAudioProcessor&, Gui::EditorContext& c)
                    {
                        auto strip = std::make_unique<SimpleTimeMeterSection> (c, Params::Variant::main);
                        strip->setSize (160, 145);
                        Subject s;
                        s.ticking = &strip->ticking();
                        s.shown = {strip.get()};
                        s.owner = std::move (strip);
                        return s;
                    },
                    true}),
    [] (const ::testing::TestParamInfo<StoppedCase>& info) { return std::string (info.param.name); });
