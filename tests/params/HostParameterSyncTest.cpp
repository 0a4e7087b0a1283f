// The sync as a VST3 plug-in meets it: a host whose transport stands hands a setting of its
// own to the processor and to the controller both, on two threads, and JUCE sets the
// parameter before it tells the parameter's listeners, one delivery at a time. Whatever
// order the two deliveries take, the host's setting stands in the parameter, in what the
// parameter tree holds and in what reaches the sound.
#include "params/HostParameterSync.h"
#include "params/JudgedFloatParameter.h"
#include "tests/support/NullAudioProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>

namespace
{
constexpr float vintageFrequency = 1500.0f, classicFrequency = 1000.0f;

juce::AudioProcessorValueTreeState::ParameterLayout makeLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID{"style", 1}, "Style",
                                                              juce::StringArray{"Classic", "Vintage"}, 0));
    // The suite's floats, as its parameter definitions make them.
    layout.add (std::make_unique<Params::JudgedFloatParameter> (
        juce::ParameterID{"band", 1}, "Band", juce::NormalisableRange<float> (20.0f, 20000.0f, 1.0f, 0.3f),
        classicFrequency));
    layout.add (std::make_unique<Params::JudgedFloatParameter> (juce::ParameterID{"level", 1}, "Level",
                                                                juce::NormalisableRange<float> (0.0f, 1.0f), 0.0f));
    return layout;
}

/** A VST3 plug-in's processor wired the way the suite's are: every change asks the sync
    first, and what is not an echo is handed to the sound. */
class Vst3Plugin : public testsupport::NullAudioProcessor, private juce::AudioProcessorValueTreeState::Listener
{
public:
    Vst3Plugin()
        : apvts (*this, nullptr, "parameters", makeLayout())
    {
        sync.addMacro ("style", {"band"},
                       [] (float style, float* values)
                       {
                           values[0] = style >= 0.5f ? vintageFrequency : classicFrequency;
                           return 1u;
                       });
        sync.watch ("level");
        sync.setMessageThreadWork (
            [this]
            {
                ++ticks;
                return false;
            });
        sync.start();
        apvts.addParameterListener ("style", this);
        apvts.addParameterListener ("band", this);
    }

    ~Vst3Plugin() override
    {
        sync.stop();
        apvts.removeParameterListener ("style", this);
        apvts.removeParameterListener ("band", this);
    }

    juce::RangedAudioParameter& band() { return *apvts.getParameter ("band"); }
    float held() { return band().convertFrom0to1 (band().getValue()); }
    float inTree() { return apvts.getRawParameterValue ("band")->load(); }

    juce::AudioProcessorValueTreeState apvts;
    HostParameterSync sync{apvts};
    std::atomic<float> sounding{classicFrequency};
    /** The sync's ticks so far: each has told what was due by then. */
    std::atomic<int> ticks{0};

private:
    void parameterChanged (const juce::String& id, float newValue) override
    {
        if (sync.changed (id, newValue) != HostParameterSync::Change::echo && id == "band")
            sounding.store (newValue);
    }
};

/** A VST3 host as JUCE's hosting is to a plug-in's band: the value it holds, what it has
    flagged for its processor's next block, and the tellings it hears (each one gesture).
    What the plug-in says while the host delivers a change is not heard (JUCE's wrapper
    passes nothing on then); a telling the host hears replaces what it had flagged, and
    the wrapper's controller writes it into the parameter where the two differ. */
struct Vst3Host : juce::AudioProcessorListener
{
    explicit Vst3Host (juce::AudioProcessorParameter& bandParameter)
        : parameter (bandParameter)
        , band (bandParameter.getParameterIndex())
    {
    }
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        if (delivering)
            return;
        if (index != band)
        {
            if (otherTellingArrives != nullptr)
                std::exchange (otherTellingArrives, nullptr)();
            return;
        }
        if (tellingArrives != nullptr)
            std::exchange (tellingArrives, nullptr)();
        holds.store (value);
        forProcessor.store (value);
        if (parameter.getValue() != value)
        {
            delivering = true;
            parameter.setValueNotifyingHost (value);
            delivering = false;
        }
    }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        if (index == band && tellingBegins != nullptr)
            std::exchange (tellingBegins, nullptr)();
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        if (index == band)
            ++tellings;
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    juce::AudioProcessorParameter& parameter;
    const int band;
    /** Run once, as the plug-in begins telling the band and as the telling arrives, or as a
        telling of another parameter arrives: what happens meanwhile on the host's other
        thread. */
    std::function<void()> tellingBegins, tellingArrives, otherTellingArrives;
    /** Whether this thread is delivering a host's change (JUCE's wrapper keeps that per
        thread). */
    static inline thread_local bool delivering = false;
    std::atomic<float> holds{0.0f}, forProcessor{-1.0f}; // -1: nothing flagged
    std::atomic<int> tellings{0};
};

/** How the two deliveries of one host setting, to the controller on the message thread
    and to the processor on the host's audio thread, can meet. */
enum class Crossing
{
    oneAfterTheOther, ///< the controller's delivery is heard, then the processor's block carries it
    setBeforeHeard,   ///< the processor's delivery set the value before the controller's was heard
    blockInFlight,    ///< a block under way had taken its values already: the next one carries it
    blockWhileHeard   ///< a block takes its values while the controller's delivery is being heard
};

/** A listener added after the sync's, so heard before it: it runs `now` once, as the
    parameter's listeners hear a change. */
struct WhileHeard : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override
    {
        if (now != nullptr)
            std::exchange (now, nullptr)();
    }
    void parameterGestureChanged (int, bool) override {}
    std::function<void()> now;
};
} // namespace

class HostParameterSyncTelling : public ::testing::Test
{
protected:
    HostParameterSyncTelling()
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST3);
        plugin = std::make_unique<Vst3Plugin>();
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        plugin->sync.preparing(); // the host prepares the plug-in on this thread
        host = std::make_unique<Vst3Host> (plugin->band());
        host->holds.store (plugin->band().getValue());
        plugin->addListener (host.get());
    }

    ~HostParameterSyncTelling() override { plugin->removeListener (host.get()); }

    /** Runs `work` on the host's audio thread, one thread for the test's life. */
    void onAudioThread (const std::function<void()>& work)
    {
        juce::WaitableEvent done;
        audioThread.addJob (
            [&]
            {
                work();
                done.signal();
            });
        done.wait();
    }

    /** Runs `work` on the host's message thread, which is not the plug-in's. */
    static void onHostMessageThread (const std::function<void()>& work)
    {
        std::thread thread (work);
        thread.join();
    }

    /** The host hands its setting to the controller (on the message thread): the plug-in
        hears it unless the parameter holds it already. */
    void controllerDelivers (juce::AudioProcessorParameter& p, float normalised)
    {
        Vst3Host::delivering = true;
        if (p.getValue() != normalised)
            p.setValueNotifyingHost (normalised);
        Vst3Host::delivering = false;
    }

    /** A block on the host's audio thread: it delivers what the host flagged, then ends. */
    void block()
    {
        onAudioThread (
            [this]
            {
                if (const float flagged = host->forProcessor.exchange (-1.0f); flagged >= 0.0f)
                {
                    Vst3Host::delivering = true;
                    if (plugin->band().getValue() != flagged)
                        plugin->band().setValueNotifyingHost (flagged);
                    Vst3Host::delivering = false;
                }
                plugin->sync.endHostGroup (false);
            });
    }

    /** The host sets the band: it holds the value, flags it for its processor and hands it
        to the controller. */
    void hostSetsBand (float plain)
    {
        const float normalised = plugin->band().convertTo0to1 (plain);
        host->holds.store (normalised);
        host->forProcessor.store (normalised);
        controllerDelivers (plugin->band(), normalised);
    }

    static void runMessageLoop (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    /** Runs the message loop until the plug-in has told the host the band anew. */
    bool untilTold (int before)
    {
        for (int i = 0; i < 2000 && host->tellings.load() == before; ++i)
            runMessageLoop (5);
        return host->tellings.load() != before;
    }

    /** Runs the message loop until the sync has ticked twice more, so whatever it had to
        tell by now has been told (or held back, as it decides). */
    void untilTheSyncHasTicked()
    {
        const int target = plugin->ticks.load() + 2;
        for (int i = 0; i < 2000 && plugin->ticks.load() < target; ++i)
            runMessageLoop (5);
        ASSERT_GE (plugin->ticks.load(), target) << "the sync stopped ticking";
    }

    float hostHolds() { return plugin->band().convertFrom0to1 (host->holds.load()); }

    /** The host chooses Vintage through its controller, the plug-in tells it the band's
        new value, and the host runs a block. */
    void hostChoosesVintageAndIsTold()
    {
        block();
        const int before = host->tellings.load();
        controllerDelivers (*plugin->apvts.getParameter ("style"), 1.0f);
        ASSERT_TRUE (untilTold (before)) << "the style's write was never told";
        ASSERT_FLOAT_EQ (plugin->held(), vintageFrequency);
        ASSERT_FLOAT_EQ (hostHolds(), vintageFrequency);
        block();
    }

    /** The sync ticks, the host runs a block, the sync ticks again: then host, parameter,
        tree and sound all hold `plain`. */
    void expectEverywhereAfterTheHostSettles (float plain)
    {
        untilTheSyncHasTicked();
        block();
        untilTheSyncHasTicked();
        EXPECT_FLOAT_EQ (hostHolds(), plain) << "the host";
        EXPECT_FLOAT_EQ (plugin->held(), plain) << "the parameter";
        EXPECT_FLOAT_EQ (plugin->inTree(), plain) << "the parameter tree";
        EXPECT_FLOAT_EQ (plugin->sounding.load(), plain) << "the sound";
    }

    juce::ScopedJuceInitialiser_GUI gui;
    juce::ThreadPool audioThread{1}; // one thread: the host's audio thread
    std::unique_ptr<Vst3Plugin> plugin;
    std::unique_ptr<Vst3Host> host;
};

// The plug-in reads the band's value to tell it, and the host sets the band before the
// telling goes out: the older value must not reach the host, nor come back through the
// wrapper's controller over the host's setting.
TEST_F (HostParameterSyncTelling, AHostSettingMadeWhileTheTellingIsUnderWayStands)
{
    auto& p = *plugin;
    block();
    host->tellingBegins = [this] { hostSetsBand (classicFrequency); };
    const int before = host->tellings.load();
    controllerDelivers (*p.apvts.getParameter ("style"), 1.0f);
    ASSERT_TRUE (untilTold (before)) << "the style's write was never told";
    block();
    expectEverywhereAfterTheHostSettles (classicFrequency);
}

// The telling is on its way when the host's thread delivers a change whose macro writes
// the band anew: the wrapper's controller then writes the told value back over the newer
// one, which must come back and reach the host.
TEST_F (HostParameterSyncTelling, ANewerWriteMetByTheTellingStands)
{
    auto& p = *plugin;
    block();
    // The host's thread sets the band's value before the telling has let the parameter
    // go, and tells its listeners once it has.
    std::thread hostThread;
    host->tellingArrives = [&]
    {
        hostThread = std::thread (
            [this]
            {
                Vst3Host::delivering = true;
                plugin->apvts.getParameter ("style")->setValueNotifyingHost (0.0f);
                Vst3Host::delivering = false;
                plugin->sync.endHostGroup (false);
            });
        for (int i = 0; i < 2000 && plugin->held() != classicFrequency; ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    };
    const int before = host->tellings.load();
    controllerDelivers (*p.apvts.getParameter ("style"), 1.0f);
    const bool toldStyle = untilTold (before);
    if (hostThread.joinable())
        hostThread.join();
    ASSERT_TRUE (toldStyle) << "the style's write was never told";
    block();
    expectEverywhereAfterTheHostSettles (classicFrequency);
}

// The plug-in tells the band and another parameter it wrote in one gesture. While it tells
// the second, the host's message thread (not the plug-in's) sets the band, and its block
// carries nothing new. Later the standing host's controller passes the told band on once
// more: the plug-in's own telling was no user's edit, so that is the echo it is, and the
// host's setting stands.
TEST_F (HostParameterSyncTelling, AHostSettingInsideTheTellingStandsOverTheToldValuePassedOnOnceMore)
{
    auto& p = *plugin;
    block();
    const int before = host->tellings.load();
    controllerDelivers (*p.apvts.getParameter ("style"), 1.0f);
    p.sync.write ("level", 0.5f);
    host->otherTellingArrives = [this] { onHostMessageThread ([this] { hostSetsBand (classicFrequency); }); };
    ASSERT_TRUE (untilTold (before)) << "the style's write was never told";
    ASSERT_FLOAT_EQ (p.held(), classicFrequency);
    block();
    controllerDelivers (p.band(), p.band().convertTo0to1 (vintageFrequency));
    expectEverywhereAfterTheHostSettles (classicFrequency);
}

// The host's thread has set the band's value for its next block but not yet told the
// parameter's listeners when the plug-in reads the band to tell its own write: what it
// reads is the host's, not the plug-in's, and telling it would take the host's delivery
// for its echo and undo it.
TEST_F (HostParameterSyncTelling, AHostDeliverySetButNotYetHeardIsNotToldAsThePlugInsOwn)
{
    auto& p = *plugin;
    block();
    const float setting = p.band().convertTo0to1 (classicFrequency);
    onAudioThread (
        [&]
        {
            Vst3Host::delivering = true;
            p.apvts.getParameter ("style")->setValueNotifyingHost (1.0f);
            Vst3Host::delivering = false;
            p.sync.endHostGroup (false);
            // The next block's delivery of the host's own setting of the band.
            host->holds.store (setting);
            p.band().setValue (setting);
        });
    ASSERT_FLOAT_EQ (p.held(), classicFrequency);
    untilTheSyncHasTicked();
    onAudioThread (
        [&]
        {
            Vst3Host::delivering = true;
            p.band().sendValueChangedMessageToListeners (setting);
            Vst3Host::delivering = false;
            p.sync.endHostGroup (false);
        });
    expectEverywhereAfterTheHostSettles (classicFrequency);
}

// A standing host on an audio thread of its own sets the band, then back to the value the
// plug-in told (an undo). Each time its block delivers the setting before its controller
// does, and JUCE's wrapper then skips the controller's delivery, the parameter holding the
// value already: the block's delivery is the only one the plug-in hears, and it stands.
TEST_F (HostParameterSyncTelling, ASettingBackToAToldValueOnlyTheAudioThreadDeliversStands)
{
    auto& p = *plugin;
    ASSERT_NO_FATAL_FAILURE (hostChoosesVintageAndIsTold());
    for (const float plain : {classicFrequency, vintageFrequency})
    {
        const float setting = p.band().convertTo0to1 (plain);
        host->holds.store (setting);
        host->forProcessor.store (setting);
        block();
        ASSERT_FLOAT_EQ (p.held(), plain);
    }
    expectEverywhereAfterTheHostSettles (vintageFrequency);
}

// JUCE's hosting hands its controller a copy of the told 1500 Hz after the host set 1000 Hz:
// not taken. The controller now holds 1500 Hz, so when the host sets 1500 Hz itself (an
// undo) the controller skips it and only the host's next block carries it. Telling the
// plug-in's 1000 Hz again before that block would overwrite the host's setting in the host.
TEST_F (HostParameterSyncTelling, ACopyPassedOnIsNotToldBackOverTheHostsSettingStillToBeDelivered)
{
    auto& p = *plugin;
    ASSERT_NO_FATAL_FAILURE (hostChoosesVintageAndIsTold());
    hostSetsBand (classicFrequency);
    block();
    controllerDelivers (p.band(), p.band().convertTo0to1 (vintageFrequency));
    ASSERT_FLOAT_EQ (p.held(), classicFrequency) << "the copy was taken";
    // Two blocks carry nothing; then the host sets the band through its own view alone.
    block();
    block();
    const float setting = p.band().convertTo0to1 (vintageFrequency);
    host->holds.store (setting);
    host->forProcessor.store (setting);
    untilTheSyncHasTicked();
    EXPECT_FLOAT_EQ (hostHolds(), vintageFrequency) << "the plug-in told its value over the host's setting";
    block();
    expectEverywhereAfterTheHostSettles (vintageFrequency);
}

class HostParameterSyncVst3 : public HostParameterSyncTelling, public ::testing::WithParamInterface<Crossing>
{
};

// Vintage tells the band 1500 Hz; the host sets 1000 Hz, then 1500 Hz again (an undo, an
// automation point). Its controller's delivery of 1500 looks like the standing host passing
// the told value on once more and is not taken; the processor's delivery then carries the
// setting, which stands.
TEST_P (HostParameterSyncVst3, ASettingBackToAToldValueStandsWhicheverDeliveryIsHeardFirst)
{
    auto& p = *plugin;
    ASSERT_NO_FATAL_FAILURE (hostChoosesVintageAndIsTold());

    hostSetsBand (classicFrequency);
    block();
    ASSERT_FLOAT_EQ (p.held(), classicFrequency);

    const float setting = p.band().convertTo0to1 (vintageFrequency);
    switch (GetParam())
    {
    case Crossing::oneAfterTheOther:
        hostSetsBand (vintageFrequency);
        ASSERT_FLOAT_EQ (p.held(), classicFrequency) << "the controller's delivery was not taken for the echo";
        block();
        break;
    case Crossing::setBeforeHeard:
        // The controller's delivery finds the value differing and goes on; the processor's
        // sets the value; the controller's sets it too, is heard and put back; then the
        // processor's is heard.
        host->holds.store (setting);
        Vst3Host::delivering = true;
        onAudioThread ([&] { p.band().setValue (setting); });
        p.band().setValueNotifyingHost (setting);
        onAudioThread (
            [&]
            {
                Vst3Host::delivering = true;
                p.band().sendValueChangedMessageToListeners (setting);
                Vst3Host::delivering = false;
            });
        Vst3Host::delivering = false;
        onAudioThread ([&] { p.sync.endHostGroup (false); });
        break;
    case Crossing::blockInFlight:
        // The block under way took its values before the setting: it ends, and the message
        // loop runs, before the next block carries the setting.
        hostSetsBand (vintageFrequency);
        onAudioThread ([&] { p.sync.endHostGroup (false); });
        untilTheSyncHasTicked();
        block();
        break;
    case Crossing::blockWhileHeard:
    {
        // The block's delivery compares the parameter with the setting while the
        // controller's delivery is still being heard: were the parameter holding the
        // setting by then, JUCE's wrapper would skip the block's delivery, and the only
        // one the plug-in hears would be the one that looks like the told value passed on.
        WhileHeard whileHeard;
        p.band().addListener (&whileHeard);
        bool skipped = false;
        whileHeard.now = [&]
        {
            if (p.band().getValue() == setting)
                skipped = host->forProcessor.exchange (-1.0f) >= 0.0f;
        };
        hostSetsBand (vintageFrequency);
        p.band().removeListener (&whileHeard);
        EXPECT_FALSE (skipped) << "the block met the setting in the parameter before it was judged";
        block();
        break;
    }
    }
    expectEverywhereAfterTheHostSettles (vintageFrequency);
}

INSTANTIATE_TEST_SUITE_P (Orders, HostParameterSyncVst3,
                          ::testing::Values (Crossing::oneAfterTheOther, Crossing::setBeforeHeard,
                                             Crossing::blockInFlight, Crossing::blockWhileHeard),
                          [] (const ::testing::TestParamInfo<Crossing>& row)
                          {
                              switch (row.param)
                              {
                              case Crossing::oneAfterTheOther:
                                  return "oneAfterTheOther";
                              case Crossing::setBeforeHeard:
                                  return "setBeforeHeard";
                              case Crossing::blockWhileHeard:
                                  return "blockWhileHeard";
                              case Crossing::blockInFlight:
                              default:
                                  return "blockInFlight";
                              }
                          });
