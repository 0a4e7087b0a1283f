// The harmony voices are ready from prepare wherever an FX module runs (a choice made in
// any block needs nothing built); the extra slot's idle modules take memory only once the
// slot holds them. Choosing the harmony while audio runs allocates nothing and clicks not.

#include "tests/processor/MainProcessorTestSupport.h"
#include "tests/support/RealtimeGuard.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

namespace
{
using Params::Variant;
using Clock = std::chrono::steady_clock;

juce::String fxId (const Params::ParameterRow& row, bool extra)
{
    return row.id (extra ? Variant::extra : Variant::main);
}

constexpr float harmonyModel = 4.0f;

/** Renders a steady sine through the processor on its own thread at the pace of a
    device (48 kHz, 256-sample blocks), every block under the realtime guard, and keeps
    the output. */
class PacedAudio
{
public:
    explicit PacedAudio (QORBasePluginAudioProcessor& p)
        : processor (p)
    {
        output.setSize (2, maxSamples);
        thread = std::thread ([this] { run(); });
    }

    ~PacedAudio() { stop(); }

    void stop()
    {
        running = false;
        if (thread.joinable())
            thread.join();
    }

    int samplesRendered() const { return rendered.load(); }
    int allocationsOrLocks() const { return violations.load(); }
    juce::AudioBuffer<float> output;
    static constexpr int block = 256;
    static constexpr int maxSamples = 48000 * 3;

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, block);
        juce::MidiBuffer midi;
        double phase = 0.0;
        const auto step = juce::MathConstants<double>::twoPi * 220.0 / 48000.0;
        auto due = Clock::now();
        while (running.load() && rendered.load() + block <= maxSamples)
        {
            for (int i = 0; i < block; ++i, phase += step)
                for (int c = 0; c < 2; ++c)
                    buffer.setSample (c, i, 0.3f * static_cast<float> (std::sin (phase)));
            {
                testsupport::RealtimeGuard guard;
                processor.processBlock (buffer, midi);
                guard.disarm();
                violations += guard.allocations() + guard.deallocations() + guard.locks();
            }
            const int at = rendered.load();
            for (int c = 0; c < 2; ++c)
                output.copyFrom (c, at, buffer, c, 0, block);
            rendered = at + block;
            due += std::chrono::microseconds (block * 1000000 / 48000);
            std::this_thread::sleep_until (due);
        }
    }

    QORBasePluginAudioProcessor& processor;
    std::atomic<bool> running{true};
    std::atomic<int> rendered{0};
    std::atomic<int> violations{0};
    std::thread thread;
};

/** Largest second difference over [start, end): a step or a sharp kink stands out. */
float largestJerk (const juce::AudioBuffer<float>& b, int start, int end)
{
    float largest = 0.0f;
    for (int c = 0; c < b.getNumChannels(); ++c)
        for (int i = start + 2; i < end; ++i)
            largest = std::max (largest,
                                std::abs (b.getSample (c, i) - 2.0f * b.getSample (c, i - 1) + b.getSample (c, i - 2)));
    return largest;
}

/** Runs the message loop until `done` holds or the time is up; returns the time taken. */
template <typename Condition>
double waitOnMessageThread (Condition done, double seconds)
{
    const auto start = Clock::now();
    while (! done() && std::chrono::duration<double> (Clock::now() - start).count() < seconds)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    return std::chrono::duration<double> (Clock::now() - start).count();
}

PitchClass& harmonyOf (QORBasePluginAudioProcessor& p, bool extra)
{
    return (extra ? internalsOf (p).extraFX.dsp : internalsOf (p).mainFX.dsp).pitchClass;
}
} // namespace

TEST (HarmonyOnDemand, ThePreparedMainFXHoldsItsVoicesAndTheIdleExtraModulesNothing)
{
    MainProcessorFixture f;
    EXPECT_EQ (harmonyOf (f.processor, false).getAllocatedVoiceCount(), 2) << "ready before the harmony is chosen";
    EXPECT_EQ (harmonyOf (f.processor, true).getAllocatedVoiceCount(), 0) << "the extra slot holds no FX";
    for (int type = 0; type < 5; ++type)
        EXPECT_FALSE (f.processor.isExtraModulePrepared (type)) << type;

    // Prepared again at another rate, with any model: the voices are there.
    f.set (fxId (Params::sets.fx.model, false), 0.0f);
    f.prepare (96000.0, 64);
    EXPECT_EQ (harmonyOf (f.processor, false).getAllocatedVoiceCount(), 2);
}

TEST (HarmonyOnDemand, TheExtraSlotsFXBringsItsVoicesWhenTheSlotOrAStateChoosesIt)
{
    MainProcessorFixture f;
    f.useOrder ({0, 1, 2, 3, 4, 5}, 4);
    EXPECT_TRUE (f.processor.isExtraModulePrepared (4));
    EXPECT_EQ (harmonyOf (f.processor, true).getAllocatedVoiceCount(), 2);
    f.set (fxId (Params::sets.fx.model, true), harmonyModel);
    f.set (fxId (Params::sets.fx.model, false), harmonyModel);
    f.prepare (96000.0, 64);
    EXPECT_EQ (harmonyOf (f.processor, false).getAllocatedVoiceCount(), 2);
    EXPECT_EQ (harmonyOf (f.processor, true).getAllocatedVoiceCount(), 2);
    const auto saved = f.save();

    // A restored state brings the harmony in both places and the extra FX module.
    MainProcessorFixture restored;
    restored.restore (saved);
    EXPECT_TRUE (restored.processor.isExtraModulePrepared (4));
    for (const bool extra : {false, true})
        EXPECT_EQ (harmonyOf (restored.processor, extra).getAllocatedVoiceCount(), 2) << "extra " << extra;
    const auto out = restored.render (testsupport::makeSine (48000.0, 220.0, 4800, 0.3f, 2));
    EXPECT_TRUE (testsupport::allFinite (out));
    EXPECT_TRUE (harmonyOf (restored.processor, false).areVoicesRunning());
}

struct SwitchCase
{
    bool extra;
    bool fromOtherThread; // the choice arrives off the message thread, as host automation may
};

class HarmonyChosenWhileAudioRuns : public ::testing::TestWithParam<SwitchCase>
{
};

// The voices must be running within 100 ms of the choice. The sanitizer builds build them
// several times slower (and run beside many other tests), so there the bound only catches
// a voice that never starts; the promise itself is held by the Release build.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr double startLimitSeconds = 1.0;
#else
constexpr double startLimitSeconds = 0.1;
#endif

TEST_P (HarmonyChosenWhileAudioRuns, VoicesStartPromptlyWithoutAllocationOrClick)
{
    const auto [extra, fromOtherThread] = GetParam();
    MainProcessorFixture f (48000.0, PacedAudio::block);
    for (const auto* id :
         {"compressorBypass", "eqBypass", "distBypass", "timeBypass", "deEsserBypass", "extraDeEssBypass"})
        f.set (id, 1.0f);
    if (extra)
    {
        f.set ("fxBypassParam", 1.0f);
        f.useOrder ({0, 1, 2, 3, 4, 5}, 4);
    }
    f.set (fxId (Params::sets.fx.harmonyLevel, extra), 50.0f);
    f.set (fxId (Params::sets.fx.dryVoiceLevel, extra), 100.0f);
    auto& harmony = harmonyOf (f.processor, extra);
    ASSERT_EQ (harmony.getAllocatedVoiceCount(), 2);
    ASSERT_FALSE (harmony.areVoicesRunning()) << "the doubler runs";

    PacedAudio audio (f.processor);
    waitOnMessageThread ([&] { return audio.samplesRendered() >= 48000 / 2; }, 5.0);
    const int switchedAt = audio.samplesRendered();

    const auto start = Clock::now();
    auto* model = f.processor.apvts.getParameter (fxId (Params::sets.fx.model, extra));
    const auto choose = [model] { model->setValueNotifyingHost (model->convertTo0to1 (harmonyModel)); };
    if (fromOtherThread)
        std::thread (choose).join();
    else
        choose();
    waitOnMessageThread ([&] { return harmony.areVoicesRunning(); }, 2.0);
    const auto startSeconds = std::chrono::duration<double> (Clock::now() - start).count();
    waitOnMessageThread ([&] { return audio.samplesRendered() >= switchedAt + 48000; }, 5.0);
    audio.stop();

    EXPECT_TRUE (harmony.areVoicesRunning());
    EXPECT_LT (startSeconds, startLimitSeconds) << "the voices are running this long after the choice";
    EXPECT_EQ (audio.allocationsOrLocks(), 0) << "allocations, releases or locks on the audio thread";

    // No step at the switch. The running harmony of a steady sine bends by about 4e-4
    // per sample at most, and its stretcher's first output by up to 2.5e-3; voices that
    // came in without their onset ramp jump by 1.3e-2 to 6e-2.
    const int end = audio.samplesRendered();
    const auto atSwitch = largestJerk (audio.output, switchedAt - 4800, switchedAt + 9600);
    const auto running = largestJerk (audio.output, end - 19200, end);
    EXPECT_LT (atSwitch, 8.0e-3f) << "running harmony: " << running;

    // The voices are heard: what the output holds besides the dry sine (100 % dry level,
    // no delay) is two voices at half level, a quarter or three quarters to each side.
    juce::AudioBuffer<float> voices (1, 9600);
    for (int i = 0; i < 9600; ++i)
    {
        const int n = end - 9600 + i;
        const auto dry = 0.3 * std::sin (juce::MathConstants<double>::twoPi * 220.0 / 48000.0 * n);
        voices.setSample (0, i, audio.output.getSample (0, n) - static_cast<float> (dry));
    }
    EXPECT_GT (testsupport::rmsDb (voices, 0), -26.0);
}

INSTANTIATE_TEST_SUITE_P (MainAndExtraSlot, HarmonyChosenWhileAudioRuns,
                          ::testing::Values (SwitchCase{false, false}, SwitchCase{false, true}, SwitchCase{true, false},
                                             SwitchCase{true, true}),
                          [] (const auto& info)
                          {
                              return juce::String (info.param.extra ? "Extra" : "Main").toStdString() +
                                     (info.param.fromOtherThread ? "FromAnotherThread" : "FromMessageThread");
                          });

TEST (HarmonyOnDemand, AHarmonyChosenOffTheMessageThreadSoundsTheSameWhateverTheMessageLoopDid)
{
    // Main FX and the extra slot's FX alike: the choice arrives on a host's thread, then
    // the message loop runs for 0 to 300 ms before the render. Every render is the same,
    // bit for bit, and the voices are in it.
    const auto input = testsupport::makeSine (48000.0, 220.0, 24000, 0.3f, 2);
    for (const bool extra : {false, true})
    {
        SCOPED_TRACE (extra ? "extra slot" : "main FX");
        std::vector<juce::AudioBuffer<float>> renders;
        for (const int messageLoopMs : {0, 20, 50, 300})
        {
            MainProcessorFixture f;
            if (extra)
            {
                f.set ("fxBypassParam", 1.0f);
                f.useOrder ({0, 1, 2, 3, 4, 5}, 4);
            }
            f.set (fxId (Params::sets.fx.harmonyLevel, extra), 100.0f);
            (void) f.render (testsupport::makeSilence (2048));
            std::thread ([&] { f.set (fxId (Params::sets.fx.model, extra), harmonyModel); }).join();
            if (messageLoopMs > 0)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (messageLoopMs);
            renders.push_back (f.render (input));
            EXPECT_TRUE (harmonyOf (f.processor, extra).areVoicesRunning()) << messageLoopMs;
        }
        for (size_t i = 1; i < renders.size(); ++i)
            EXPECT_EQ (testsupport::maxAbsDifference (renders[0], renders[i]), 0.0f) << i;
    }
}
