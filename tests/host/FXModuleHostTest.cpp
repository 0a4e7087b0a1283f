#include "params/ParameterIDs.h"
#include "tests/host/TimeFXModuleHostSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>

using hosttest::Format;
using namespace testsupport;
namespace IDs = Params::FXIDs;

namespace
{
/** The thirty-three parameters' names in host order. */
const juce::StringArray fxParameterNames{"FX Model",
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

enum Model
{
    doubler,
    phone,
    chorus,
    amplifier,
    harmony,
    phaser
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
        {
            EXPECT_TRUE (plugin->prepare (rate, block));
        }
        return plugin;
    }

    /** A parameter by its name: an LV2 host lists them in an order of its own. */
    // The module's rows are the main plug-in's FX rows with other texts and steps:
    // the same IDs, order, ranges and defaults.
    static const std::vector<ParameterDefinition>& rows() { return ParameterRows::fx(); }
    static void set (hosttest::LoadedPlugin& p, const juce::String& id, float v)
    {
        modulehost::setPlain (p, rows(), id, v);
    }

    /** The latency the host reads once it has settled at `expected` (or the last reading
        when it never does, within a generous bound). A block lets the audio thread see the
        change, the message loop hands it to the host; an LV2 host reads it from the plug-in's
        port in the block after that. */
    static int reportedLatencyAfterTheNextBlocks (hosttest::LoadedPlugin& plugin, int expected)
    {
        plugin.process (makeSilence (512), 512);
        hosttest::PluginHost::pumpMessagesUntil (
            [&]
            {
                plugin.process (makeSilence (512), 512);
                return plugin.latency() == expected;
            });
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

    modulehost::expectParametersAsListed (*plugin, GetParam(), rows(), fxParameterNames, "FX");

    // IDs as the product has always had them, spaces included.
    for (const auto* id : {&IDs::DoublerParams::variation, &IDs::PhoneParams::centerFreq, &IDs::ChorusParams::rate,
                           &IDs::PhaserParams::feedback})
        EXPECT_NE (plugin->parameter (*id), nullptr) << *id;

    EXPECT_FLOAT_EQ (modulehost::param (*plugin, IDs::paramDryVoiceLevel).getDefaultValue(), 1.0f);
    EXPECT_NEAR (modulehost::param (*plugin, IDs::PitchParams::paramVoice1Interval).getDefaultValue(), 2.0f / 5.0f,
                 1.0e-6f);
    EXPECT_NEAR (modulehost::param (*plugin, IDs::PitchParams::paramVoice2Interval).getDefaultValue(), 3.0f / 5.0f,
                 1.0e-6f);
    if (GetParam() == Format::VST3)
    {
        const auto defaultText = [&plugin] (const juce::String& id)
        {
            auto& p = modulehost::param (*plugin, id);
            return p.getText (p.getDefaultValue(), 64);
        };
        EXPECT_EQ (defaultText (IDs::paramDryVoiceLevel), "100");
        EXPECT_EQ (defaultText (IDs::PitchParams::paramVoice1Interval), "-3rd");
        EXPECT_EQ (defaultText (IDs::PitchParams::paramVoice2Interval), "3rd");
        EXPECT_EQ (modulehost::stepTexts (modulehost::param (*plugin, IDs::paramFXChoices), 6),
                   juce::StringArray ({"Doubler", "Phone", "Chorus", "Amplifier", "Harmony", "Phaser"}));
        EXPECT_EQ (modulehost::stepTexts (modulehost::param (*plugin, IDs::AmpParams::paramAmpChoices), 3),
                   juce::StringArray ({"amp1", "amp2", "amp3"}));
        // The two skewed rates put their defaults at mid travel.
        EXPECT_NEAR (modulehost::param (*plugin, IDs::ChorusParams::rate).getDefaultValue(), 0.5f, 1.0e-3f);
        EXPECT_NEAR (modulehost::param (*plugin, IDs::PhaserParams::rate).getDefaultValue(), 0.5f, 1.0e-3f);
    }
}

TEST_P (FXModuleHost, AmplifierLatencyIsReportedWhenTheEffectChanges)
{
    for (const auto& [rate, latency] :
         {std::pair{44100.0, 5}, std::pair{48000.0, 6}, std::pair{96000.0, 12}, std::pair{192000.0, 24}})
    {
        SCOPED_TRACE (rate);
        auto plugin = load (rate, 512);
        ASSERT_NE (plugin, nullptr);
        EXPECT_EQ (plugin->latency(), 0) << "the doubler adds none";
        // The model changes while audio runs.
        plugin->process (makeNoise (4096, 2, 3, 0.1f), 512);

        set (*plugin, IDs::paramFXChoices, amplifier);
        EXPECT_EQ (reportedLatencyAfterTheNextBlocks (*plugin, latency), latency);

        // The host's figure is the delay the audio really has.
        plugin->process (makeSilence (static_cast<int> (rate * 0.1)), 512);
        const auto out = plugin->process (makeImpulse (2048, 300), 512);
        EXPECT_EQ (measureLatency (out, 0, 300), latency);

        set (*plugin, IDs::paramFXChoices, phaser);
        EXPECT_EQ (reportedLatencyAfterTheNextBlocks (*plugin, 0), 0);
        set (*plugin, IDs::paramFXChoices, amplifier);
        EXPECT_EQ (reportedLatencyAfterTheNextBlocks (*plugin, latency), latency);

        // A host that prepares again (an LV2 host builds a new instance from the saved
        // state) keeps hearing the amplifier's latency, from the very first block.
        ASSERT_TRUE (plugin->prepare (rate, 512));
        plugin->process (makeSilence (512), 512);
        EXPECT_EQ (plugin->latency(), latency) << "prepared again";
        EXPECT_EQ (reportedLatencyAfterTheNextBlocks (*plugin, latency), latency) << "prepared again";

        // So does a project restored into a new instance, in either order.
        const auto state = plugin->saveState();
        for (const bool restoreFirst : {true, false})
        {
            SCOPED_TRACE (restoreFirst ? "restore, then prepare" : "prepare, then restore");
            juce::String error;
            auto restored = host.load ("QORFXModule", GetParam(), error, rate, 512);
            ASSERT_NE (restored, nullptr) << error;
            if (! restoreFirst)
            {
                ASSERT_TRUE (restored->prepare (rate, 512));
            }
            restored->restoreState (state);
            if (restoreFirst)
            {
                ASSERT_TRUE (restored->prepare (rate, 512));
            }
            EXPECT_EQ (reportedLatencyAfterTheNextBlocks (*restored, latency), latency);
        }

        set (*plugin, IDs::paramBypass, 1.0f);
        EXPECT_EQ (reportedLatencyAfterTheNextBlocks (*plugin, 0), 0) << "FX Bypass";
    }
}

TEST_P (FXModuleHost, TheChosenEffectIsTheOneHeard)
{
    auto reference = load();
    ASSERT_NE (reference, nullptr);
    const auto input = makeNoise (9600, 2, 17, 0.3f);
    set (*reference, IDs::paramFXChoices, phone);
    const auto untouched = reference->process (input, 512);

    // The amplifier's level is nothing to the phone; the phone's own level is.
    auto other = load();
    ASSERT_NE (other, nullptr);
    set (*other, IDs::paramFXChoices, phone);
    set (*other, IDs::AmpParams::paramAmplevel, 100.0f);
    EXPECT_LT (maxAbsDifference (untouched, other->process (input, 512)), 1.0e-6f);

    auto own = load();
    ASSERT_NE (own, nullptr);
    set (*own, IDs::paramFXChoices, phone);
    set (*own, IDs::paramPhoneLevel, 100.0f);
    EXPECT_GT (maxAbsDifference (untouched, own->process (input, 512)), 1.0e-2f);
}

TEST_P (FXModuleHost, StateRoundTripAndCorruptStatesChangeNothing)
{
    auto a = load();
    ASSERT_NE (a, nullptr);
    set (*a, IDs::paramFXChoices, harmony);
    set (*a, IDs::PhoneParams::centerFreq, 1500.0f);
    set (*a, IDs::AmpParams::paramAmpChoices, 2.0f);
    set (*a, IDs::paramDryVoiceLevel, 40.0f);
    set (*a, IDs::PitchParams::paramVoice1Interval, 5.0f);
    set (*a, IDs::ChorusParams::rate, 0.9f);
    a->process (makeSilence (1024), 512); // an LV2 host learns the values from the plug-in's ports as it runs
    const auto state = a->saveState();
    ASSERT_GT (state.getSize(), 0u);

    auto b = load();
    ASSERT_NE (b, nullptr);
    b->restoreState (state);
    b->process (makeSilence (1024), 512);
    const auto pa = a->instance().getParameters();
    const auto pb = b->instance().getParameters();
    ASSERT_EQ (pa.size(), pb.size());
    for (int i = 0; i < pa.size(); ++i)
    {
        EXPECT_NEAR (pa[i]->getValue(), pb[i]->getValue(), 1.0e-4f) << pa[i]->getName (64);
    }

    std::mt19937 rng (3);
    juce::MemoryBlock junk (1500);
    for (size_t i = 0; i < junk.getSize(); ++i)
        junk[i] = static_cast<char> (rng());
    b->restoreState (junk);
    b->restoreState (juce::MemoryBlock (state.getData(), state.getSize() / 2));
    for (int i = 0; i < pa.size(); ++i)
    {
        EXPECT_NEAR (pa[i]->getValue(), pb[i]->getValue(), 1.0e-4f) << pa[i]->getName (64);
    }
    EXPECT_TRUE (allFinite (b->process (makeNoise (4096, 2, 1, 0.3f), 512)));
}

INSTANTIATE_TEST_SUITE_P (Formats, FXModuleHost, ::testing::Values (Format::VST3, Format::LV2),
                          [] (const auto& paramInfo) { return std::string (hosttest::formatName (paramInfo.param)); });
