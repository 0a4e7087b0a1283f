// The sync as a VST3 plug-in meets it: a host whose transport stands hands a setting of its
// own to the processor and to the controller both, on two threads, and JUCE sets the
// parameter before it tells the parameter's listeners, one delivery at a time. Whatever
// order the two deliveries take, the host's setting stands in the parameter, in what the
// parameter tree holds and in what reaches the sound.
#include "params/HostParameterSync.h"
#include "tests/support/NullAudioProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace
{
constexpr float vintageFrequency = 1500.0f, classicFrequency = 1000.0f;

juce::AudioProcessorValueTreeState::ParameterLayout makeLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID{"style", 1}, "Style",
                                                              juce::StringArray{"Classic", "Vintage"}, 0));
    layout.add (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID{"band", 1}, "Band", juce::NormalisableRange<float> (20.0f, 20000.0f, 1.0f, 0.3f),
        classicFrequency));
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

private:
    void parameterChanged (const juce::String& id, float newValue) override
    {
        if (sync.changed (id, newValue) != HostParameterSync::Change::echo && id == "band")
            sounding.store (newValue);
    }
};

/** The tellings of the band the host hears (the wrapper's part): each is one gesture. */
struct Told : juce::AudioProcessorListener
{
    explicit Told (int bandIndex)
        : band (bandIndex)
    {
    }
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        if (index == band)
            ++count;
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    const int band;
    std::atomic<int> count{0};
};

/** The two deliveries of one host setting, in the orders two threads can give them. */
enum class Crossing
{
    oneAfterTheOther, ///< the controller's delivery is heard, then the processor's sets the value
    setBeforeHeard    ///< the processor's delivery set the value before the controller's was heard
};
} // namespace

class HostParameterSyncVst3 : public ::testing::TestWithParam<Crossing>
{
protected:
    HostParameterSyncVst3()
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST3);
        plugin = std::make_unique<Vst3Plugin>();
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        told = std::make_unique<Told> (plugin->band().getParameterIndex());
        plugin->addListener (told.get());
    }

    ~HostParameterSyncVst3() override { plugin->removeListener (told.get()); }

    static void hostSets (juce::RangedAudioParameter& p, float plain)
    {
        p.setValueNotifyingHost (p.convertTo0to1 (plain));
    }

    /** Runs the message loop until the plug-in has told the host the band anew. */
    bool untilTold (int before)
    {
        for (int i = 0; i < 200 && told->count.load() == before; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        return told->count.load() != before;
    }

    juce::ScopedJuceInitialiser_GUI gui;
    std::unique_ptr<Vst3Plugin> plugin;
    std::unique_ptr<Told> told;
};

// Vintage tells the band 1500 Hz; the host sets 1000 Hz, then 1500 Hz again (an undo, an
// automation point). Its controller's delivery of 1500 looks like the standing host passing
// the told value on once more and is put back; the processor's delivery then carries it.
TEST_P (HostParameterSyncVst3, ASettingBackToAToldValueStandsWhicheverDeliveryIsHeardFirst)
{
    auto& p = *plugin;
    p.sync.endHostGroup (false);
    const int before = told->count.load();
    hostSets (*p.apvts.getParameter ("style"), 1.0f);
    ASSERT_TRUE (untilTold (before)) << "the style's write was never told";
    ASSERT_FLOAT_EQ (p.held(), vintageFrequency);
    p.sync.endHostGroup (false);

    hostSets (p.band(), classicFrequency);
    p.sync.endHostGroup (false);
    ASSERT_FLOAT_EQ (p.held(), classicFrequency);

    const float setting = p.band().convertTo0to1 (vintageFrequency);
    if (GetParam() == Crossing::setBeforeHeard)
    {
        p.band().setValue (setting);                           // the processor's delivery sets the value...
        p.band().setValueNotifyingHost (setting);              // ...the controller's is heard and put back...
        p.band().sendValueChangedMessageToListeners (setting); // ...then the processor's is heard
    }
    else
    {
        p.band().setValueNotifyingHost (setting);
        ASSERT_FLOAT_EQ (p.held(), classicFrequency) << "the controller's delivery was not taken for the echo";
        p.band().setValueNotifyingHost (setting);
    }
    p.sync.endHostGroup (false);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    EXPECT_FLOAT_EQ (p.held(), vintageFrequency) << "the parameter";
    EXPECT_FLOAT_EQ (p.inTree(), vintageFrequency) << "the parameter tree";
    EXPECT_FLOAT_EQ (p.sounding.load(), vintageFrequency) << "the sound";
}

INSTANTIATE_TEST_SUITE_P (Orders, HostParameterSyncVst3,
                          ::testing::Values (Crossing::oneAfterTheOther, Crossing::setBeforeHeard),
                          [] (const ::testing::TestParamInfo<Crossing>& info)
                          { return info.param == Crossing::oneAfterTheOther ? "oneAfterTheOther" : "setBeforeHeard"; });
