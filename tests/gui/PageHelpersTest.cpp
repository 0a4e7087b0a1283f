// The two helpers pages build on: a parameter follower that always calls back on the
// message thread and never after it is gone, and one toggle for two bool parameters
// that writes nothing when built and both at once when clicked.
#include "GuiTestSupport.h"
#include "MainEditorFixture.h"

#include "gui/widgets/ParameterFollower.h"
#include "gui/widgets/TwoParameterToggle.h"

#include <atomic>
#include <thread>

using namespace GuiTests;

namespace
{
/** Counts a parameter's change notifications: each is a write. */
struct WriteCounter : juce::AudioProcessorParameter::Listener
{
    // Registers on construction and unregisters in the destructor, so the parameter must outlive
    // the counter. Only changes made while the counter exists are counted.
    explicit WriteCounter (juce::AudioProcessorParameter& p)
        : parameter (p)
    {
        parameter.addListener (this);
    }
    ~WriteCounter() override { parameter.removeListener (this); }
    void parameterValueChanged (int, float) override { ++writes; }
    // Counts only the start of a gesture, so a begin and end pair adds one.
    void parameterGestureChanged (int, bool starting) override { gestures += starting ? 1 : 0; }

    juce::AudioProcessorParameter& parameter;
    // Atomic because JUCE calls parameter listeners on whichever thread made the change.
    std::atomic<int> writes{0}, gestures{0};
};

bool waitFor (const std::function<bool()>& condition)
{
    return runMessageLoopUntil (condition);
}
} // namespace

//==============================================================================
TEST_F (MainEditorFixture, AFollowerCallsBackAtOnceOnTheMessageThreadWithThePlainValue)
{
    auto& level = parameter ("delayFeedbackTimeParam");
    std::vector<float> seen;
    const auto follower = Gui::follow (level, [&seen] (float v) { seen.push_back (v); });

    level.setValueNotifyingHost (level.convertTo0to1 (level.getNormalisableRange().start));
    // The message loop has not run since the write, so a value already here proves the call came
    // from inside setValueNotifyingHost rather than from a posted message.
    ASSERT_EQ (seen.size(), 1u);
    EXPECT_FLOAT_EQ (seen.front(), level.getNormalisableRange().start);
    runMessageLoop (20);
    EXPECT_EQ (seen.size(), 1u); // nothing delivered twice
}

TEST_F (MainEditorFixture, AFollowerHandsChangesFromAnotherThreadToTheMessageThreadAndStopsWhenGone)
{
    auto& drive = parameter ("distDrive");
    // The follower is the last member, so it is destroyed first, while the members its callback
    // writes to still exist.
    struct Page
    {
        std::atomic<int>& calls;
        std::atomic<int>& offThread;
        float last = -1.0f;
        std::unique_ptr<Gui::ParameterFollower> follower;
    };
    std::atomic<int> calls{0}, offThread{0};
    // Built without its follower because the callback needs the page's address, which stays fixed
    // on the heap.
    auto page = std::make_unique<Page> (Page{calls, offThread, -1.0f, nullptr});
    page->follower = Gui::follow (drive,
                                  [p = page.get()] (float v)
                                  {
                                      p->last = v;
                                      ++p->calls;
                                      if (! juce::MessageManager::existsAndIsCurrentThread())
                                          ++p->offThread;
                                  });

    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::thread host (
        [&]
        {
            while (! stop.load())
            {
                // Steps through 0.00 to 0.99 and wraps, so each write differs from the one before:
                // 99 gives 0.99, 100 gives 0.0.
                drive.setValueNotifyingHost ((float) (written.load() % 100) / 100.0f);
                ++written;
                std::this_thread::yield();
            }
        });

    // EXPECT rather than ASSERT: a fatal failure would return with the host thread still joinable,
    // and destroying such a std::thread terminates the process.
    EXPECT_TRUE (waitFor ([&] { return calls.load() >= 3; }));
    EXPECT_EQ (offThread.load(), 0);

    // The page goes while the host keeps writing: nothing arrives afterwards (a call
    // would also touch the freed page, which the sanitizer builds report).
    page.reset();
    // Callbacks are expected on this thread, and the loop does not run between the reset and this
    // read, so the count is final. Any later increase means a call outlived its follower.
    const int callsWhenGone = calls.load();
    runMessageLoop (50);
    stop = true;
    host.join();
    // Runs the loop once more after the join, so that anything posted by the host's last writes
    // would also show up in the count.
    runMessageLoop (30);
    EXPECT_EQ (calls.load(), callsWhenGone);
    EXPECT_GT (written.load(), 0);
}

TEST_F (MainEditorFixture, AFollowerDeliversTheNewestValueOfABurst)
{
    auto& mix = parameter ("distMix");
    std::vector<float> seen;
    const auto follower = Gui::follow (mix, [&seen] (float v) { seen.push_back (v); });
    // Makes 51 writes, from 0/50 to 50/50. The join comes before the loop runs again, so the whole
    // burst is over before the message thread can deliver any of it.
    std::thread host (
        [&]
        {
            for (int i = 0; i <= 50; ++i)
                mix.setValueNotifyingHost ((float) i / 50.0f);
        });
    host.join();
    ASSERT_TRUE (waitFor ([&] { return ! seen.empty(); }));
    runMessageLoop (20);
    EXPECT_FLOAT_EQ (seen.back(), mix.convertFrom0to1 (1.0f));
    // One call for each write would give 51; fewer shows that pending values were merged.
    EXPECT_LT (seen.size(), 51u);
}

//==============================================================================
struct PairCase
{
    bool first, second;
};

class TwoParameterToggleTest : public MainEditorFixture, public ::testing::WithParamInterface<PairCase>
{
protected:
    juce::RangedAudioParameter& compressor() const { return parameter ("compressorBypass"); }
    juce::RangedAudioParameter& deEsser() const { return parameter ("deEsserBypass"); }
};

TEST_P (TwoParameterToggleTest, BuildingWritesNothingAndAClickWritesBothAsOneUndoStep)
{
    const auto [a, b] = GetParam();
    compressor().setValueNotifyingHost (a ? 1.0f : 0.0f);
    deEsser().setValueNotifyingHost (b ? 1.0f : 0.0f);
    runMessageLoop (150); // the tree takes the values in (and the undo history with them)
    // Drops the steps made by the starting values, so the undo below can only take back the click.
    context->undoManager().clearUndoHistory();

    // Attached after the starting values are written, so those writes do not count against the
    // toggle.
    WriteCounter compressorWrites (compressor()), deEsserWrites (deEsser());
    juce::ToggleButton power;
    std::vector<bool> shown;
    Gui::TwoParameterToggle toggle (power, compressor(), deEsser(), &context->undoManager());
    toggle.onStateShown = [&shown] (bool on) { shown.push_back (on); };
    runMessageLoop (30);

    EXPECT_EQ (compressorWrites.writes.load() + deEsserWrites.writes.load(), 0);
    EXPECT_EQ (compressor().getValue() >= 0.5f, a);
    EXPECT_EQ (deEsser().getValue() >= 0.5f, b);
    EXPECT_EQ (power.getToggleState(), a && b);

    power.triggerClick();
    runMessageLoop (30);
    // The button is on only when both parameters are on, so a click on a mixed pair turns both on:
    // On/Off shows off and becomes On/On. Only On/On becomes Off/Off.
    const bool clicked = ! (a && b);
    EXPECT_EQ (compressor().getValue() >= 0.5f, clicked);
    EXPECT_EQ (deEsser().getValue() >= 0.5f, clicked);
    EXPECT_EQ (power.getToggleState(), clicked);
    // Each parameter gets one gesture even if it already has the target value, like the first one
    // in the On/Off case.
    EXPECT_EQ (compressorWrites.gestures.load(), 1);
    EXPECT_EQ (deEsserWrites.gestures.load(), 1);
    EXPECT_EQ (shown, std::vector<bool>{clicked}); // the mixed state between the writes never shows

    // Gives the parameter tree time to take the clicked values into the undo history, as with the
    // starting values above.
    runMessageLoop (150);
    ASSERT_TRUE (context->undoManager().canUndo());
    // A single undo must restore both: from On/Off, the click gives On/On and this step has to
    // return to On/Off.
    context->undoManager().undo();
    runMessageLoop (30);
    EXPECT_EQ (compressor().getValue() >= 0.5f, a);
    EXPECT_EQ (deEsser().getValue() >= 0.5f, b);
    EXPECT_EQ (power.getToggleState(), a && b);
}

INSTANTIATE_TEST_SUITE_P (
    AllPairs, TwoParameterToggleTest,
    ::testing::Values (PairCase{false, false}, PairCase{true, false}, PairCase{false, true}, PairCase{true, true}),
    [] (const auto& testInfo)
    { return std::string (testInfo.param.first ? "On" : "Off") + (testInfo.param.second ? "On" : "Off"); });

TEST_F (MainEditorFixture, TheToggleFollowsAChangeOfEitherParameterFromAnyThread)
{
    auto& compressor = parameter ("extraCompBypass");
    auto& deEsser = parameter ("extraDeEssBypass");
    // Both start on, so that changing just one is enough to switch the button.
    compressor.setValueNotifyingHost (1.0f);
    deEsser.setValueNotifyingHost (1.0f);

    juce::ToggleButton power;
    int clicks = 0;
    power.onClick = [&clicks] { ++clicks; };
    Gui::TwoParameterToggle toggle (power, compressor, deEsser, &context->undoManager());
    ASSERT_TRUE (power.getToggleState());

    deEsser.setValueNotifyingHost (0.0f);
    // Checked without running the loop: a change made on the message thread must show at once.
    EXPECT_FALSE (power.getToggleState());
    EXPECT_GE (compressor.getValue(), 0.5f); // the other parameter is left alone

    std::thread host ([&] { deEsser.setValueNotifyingHost (1.0f); });
    host.join();
    // The change came from another thread, so the button can only catch up once the message loop
    // runs.
    EXPECT_TRUE (waitFor ([&] { return power.getToggleState(); }));
    EXPECT_EQ (clicks, 0); // parameter changes are not clicks
}
