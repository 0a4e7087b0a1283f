#include "tests/support/HostHarness.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>

using hosttest::Format;
using namespace testsupport;

namespace
{
/** The thirty-three parameters in host order. */
const char* const fxParameterNames[] = {"FX Model",
                                        "FX Bypass",
                                        "Double Level",
                                        "Doubler Variation",
                                        "Doubler Stereo Width",
                                        "Phone Level",
                                        "Phone Dirt",
                                        "Phone Resonance",
                                        "Phone Center Frequency",
                                        "Chorus Level",
                                        "Chorus Rate",
                                        "Chorus Depth",
                                        "Chorus Delay",
                                        "Amp Mode",
                                        "Amp Level",
                                        "Amp Drive",
                                        "Amp Lows",
                                        "Amp Mids",
                                        "Amp Highs",
                                        "Harmony Level",
                                        "Dry Voice Level",
                                        "Key",
                                        "Scale",
                                        "Voice 1 Bypass",
                                        "Voice 1 Interval",
                                        "Voice 2 Bypass",
                                        "Voice 2 Interval",
                                        "Cents",
                                        "Harmony Stereo Spread",
                                        "Phaser Level",
                                        "Phaser Rate",
                                        "Phaser Feedback",
                                        "Phaser Depth"};

enum Index
{
    fxModel = 0,
    fxBypass = 1,
    phoneLevel = 5,
    phoneCentre = 8,
    chorusRate = 10,
    ampMode = 13,
    ampLevel = 14,
    dryVoiceLevel = 20,
    voice1Interval = 24,
    voice2Interval = 26,
    phaserRate = 30
};
} // namespace

class FXModuleHost : public ::testing::TestWithParam<Format>
{
protected:
    std::unique_ptr<hosttest::LoadedPlugin> load (double rate = 48000.0, int block = 512)
    {
        juce::String error;
        auto plugin = host.load ("QORFXModule", GetParam(), error, rate, block);
        EXPECT_NE (plugin, nullptr) << error;
        if (plugin != nullptr)
            EXPECT_TRUE (plugin->prepare (rate, block));
        return plugin;
    }

    /** A parameter by its name: an LV2 host lists them in an order of its own. */
    static juce::AudioProcessorParameter& param (hosttest::LoadedPlugin& plugin, int index)
    {
        for (auto* p : plugin.instance().getParameters())
            if (p->getName (1024) == fxParameterNames[index])
                return *p;
        ADD_FAILURE() << "no parameter " << fxParameterNames[index];
        return *plugin.instance().getParameters()[0];
    }

    static void setNormalised (hosttest::LoadedPlugin& plugin, int index, float normalised)
    {
        auto& p = param (plugin, index);
        p.beginChangeGesture();
        p.setValueNotifyingHost (normalised);
        p.endChangeGesture();
    }

    /** Chooses an effect the way a host's text entry does: by its name. */
    static void chooseModel (hosttest::LoadedPlugin& plugin, const juce::String& name)
    {
        auto& p = param (plugin, fxModel);
        setNormalised (plugin, fxModel, p.getValueForText (name));
        ASSERT_EQ (p.getText (p.getValue(), 64), name);
    }

    /** Runs a block so the audio thread sees the change, then lets the message thread
        tell the host. */
    static int reportedLatencyAfterABlock (hosttest::LoadedPlugin& plugin)
    {
        plugin.process (makeSilence (512), 512);
        hosttest::PluginHost::pumpMessages (100);
        return plugin.latency();
    }

    hosttest::PluginHost host;
};

TEST_P (FXModuleHost, IdentityAndTheThirtyThreeParameters)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (plugin->description().name, "QOR Melisna FX Module");
    EXPECT_EQ (plugin->description().manufacturerName, "QOR");

    const auto params = plugin->parameters();
    ASSERT_EQ (params.size(), std::size (fxParameterNames));
    juce::StringArray listed, expected (fxParameterNames, static_cast<int> (std::size (fxParameterNames)));
    for (const auto& p : params)
        listed.add (p.name);
    if (GetParam() == Format::VST3)
    {
        EXPECT_EQ (listed, expected);
        for (const auto& p : params)
            EXPECT_EQ (p.groupPath, "FX") << p.name;
    }
    else
    {
        // An LV2 host lists the parameters in an order of its own.
        listed.sort (false);
        expected.sort (false);
        EXPECT_EQ (listed, expected);
    }

    const auto texts = [&plugin] (int index, int count)
    {
        auto& p = param (*plugin, index);
        juce::StringArray result;
        for (int i = 0; i < count; ++i)
            result.add (p.getText (static_cast<float> (i) / static_cast<float> (count - 1), 64));
        return result;
    };
    EXPECT_EQ (texts (fxModel, 6),
               juce::StringArray ({"Doubler", "Phone", "Chorus", "Amplifier", "Harmony", "Phaser"}));
    EXPECT_EQ (texts (ampMode, 3), juce::StringArray ({"amp1", "amp2", "amp3"}));

    const auto defaultText = [&plugin] (int index)
    {
        auto& p = param (*plugin, index);
        return p.getText (p.getDefaultValue(), 64);
    };
    EXPECT_FLOAT_EQ (param (*plugin, dryVoiceLevel).getDefaultValue(), 1.0f);
    EXPECT_EQ (defaultText (dryVoiceLevel), "100");
    EXPECT_EQ (defaultText (voice1Interval), "-3rd");
    EXPECT_EQ (defaultText (voice2Interval), "3rd");
    EXPECT_EQ (defaultText (fxModel), "Doubler");
    // The two skewed rates put their defaults at mid travel.
    EXPECT_NEAR (param (*plugin, chorusRate).getDefaultValue(), 0.5f, 1.0e-3f);
    EXPECT_NEAR (param (*plugin, phaserRate).getDefaultValue(), 0.5f, 1.0e-3f);
}

TEST_P (FXModuleHost, AmplifierLatencyIsReportedWhenTheEffectChanges)
{
    for (const auto& [rate, latency] : {std::pair{44100.0, 5}, std::pair{48000.0, 6}})
    {
        SCOPED_TRACE (rate);
        auto plugin = load (rate, 512);
        ASSERT_NE (plugin, nullptr);
        EXPECT_EQ (plugin->latency(), 0) << "the doubler adds none";

        chooseModel (*plugin, "Amplifier");
        EXPECT_EQ (reportedLatencyAfterABlock (*plugin), latency);

        // The host's figure is the delay the audio really has.
        plugin->process (makeSilence (static_cast<int> (rate * 0.1)), 512);
        const auto out = plugin->process (makeImpulse (2048, 300), 512);
        EXPECT_EQ (measureLatency (out, 0, 300), latency);

        chooseModel (*plugin, "Phaser");
        EXPECT_EQ (reportedLatencyAfterABlock (*plugin), 0);
        chooseModel (*plugin, "Amplifier");
        EXPECT_EQ (reportedLatencyAfterABlock (*plugin), latency);
        setNormalised (*plugin, fxBypass, 1.0f);
        EXPECT_EQ (reportedLatencyAfterABlock (*plugin), 0) << "FX Bypass";
    }
}

TEST_P (FXModuleHost, TheChosenEffectIsTheOneHeard)
{
    auto reference = load();
    ASSERT_NE (reference, nullptr);
    const auto input = makeNoise (9600, 2, 17, 0.3f);
    chooseModel (*reference, "Phone");
    const auto untouched = reference->process (input, 512);

    // The amplifier's level is nothing to the phone; the phone's own level is.
    auto other = load();
    ASSERT_NE (other, nullptr);
    chooseModel (*other, "Phone");
    setNormalised (*other, ampLevel, 1.0f);
    EXPECT_LT (maxAbsDifference (untouched, other->process (input, 512)), 1.0e-6f);

    auto own = load();
    ASSERT_NE (own, nullptr);
    chooseModel (*own, "Phone");
    setNormalised (*own, phoneLevel, 1.0f);
    EXPECT_GT (maxAbsDifference (untouched, own->process (input, 512)), 1.0e-2f);
}

TEST_P (FXModuleHost, StateRoundTripAndCorruptStatesChangeNothing)
{
    auto a = load();
    ASSERT_NE (a, nullptr);
    chooseModel (*a, "Harmony");
    setNormalised (*a, phoneCentre, 0.25f);
    setNormalised (*a, ampMode, 1.0f);
    setNormalised (*a, dryVoiceLevel, 0.4f);
    setNormalised (*a, voice1Interval, 1.0f);
    setNormalised (*a, chorusRate, 0.8f);
    const auto state = a->saveState();
    ASSERT_GT (state.getSize(), 0u);

    auto b = load();
    ASSERT_NE (b, nullptr);
    b->restoreState (state);
    const auto pa = a->instance().getParameters();
    const auto pb = b->instance().getParameters();
    ASSERT_EQ (pa.size(), pb.size());
    for (int i = 0; i < pa.size(); ++i)
        EXPECT_NEAR (pa[i]->getValue(), pb[i]->getValue(), 1.0e-6f) << pa[i]->getName (64);

    std::mt19937 rng (3);
    juce::MemoryBlock junk (1500);
    for (size_t i = 0; i < junk.getSize(); ++i)
        junk[i] = static_cast<char> (rng());
    b->restoreState (junk);
    b->restoreState (juce::MemoryBlock (state.getData(), state.getSize() / 2));
    for (int i = 0; i < pa.size(); ++i)
        EXPECT_NEAR (pa[i]->getValue(), pb[i]->getValue(), 1.0e-6f) << pa[i]->getName (64);
    EXPECT_TRUE (allFinite (b->process (makeNoise (4096, 2, 1, 0.3f), 512)));
}

INSTANTIATE_TEST_SUITE_P (Formats, FXModuleHost, ::testing::Values (Format::VST3, Format::LV2),
                          [] (const auto& info) { return std::string (hosttest::formatName (info.param)); });
