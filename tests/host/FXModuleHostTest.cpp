#include "params/ParameterIDs.h"
#include "tests/host/EmbeddedState.h"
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

/** The latency a host holds after the block that follows a change, read the way a JUCE
    host reads it: getLatencySamples() on its own instance, nothing reloaded.
    An LV2 host reads the plug-in's latency port after every run, so the value must be
    there after that very block, with no message delivered anywhere. A VST3 plug-in tells
    its host from its message thread (restartComponent), which no block waits for: the
    host hears it once that thread has run, so this waits for `expected` (generously
    bounded) and returns what the host then holds. */
int hostLatencyAfterTheNextBlock (hosttest::LoadedPlugin& plugin, Format format, int expected)
{
    plugin.process (makeSilence (512), 512);
    if (format == Format::LV2)
        return plugin.latency();

    const auto giveUpAt = juce::Time::getMillisecondCounter() + 10000;
    while (plugin.latency() != expected && juce::Time::getMillisecondCounter() < giveUpAt)
    {
        hosttest::PluginHost::pumpMessages (10);
        plugin.process (makeSilence (64), 64);
    }
    return plugin.latency();
}

/** The delay a host really hears: the lag of noise through the plug-in (after a pause
    that lets any switch-over fade finish). */
int measuredDelay (hosttest::LoadedPlugin& plugin, double rate)
{
    plugin.process (makeSilence (static_cast<int> (rate * 0.05)), 512);
    const auto input = makeNoise (static_cast<int> (rate * 0.25), 2, 5, dbToGain (-30.0));
    return measureDelayByCorrelation (input, plugin.process (input, 512), 0, 64);
}

/** The amplifier's latency: 0.125 ms, truncated to samples. */
int amplifierLatencyAt (double rate)
{
    return static_cast<int> (rate * 0.000125);
}

const std::vector<double> allRates{44100.0, 48000.0, 96000.0, 192000.0};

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

    static int latencyAfterTheNextBlock (hosttest::LoadedPlugin& plugin, int expected)
    {
        return hostLatencyAfterTheNextBlock (plugin, GetParam(), expected);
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

TEST_P (FXModuleHost, EveryModelReportsTheDelayItAddsAtEveryRate)
{
    // Each model in turn after the amplifier and back, so the latency changes at every
    // switch, in both directions; what the host reads after the next block is the delay
    // measured through the plug-in. The phone is a band-pass: the peak of its correlation
    // is its group delay, not a delay a host compensates, so only its report is checked.
    struct Row
    {
        Model model;
        bool correlates;
    };
    const std::vector<Row> others{{doubler, true}, {phone, false}, {chorus, true}, {harmony, true}, {phaser, true}};

    for (const double rate : allRates)
    {
        SCOPED_TRACE (rate);
        const int amplifierLatency = amplifierLatencyAt (rate);
        // Loaded at the host's 48 kHz and then prepared at the rate, as a host whose
        // session runs at another rate (an LV2 host builds a new instance for it).
        juce::String error;
        auto plugin = host.load ("QORFXModule", GetParam(), error);
        ASSERT_NE (plugin, nullptr) << error;
        ASSERT_TRUE (plugin->prepare (rate, 512));
        EXPECT_EQ (plugin->latency(), 0) << "the doubler adds none";
        plugin->process (makeNoise (4096, 2, 3, 0.1f), 512); // the model changes while audio runs

        for (const auto& other : others)
        {
            SCOPED_TRACE (static_cast<int> (other.model));
            set (*plugin, IDs::paramFXChoices, amplifier);
            EXPECT_EQ (latencyAfterTheNextBlock (*plugin, amplifierLatency), amplifierLatency);
            EXPECT_EQ (measuredDelay (*plugin, rate), amplifierLatency) << "the amplifier's delay";
            EXPECT_EQ (plugin->latency(), amplifierLatency) << "still, after the audio";

            set (*plugin, IDs::paramFXChoices, other.model);
            EXPECT_EQ (latencyAfterTheNextBlock (*plugin, 0), 0);
            if (other.correlates)
            {
                EXPECT_EQ (measuredDelay (*plugin, rate), 0);
            }
        }
    }
}

TEST_P (FXModuleHost, AmplifierLatencyHoldsThroughPreparesRestoresAndBypass)
{
    for (const double rate : allRates)
    {
        SCOPED_TRACE (rate);
        const int latency = amplifierLatencyAt (rate);
        auto plugin = load (rate, 512);
        ASSERT_NE (plugin, nullptr);
        set (*plugin, IDs::paramFXChoices, amplifier);
        EXPECT_EQ (latencyAfterTheNextBlock (*plugin, latency), latency);

        // A host that prepares again (an LV2 host builds a new instance from the saved
        // state) keeps hearing the amplifier's latency, from the very first block.
        ASSERT_TRUE (plugin->prepare (rate, 512));
        plugin->process (makeSilence (512), 512);
        EXPECT_EQ (plugin->latency(), latency) << "prepared again";
        EXPECT_EQ (measuredDelay (*plugin, rate), latency) << "prepared again";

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
            EXPECT_EQ (latencyAfterTheNextBlock (*restored, latency), latency);
            EXPECT_EQ (measuredDelay (*restored, rate), latency);
        }

        set (*plugin, IDs::paramBypass, 1.0f);
        EXPECT_EQ (latencyAfterTheNextBlock (*plugin, 0), 0) << "FX Bypass";
        EXPECT_EQ (measuredDelay (*plugin, rate), 0) << "FX Bypass";
        set (*plugin, IDs::paramBypass, 0.0f);
        EXPECT_EQ (latencyAfterTheNextBlock (*plugin, latency), latency) << "FX Bypass off";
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

/** The same amplifier in the main plug-in: its FX tab and the extra slot holding the FX. */
class MainPluginFXLatencyHost : public ::testing::TestWithParam<Format>
{
protected:
    static void setNormalised (hosttest::LoadedPlugin& plugin, const juce::String& id, float normalised)
    {
        ASSERT_TRUE (plugin.setNormalised (id, normalised)) << id;
    }

    static float modelValue (Model model) { return static_cast<float> (model) / 5.0f; }

    hosttest::PluginHost host;
};

TEST_P (MainPluginFXLatencyHost, TheFXTabAndTheExtraFXReportTheAmplifierAtEveryRate)
{
    namespace Extra = Params::ExtraTabParameterIds::FXIDs;
    for (const double rate : allRates)
        for (const bool extraSlot : {false, true})
        {
            SCOPED_TRACE (juce::String (extraSlot ? "extra FX" : "FX tab") + " @ " + juce::String (rate));
            const int latency = amplifierLatencyAt (rate);
            juce::String error;
            auto plugin = host.load ("QORMelisna", GetParam(), error, rate, 512);
            ASSERT_NE (plugin, nullptr) << error;
            ASSERT_TRUE (plugin->prepare (rate, 512));

            // The FX under test alone delays the audio.
            for (const char* id : {"compressorBypass", "eqBypass", "distBypass", "timeBypass"})
                setNormalised (*plugin, id, 1.0f);
            if (extraSlot)
            {
                setNormalised (*plugin, "fxBypassParam", 1.0f);
                // A project whose sixth tab holds the FX.
                auto state = plugin->saveState();
                ASSERT_TRUE (embeddedstate::editEmbeddedState (state,
                                                               [] (juce::ValueTree& tree)
                                                               {
                                                                   tree.setProperty ("hasExtraProcessor", true,
                                                                                     nullptr);
                                                                   tree.setProperty ("extraProcessorType", 4, nullptr);
                                                               }));
                plugin->restoreState (state);
            }
            const juce::String modelId = extraSlot ? Extra::paramFXChoices : IDs::paramFXChoices;
            const juce::String bypassId = extraSlot ? Extra::paramBypass : IDs::paramBypass;

            EXPECT_EQ (hostLatencyAfterTheNextBlock (*plugin, GetParam(), 0), 0) << "the doubler adds none";
            EXPECT_EQ (measuredDelay (*plugin, rate), 0);

            setNormalised (*plugin, modelId, modelValue (amplifier));
            EXPECT_EQ (hostLatencyAfterTheNextBlock (*plugin, GetParam(), latency), latency);
            EXPECT_EQ (measuredDelay (*plugin, rate), latency);
            EXPECT_EQ (plugin->latency(), latency) << "still, after the audio";

            setNormalised (*plugin, modelId, modelValue (phaser));
            EXPECT_EQ (hostLatencyAfterTheNextBlock (*plugin, GetParam(), 0), 0);
            EXPECT_EQ (measuredDelay (*plugin, rate), 0);

            setNormalised (*plugin, modelId, modelValue (amplifier));
            EXPECT_EQ (hostLatencyAfterTheNextBlock (*plugin, GetParam(), latency), latency);
            setNormalised (*plugin, bypassId, 1.0f);
            EXPECT_EQ (hostLatencyAfterTheNextBlock (*plugin, GetParam(), 0), 0) << "FX bypassed";
            EXPECT_EQ (measuredDelay (*plugin, rate), 0) << "FX bypassed";
        }
}

INSTANTIATE_TEST_SUITE_P (Formats, MainPluginFXLatencyHost, ::testing::Values (Format::VST3, Format::LV2),
                          [] (const auto& paramInfo) { return std::string (hosttest::formatName (paramInfo.param)); });
