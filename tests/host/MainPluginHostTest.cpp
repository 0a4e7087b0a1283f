#include "tests/support/MainParameterFixture.h"
#include "tests/support/HostHarness.h"
#include "tests/support/JuceTestEnvironment.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

QOR_JUCE_TEST_ENVIRONMENT();

using hosttest::Format;
using namespace testsupport;

class MainPluginHost : public ::testing::TestWithParam<Format>
{
protected:
    std::unique_ptr<hosttest::LoadedPlugin> load (double rate = 48000.0, int block = 512)
    {
        juce::String error;
        auto plugin = host.load ("QORMelisna", GetParam(), error, rate, block);
        EXPECT_NE (plugin, nullptr) << error;
        if (plugin != nullptr)
        {
            EXPECT_TRUE (plugin->prepare (rate, block));
        }
        return plugin;
    }

    static const fixture::Param& spec (const char* id)
    {
        static const auto entries = fixture::hostOrder();
        for (const auto& e : entries)
            if (juce::String (e.id) == id)
                return *e.param;
        throw std::runtime_error ("unknown parameter");
    }

    /** The normalised value a host sends for a plain value in this format. */
    static float normalisedFor (const hosttest::LoadedPlugin& plugin, const fixture::Param& p, float plain)
    {
        fixture::Param copy = p;
        copy.defaultValue = plain;
        if (plugin.normalisedIsLinear())
            copy.centre = 0.0f;
        return fixture::normalisedDefault (copy);
    }

    static void setPlain (hosttest::LoadedPlugin& plugin, const char* id, float plain)
    {
        auto* p = plugin.parameter (id);
        ASSERT_NE (p, nullptr) << id;
        p->beginChangeGesture();
        p->setValueNotifyingHost (normalisedFor (plugin, spec (id), plain));
        p->endChangeGesture();
    }

    /** Runs silence until the host sees the latency the plug-in reports (or `expected`,
        when not -1). */
    static void settleLatency (hosttest::LoadedPlugin& plugin, int expected)
    {
        // The plug-in hands a new latency to the host from its message thread; the host
        // sees it after a following block at the latest.
        for (int attempt = 0; attempt < 50; ++attempt)
        {
            plugin.process (makeSilence (4800), 512);
            hosttest::PluginHost::pumpMessages (20);
            plugin.process (makeSilence (64), 64); // an LV2 host reads the latency port after a run
            if (expected < 0 ? attempt >= 2 : plugin.latency() == expected)
                break;
        }
    }

    hosttest::PluginHost host;
};

TEST_P (MainPluginHost, IdentityAndEveryParameterAsTheHostListsIt)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (plugin->description().name, "QOR Melisna");
    EXPECT_EQ (plugin->description().manufacturerName, "QOR");

    const auto expected = fixture::hostOrder();
    ASSERT_EQ (plugin->parameters().size(), expected.size());
    const auto all = plugin->instance().getParameters();
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE (expected[i].id);
        auto* p = plugin->parameter (expected[i].id);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getName (256), juce::String (expected[i].param->name));
        EXPECT_NEAR (p->getDefaultValue(), normalisedFor (*plugin, *expected[i].param, expected[i].param->defaultValue),
                     1.0e-4f);
        if (GetParam() == Format::VST3)
        {
            // VST3 hosts list the parameters in the product's order, grouped.
            EXPECT_EQ (all.indexOf (p), static_cast<int> (i));
            const auto groups = plugin->instance().getParameterTree().getGroupsForParameter (p);
            ASSERT_FALSE (groups.isEmpty());
            EXPECT_EQ (groups.getLast()->getName(), juce::String (expected[i].groupName));
        }
    }
}

TEST_P (MainPluginHost, AutomationReachesTheAudioAndTheExtraTabOnlyItsSlot)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    const auto input = makeNoise (24000, 2, 3, 0.3f);
    const auto reference = plugin->process (input, 512);

    auto fresh = [&]
    {
        auto p = load();
        return p;
    };

    struct Case
    {
        const char* id;
        float value;
        bool audible;
    };
    const Case cases[] = {
        {"compressorThreshold", -40.0f, true}, {"lowMidGain", 12.0f, true},         {"distDrive", 20.0f, true},
        {"reverbMixParam", 60.0f, true},       {"deEsserThreshold", -60.0f, true},  {"mainOutput", -6.0f, true},
        {"ExtradistDrive", 20.0f, false},      {"extraEqLowMidGain", 12.0f, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        auto p = fresh();
        ASSERT_NE (p, nullptr);
        setPlain (*p, c.id, c.value);
        const auto out = p->process (input, 512);
        const float difference = maxAbsDifference (reference, out);
        if (c.audible)
            EXPECT_GT (difference, 1.0e-3f);
        else
            EXPECT_LT (difference, 1.0e-6f) << "no extra slot in the chain: extra-tab parameters change nothing";
    }
}

TEST_P (MainPluginHost, StateRoundTripThroughTheWrapper)
{
    auto a = load();
    ASSERT_NE (a, nullptr);
    setPlain (*a, "compressorThreshold", -31.0f);
    setPlain (*a, "distModel", 2.0f);
    setPlain (*a, "paramFXChoices", 4.0f);
    setPlain (*a, "extraTimeLateDecay", 9.0f);
    setPlain (*a, "mainMix", 42.0f);
    a->process (makeSilence (1024), 512);
    const auto state = a->saveState();
    ASSERT_GT (state.getSize(), 0u);

    auto b = load();
    ASSERT_NE (b, nullptr);
    b->restoreState (state);
    // LV2 hosts learn restored control values from the plug-in's next run.
    b->process (makeSilence (1024), 512);
    const auto sameValues = [&]
    {
        for (const auto& e : fixture::hostOrder())
        {
            auto* pa = a->parameter (e.id);
            auto* pb = b->parameter (e.id);
            ASSERT_NE (pa, nullptr);
            ASSERT_NE (pb, nullptr);
            EXPECT_NEAR (pa->getValue(), pb->getValue(), 1.0e-5f) << e.id;
        }
    };
    sameValues();

    // Restoring twice is the same as once.
    b->restoreState (state);
    b->process (makeSilence (1024), 512);
    sameValues();

    // With the same history since the settings arrived, both instances sound the same.
    a->process (makeSilence (1024), 512);
    b->process (makeSilence (1024), 512);
    // Modulated effects run from their own phase, so compare what they render by level.
    const auto input = makeNoise (24000, 2, 9, 0.3f);
    const auto outA = a->process (input, 512);
    const auto outB = b->process (input, 512);
    EXPECT_NEAR (rmsDb (outA, 0, 12000), rmsDb (outB, 0, 12000), 0.5);
}

TEST_P (MainPluginHost, LatencyReachesTheHostAndMatchesTheRenderedDelay)
{
    // At the defaults only the tape delays the audio: its mean delay, 3 samples at 48 kHz.
    auto plugin = load (48000.0, 512);
    ASSERT_NE (plugin, nullptr);
    settleLatency (*plugin, 3);
    EXPECT_EQ (plugin->latency(), 3);

    setPlain (*plugin, "comprPresetChoices", 3.0f);
    setPlain (*plugin, "mainMix", 0.0f);
    settleLatency (*plugin, 243);
    EXPECT_EQ (plugin->latency(), 243);

    const auto input = makeNoise (9600, 2, 4, 0.4f);
    const auto out = plugin->process (input, 512);
    float worst = 0.0f;
    for (int i = 243; i < input.getNumSamples(); ++i)
        worst = std::max (worst, std::abs (out.getSample (0, i) - input.getSample (0, i - 243)));
    EXPECT_LT (worst, 1.0e-6f);
}

TEST_P (MainPluginHost, WithEveryModuleBypassedTheOutputIsTheDelayedInput)
{
    // The de-essers stay on: at the default threshold quiet noise is reduced by neither,
    // and an idle de-esser must be transparent. Then with the de-essers off as well.
    for (const bool deEssersOn : {true, false})
    {
        SCOPED_TRACE (deEssersOn ? "de-essers on" : "de-essers off");
        auto plugin = load (48000.0, 512);
        ASSERT_NE (plugin, nullptr);
        for (const char* id : {"compressorBypass", "eqBypass", "distBypass", "timeBypass", "fxBypassParam"})
            setPlain (*plugin, id, 1.0f);
        if (! deEssersOn)
            for (const char* id : {"deEsserBypass", "extraDeEssBypass"})
                setPlain (*plugin, id, 1.0f);
        settleLatency (*plugin, 0);
        const int latency = plugin->latency();
        EXPECT_EQ (latency, 0);

        const auto input = makeNoise (24000, 2, 9, dbToGain (-30.0));
        const auto out = plugin->process (input, 512);
        double error = 0.0, signal = 0.0;
        for (int c = 0; c < 2; ++c)
            for (int i = latency; i < input.getNumSamples(); ++i)
            {
                const double d = out.getSample (c, i) - input.getSample (c, i - latency);
                error += d * d;
                signal += static_cast<double> (input.getSample (c, i - latency)) * input.getSample (c, i - latency);
            }
        EXPECT_LT (10.0 * std::log10 (std::max (error, 1.0e-30) / signal), -120.0);
    }
}

TEST_P (MainPluginHost, HalfMixesBlendDryAndWetWithoutCombing)
{
    // For the master mix and each module's own mix: at the defaults and at two other
    // settings, the response at 50 % lies within 3 dB of the mean of the dry and the
    // 100 % magnitudes from 100 Hz to 10 kHz. Quiet noise, as the fault was heard.
    struct Case
    {
        const char* mixId;
        float full, half;
        std::vector<std::pair<const char*, float>> settings;
    };
    const std::vector<Case> cases{
        {"mainMix", 100.0f, 50.0f, {}},
        {"mainMix", 100.0f, 50.0f, {{"distModel", 2.0f}, {"distDrive", 12.0f}, {"comprPresetChoices", 3.0f}}},
        {"mainMix", 100.0f, 50.0f, {{"fxBypassParam", 1.0f}, {"timeBypass", 1.0f}, {"deEsserThreshold", -50.0f}}},
        {"compressorMix", 1.0f, 0.5f, {{"distBypass", 1.0f}}},
        // The automatic makeup scales with the mix by design, so these deep settings use a
        // fixed makeup: then 50 % and 100 % differ only by the blend.
        {"compressorMix",
         1.0f,
         0.5f,
         {{"distBypass", 1.0f},
          {"comprPresetChoices", 3.0f},
          {"compressorThreshold", -50.0f},
          {"compressorAutoMakeup", 0.0f}}},
        {"compressorMix",
         1.0f,
         0.5f,
         {{"distBypass", 1.0f},
          {"comprPresetChoices", 1.0f},
          {"compressorThreshold", -40.0f},
          {"compressorAutoMakeup", 0.0f}}},
        {"distMix", 1.0f, 0.5f, {}},
        {"distMix", 1.0f, 0.5f, {{"distModel", 1.0f}, {"distDrive", 12.0f}}},
        {"distMix", 1.0f, 0.5f, {{"distDrive", 18.0f}, {"paramTone", -2.0f}}},
    };

    constexpr double rate = 48000.0;
    const auto input = makeNoise (static_cast<int> (rate * 3), 2, 12, dbToGain (-30.0) * std::sqrt (3.0f));
    for (size_t k = 0; k < cases.size(); ++k)
    {
        const auto& c = cases[k];
        SCOPED_TRACE (juce::String (c.mixId) + " case " + juce::String ((int) k));
        std::vector<Buffer> outputs;
        for (const float mix : {c.full, c.half})
        {
            auto plugin = load (rate, 512);
            ASSERT_NE (plugin, nullptr);
            for (const auto& [id, value] : c.settings)
                setPlain (*plugin, id, value);
            setPlain (*plugin, c.mixId, mix);
            settleLatency (*plugin, -1);
            outputs.push_back (plugin->process (input, 512));
        }
        double worstHz = 0.0;
        const double deviation = partialMixDeviationDb (input, outputs[0], outputs[1], 0, rate, 9600, &worstHz);
        EXPECT_LT (deviation, 3.0) << "at " << worstHz << " Hz";
    }
}

TEST_P (MainPluginHost, ReportedLatencyIsTheImpulseDelayOfEveryDelayingModuleAtEveryRate)
{
    // Each delaying module alone in the chain (the rest bypassed), mix 100 %: the host's
    // latency is where a quiet impulse starts and peaks. The tape's flutter moves its
    // delay around the reported mean, so its impulses are averaged over many cycles.
    struct Module
    {
        const char* name;
        const char* bypassId;
        std::vector<std::pair<const char*, float>> settings;
        bool flutters;
    };
    const std::vector<Module> modules{
        {"look-ahead compressor", "compressorBypass", {{"comprPresetChoices", 3.0f}}, false},
        {"oversampled distortion", "distBypass", {{"distModel", 2.0f}}, false},
        {"tape", "distBypass", {{"distModel", 0.0f}}, true},
    };
    const std::vector<const char*> allBypasses{"compressorBypass", "eqBypass", "distBypass", "timeBypass",
                                               "fxBypassParam"};

    for (const double rate : {44100.0, 48000.0, 96000.0, 192000.0})
        for (const auto& m : modules)
        {
            SCOPED_TRACE (juce::String (m.name) + " @ " + juce::String (rate));
            auto plugin = load (rate, 512);
            ASSERT_NE (plugin, nullptr);
            for (const char* id : allBypasses)
                setPlain (*plugin, id, juce::String (id) == m.bypassId ? 0.0f : 1.0f);
            for (const auto& [id, value] : m.settings)
                setPlain (*plugin, id, value);
            settleLatency (*plugin, -1);
            const int latency = plugin->latency();
            EXPECT_GT (latency, 0);

            const int spacing = static_cast<int> (0.05 * rate), count = m.flutters ? 40 : 1, at = spacing;
            Buffer impulses (2, at + spacing * count);
            impulses.clear();
            for (int k = 0; k < count; ++k)
                for (int c = 0; c < 2; ++c)
                    impulses.setSample (c, at + k * spacing, 0.01f);
            const auto out = plugin->process (impulses, 512);

            double peaks = 0.0, onsets = 0.0;
            for (int k = 0; k < count; ++k)
            {
                const int position = at + k * spacing;
                const int peakAt = argMaxAbs (out, 0, position - 16, m.flutters ? 64 : latency + 64);
                const float height = std::abs (out.getSample (0, peakAt));
                peaks += peakAt - position;
                onsets += firstIndexAbove (out, 0, 0.5f * height, position - 16) - position;
            }
            if (m.flutters)
            {
                EXPECT_NEAR (peaks / count, latency, 0.5);
                EXPECT_NEAR (onsets / count, latency, 0.5);
            }
            else
            {
                EXPECT_EQ (peaks, latency);
                EXPECT_EQ (onsets, latency);
            }
        }
}

TEST_P (MainPluginHost, MonoAndStereoLayoutsAsTheProductAllows)
{
    juce::String error;
    auto plugin = host.load ("QORMelisna", GetParam(), error);
    ASSERT_NE (plugin, nullptr) << error;
    // LV2 fixes its ports when the bundle is built (stereo); VST3 hosts may ask for mono.
    if (GetParam() == Format::VST3)
    {
        EXPECT_TRUE (plugin->prepare (44100.0, 256, 1, 1));
        EXPECT_TRUE (allFinite (plugin->process (makeNoise (4096, 1, 2, 0.3f), 256)));
    }
    EXPECT_TRUE (plugin->prepare (44100.0, 256, 2, 2));
    EXPECT_TRUE (allFinite (plugin->process (makeNoise (4096, 2, 2, 0.3f), 256)));
}

INSTANTIATE_TEST_SUITE_P (Formats, MainPluginHost, ::testing::Values (Format::VST3, Format::LV2),
                          [] (const auto& paramInfo) { return std::string (hosttest::formatName (paramInfo.param)); });
