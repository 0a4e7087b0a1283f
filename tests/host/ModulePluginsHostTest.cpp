/*
 * Loads three module plug-ins through a host harness, once as VST3 and once as LV2, and checks
 * what a host can observe: identity, parameter list, rendered audio, latency and saved state. A
 * test loads a fresh plug-in through the fixture, sets parameters by display name with normalised
 * values, then runs blocks and, where a change travels through the message thread, pumps messages
 * before measuring. Expected values are plain numbers turned into normalised ones here, so they do
 * not depend on the plug-in's own conversion. Order matters throughout: a setting needs a
 * processed block, and sometimes a message pump, before its effect can be read.
 */
#include "dsp/distortion/Distortion.h"
#include "params/ValueTreeStreamValidator.h"
#include "tests/host/EmbeddedState.h"
#include "tests/support/HostHarness.h"
#include "tests/support/ScratchDataHome.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

using hosttest::Format;
using namespace testsupport;
using namespace embeddedstate;

// The module plug-ins create their preset folders when loaded: keep them out of the
// user's home for the whole test program.
QOR_SCRATCH_DATA_HOME();

namespace
{
// Maps a plain value to 0..1 the way a skewed JUCE range does. The value must lie within the range
// and start must differ from end: a negative base with a fractional skew gives NaN. With the
// default skew of 1 the result is the linear position, for example -55 in -60..0 gives 5/60 =
// 0.083.
float normalised (float start, float end, float value, float skew = 1.0f)
{
    return std::pow ((value - start) / (end - start), skew);
}

/** The ID JUCE's VST3 host gives a plug-in: a hash of the class ID that JUCE's VST3
    client builds from the manufacturer code "Qors" and the plug-in code. */
int vst3UniqueId (const char* pluginCode)
{
    // Unsigned arithmetic makes the overflow of the multiply-by-31 hash wrap in a defined way; the
    // cast to int comes last, to match the type of the host's ID. The order of the four words
    // matters, and both codes must have at least four characters because bigEndianInt reads four
    // bytes.
    juce::uint32 hash = 0;
    for (const juce::uint32 word :
         {0xABCDEF01u, 0x9182FAEBu, juce::ByteOrder::bigEndianInt ("Qors"), juce::ByteOrder::bigEndianInt (pluginCode)})
        hash = hash * 31u + word;
    return static_cast<int> (hash);
}

/** One parameter as the host should list it: name, group, range and plain default. */
struct Listed
{
    // The member order is relied on by the brace initialisers in the tests, so a new field belongs
    // at the end with a default value.
    const char* name;
    const char* group;
    float start, end, skew, defaultValue;
    const char* defaultText = nullptr; // checked where the format shows the plug-in's text
};

// Leaves defaultText null, so the display text of an on/off parameter is not compared.
Listed toggle (const char* name, const char* group, bool on)
{
    return {name, group, 0.0f, 1.0f, 1.0f, on ? 1.0f : 0.0f};
}

// The range ends at numChoices - 1, so choices sit at equal steps: index 1 of 3 normalises to 1/2,
// index 1 of 4 to 1/3. At least two choices are needed, otherwise the range is empty and
// normalising divides by zero.
Listed choice (const char* name, const char* group, int numChoices, int index, const char* text)
{
    return {name, group, 0.0f, static_cast<float> (numChoices - 1), 1.0f, static_cast<float> (index), text};
}

/** The latency the host reads once it has settled at `expected` (the last reading when it
    never does, within a generous bound): the message loop hands a change to the host, and
    an LV2 host reads the latency port after a run. */
int latencyOnceSettled (hosttest::LoadedPlugin& plugin, int expected)
{
    // The condition has a side effect: each evaluation runs 64 samples of silence through the
    // plug-in, which is what lets an LV2 host refresh its reading. Returning the last reading
    // rather than a success flag lets the caller's EXPECT_EQ print the wrong value.
    hosttest::PluginHost::pumpMessagesUntil (
        [&]
        {
            plugin.process (makeSilence (64), 64);
            return plugin.latency() == expected;
        });
    return plugin.latency();
}

// Each TEST_P below runs once per format, and GetParam() says which. Tests hold their plug-ins as
// locals, so these are destroyed before the fixture's host.
class ModulePluginsHost : public ::testing::TestWithParam<Format>
{
protected:
    // Gives a prepared plug-in, or null with a failure already recorded. Fatal gtest assertions
    // need a void function, so this one records non-fatal failures and callers stop with
    // ASSERT_NE. The channel count applies to both input and output.
    std::unique_ptr<hosttest::LoadedPlugin> load (const char* target, double rate = 48000.0, int block = 512,
                                                  int channels = 2)
    {
        juce::String error;
        auto plugin = host.load (target, GetParam(), error, rate, block);
        EXPECT_NE (plugin, nullptr) << error;
        if (plugin != nullptr && ! plugin->prepare (rate, block, channels, channels))
        {
            ADD_FAILURE() << "the host could not set " << channels << " channel(s) in and out";
            return nullptr;
        }
        return plugin;
    }

    // Matches the displayed name exactly; the generous length of 1024 keeps a long name from being
    // cut before the comparison. An unknown name fails the test and returns null, so callers must
    // check before dereferencing.
    static juce::AudioProcessorParameter* byName (hosttest::LoadedPlugin& plugin, const juce::String& name)
    {
        for (auto* p : plugin.instance().getParameters())
            if (p->getName (1024) == name)
                return p;
        ADD_FAILURE() << "no parameter " << name;
        return nullptr;
    }

    // Takes the value already normalised, in the host's scale for the format; no skew is applied
    // here. The change is wrapped in a gesture, as a host sees a user's edit. An unknown name
    // changes nothing, byName having recorded the failure.
    static void set (hosttest::LoadedPlugin& plugin, const juce::String& name, float normalisedValue)
    {
        if (auto* p = byName (plugin, name))
        {
            p->beginChangeGesture();
            p->setValueNotifyingHost (normalisedValue);
            p->endChangeGesture();
        }
    }

    /** VST3 lists the parameters in the plug-in's order with its groups and texts and
        normalises like the plug-in; JUCE's LV2 client exposes them sorted by port and with
        linear ranges, so there they are matched by name. */
    void expectListed (hosttest::LoadedPlugin& plugin, const std::vector<Listed>& expected)
    {
        const auto params = plugin.parameters();
        // Equal counts, plus finding each expected name below, rule out both missing and surplus
        // parameters as long as the expected names are distinct. A fatal failure leaves this
        // helper only; the calling test carries on.
        ASSERT_EQ (params.size(), expected.size());
        const bool vst3 = GetParam() == Format::VST3;
        for (size_t i = 0; i < expected.size(); ++i)
        {
            const auto& e = expected[i];
            SCOPED_TRACE (e.name);
            const auto found = std::find_if (params.begin(), params.end(),
                                             [&e] (const auto& p) { return p.name == juce::String (e.name); });
            ASSERT_NE (found, params.end());
            const float linear = normalised (e.start, e.end, e.defaultValue);
            // For the crossover default of 5000 Hz in 2500..7000 the linear position is 2500/4500
            // = 0.556, which LV2 must show; VST3 must show 0.556 to the power 1.1792496 = 0.5.
            EXPECT_NEAR (found->defaultNormalised, vst3 ? std::pow (linear, e.skew) : linear, 1.0e-4f);
            if (vst3)
            {
                EXPECT_EQ (static_cast<size_t> (found - params.begin()), i) << "in the plug-in's order";
                EXPECT_EQ (found->groupPath, juce::String (e.group));
                if (e.defaultText != nullptr)
                {
                    EXPECT_EQ (found->defaultText, juce::String (e.defaultText));
                }
            }
        }
    }

    // Tests call this straight after load, before they process a block. That matters for the
    // latency: the distortion module reports 0 here, yet settles at 3 samples at 48 kHz once audio
    // has run.
    void expectIdentity (hosttest::LoadedPlugin& plugin, const char* name, const char* code)
    {
        EXPECT_EQ (plugin.description().name, name);
        EXPECT_EQ (plugin.description().manufacturerName, "QOR");
        // The expected number is derived from a VST3 class ID, so it has no meaning for the LV2
        // build.
        if (GetParam() == Format::VST3)
        {
            EXPECT_EQ (plugin.description().uniqueId, vst3UniqueId (code)) << "plug-in code " << code;
        }
        EXPECT_EQ (plugin.latency(), 0);
        EXPECT_EQ (plugin.instance().getTailLengthSeconds(), 0.0);
    }

    hosttest::PluginHost host;
};
} // namespace

//==============================================================================
TEST_P (ModulePluginsHost, DynamicsListsItsThirteenParametersDeEsserFirst)
{
    auto plugin = load ("QORDynamicsModule");
    ASSERT_NE (plugin, nullptr);
    expectIdentity (*plugin, "QOR Melisna Dynamics Module", "Mdyn");
    const char* d = "DeEsser";
    const char* c = "Compressor";
    // The order of this list is part of the check for VST3, where the position of each entry must
    // equal the parameter's index. Reordering entries fails there but passes for LV2.
    expectListed (*plugin, {
                               toggle ("DeEsser Bypass", d, false),
                               {"DeEsser Threshold", d, -60, 0, 1, 0},
                               {"DeEsser Range", d, -20, 0, 1, -10},
                               {"DeEsser Crossover", d, 2500, 7000, 1.1792496f, 5000},
                               choice ("Compressor Style", c, 4, 0, "Clean"),
                               toggle ("Comp Bypass", c, false),
                               {"Comp Threshold", c, -60, 0, 1, 0},
                               choice ("Time Constants", c, 3, 1, "Slow"),
                               {"Comp Range", c, -40, 0, 1, -20},
                               toggle ("Comp Auto Gain", c, true),
                               {"Comp Makeup", c, 0, 24, 1, 0},
                               {"Comp Mix", c, 0, 1, 1, 1},
                               {"Comp Tone", c, -2, 2, 1, 0},
                           });
    // The skew puts 5000 Hz at mid-travel of the crossover.
    EXPECT_NEAR (normalised (2500, 7000, 5000, 1.1792496f), 0.5f, 1.0e-6f);
}

TEST_P (ModulePluginsHost, DynamicsStylesGiveTheModuleRatiosInRenderedGainReduction)
{
    // Gain reduction grows by (1 - 1/ratio) dB per dB above the knee: measured between two
    // steady levels 20 dB apart, well above the threshold and within the range. A constant
    // level keeps the detector still, so the reading is the gain computer's own.
    struct Case
    {
        const char* what;
        std::vector<float> styles; // chosen in turn
        float ratio;
    };
    // Style has four choices, so 1/3, 2/3 and 1 select the second, third and fourth. Over a 20 dB
    // step the ratios 5, 7 and 6 predict 16.0, 17.1 and 16.7 dB of extra reduction; the closest
    // two are almost 0.5 dB apart, so the 0.2 dB tolerance still tells them apart.
    const Case cases[] = {{"Clean", {0.0f}, 5.0f},
                          {"Analogue", {1.0f / 3.0f}, 7.0f},
                          {"Tube", {2.0f / 3.0f}, 6.0f},
                          {"Dynamic keeps the style before it", {1.0f / 3.0f, 1.0f}, 7.0f}};
    const double rate = 48000.0;
    const int segment = 24000;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto plugin = load ("QORDynamicsModule", rate, 512);
        ASSERT_NE (plugin, nullptr);
        // With the de-esser out of the path the measured reduction belongs to the compressor
        // alone.
        set (*plugin, "DeEsser Bypass", 1.0f);
        set (*plugin, "Comp Threshold", normalised (-60, 0, -55));
        // The widest range keeps the louder step from hitting the limit: at ratio 7, 35 dB over
        // the threshold asks for about 30 dB of reduction, which a -20 dB range would cut short.
        set (*plugin, "Comp Range", 0.0f); // -40 dB
        // Automatic makeup would add gain back and hide the absolute reduction checked below; the
        // fixed makeup stays at its default of 0 dB.
        set (*plugin, "Comp Auto Gain", 0.0f);
        for (const float style : c.styles)
        {
            set (*plugin, "Compressor Style", style);
            // A block between two choices makes the plug-in process the first style before the
            // next arrives. Without it the last case could jump straight to the fourth choice,
            // with no earlier style to keep.
            plugin->process (makeSilence (512), 512);
        }

        auto input = makeSilence (2 * segment);
        for (int ch = 0; ch < 2; ++ch)
        {
            juce::FloatVectorOperations::fill (input.getWritePointer (ch), dbToGain (-40.0), segment);
            juce::FloatVectorOperations::fill (input.getWritePointer (ch, segment), dbToGain (-20.0), segment);
        }
        const auto out = plugin->process (input, 512);
        const auto reductionDb = [&] (int start)
        {
            // Skips the first half of the segment, 0.25 s at 48 kHz, so the attack after the level
            // step does not colour the reading.
            const int from = start + segment / 2;
            return rmsDb (out, 0, from, segment / 2) - rmsDb (input, 0, from, segment / 2);
        };
        const double quiet = reductionDb (0), loud = reductionDb (segment);
        EXPECT_LT (quiet, -8.0) << "well into compression";
        // Both readings are negative, so quiet minus loud is the extra reduction: about -12 and
        // -28 dB at ratio 5 give 16 dB.
        EXPECT_NEAR (quiet - loud, 20.0 * (1.0 - 1.0 / c.ratio), 0.2);
    }
}

//==============================================================================
TEST_P (ModulePluginsHost, EqListsItsTwelveParametersWithTheVocalDefaults)
{
    auto plugin = load ("QOREQModule");
    ASSERT_NE (plugin, nullptr);
    expectIdentity (*plugin, "QOR Melisna EQ Module", "Meqm");
    // Puts 1000 Hz at mid-travel of 20..20000: (980/19980) to the power 0.2299045 is 0.5.
    const float bandSkew = 0.2299045f;
    const char* g = "EQ";
    expectListed (*plugin, {
                               {"EQ Master", g, 0, 100, 1, 0},
                               toggle ("EQ Bypass", g, false),
                               {"EQ Low Cut", g, 20, 600, 0.3720161f, 80, "80.00"},
                               {"EQ Low Frequency", g, 20, 20000, bandSkew, 210, "210.00"},
                               {"EQ Low Gain", g, -24, 24, 1, 0},
                               {"EQ Mid Frequency", g, 20, 20000, bandSkew, 1000, "1000.00"},
                               {"EQ Mid Gain", g, -24, 24, 1, 0},
                               {"EQ High Frequency", g, 20, 20000, bandSkew, 4000, "4000.00"},
                               {"EQ High Gain", g, -24, 24, 1, 0},
                               {"EQ High Shelf Frequency", g, 20, 20000, bandSkew, 11000, "11000.00"},
                               {"EQ High Shelf Gain", g, -24, 24, 1, 0},
                               choice ("EQ Style", g, 4, 0, "Classic"),
                           });
}

TEST_P (ModulePluginsHost, EqMasterMacroActsOnTheSimplePageOnly)
{
    const auto input = makeNoise (24000, 2, 11, 0.25f);
    // Each call starts from a new plug-in and feeds the same noise, so two results differ by the
    // page and the master value, not by history.
    const auto render = [&] (bool advancedPage, float master)
    {
        auto plugin = load ("QOREQModule");
        EXPECT_NE (plugin, nullptr);
        // A lambda that returns a buffer cannot use a fatal assertion, so it hands back an empty
        // one after the recorded failure.
        if (plugin == nullptr)
            return juce::AudioBuffer<float>();
        if (advancedPage)
        {
            // The page is not among the listed parameters, so the test reaches it by editing the
            // saved state and restoring it.
            auto state = plugin->saveState();
            EXPECT_TRUE (
                editEmbeddedState (state, [] (juce::ValueTree& t) { t.setProperty ("eqUIState", false, nullptr); }));
            plugin->restoreState (state);
            // The fallback of true makes a dropped property fail here as well as one that was not
            // taken over.
            EXPECT_FALSE (static_cast<bool> (embeddedState (plugin->saveState()).getProperty ("eqUIState", true)));
        }
        auto* shelfGain = byName (*plugin, "EQ High Shelf Gain");
        // Must be read before the master is set, because the wait below recognises the macro by a
        // change from this value.
        const auto shelfBefore = shelfGain != nullptr ? shelfGain->getValue() : 0.0f;
        set (*plugin, "EQ Master", master / 100.0f);
        plugin->process (makeSilence (1024), 512);
        // The macro writes the bands from the plug-in's message thread a moment later (a
        // busy machine delays it): where it acts, wait until the host sees the shelf move;
        // where it must not, wait long enough that it would have.
        const bool acts = ! advancedPage && master != 0.0f;
        // Counts requested pump time in 10 ms steps, up to 3000 ms where a move is expected and
        // the full 300 ms otherwise. If the move never comes the loop simply ends and the level
        // comparison after rendering catches it.
        for (int waited = 0; waited < (acts ? 3000 : 300); waited += 10)
        {
            if (acts && shelfGain != nullptr && shelfGain->getValue() != shelfBefore)
                break;
            hosttest::PluginHost::pumpMessages (10);
            // Blocks keep running between pumps so that values written by the macro reach the
            // audio and the host's view of the parameters.
            plugin->process (makeSilence (512), 512);
        }
        return plugin->process (input, 512);
    };

    // The Classic style's macro at 60 %: +1.2, -2.4, +1.8 and +6 dB on the four bands.
    const auto simpleFlat = render (false, 0.0f);
    const auto simpleMacro = render (false, 60.0f);
    EXPECT_GT (maxAbsDifference (simpleFlat, simpleMacro), 0.02f);
    // 16 kHz lies above the shelf's default 11 kHz, so it mainly shows the top band's +6 dB; the
    // tolerance accepts 4.5 to 7.5 dB.
    EXPECT_NEAR (toneLevelDb (simpleMacro, 0, 48000.0, 16000.0, 4096) -
                     toneLevelDb (simpleFlat, 0, 48000.0, 16000.0, 4096),
                 6.0, 1.5);

    // Both renders go through the same state restore, so the restore itself cannot account for a
    // difference.
    const auto advancedFlat = render (true, 0.0f);
    const auto advancedMacro = render (true, 60.0f);
    EXPECT_LT (maxAbsDifference (advancedFlat, advancedMacro), 1.0e-6f) << "the master is only stored";
}

//==============================================================================
TEST_P (ModulePluginsHost, DistortionListsItsEightParametersModelFirst)
{
    auto plugin = load ("QORDistortionModule");
    ASSERT_NE (plugin, nullptr);
    expectIdentity (*plugin, "QOR Melisna Distortion Module", "Mdst");
    const char* g = "Distortion";
    expectListed (*plugin, {
                               choice ("Distortion Model", g, 4, 0, "Tape"),
                               toggle ("Distortion Bypass", g, false),
                               toggle ("Distortion In/Out Link", g, true),
                               {"Distortion Drive", g, 0, 24, 1, 0},
                               {"Distortion Tone", g, -2, 2, 1, 0},
                               {"Distortion Output", g, -24, 24, 1, 0},
                               {"Distortion Mix", g, 0, 1, 1, 1},
                               {"Distortion Bias", g, 0, 1, 1, 0},
                           });
}

TEST_P (ModulePluginsHost, DistortionLatencyIsTheWetPathsUnlessBypassed)
{
    // The tape reports its mean delay: the flutter centre and the clipper's sample.
    for (const auto& [rate, tape] :
         {std::pair{44100.0, 3}, std::pair{48000.0, 3}, std::pair{96000.0, 5}, std::pair{192000.0, 8}})
    {
        SCOPED_TRACE (rate);
        // The oversampler the distortion builds for this rate.
        Distortion reference;
        // The expected delay comes from the distortion's own code instead of a fixed number, so
        // the test checks that the reported and the rendered latency agree with it, not which
        // value it has. The oversampler is read after prepare, since it depends on the rate.
        reference.prepare ({rate, 512, 2});
        const int oversampler = static_cast<int> (reference.oversampler->getLatencyInSamples());
        // With zero here, the bypass steps below could not be told apart from the oversampled
        // ones.
        ASSERT_GT (oversampler, 0);

        auto plugin = load ("QORDistortionModule", rate, 512);
        ASSERT_NE (plugin, nullptr);
        plugin->process (makeSilence (static_cast<int> (rate * 0.1)), 512);
        EXPECT_EQ (latencyOnceSettled (*plugin, tape), tape);
        // At mix 0 the impulse leaves through the dry path, undistorted and free of the tape's
        // flutter, so its position can be compared to the exact sample.
        set (*plugin, "Distortion Mix", 0.0f); // the dry path carries the compensation delay

        struct Step
        {
            const char* name;
            float value;
            int latency;
        };
        // The steps build on each other: bypass is switched on and off while the third model stays
        // selected, so the latency must fall to 0 and return to the oversampler's value. The last
        // step goes back to tape, proving that the latency can also change from one model to
        // another.
        const Step steps[] = {{"Distortion Model", 2.0f / 3.0f, oversampler},
                              {"Distortion Bypass", 1.0f, 0},
                              {"Distortion Bypass", 0.0f, oversampler},
                              {"Distortion Model", 1.0f, oversampler},
                              {"Distortion Model", 0.0f, tape}};
        for (const auto& step : steps)
        {
            SCOPED_TRACE (juce::String (step.name) + " " + juce::String (step.value));
            set (*plugin, step.name, step.value);
            plugin->process (makeSilence (static_cast<int> (rate * 0.1)), 512);
            EXPECT_EQ (latencyOnceSettled (*plugin, step.latency), step.latency);

            const int at = 1000;
            const auto out = plugin->process (makeImpulse (at + 2048, at), 512);
            // The reported number alone is not enough: a host shifts tracks by it, so the impulse
            // sent at sample 1000 must come out exactly that much later.
            EXPECT_EQ (measureLatency (out, 0, at), step.latency);
        }
    }
}

TEST_P (ModulePluginsHost, ModuleMixesBlendDryAndWetWithoutCombing)
{
    // Each module's Mix at the defaults and two other settings (normalised values): the
    // response at 50 % lies within 3 dB of the mean of the dry and the 100 % magnitudes.
    struct Case
    {
        const char* target;
        const char* mixName;
        std::vector<std::pair<const char*, float>> settings;
    };
    // In plain units, drive 0.5 and 0.75 are 12 and 18 dB, tone 0 is -2, and thresholds 10/60 and
    // 20/60 are -50 and -40 dB.
    const std::vector<Case> cases{
        {"QORDistortionModule", "Distortion Mix", {}},
        {"QORDistortionModule", "Distortion Mix", {{"Distortion Model", 1.0f / 3.0f}, {"Distortion Drive", 0.5f}}},
        {"QORDistortionModule", "Distortion Mix", {{"Distortion Drive", 0.75f}, {"Distortion Tone", 0.0f}}},
        {"QORDynamicsModule", "Comp Mix", {}},
        // The automatic makeup follows the mix by design: deep settings use a fixed makeup.
        {"QORDynamicsModule",
         "Comp Mix",
         {{"Comp Threshold", 10.0f / 60.0f}, {"Comp Auto Gain", 0.0f}, {"Compressor Style", 1.0f / 3.0f}}},
        {"QORDynamicsModule",
         "Comp Mix",
         {{"Comp Threshold", 20.0f / 60.0f}, {"Comp Auto Gain", 0.0f}, {"Time Constants", 0.0f}}},
    };

    constexpr double rate = 48000.0;
    const auto input = makeNoise (static_cast<int> (rate * 3), 2, 13, dbToGain (-30.0) * std::sqrt (3.0f));
    for (size_t k = 0; k < cases.size(); ++k)
    {
        const auto& c = cases[k];
        SCOPED_TRACE (juce::String (c.target) + " case " + juce::String ((int) k));
        std::vector<Buffer> outputs;
        // The order matters: the full mix lands in outputs[0] and the half mix in outputs[1], as
        // the comparison below expects. Separate plug-ins give both the same history.
        for (const float mix : {1.0f, 0.5f})
        {
            auto plugin = load (c.target, rate, 512);
            ASSERT_NE (plugin, nullptr);
            for (const auto& [name, value] : c.settings)
                set (*plugin, name, value);
            set (*plugin, c.mixName, mix);
            plugin->process (makeSilence (4800), 512);
            hosttest::PluginHost::pumpMessages (40);
            outputs.push_back (plugin->process (input, 512));
        }
        double worstHz = 0.0;
        // If dry and wet were misaligned, their sum would cancel at regular frequencies: 3 samples
        // at 48 kHz put the first notch at 48000 / (2 * 3) = 8 kHz. Such a notch far exceeds the 3
        // dB allowed.
        const double deviation = partialMixDeviationDb (input, outputs[0], outputs[1], 0, rate, 9600, &worstHz);
        EXPECT_LT (deviation, 3.0) << "at " << worstHz << " Hz";
    }
}

TEST_P (ModulePluginsHost, DynamicsWithAnIdleDeEsserAndNoCompressorPassesTheInput)
{
    // Quiet noise stays under the de-esser's default threshold: it reduces nothing, so the
    // module gives back its input exactly.
    auto plugin = load ("QORDynamicsModule");
    ASSERT_NE (plugin, nullptr);
    set (*plugin, "Comp Bypass", 1.0f);
    plugin->process (makeSilence (4800), 512);
    // Zero latency is what permits comparing equal sample indices below without an offset.
    EXPECT_EQ (plugin->latency(), 0);

    const auto input = makeNoise (24000, 2, 14, dbToGain (-30.0));
    const auto out = plugin->process (input, 512);
    double error = 0.0, signal = 0.0;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < input.getNumSamples(); ++i)
        {
            const double d = out.getSample (c, i) - input.getSample (c, i);
            error += d * d;
            signal += static_cast<double> (input.getSample (c, i)) * input.getSample (c, i);
        }
    // The ratio of error energy to signal energy must stay under -120 dB, an error about a
    // millionth of the signal's amplitude. The floor of 1e-30 keeps the logarithm finite when the
    // output is identical.
    EXPECT_LT (10.0 * std::log10 (std::max (error, 1.0e-30) / signal), -120.0);
}

//==============================================================================
TEST_P (ModulePluginsHost, StateRoundTripsEveryParameterAndFlagThroughTheWrapper)
{
    struct Product
    {
        const char* target;
        // The map iterates in name order, not in the order written below, so listing the EQ style
        // first does not make it the first to be set.
        std::map<juce::String, float> changed; // by name, normalised
        juce::StringArray flags;
    };
    // The values differ from the defaults listed in the tests above, so a restore that does
    // nothing cannot pass. Choices and toggles use exact steps, such as 2/3 for the third of four,
    // because they are compared more tightly.
    const Product products[] = {
        {"QORDynamicsModule",
         {{"DeEsser Bypass", 1.0f},
          {"DeEsser Threshold", 0.3f},
          {"DeEsser Range", 0.8f},
          {"DeEsser Crossover", 0.7f},
          {"Compressor Style", 2.0f / 3.0f},
          {"Comp Bypass", 1.0f},
          {"Comp Threshold", 0.25f},
          {"Time Constants", 1.0f},
          {"Comp Range", 0.1f},
          {"Comp Auto Gain", 0.0f},
          {"Comp Makeup", 0.4f},
          {"Comp Mix", 0.6f},
          {"Comp Tone", 0.9f}},
         {"compUIState", "compHistoVisible", "showToolTips", "isShowingLightMode"}},
        {"QOREQModule",
         {{"EQ Style", 1.0f},
          {"EQ Master", 0.35f},
          {"EQ Bypass", 1.0f},
          {"EQ Low Cut", 0.6f},
          {"EQ Low Frequency", 0.3f},
          {"EQ Low Gain", 0.7f},
          {"EQ Mid Frequency", 0.55f},
          {"EQ Mid Gain", 0.2f},
          {"EQ High Frequency", 0.75f},
          {"EQ High Gain", 0.65f},
          {"EQ High Shelf Frequency", 0.9f},
          {"EQ High Shelf Gain", 0.4f}},
         {"eqUIState", "isShowingLightMode"}},
        {"QORDistortionModule",
         {{"Distortion Model", 1.0f},
          {"Distortion Bypass", 1.0f},
          {"Distortion In/Out Link", 0.0f},
          {"Distortion Drive", 0.5f},
          {"Distortion Tone", 0.8f},
          {"Distortion Output", 0.3f},
          {"Distortion Mix", 0.45f},
          {"Distortion Bias", 0.2f}},
         {"distUIState", "isShowingLightMode"}},
    };

    for (const auto& product : products)
    {
        SCOPED_TRACE (product.target);
        auto a = load (product.target);
        ASSERT_NE (a, nullptr);
        // The EQ style first: it writes band frequencies that the explicit values then replace.
        for (const auto& [name, value] : product.changed)
            if (name == "EQ Style")
                set (*a, name, value);
        // Runs the style change before the band values are sent; otherwise its own band
        // frequencies could arrive later and overwrite them.
        a->process (makeSilence (1024), 512);
        for (const auto& [name, value] : product.changed)
            if (name != "EQ Style")
                set (*a, name, value);
        a->process (makeSilence (1024), 512);
        // Gives work queued for the message thread a chance to finish before the state is saved.
        hosttest::PluginHost::pumpMessages (30);

        auto state = a->saveState();
        ASSERT_TRUE (editEmbeddedState (state,
                                        [&] (juce::ValueTree& tree)
                                        {
                                            for (const auto& key : product.flags)
                                            {
                                                // A new instance must start with the flag true, and
                                                // a missing key reads as false and fails. Only then
                                                // does the false written next prove that the
                                                // restored value came from the state.
                                                EXPECT_TRUE (static_cast<bool> (tree.getProperty (key, false))) << key;
                                                tree.setProperty (key, false, nullptr);
                                            }
                                        }));

        auto b = load (product.target);
        ASSERT_NE (b, nullptr);
        b->restoreState (state);
        // An LV2 host learns the restored values from a run, so the parameters must not be read
        // before this block.
        b->process (makeSilence (1024), 512);
        hosttest::PluginHost::pumpMessages (30);

        for (const auto& [name, value] : product.changed)
        {
            auto* pa = byName (*a, name);
            auto* pb = byName (*b, name);
            ASSERT_TRUE (pa != nullptr && pb != nullptr);
            EXPECT_NEAR (pb->getValue(), pa->getValue(), pa->isDiscrete() ? 1.0e-4f : 1.0e-3f) << name;
            // Comparing the instances with each other is not enough, as both could hold the same
            // wrong value; this ties the result to the value requested. The looser 0.002 is about
            // 0.1 dB on a 48 dB gain range.
            EXPECT_NEAR (pb->getValue(), value, pa->isDiscrete() ? 1.0e-4f : 2.0e-3f) << name;
        }

        const auto restored = embeddedState (b->saveState());
        ASSERT_TRUE (restored.isValid());
        for (const auto& key : product.flags)
        {
            // The presence check comes first because a missing property also converts to false and
            // would pass the next line.
            ASSERT_TRUE (restored.hasProperty (key)) << key;
            EXPECT_FALSE (static_cast<bool> (restored.getProperty (key))) << key;
        }
    }
}

TEST_P (ModulePluginsHost, RatesBlockSizesAndLayoutsGiveFiniteAudio)
{
    struct Case
    {
        double rate;
        int block;
        int channels;
    };
    // Covers single-sample mono blocks, a very large block at the highest rate, and a block length
    // that is not a power of two.
    const Case cases[] = {{44100.0, 1, 1}, {192000.0, 8192, 2}, {88200.0, 333, 2}};
    for (const auto* target : {"QORDynamicsModule", "QOREQModule", "QORDistortionModule"})
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (target) + " @ " + juce::String (c.rate) + " block " + juce::String (c.block));
            // JUCE's LV2 client publishes the default stereo ports only.
            const int channels = GetParam() == Format::LV2 ? 2 : c.channels;
            auto plugin = load (target, c.rate, c.block, channels);
            ASSERT_NE (plugin, nullptr);
            // Three full blocks, so 999 samples for 333; single-sample blocks get 2048, since
            // three samples would show nothing.
            const int length = c.block == 1 ? 2048 : 3 * c.block;
            const auto out = plugin->process (makeNoise (length, channels, 4, 0.5f), c.block);
            EXPECT_TRUE (allFinite (out));
            // Silence is finite too, so a level floor is needed to show that audio came through.
            EXPECT_GT (rms (out, 0), 1.0e-3);
        }
}

// Registers both formats for each test above. The format name becomes the test's suffix, so it
// must be unique and made of characters gtest accepts in names.
INSTANTIATE_TEST_SUITE_P (Formats, ModulePluginsHost, ::testing::Values (Format::VST3, Format::LV2),
                          [] (const auto& paramInfo) { return std::string (hosttest::formatName (paramInfo.param)); });
