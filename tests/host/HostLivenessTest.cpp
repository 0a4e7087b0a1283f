// A host may save, restore, prepare and unload a plug-in on a worker thread of its own
// while an editor of the product is open. The plug-in's messages then run on the host's
// GUI thread (the VST3 client takes the host's run loop, the LV2 client's editor runs them
// from the host's idle calls), and a JUCE-based host parks that thread in its own
// MessageManagerLock around such calls (JUCE's VST3 hosting does so for the state and for
// prepare). Every call must return all the same, whether the GUI thread runs its loop
// meanwhile or waits for the worker with a bound of its own.
#include "tests/host/EmbeddedState.h"
#include "tests/host/HostEditorWindow.h"
#include "tests/host/ThreadStarts.h"
#include "tests/support/DisplayTurn.h"
#include "tests/support/HostHarness.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

using hosttest::Format;

namespace
{
/** What the host's GUI thread does while its worker calls the plug-in. */
enum class GuiThread
{
    /** Runs its message loop (the editor repaints, the host processes audio there) and
        takes its MessageManagerLock for the worker where the worker asks for it. */
    runsItsLoop,
    /** Waits for the worker with a bound, its loop standing still meanwhile. */
    waitsForTheWorker
};

struct Case
{
    const char* target;
    Format format;
    GuiThread gui;
};

void PrintTo (const Case& c, std::ostream* os)
{
    *os << c.target << " " << hosttest::formatName (c.format) << " "
        << (c.gui == GuiThread::runsItsLoop ? "runsItsLoop" : "waitsForTheWorker");
}

std::string caseName (const ::testing::TestParamInfo<Case>& info)
{
    return std::string (info.param.target) + "_" + hosttest::formatName (info.param.format) + "_" +
           (info.param.gui == GuiThread::runsItsLoop ? "guiRunsItsLoop" : "guiWaitsForTheWorker");
}

/** How long any one of the worker's calls may take before it counts as hung: far beyond
    what a call takes on a loaded machine. */
constexpr int hangBoundMs = 10000;
/** How long the GUI thread waits for the worker before it goes back to its loop. */
constexpr int guiWaitMs = 3000;

/** Ends the test program with a failure when a call has not returned within the bound: a
    call that waits for ever cannot be stopped, and the run must not wait with it. */
class HangWatchdog
{
public:
    HangWatchdog()
        : thread ([this] { watch(); })
    {
    }

    ~HangWatchdog()
    {
        {
            const std::scoped_lock lock (mutex);
            quitting = true;
        }
        changed.notify_all();
        thread.join();
    }

    void arm (const std::string& what)
    {
        const std::scoped_lock lock (mutex);
        current = what;
        deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (hangBoundMs);
        armed = true;
        changed.notify_all();
    }

    void disarm()
    {
        const std::scoped_lock lock (mutex);
        armed = false;
        changed.notify_all();
    }

private:
    void watch()
    {
        std::unique_lock lock (mutex);
        while (! quitting)
        {
            if (! armed)
            {
                changed.wait (lock);
                continue;
            }
            if (changed.wait_until (lock, deadline) == std::cv_status::timeout && armed && ! quitting)
            {
                std::fprintf (stderr,
                              "\n%s: Failure\nHUNG: %s did not return within %d ms; the host's threads wait for each "
                              "other for ever, so the test program ends here.\n",
                              __FILE__, current.c_str(), hangBoundMs);
                std::fflush (stderr);
                std::_Exit (1);
            }
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::string current;
    std::chrono::steady_clock::time_point deadline;
    bool armed = false, quitting = false;
    std::thread thread;
};

/** Calls the VST3 host's own preset exchange with the plug-in's component and controller,
    which JUCE's hosting makes on the calling thread without its MessageManagerLock. */
struct Vst3Preset : juce::ExtensionsVisitor
{
    std::function<void (const VST3Client&)> use;
    void visitVST3Client (const VST3Client& client) override { use (client); }
};
} // namespace

class HostLiveness : public ::testing::TestWithParam<Case>
{
protected:
    std::unique_ptr<hosttest::LoadedPlugin> load (double rate = 48000.0)
    {
        juce::String error;
        auto plugin = host.load (GetParam().target, GetParam().format, error, rate, 512);
        EXPECT_NE (plugin, nullptr) << error;
        if (plugin != nullptr)
        {
            EXPECT_TRUE (plugin->prepare (rate, 512));
        }
        return plugin;
    }

    /** Runs `work` on a worker thread as the host's GUI thread behaves meanwhile, every
        call bounded by the watchdog. `audio` is processed on the GUI thread between
        messages while it runs its loop (null: the worker reconfigures the instance). */
    void onWorker (const juce::String& what, hosttest::LoadedPlugin* audio, const std::function<void()>& work)
    {
        const auto description =
            std::string (GetParam().target) + " " + hosttest::formatName (GetParam().format) +
            ", editor open, GUI thread " +
            (GetParam().gui == GuiThread::runsItsLoop ? "running its loop" : "waiting for the worker") + ": " +
            what.toStdString() + " on a worker thread";
        SCOPED_TRACE (description);
        juce::WaitableEvent finished (true); // stays signalled
        watchdog.arm (description);
        std::thread worker (
            [&]
            {
                work();
                finished.signal();
            });

        if (GetParam().gui == GuiThread::waitsForTheWorker)
        {
            const bool returned = finished.wait (guiWaitMs);
            EXPECT_TRUE (returned) << "still not back after the GUI thread had waited " << guiWaitMs
                                   << " ms for it: the call waits for the GUI thread";
        }
        const auto block = testsupport::makeNoise (512, 2, 3, 0.1f);
        while (! finished.wait (0))
        {
            if (audio != nullptr)
                audio->process (block, 512);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }
        worker.join();
        watchdog.disarm();
        deliverWhatTheCallPosted();
    }

    /** Delivers the messages the worker's calls posted to the host's message thread before
        the host makes its next call: JUCE's LV2 host posts an update for the plug-in's
        editor at each restore and prepare, which reads the instance that its next prepare
        replaces (an unguarded read within JUCE's hosting, whoever the plug-in is). A marker
        posted after them runs after them. */
    static void deliverWhatTheCallPosted()
    {
        auto delivered = std::make_shared<std::atomic<bool>> (false);
        juce::MessageManager::callAsync ([delivered] { delivered->store (true); });
        EXPECT_TRUE (hosttest::PluginHost::pumpMessagesUntil ([&] { return delivered->load(); }))
            << "the host's message thread did not deliver its own messages";
    }

    /** The state through the VST3 host's preset exchange (no lock of the host's), else
        through the host's own state call. */
    juce::MemoryBlock saveUnlocked (hosttest::LoadedPlugin& plugin)
    {
        if (GetParam().format == Format::LV2)
            return plugin.saveState();
        juce::MemoryBlock state;
        Vst3Preset visitor;
        visitor.use = [&] (const juce::ExtensionsVisitor::VST3Client& client) { state = client.getPreset(); };
        plugin.instance().getExtensions (visitor);
        return state;
    }

    void restoreUnlocked (hosttest::LoadedPlugin& plugin, const juce::MemoryBlock& state)
    {
        if (GetParam().format == Format::LV2)
        {
            plugin.restoreState (state);
            return;
        }
        Vst3Preset visitor;
        visitor.use = [&] (const juce::ExtensionsVisitor::VST3Client& client)
        { EXPECT_TRUE (client.setPreset (state)); };
        plugin.instance().getExtensions (visitor);
    }

    hosttest::PluginHost host;
    HangWatchdog watchdog;
};

TEST_P (HostLiveness, EveryCallOnAWorkerReturnsWithTheEditorOpen)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "needs a display for the editor";
    testsupport::holdDisplayForThisTest(); // its editor window comes and goes

    auto shown = load();
    auto other = load();
    ASSERT_NE (shown, nullptr);
    ASSERT_NE (other, nullptr);
    hosttest::EditorWindow window (shown->instance());
    ASSERT_NE (window.editor, nullptr) << "no editor";
    // The window is up: from here on the plug-in's messages run on this thread.
    ASSERT_TRUE (hosttest::PluginHost::pumpMessagesUntil ([&] { return window.editor->isShowing(); }));
    hosttest::PluginHost::pumpMessages (100);

    const bool loop = GetParam().gui == GuiThread::runsItsLoop;
    const bool lv2 = GetParam().format == Format::LV2;
    // Another instance first, then the one whose editor is open. While the GUI thread runs
    // its loop it also processes the audio of the instance the worker leaves alone.
    for (auto* target : {other.get(), shown.get()})
    {
        const juce::String which = target == shown.get() ? "the instance with the editor" : "another instance";
        auto* playing = target == shown.get() ? nullptr : shown.get();
        if (loop)
        {
            // The host's own calls: JUCE's VST3 hosting takes the host's MessageManagerLock
            // for the state and for prepare.
            const auto state = target->saveState();
            onWorker (which + ": getting the state 5 times", shown.get(),
                      [&]
                      {
                          for (int i = 0; i < 5; ++i)
                              target->saveState();
                      });
            onWorker (which + ": setting the state 5 times", playing,
                      [&]
                      {
                          for (int i = 0; i < 5; ++i)
                              target->restoreState (state);
                      });
        }
        else
        {
            // The calls a host makes without a lock of its own: the VST3 host's preset
            // exchange, and every call of JUCE's LV2 hosting.
            const auto preset = saveUnlocked (*target);
            ASSERT_GT (preset.getSize(), 0u);
            onWorker (which + ": getting the state 5 times", nullptr,
                      [&]
                      {
                          for (int i = 0; i < 5; ++i)
                              saveUnlocked (*target);
                      });
            onWorker (which + ": setting the state 5 times", nullptr,
                      [&]
                      {
                          for (int i = 0; i < 5; ++i)
                              restoreUnlocked (*target, preset);
                      });
        }
        // JUCE's LV2 host builds a new instance at each prepare and takes the open editor's
        // window down on the calling thread (X calls off the GUI thread), which no host may
        // do from a worker: there only another instance is prepared.
        // Its update for the editor, posted at each prepare, must be delivered before the
        // next prepare replaces the instance it reads: there one rate is prepared a call.
        const bool prepares = lv2 ? target != shown.get() : loop;
        if (prepares && lv2)
            for (const double rate : {44100.0, 96000.0, 48000.0})
                onWorker (which + ": preparing at " + juce::String (rate / 1000.0) + " kHz", loop ? playing : nullptr,
                          [&] { target->prepare (rate, 512); });
        else if (prepares)
            onWorker (which + ": preparing at 44.1, 96 and 48 kHz", loop ? playing : nullptr,
                      [&]
                      {
                          for (const double rate : {44100.0, 96000.0, 48000.0})
                              target->prepare (rate, 512);
                      });
    }
    if (loop || lv2)
        onWorker ("another instance: unloading it", loop ? shown.get() : nullptr, [&] { other.reset(); });

    // The instance with the editor still plays.
    const auto out = shown->process (testsupport::makeNoise (4096, 2, 5, 0.1f), 512);
    EXPECT_TRUE (testsupport::allFinite (out));
}

namespace
{
std::vector<Case> allCases()
{
    std::vector<Case> cases;
    for (const char* target :
         {"QORMelisna", "QORDynamicsModule", "QOREQModule", "QORDistortionModule", "QORTimeModule", "QORFXModule"})
        for (const auto format : {Format::VST3, Format::LV2})
            for (const auto gui : {GuiThread::runsItsLoop, GuiThread::waitsForTheWorker})
                cases.push_back ({target, format, gui});
    return cases;
}
} // namespace

INSTANTIATE_TEST_SUITE_P (Products, HostLiveness, ::testing::ValuesIn (allCases()), caseName);

//==============================================================================
// A JUCE host makes its VST3 state and prepare calls holding its own MessageManagerLock,
// which parks its GUI thread: with an editor open, that is the plug-in's message thread.
// Such a call must wait for nothing. Here a worker takes the host's lock once and makes
// every call inside it, so the message thread stands still the whole time, provably: each
// call still returns, brings back the state it was given, and starts no thread.
namespace
{
struct LockedCase
{
    const char* target;
    bool editorOpen;
};

void PrintTo (const LockedCase& c, std::ostream* os)
{
    *os << c.target << (c.editorOpen ? " editor open" : " no editor");
}

std::string lockedCaseName (const ::testing::TestParamInfo<LockedCase>& info)
{
    return std::string (info.param.target) + (info.param.editorOpen ? "_editorOpen" : "_noEditor");
}

/** Round trips and prepares the worker makes: more than the 31 a quarter-second wait per
    call allowed in 8 s. */
constexpr int roundTrips = 40, prepares = 6;

/** The plug-in's own tree in a VST3 state, for comparing what a save brings back. */
juce::ValueTree ownTree (const juce::MemoryBlock& state)
{
    return embeddedstate::embeddedState (state);
}
} // namespace

class HostLivenessUnderTheHostsLock : public ::testing::TestWithParam<LockedCase>
{
protected:
    /** Two states of the plug-in that differ: as loaded, and with one parameter moved. */
    std::pair<juce::MemoryBlock, juce::MemoryBlock> twoStates (hosttest::LoadedPlugin& plugin)
    {
        auto first = plugin.saveState();
        for (const auto& info : plugin.parameters())
        {
            if (info.isMeta || info.id.isEmpty())
                continue;
            const float moved = info.defaultNormalised < 0.5f ? 1.0f : 0.0f;
            plugin.setNormalised (info.id, moved);
            plugin.process (testsupport::makeSilence (512, 2), 512);
            hosttest::PluginHost::pumpMessages (50);
            auto second = plugin.saveState();
            if (! ownTree (second).isEquivalentTo (ownTree (first)))
                return {first, second};
        }
        ADD_FAILURE() << "no parameter changed the saved state";
        return {first, first};
    }

    hosttest::PluginHost host;
    HangWatchdog watchdog;
};

TEST_P (HostLivenessUnderTheHostsLock, StateAndPrepareCallsReturnWhileTheHostHoldsTheMessageThread)
{
    const auto& param = GetParam();
    if (param.editorOpen && juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "needs a display for the editor";
    if (param.editorOpen)
        testsupport::holdDisplayForThisTest();

    juce::String error;
    auto plugin = host.load (param.target, Format::VST3, error, 48000.0, 512);
    ASSERT_NE (plugin, nullptr) << error;
    ASSERT_TRUE (plugin->prepare (48000.0, 512));
    std::unique_ptr<hosttest::EditorWindow> window;
    if (param.editorOpen)
    {
        window = std::make_unique<hosttest::EditorWindow> (plugin->instance());
        ASSERT_NE (window->editor, nullptr) << "no editor";
        // From here on the plug-in's messages run on this thread.
        ASSERT_TRUE (hosttest::PluginHost::pumpMessagesUntil ([&] { return window->editor->isShowing(); }));
        hosttest::PluginHost::pumpMessages (100);
    }
    const auto [first, second] = twoStates (*plugin);
    const juce::MemoryBlock* states[] = {&first, &second};

    // The worker holds the host's lock for all of its calls; the message thread (this one)
    // is parked in it meanwhile.
    std::atomic<bool> lockGained{false};
    int cameBack = 0, prepared = 0, threadsStarted = 0;
    double lockedMs = 0.0;
    juce::WaitableEvent finished (true);
    watchdog.arm (std::string (param.target) + ": state and prepare calls under the host's lock");
    std::thread worker (
        [&]
        {
            const juce::MessageManagerLock lock;
            lockGained = lock.lockWasGained();
            if (lockGained)
            {
                const ThreadStarts::Count count;
                const auto start = std::chrono::steady_clock::now();
                for (int i = 0; i < roundTrips; ++i)
                {
                    const auto& state = *states[i % 2];
                    plugin->restoreState (state);
                    cameBack += ownTree (plugin->saveState()).isEquivalentTo (ownTree (state)) ? 1 : 0;
                }
                for (int i = 0; i < prepares; ++i)
                    prepared += plugin->prepare (i % 2 == 0 ? 96000.0 : 44100.0, 512) ? 1 : 0;
                lockedMs = std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
                threadsStarted = count.started();
            }
            finished.signal();
        });
    while (! finished.wait (0))
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    worker.join();
    watchdog.disarm();

    ASSERT_TRUE (lockGained.load());
    EXPECT_EQ (cameBack, roundTrips) << "a restored state did not come back from the save after it";
    EXPECT_EQ (prepared, prepares);
    if (ThreadStarts::counted())
    {
        EXPECT_EQ (threadsStarted, 0) << "a call started a thread (to wait for the message thread?)";
    }
    std::printf ("[ figures  ] %s, %s: %d state round trips and %d prepares under the host's lock in %.0f ms\n",
                 param.target, param.editorOpen ? "editor open" : "no editor", roundTrips, prepares, lockedMs);

    // Then as JUCE's hosting makes each call by itself, taking and dropping its lock around
    // each one while this thread runs its loop between them.
    int roundTripsEach = 0;
    double eachMs = 0.0;
    finished.reset();
    std::thread separate (
        [&]
        {
            const ThreadStarts::Count count;
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < roundTrips; ++i)
            {
                watchdog.arm (std::string (param.target) + ": a state round trip, the host's lock taken per call");
                const auto& state = *states[i % 2];
                plugin->restoreState (state);
                roundTripsEach += ownTree (plugin->saveState()).isEquivalentTo (ownTree (state)) ? 1 : 0;
            }
            eachMs = std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
            threadsStarted = count.started();
            finished.signal();
        });
    while (! finished.wait (0))
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    separate.join();
    watchdog.disarm();
    EXPECT_EQ (roundTripsEach, roundTrips);
    if (ThreadStarts::counted())
    {
        EXPECT_EQ (threadsStarted, 0) << "a call started a thread";
    }
    std::printf ("[ figures  ] %s, %s: %d state round trips, the host's lock taken per call, in %.0f ms "
                 "(%.0f in 8 s)\n",
                 param.target, param.editorOpen ? "editor open" : "no editor", roundTrips, eachMs,
                 eachMs > 0.0 ? roundTrips * 8000.0 / eachMs : 0.0);

    // The editor still runs with the state the last call left.
    hosttest::PluginHost::pumpMessages (50);
    EXPECT_TRUE (testsupport::allFinite (plugin->process (testsupport::makeNoise (4096, 2, 5, 0.1f), 512)));
}

namespace
{
std::vector<LockedCase> lockedCases()
{
    std::vector<LockedCase> cases;
    for (const char* target :
         {"QORMelisna", "QORDynamicsModule", "QOREQModule", "QORDistortionModule", "QORTimeModule", "QORFXModule"})
        for (const bool editor : {true, false})
            cases.push_back ({target, editor});
    return cases;
}
} // namespace

INSTANTIATE_TEST_SUITE_P (Products, HostLivenessUnderTheHostsLock, ::testing::ValuesIn (lockedCases()), lockedCaseName);
