// How often the windows' and pages' ticks run: quickly while what they show moves, while
// audio runs or right after a parameter they follow was set on the message thread, slowly
// otherwise; and a window at rest still shows audio that starts, and the host's changes, at
// its next tick. Ticks are stepped by hand (tickNow) wherever the pace is checked.
#include "GuiTestSupport.h"
#include "SettableHost.h"

#include "gui/editors/ModuleEditor.h"
#include "gui/editors/QORBasePluginAudioProcessorEditor.h"
#include "gui/pages/dynamics/DynamicsPageBase.h"
#include "gui/pages/dynamics/SimpleTab_1.h"
#include "gui/pages/eq/EqPageBase.h"
#include "gui/pages/eq/SimpleTab_2.h"
#include "gui/pages/time/TimePageBase.h"
#include "gui/widgets/PacedTick.h"
#include "gui/widgets/TimeMeterSections.h"
#include "modules/ModuleProcessors.h"
#include "processor/PluginProcessor.h"
#include "tests/support/NullAudioProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <thread>
#include <vector>

using namespace GuiTests;
using Gui::PacedTick;

namespace
{
/** A host whose block count the test raises. */
using CountingHost = fixture::SettableHost;

/** A tick whose answer the test sets, following one of two parameters. */
struct Rig
{
    Rig()
    {
        processor.addParameter (followed =
                                    new juce::AudioParameterFloat ({"followed", 1}, "followed", 0.0f, 1.0f, 0.0f));
        processor.addParameter (other = new juce::AudioParameterFloat ({"other", 1}, "other", 0.0f, 1.0f, 0.0f));
        pace.follow (followed);
    }

    void quiet (int ticks)
    {
        moves = false;
        for (int i = 0; i < ticks; ++i)
            pace.tickNow();
    }

    testsupport::NullAudioProcessor processor;
    juce::Component owner; // on no window: at rest a timer of the tick's own paces it
    juce::AudioParameterFloat* followed = nullptr;
    juce::AudioParameterFloat* other = nullptr;
    CountingHost host;
    bool moves = false;
    int ticks = 0;
    PacedTick pace{owner,
                   [this]
                   {
                       ++ticks;
                       return moves;
                   },
                   &host};
};
} // namespace

TEST (PacedTick, StartsQuickRestsOnlyAfterItsQuietTicksAndStaysStoppedOnceStopped)
{
    Rig r;
    EXPECT_FALSE (r.pace.isRunning());
    r.pace.start();
    EXPECT_EQ (r.pace.interval(), PacedTick::movingMilliseconds) << "something just came on screen";

    // The quiet ticks count from the last tick that moved something.
    r.quiet (PacedTick::quietTicksBeforeRest - 3);
    r.moves = true;
    r.pace.tickNow();
    r.quiet (PacedTick::quietTicksBeforeRest - 1);
    EXPECT_FALSE (r.pace.isResting());
    r.quiet (1);
    EXPECT_TRUE (r.pace.isResting());
    EXPECT_EQ (r.pace.interval(), PacedTick::restingMilliseconds);
    r.quiet (100);
    EXPECT_TRUE (r.pace.isResting());

    // Stopped (hidden): nothing brings it back but a start.
    r.pace.stop();
    r.followed->setValueNotifyingHost (0.5f);
    r.pace.wake();
    r.host.blocks++;
    r.moves = true;
    r.pace.tickNow();
    EXPECT_FALSE (r.pace.isRunning());
    r.pace.start();
    EXPECT_FALSE (r.pace.isResting());
}

namespace
{
struct WakeCase
{
    const char* name;
    std::function<void (Rig&)> event;
    bool bringsTheQuickPace;
};

class PacedTickAtRest : public ::testing::TestWithParam<WakeCase>
{
};
} // namespace

TEST_P (PacedTickAtRest, ComesBackToTheQuickPaceOnlyForMovementAudioOrAFollowedChangeOnTheMessageThread)
{
    Rig r;
    r.pace.start();
    r.quiet (PacedTick::quietTicksBeforeRest);
    ASSERT_TRUE (r.pace.isResting());

    GetParam().event (r);
    EXPECT_TRUE (r.pace.isRunning());
    EXPECT_EQ (r.pace.isResting(), ! GetParam().bringsTheQuickPace);
    if (! GetParam().bringsTheQuickPace)
    {
        // Nor does anything posted bring it later: a change on another thread (the audio
        // thread, say) posts nothing.
        handlePostedMessages();
        EXPECT_TRUE (r.pace.isResting());
    }
}

INSTANTIATE_TEST_SUITE_P (
    Events, PacedTickAtRest,
    ::testing::Values (
        WakeCase{"ATickThatMovedSomething",
                 [] (Rig& r)
                 {
                     r.moves = true;
                     r.pace.tickNow();
                 },
                 true},
        WakeCase{"ABlockRanSinceTheLastTick",
                 [] (Rig& r)
                 {
                     r.host.blocks++;
                     r.pace.tickNow();
                 },
                 true},
        WakeCase{"AFollowedParameterSetOnTheMessageThread", [] (Rig& r) { r.followed->setValueNotifyingHost (0.5f); },
                 true},
        WakeCase{"AFollowedParameterSetOnAnotherThread",
                 [] (Rig& r) { std::thread ([&r] { r.followed->setValueNotifyingHost (0.5f); }).join(); }, false},
        WakeCase{"AParameterItDoesNotFollow", [] (Rig& r) { r.other->setValueNotifyingHost (0.5f); }, false},
        WakeCase{"AQuietTick", [] (Rig& r) { r.quiet (1); }, false}),
    [] (const ::testing::TestParamInfo<WakeCase>& info) { return std::string (info.param.name); });

//==============================================================================
// When the block count stands still over ticks worth longer than the longest of a host's
// gaps between blocks (300 ms, or two blocks of the host's size at its rate when longer),
// the host has stopped: meters then show silence. Ticks count at their pace.
TEST (PacedTick, BlocksCountAsStoppedOnceTheCountStandsStillLongerThanTheHostsBlocksLast)
{
    struct Case
    {
        double rate;
        int block;
        int stallMilliseconds;
    };
    for (const auto c : {Case{48000.0, 512, 300}, Case{0.0, 0, 300}, Case{8000.0, 8192, 2048}, Case{44100.0, 8192, 372},
                         Case{std::numeric_limits<double>::quiet_NaN(), 512, 300}})
    {
        SCOPED_TRACE (juce::String (c.rate) + " Hz, block " + juce::String (c.block));
        Rig r;
        r.host.rate = c.rate;
        r.host.block = c.block;
        r.moves = true; // the quick pace throughout: 20 ms a tick
        r.pace.start();
        r.host.blocks++;
        r.pace.tickNow();
        EXPECT_FALSE (r.pace.blocksStopped());

        const int ticks = (c.stallMilliseconds + PacedTick::movingMilliseconds - 1) / PacedTick::movingMilliseconds;
        for (int i = 1; i < ticks; ++i)
        {
            r.pace.tickNow();
            ASSERT_FALSE (r.pace.blocksStopped()) << "tick " << i;
        }
        r.pace.tickNow();
        EXPECT_TRUE (r.pace.blocksStopped());
        EXPECT_EQ (r.pace.tickMilliseconds(), PacedTick::movingMilliseconds);

        // Hidden and shown again with no block in between: still stopped. A block: running.
        r.pace.stop();
        r.pace.start();
        r.pace.tickNow();
        EXPECT_TRUE (r.pace.blocksStopped());
        r.host.blocks++;
        r.pace.tickNow();
        EXPECT_FALSE (r.pace.blocksStopped()) << "a block came: the readings are fresh";
        r.pace.stop();
        r.host.blocks++;
        r.pace.start();
        r.pace.tickNow();
        EXPECT_FALSE (r.pace.blocksStopped()) << "blocks ran while it was hidden";
    }

    // Resting ticks count 100 ms each; a tick that follows no audio never sees blocks stop.
    Rig r;
    r.pace.start();
    r.quiet (PacedTick::quietTicksBeforeRest);
    ASSERT_TRUE (r.pace.isResting());
    EXPECT_TRUE (r.pace.blocksStopped());
    juce::Component owner;
    PacedTick silentTick (
        owner, [] { return false; }, nullptr);
    silentTick.start();
    for (int i = 0; i < 100; ++i)
        silentTick.tickNow();
    EXPECT_FALSE (silentTick.blocksStopped());
}

//==============================================================================
namespace
{
/** Blocks of a loud tone through the processor on a thread of their own, as a host's
    audio thread runs them. */
void runLoudBlocks (juce::AudioProcessor& processor, int blocks)
{
    std::thread (
        [&processor, blocks]
        {
            juce::AudioBuffer<float> buffer (2, 512);
            juce::MidiBuffer midi;
            for (int b = 0; b < blocks; ++b)
            {
                for (int i = 0; i < 512; ++i)
                    for (int c = 0; c < 2; ++c)
                        buffer.setSample (c, i, 0.5f * (float) std::sin (0.05 * (b * 512 + i)));
                processor.processBlock (buffer, midi);
            }
        })
        .join();
}

/** Every tick of the window that runs: its own and those of the pages it shows. */
std::vector<PacedTick*> runningTicks (juce::Component& window, PacedTick& own)
{
    std::vector<PacedTick*> ticks{&own};
    std::function<void (juce::Component&)> collect = [&] (juce::Component& c)
    {
        PacedTick* tick = nullptr;
        if (auto* dynamics = dynamic_cast<Gui::DynamicsPageBase*> (&c))
            tick = &dynamics->ticking();
        else if (auto* eq = dynamic_cast<Gui::EqPageBase*> (&c))
            tick = &eq->ticking();
        else if (auto* strip = dynamic_cast<Gui::Detail::TimeMeterStrip*> (&c))
            tick = &strip->ticking();
        if (tick != nullptr && tick->isRunning())
            ticks.push_back (tick);
        for (auto* child : c.getChildren())
            collect (*child);
    };
    collect (window);
    return ticks;
}

bool allResting (const std::vector<PacedTick*>& ticks)
{
    for (auto* tick : ticks)
        if (! tick->isResting())
            return false;
    return true;
}

/** A window at rest costs what an empty one does: its ticks repaint nothing and ask the
    X server nothing (a question there is a round trip at every tick). */
void expectTicksAtRestCostNothing (juce::Component& window, const std::vector<PacedTick*>& ticks)
{
    settleWindows();
    RepaintCounter repaints (window);
    const auto requests = xRequestsSent();
    for (int i = 0; i < 20; ++i)
        for (auto* tick : ticks)
            tick->tickNow();
    EXPECT_EQ (repaints.count(), 0) << repaints.bounds().toString().toStdString();
    EXPECT_EQ (xRequestsSent() - requests, 0u) << "X requests over 20 ticks of each tick at rest";
    EXPECT_TRUE (allResting (ticks));
}

struct ModuleWindowCase
{
    Params::ModuleKind kind;
    const char* name;
    bool simplePage;
};

void PrintTo (const ModuleWindowCase& c, std::ostream* os)
{
    *os << c.name;
}

class ModuleWindowAtRest : public ::testing::TestWithParam<ModuleWindowCase>
{
};
} // namespace

TEST_P (ModuleWindowAtRest, EveryTickRestsAndAudioOrTheHostBringsTheQuickPaceAtTheNextTick)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display";
    const auto kind = GetParam().kind;
    const bool simple = GetParam().simplePage;
    auto processor = Modules::makeModuleProcessor (kind);
    processor->uiState.mainPages.of (kind) = simple;
    processor->setRateAndBufferSizeDetails (48000.0, 512);
    processor->prepareToPlay (48000.0, 512); // a host's instance: prepared, no block running
    std::unique_ptr<Gui::ModuleEditor> editor (dynamic_cast<Gui::ModuleEditor*> (processor->createEditor()));
    ASSERT_NE (editor, nullptr);
    auto desktop = std::make_unique<OnDesktop> (*editor);
    auto& page = simple ? editor->simplePage() : editor->advancedPage();

    const auto ticks = runningTicks (*editor, editor->ticking());
    EXPECT_EQ (ticks.size(), kind == Params::ModuleKind::dynamics || kind == Params::ModuleKind::eq ||
                                     kind == Params::ModuleKind::time
                                 ? 2u
                                 : 1u)
        << "the window's tick, and the meters' or the curve's of the page shown";
    ASSERT_TRUE (runMessageLoopUntil ([&] { return allResting (ticks); })) << "nothing moves, nothing plays";
    expectTicksAtRestCostNothing (*editor, ticks);

    // Audio starts: the page's next tick shows it and takes the quick pace; the window's
    // own tick shows no audio and keeps resting.
    runLoudBlocks (*processor, 4);
    for (auto* tick : ticks)
        tick->tickNow();
    EXPECT_TRUE (editor->ticking().isResting());
    for (size_t i = 1; i < ticks.size(); ++i)
        EXPECT_FALSE (ticks[i]->isResting()) << i;
    if (auto* dynamics = dynamic_cast<SimpleTab_1*> (&page))
        EXPECT_GT (dynamics->compressorMeter.gainMeter.level, Gui::Meters::floorDb) << "the meter shows the signal";
    if (auto* time = dynamic_cast<Gui::TimePageBase*> (&page))
        EXPECT_GT (time->meterStrip().reverbInLeftMeter.level, Gui::Meters::floorDb) << "the meter shows the signal";

    // At rest again, a value the host sets on the message thread brings the quick pace of
    // the page that draws it before any tick; a page flag a restore changed shows at the
    // window's next tick.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return allResting (ticks); }));
    if (ticks.size() > 1)
    {
        const auto& row = kind == Params::ModuleKind::eq     ? Params::sets.eq.lowMidGain
                          : kind == Params::ModuleKind::time ? Params::sets.time.reverbDuck
                                                             : Params::sets.compressor.threshold;
        auto* knob = processor->apvts.getParameter (row.id (Params::Variant::module));
        ASSERT_NE (knob, nullptr);
        knob->setValueNotifyingHost (knob->getValue() < 0.5f ? 0.8f : 0.2f);
        EXPECT_FALSE (ticks[1]->isResting());
    }
    processor->uiState.mainPages.of (kind) = ! simple;
    ASSERT_TRUE (editor->ticking().isResting());
    editor->ticking().tickNow();
    EXPECT_TRUE ((simple ? editor->advancedPage() : editor->simplePage()).isVisible());
    EXPECT_FALSE (editor->ticking().isResting());

    desktop.reset(); // off the desktop before the editor goes
    editor.reset();
    processor->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (AllModules, ModuleWindowAtRest,
                          ::testing::Values (ModuleWindowCase{Params::ModuleKind::dynamics, "DynamicsSimple", true},
                                             ModuleWindowCase{Params::ModuleKind::dynamics, "DynamicsAdvanced", false},
                                             ModuleWindowCase{Params::ModuleKind::eq, "EqSimple", true},
                                             ModuleWindowCase{Params::ModuleKind::eq, "EqAdvanced", false},
                                             ModuleWindowCase{Params::ModuleKind::distortion, "DistortionSimple", true},
                                             ModuleWindowCase{Params::ModuleKind::distortion, "DistortionAdvanced",
                                                              false},
                                             ModuleWindowCase{Params::ModuleKind::time, "TimeSimple", true},
                                             ModuleWindowCase{Params::ModuleKind::time, "TimeAdvanced", false},
                                             ModuleWindowCase{Params::ModuleKind::fx, "FxSimple", true},
                                             ModuleWindowCase{Params::ModuleKind::fx, "FxAdvanced", false}),
                          [] (const ::testing::TestParamInfo<ModuleWindowCase>& info)
                          { return std::string (info.param.name); });

class MainWindowAtRest : public ::testing::TestWithParam<bool>
{
};

TEST_P (MainWindowAtRest, EveryTickRestsAndAudioOrTheMasterBypassBringsTheQuickPaceAtOnce)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display";
    WholeProcessor<QORBasePluginAudioProcessor> processor;
    for (auto* pages : {&processor.getUiState().mainPages, &processor.getUiState().extraPages})
        for (auto kind : {Params::ModuleKind::dynamics, Params::ModuleKind::eq, Params::ModuleKind::distortion,
                          Params::ModuleKind::time, Params::ModuleKind::fx})
            pages->of (kind) = GetParam();
    processor.setRateAndBufferSizeDetails (48000.0, 512);
    processor.prepareToPlay (48000.0, 512);
    std::unique_ptr<juce::AudioProcessorEditor> created (processor.createEditor());
    auto& editor = dynamic_cast<QORBasePluginAudioProcessorEditor&> (*created);
    auto desktop = std::make_unique<OnDesktop> (editor);

    const auto ticks = runningTicks (editor, editor.ticking());
    EXPECT_EQ (ticks.size(), 4u) << "the window's tick and those of the dynamics, EQ and time pages side by side";
    ASSERT_TRUE (runMessageLoopUntil ([&] { return allResting (ticks); })) << "nothing moves, nothing plays";
    expectTicksAtRestCostNothing (editor, ticks);

    runLoudBlocks (processor, 4);
    editor.ticking().tickNow();
    EXPECT_FALSE (editor.ticking().isResting());
    EXPECT_GT (editor.inputMeter.leftMeter.level, Gui::Meters::floorDb) << "the IN meter shows the signal";

    ASSERT_TRUE (runMessageLoopUntil ([&] { return allResting (ticks); }));
    auto* bypass = processor.apvts.getParameter (Params::sets.master.bypass.id (Params::Variant::main));
    ASSERT_NE (bypass, nullptr);
    bypass->setValueNotifyingHost (1.0f);
    EXPECT_FALSE (editor.ticking().isResting()) << "the meters drop to their floor at the next quick tick";
    EXPECT_FALSE (ticks[1]->isResting()) << "so do the page's";

    desktop.reset(); // off the desktop before the editor goes
    created.reset();
    processor.releaseResources();
}

INSTANTIATE_TEST_SUITE_P (Pages, MainWindowAtRest, ::testing::Bool(),
                          [] (const ::testing::TestParamInfo<bool>& info)
                          { return std::string (info.param ? "EverySimplePage" : "EveryAdvancedPage"); });
