/*
 * Feeds noise, tones, DC and silence through a complete processor and judges the rendered samples
 * together with state read through internalsOf. The usual path is to build a fixture for a rate
 * and block size, set parameters by id, render, and measure. Parameter changes and submitted
 * orders show their effect only after a block has been rendered, so the tests render or settle
 * before they read latency, order or transport state. Comparisons between settings mostly use new
 * fixtures, because filters, delays and gain ramps carry their state from one render to the next.
 */
#include "tests/processor/MainProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

using namespace testsupport;

namespace
{
// Latency-compensated null test: with the mix at 0 the output must be the input delayed
// by exactly the reported latency (compared from the first sample the input can reach).
float residualAgainstDelayedInput (const Buffer& input, const Buffer& out, int latency)
{
    // Keeps the largest difference over all channels, so one misaligned sample is enough to fail.
    // With a latency of 243, out[243] is compared with input[0]. The input has to be longer than
    // the latency, or the inner loop has nothing to compare.
    float worst = 0.0f;
    for (int c = 0; c < input.getNumChannels(); ++c)
        for (int i = latency; i < input.getNumSamples(); ++i)
            worst = std::max (worst, std::abs (out.getSample (c, i) - input.getSample (c, i - latency)));
    return worst;
}

// Reads the latency after the render, since a changed parameter may alter the reported value only
// once a block has run. Reading it first could compare the output against an outdated delay.
float nullResidual (MainProcessorFixture& f, const Buffer& input)
{
    const auto out = f.render (input);
    return residualAgainstDelayedInput (input, out, internalsOf (f.processor).reportedLatency.load());
}
} // namespace

// One row of the latency test: a label for the failure trace and a function that changes a freshly
// built fixture. std::function lets the different lambda types share one array.
struct LatencyCase
{
    const char* what;
    std::function<void (MainProcessorFixture&)> configure;
};

class MainProcessorLatency : public ::testing::TestWithParam<double>
{
};

// Runs seven configurations at one sample rate. Delays inside the modules must be matched by the
// delay of the dry path, or a partial mix would comb-filter.
TEST_P (MainProcessorLatency, ReportedLatencyMatchesTheRenderedDelayForEveryDelayingModule)
{
    const double rate = GetParam();
    const LatencyCase cases[] = {
        {"defaults", [] (MainProcessorFixture&) {}},
        {"look-ahead compressor", [] (MainProcessorFixture& f) { f.set ("comprPresetChoices", 3); }},
        {"oversampled distortion", [] (MainProcessorFixture& f) { f.set ("distModel", 1); }},
        {"amplifier", [] (MainProcessorFixture& f) { f.set ("paramFXChoices", 3); }},
        {"everything",
         [] (MainProcessorFixture& f)
         {
             f.set ("comprPresetChoices", 3);
             f.set ("distModel", 2);
             f.set ("paramFXChoices", 3);
         }},
        {"extra look-ahead compressor",
         [] (MainProcessorFixture& f)
         {
             // Two things are needed to bring an extra module in: its own parameters, and an order
             // that contains 5, the extra slot. The second argument picks the module in that slot,
             // here 0 for the compressor and 2 for the distortion below.
             f.set ("extraCompStyleChoices", 3);
             f.useOrder ({0, 1, 2, 3, 4, 5}, 0);
         }},
        {"extra distortion",
         [] (MainProcessorFixture& f)
         {
             f.set ("ExtradistModel", 3);
             f.useOrder ({0, 1, 2, 3, 4, 5}, 2);
         }},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A new fixture per case keeps delay contents and latency of the previous case out of this
        // one.
        MainProcessorFixture f (rate, 512);
        c.configure (f);
        // Set after configure so that no case can override it. At mix 0 only the dry path is
        // heard, so the residual shows whether that path is delayed by the reported amount.
        f.set ("mainMix", 0.0f);
        // The residual counts from the first sample the input can reach, so a mix still moving
        // towards 0 would let processed signal in and read as an error.
        f.settle();
        // A quarter of a second, for example 11025 samples at 44100 Hz. Noise suits this check
        // because neighbouring samples differ, so a shift by a single sample lifts the residual
        // far above the limit.
        const auto noise = makeNoise (static_cast<int> (rate * 0.25), 2, 3, 0.5f);
        EXPECT_LT (nullResidual (f, noise), 1.0e-6f) << "latency " << internalsOf (f.processor).reportedLatency.load();
    }
}

INSTANTIATE_TEST_SUITE_P (Rates, MainProcessorLatency, ::testing::Values (44100.0, 48000.0, 96000.0, 192000.0));

// Five milliseconds are 220.5 samples at 44100 Hz, 240 at 48000 Hz and 960 at 192000 Hz. The first
// rate is the telling one: rounding up would report 221 instead of 220.
TEST (MainProcessorLatencyValues, LookAheadIsFiveMillisecondsTruncated)
{
    for (const auto& [rate, expected] : {std::pair{44100.0, 220}, std::pair{48000.0, 240}, std::pair{192000.0, 960}})
    {
        MainProcessorFixture f (rate, 256);
        // Clears the other modules out of the sum, as the default tape would add its own delay.
        // The compressor must be switched on after this call, which would otherwise bypass it
        // again.
        f.bypassAllModules();
        f.set ("compressorBypass", 0.0f);
        f.set ("comprPresetChoices", 3);
        f.settle();
        EXPECT_EQ (internalsOf (f.processor).reportedLatency.load(), expected);

        // The look-ahead delays the processed signal by exactly that much.
        const auto in = makeNoise (8192, 2, 21, 0.03f);
        // The master mix is left alone here, so this measures the processed path, whereas the null
        // tests above measure the dry one. The two together tie both paths to the same number.
        const auto out = f.render (in);
        EXPECT_EQ (measureDelayByCorrelation (in, out, 0, 2000), expected);

        // One block is rendered between the change and the check because the reported latency
        // follows the bypass when audio runs. The value must fall back to 0, not stay at the
        // look-ahead length.
        f.set ("compressorBypass", 1.0f);
        f.render (makeSilence (256));
        EXPECT_EQ (internalsOf (f.processor).reportedLatency.load(), 0) << "a bypassed compressor adds nothing";
    }
}

TEST (MainProcessorBypass, MasterAndHostBypassStayAlignedWithTheReportedLatency)
{
    MainProcessorFixture f (48000.0, 512);
    f.set ("comprPresetChoices", 3);
    f.render (makeSilence (512));
    const int latency = internalsOf (f.processor).reportedLatency.load();
    // Five milliseconds at 48000 Hz give 240 samples, and the tape adds 3, so 243 in total. This
    // is an ASSERT because the last comparison of the test relies on the number.
    ASSERT_EQ (latency, 240 + 3) << "look-ahead and the default tape's mean delay";

    const auto noise = makeNoise (48000 / 4, 2, 5, 0.5f);
    // The bypass is switched without settling, so it has to be in force and aligned from the first
    // noise sample that can reach the output.
    f.set ("mainBypass", 1.0f);
    EXPECT_LT (nullResidual (f, noise), 1.0e-6f) << "master bypass delays by the latency";

    f.set ("mainBypass", 0.0f);
    f.set ("mainMix", 0.0f);
    f.settle();
    EXPECT_LT (nullResidual (f, noise), 1.0e-6f) << "processing again: the dry path lines up";

    // The host's own bypass: same alignment.
    Buffer block (noise);
    juce::MidiBuffer midi;
    Buffer out (2, noise.getNumSamples());
    // Calls the bypass callback by hand in steps no larger than the prepared 512 samples. The
    // 12000 samples make 23 full blocks and a last one of 224.
    for (int pos = 0; pos < noise.getNumSamples(); pos += 512)
    {
        const int n = std::min (512, noise.getNumSamples() - pos);
        // This buffer refers to the memory of block instead of copying it, so the callback's
        // result lands in block, while noise stays untouched as the reference.
        Buffer view (block.getArrayOfWritePointers(), 2, pos, n);
        EXPECT_REALTIME_SAFE (f.processor.processBlockBypassed (view, midi));
    }
    // The first 243 samples may still hold the end of the previous render, which sat in the delay.
    // The comparison starts at the latency and so leaves them out.
    EXPECT_LT (residualAgainstDelayedInput (noise, block, latency), 1.0e-6f);
}

// Gains in decibels add up along the chain: -6 in and -6 out give -12. The last row sets the input
// to -12 with the mix at 0 and still expects 0 dB, which fixes that the dry signal is taken before
// the input gain.
TEST (MainProcessorGains, InputOutputAndMixFollowTheMasterParameters)
{
    struct Case
    {
        float input, output, mix;
        double expectedGainDb;
    };
    // Default chain: every module at its defaults is transparent for a quiet tone
    // except what the master section does.
    for (const auto& c : {Case{0, 0, 100, 0.0}, Case{-6, 0, 100, -6.0}, Case{0, 6, 100, 6.0}, Case{-6, -6, 100, -12.0},
                          Case{-12, 0, 0, 0.0}})
    {
        MainProcessorFixture f;
        f.set ("mainInput", c.input);
        f.set ("mainOutput", c.output);
        f.set ("mainMix", c.mix);
        const auto in = makeSine (48000.0, 440.0, 48000, 0.05f);
        const auto out = f.render (in);
        // Subtracting the level of the input removes the tone's own level and leaves the gain.
        // Measuring from sample 24000 skips the first half second, in which gain ramps and module
        // delays are still at work.
        EXPECT_NEAR (toneLevelDb (out, 0, 48000.0, 440.0, 24000) - toneLevelDb (in, 0, 48000.0, 440.0, 24000),
                     c.expectedGainDb, 0.3)
            << c.input << " " << c.output << " " << c.mix;
    }
}

TEST (MainProcessorGains, InputGainRampsLinearlyOverTenMilliseconds)
{
    // Ten milliseconds at 44100 Hz are 441 samples, so a block of 1024 holds the entire ramp and
    // some steady signal after it.
    MainProcessorFixture f (44100.0, 1024);
    f.bypassAllModules();
    f.settle();
    const auto dc = [] (int n)
    {
        Buffer b (2, n);
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill (b.getWritePointer (c), 0.01f, n);
        return b;
    };
    // Brings the chain to a steady 0.01 at unity gain first. The following render then shows the
    // gain change alone and not the onset of the signal.
    f.render (dc (1024));
    f.set ("mainInput", -6.0f);
    const auto out = f.render (dc (1024));
    // Dividing by 0.01 turns samples into gains. Sample 0 is still near 1, sample 220 is about
    // halfway through the 441 and should read 1 - 0.5 * 0.498813, about 0.7506, and sample 600
    // lies past the ramp at the final 0.501187, which is -6 dB.
    EXPECT_NEAR (out.getSample (0, 0) / 0.01f, 1.0f, 0.01f);
    EXPECT_NEAR (out.getSample (0, 220) / 0.01f, 1.0f - 0.5f * (1.0f - 0.501187f), 0.02f);
    EXPECT_NEAR (out.getSample (0, 600) / 0.01f, 0.501187f, 0.01f);
}

// Switches one running processor through the 120 arrangements of five modules, so each change of
// order also meets the tails and filter states left by the one before.
TEST (MainProcessorChain, EveryOrderOfTheFiveModulesAndTheExtraSlotRunsCleanly)
{
    MainProcessorFixture f (48000.0, 256);
    // Audible settings in every module so that the order matters.
    f.set ("compressorThreshold", -30.0f);
    f.set ("lowMidGain", 9.0f);
    f.set ("distDrive", 18.0f);
    f.set ("reverbMixParam", 40.0f);
    f.set ("delayLevelParam", 30.0f);
    f.set ("paramFXChoices", 2.0f);
    f.set ("paramChorusLevel", 80.0f);
    f.set ("ExtradistDrive", 12.0f);

    // Must start in ascending order: next_permutation walks upwards and returns false after the
    // last arrangement, so any other start would skip some and miss the count of 120.
    std::vector<int> order{0, 1, 2, 3, 4};
    const auto input = makeNoise (2048, 2, 11, 0.3f);
    std::vector<float> firstSamples;
    int permutations = 0;
    do
    {
        auto withExtra = order;
        // The extra slot stays at the end and is not permuted, which keeps the count at 5! = 120
        // instead of 6! = 720.
        withExtra.push_back (5);
        f.useOrder (withExtra, 2);
        const auto out = f.render (input);
        EXPECT_TRUE (allFinite (out));
        // The last sample of the left channel serves as a fingerprint of the order.
        firstSamples.push_back (out.getSample (0, 2047));
        ++permutations;
    } while (std::next_permutation (order.begin(), order.end()));

    EXPECT_EQ (permutations, 120);
    // std::unique drops only neighbouring duplicates, so the values are sorted first. More than
    // half of the 120 must differ, which leaves room for orders that happen to give the same
    // sample.
    std::sort (firstSamples.begin(), firstSamples.end());
    const auto distinct = std::unique (firstSamples.begin(), firstSamples.end()) - firstSamples.begin();
    EXPECT_GT (distinct, 60) << "the order changes the sound";
}

TEST (MainProcessorChain, OrdersArriveOnlyThroughTheQueueAndInvalidOnesAreRefused)
{
    MainProcessorFixture f;
    auto& p = f.processor;
    std::vector<DSP_Options::Option> sink;
    // A new processor has already queued its default order for the editor. Emptying the queue
    // makes sure that the pull at the end gets the answer to this test's own order.
    while (internalsOf (p).outboundOrderFifo.pull (sink))
    {
    }

    // An order is refused for a repeated module, for the extra slot while it holds nothing, and
    // for a value outside the enum. The later check against the default order also shows that
    // these calls left the running chain alone.
    EXPECT_FALSE (p.submitOrder ({DSP_Options::compressorModule, DSP_Options::compressorModule}, false));
    EXPECT_FALSE (p.submitOrder ({DSP_Options::extraModule}, false)) << "no extra module chosen";
    EXPECT_FALSE (p.submitOrder ({static_cast<DSP_Options::Option> (-1)}, false));

    // Two orders before one block: only the second runs, and the editor hears it back.
    ASSERT_TRUE (p.submitOrder ({DSP_Options::fxModule, DSP_Options::eqModule}, false));
    ASSERT_TRUE (p.submitOrder ({DSP_Options::timeModule}, true));
    EXPECT_EQ (internalsOf (p).dspOrder, DSP_Options::defaultOrder()) << "nothing changes before the audio thread runs";
    f.render (makeSilence (64));
    // A chain of one module is valid, so code that uses dspOrder cannot count on all modules being
    // present.
    EXPECT_EQ (internalsOf (p).dspOrder, std::vector<DSP_Options::Option>{DSP_Options::timeModule});
    ASSERT_TRUE (internalsOf (p).outboundOrderFifo.pull (sink));
    EXPECT_EQ (sink, internalsOf (p).dspOrder);
}

TEST (MainProcessorRobustness, AnyRateBlockSizeAndLayoutStaysFiniteAndRealtimeSafe)
{
    struct Case
    {
        double rate;
        int maxBlock;
        int inputs, outputs;
        BlockPattern pattern;
    };
    // Pairs low and high rates with large, tiny and changing blocks, and covers mono, stereo and
    // mono to stereo. One row mixes blocks of 1, 7 and 64 samples with a prepared maximum of 64.
    const Case cases[] = {
        {22050.0, 8192, 2, 2, {8192, 1, 4000}},  {44100.0, 512, 1, 1, varyingBlocks()},
        {48000.0, 4096, 1, 2, varyingBlocks()},  {96000.0, 64, 2, 2, {1, 7, 64}},
        {192000.0, 1024, 2, 2, varyingBlocks()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        MainProcessorFixture f (c.rate, c.maxBlock, c.inputs, c.outputs);
        f.set ("comprPresetChoices", 3);
        f.set ("distModel", 2);
        f.set ("reverbMixParam", 50.0f);
        f.set ("delayLevelParam", 50.0f);
        f.set ("paramFXChoices", 4.0f);
        f.set ("paramPitchLevel", 80.0f);
        // JUCE processes in place, so the buffer needs as many channels as the larger side: a mono
        // to stereo case gets two.
        auto input = makeNoise (static_cast<int> (c.rate / 4), std::max (c.inputs, c.outputs), 9, 0.5f);
        // Silences the channel that has no input. Whatever appears there afterwards can only have
        // come from the processor, which is what the level check below depends on.
        if (c.inputs == 1 && c.outputs == 2)
            input.clear (1, 0, input.getNumSamples());
        const auto out = f.render (input, c.pattern);
        EXPECT_TRUE (allFinite (out));
        if (c.inputs == 1 && c.outputs == 2)
        {
            EXPECT_GT (rms (out, 1), 1.0e-4) << "mono input reaches both outputs";
        }
    }
}

TEST (MainProcessorRobustness, NonFiniteInputNeverLeavesTheOutputStuck)
{
    MainProcessorFixture f;
    // Reverb, delay and compressor keep state between samples. A NaN that entered such state would
    // stay there, because arithmetic on NaN gives NaN again.
    f.set ("reverbMixParam", 50.0f);
    f.set ("delayLevelParam", 50.0f);
    f.set ("compressorThreshold", -20.0f);
    auto poisoned = makeNoise (2048, 2, 4, 0.5f);
    poisoned.setSample (0, 100, std::numeric_limits<float>::quiet_NaN());
    poisoned.setSample (1, 200, std::numeric_limits<float>::infinity());
    f.render (poisoned);
    // Only this second render is judged. Its samples must be finite, and its second half must also
    // carry signal, since a chain stuck at silence would pass the finite check alone.
    const auto after = f.render (makeNoise (4096, 2, 5, 0.5f));
    EXPECT_TRUE (allFinite (after));
    EXPECT_GT (rms (after, 0, 2048), 1.0e-3);
}

// The test thread plays the audio thread, while one thread automates parameters and another
// submits orders and saves the state, as a host and an editor may do during playback.
TEST (MainProcessorRealtime, ProcessingStaysLockAndAllocationFreeWhileOtherThreadsWork)
{
    MainProcessorFixture f (48000.0, 256);
    f.set ("paramFXChoices", 3.0f);
    std::atomic<bool> stop{false};

    std::thread automation (
        [&]
        {
            auto* drive = f.processor.apvts.getParameter ("distDrive");
            auto* style = f.processor.apvts.getParameter ("comprPresetChoices");
            auto* type = f.processor.apvts.getParameter ("reverbChoices");
            for (int i = 0; ! stop.load(); ++i)
            {
                drive->setValueNotifyingHost (static_cast<float> (i % 100) / 100.0f);
                // Dividing by the number of choices minus one reaches each choice: i % 4 gives 0,
                // 1/3, 2/3 and 1 for the four styles, and i % 7 over 6 does the same for the seven
                // reverb types.
                style->setValueNotifyingHost (static_cast<float> (i % 4) / 3.0f);
                type->setValueNotifyingHost (static_cast<float> (i % 7) / 6.0f);
                std::this_thread::yield();
            }
        });

    std::thread messages (
        [&]
        {
            std::vector<DSP_Options::Option> order = DSP_Options::defaultOrder();
            for (int i = 0; ! stop.load(); ++i)
            {
                // Rotating keeps each module exactly once, so the submitted order remains valid
                // while it changes on each pass.
                std::rotate (order.begin(), order.begin() + 1, order.end());
                f.processor.submitOrder (order, true);
                juce::MemoryBlock state;
                f.processor.getStateInformation (state);
                std::this_thread::yield();
            }
        });

    const auto out = f.render (makeNoise (48000, 2, 8, 0.3f), blocksOf (256));
    // Both threads use the fixture and the flag by reference, so they must be stopped and joined
    // before these go out of scope. Destroying a std::thread that is still joinable would end the
    // program.
    stop = true;
    automation.join();
    messages.join();
    EXPECT_TRUE (allFinite (out));
}

// No block runs during the hundred submissions, so nothing takes orders out meanwhile. Each must
// still be accepted, and a single block must then bring the chain to the last one.
TEST (MainProcessorChain, TheNewestOrderWinsEvenWhenManyArriveWithoutAudio)
{
    MainProcessorFixture f;
    std::vector<DSP_Options::Option> order = DSP_Options::defaultOrder();
    for (int i = 0; i < 100; ++i)
    {
        std::rotate (order.begin(), order.begin() + 1, order.end());
        ASSERT_TRUE (f.processor.submitOrder (order, false));
    }
    f.render (makeSilence (64));
    EXPECT_EQ (internalsOf (f.processor).dspOrder, order);
    EXPECT_EQ (f.processor.getLatestOrder(), order);
}

TEST (MainProcessorDeEssers, TheExtraDeEsserListensToTheRawInput)
{
    // A loud sibilant input turned down by the master input gain: the signal reaching the
    // extra de-esser is far below its threshold, the raw input it listens to is not.
    const auto sibilance = makeNoise (48000, 2, 13, 0.5f);
    const auto render = [&] (bool extraDeEsserOn)
    {
        // Both renders use a new processor and the same noise and differ only in the de-esser's
        // bypass, so the level difference is its work alone. The bypass is set after
        // bypassAllModules, which would otherwise undo it.
        MainProcessorFixture f;
        f.bypassAllModules();
        f.set ("mainInput", -24.0f);
        f.set ("extraDeEssBypass", extraDeEsserOn ? 0.0f : 1.0f);
        f.set ("extraDeEssThresh", -30.0f);
        f.set ("extraDeEssRange", -20.0f);
        f.set ("extraDeEssCrossFreq", 4000.0f);
        f.settle();
        return f.render (sibilance);
    };
    const auto processed = render (true);
    const auto untouched = render (false);
    // Compares the level at 9000 Hz, above the 4000 Hz crossover, in the second half of the
    // signal. A detector fed after the -24 dB gain would hardly act and miss the 6 dB.
    const double reduction =
        toneLevelDb (untouched, 0, 48000.0, 9000.0, 24000) - toneLevelDb (processed, 0, 48000.0, 9000.0, 24000);
    EXPECT_GT (reduction, 6.0);
}

TEST (MainProcessorChain, ExtraTabParametersReachOnlyTheExtraSlot)
{
    const auto input = makeNoise (24000, 2, 17, 0.3f);
    const auto render = [&] (float extraDrive, bool withExtraSlot)
    {
        MainProcessorFixture f;
        f.set ("ExtradistModel", 2.0f);
        f.set ("ExtradistDrive", extraDrive);
        if (withExtraSlot)
            f.useOrder ({0, 1, 2, 3, 4, 5}, 2);
        f.settle();
        return f.render (input);
    };
    EXPECT_GT (maxAbsDifference (render (0.0f, true), render (20.0f, true)), 1.0e-3f) << "the extra distortion runs";
    // Demands exact equality between two new processors, so random parts of the default chain must
    // also start the same in each instance.
    EXPECT_EQ (maxAbsDifference (render (0.0f, false), render (20.0f, false)), 0.0f) << "without the extra slot";
}

TEST (MainProcessorTransport, TheHostTransportReachesBothCassettes)
{
    // The tape hiss runs only while the host plays; a host without a play head counts as
    // playing. Each block hands the transport to the main and the extra FX's cassette.
    FixedPlayHead playing (120.0, true), stopped (120.0, false);
    struct Case
    {
        const char* name;
        juce::AudioPlayHead* head;
        bool hissExpected;
    };
    // Returning to the stopped state after playing checks that the flag is taken from each block
    // and does not stick once set.
    const Case cases[] = {{"stopped", &stopped, false},
                          {"playing", &playing, true},
                          {"no play head", nullptr, true},
                          {"stopped again", &stopped, false}};

    MainProcessorFixture f;
    f.processor.selectExtraProcessorType (4); // the extra FX is prepared once the slot holds it
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        f.processor.setPlayHead (c.head);
        f.render (testsupport::makeSilence (512));

        for (auto* fx : {&internalsOf (f.processor).mainFX.dsp, &internalsOf (f.processor).extraFX.dsp})
        {
            EXPECT_EQ (fx->cassette.loopPlayer.hostIsPlaying.load(), c.hissExpected);

            // What the cassette then makes of silence: tape hiss, or nothing at all.
            auto silence = testsupport::makeSilence (512);
            // Runs the cassette directly and in place, so its own output is measured without the
            // rest of the chain. When stopped it must leave exact zeros, not just a low level.
            juce::dsp::AudioBlock<float> block (silence);
            fx->cassette.process (juce::dsp::ProcessContextReplacing<float> (block));
            if (c.hissExpected)
                EXPECT_GT (testsupport::rmsDb (silence, 0), -90.0);
            else
                EXPECT_EQ (testsupport::peak (silence, 0), 0.0f);
        }
    }
    f.processor.setPlayHead (nullptr);
}

//==============================================================================
namespace
{
/** Settings of one bounce: every module's random and swept parts at work in turn. */
struct BounceCase
{
    const char* what;
    std::vector<std::pair<const char*, float>> settings;
    int extraType = -1; // the extra slot's module, after the five
};

const BounceCase bounceCases[]{
    {"defaults (the Tape distortion)", {}},
    {"master section, dynamics and EQ",
     {{"mainInput", 6.0f},
      {"mainOutput", -3.0f},
      {"mainMix", 70.0f},
      {"deEsserThreshold", -40.0f},
      {"compressorThreshold", -30.0f},
      {"compressorTimeConstants", 2.0f},
      {"comprPresetChoices", 1.0f},
      {"lowMidGain", 9.0f},
      {"distDrive", 12.0f},
      {"distBias", -0.4f}}},
    {"reverb and delay", {{"reverbMixParam", 60.0f}, {"delayLevelParam", 40.0f}, {"delayFeedbackTimeParam", 50.0f}}},
    {"phaser", {{"paramFXChoices", 5.0f}, {"paramPhaserLevel", 80.0f}, {"Phaser Feedback", 0.4f}}},
    {"chorus", {{"paramFXChoices", 2.0f}, {"paramChorusLevel", 80.0f}}},
    {"doubler", {{"paramFXChoices", 0.0f}, {"paramDoubleLevel", 80.0f}, {"Doubler Voices", 60.0f}}},
    {"a second Tape in the extra slot", {{"ExtradistDrive", 12.0f}, {"ExtradistMix", 0.8f}}, 2},
};

/** A voice-like signal (a tone and noise), a pause the tails ring into, and the voice
    again, so that each bounce ends with every state at work. */
Buffer bounceInput (double rate)
{
    // One second of voice, half a second of silence and the same voice again make 2.5 seconds, or
    // 120000 samples at 48000 Hz.
    auto voice = makeNoise (static_cast<int> (rate), 2, 23, 0.2f);
    const auto tone = makeSine (rate, 196.0, static_cast<int> (rate), 0.4f);
    for (int c = 0; c < 2; ++c)
        voice.addFrom (c, 0, tone, c, 0, tone.getNumSamples());
    return concat ({voice, makeSilence (static_cast<int> (rate / 2)), voice});
}
} // namespace

TEST (MainProcessorBounce, AHostsRestartRendersTheSameBounceAgain)
{
    for (const auto& c : bounceCases)
    {
        SCOPED_TRACE (c.what);
        MainProcessorFixture f (48000.0, 512);
        for (const auto& [id, value] : c.settings)
            f.set (id, value);
        if (c.extraType >= 0)
            f.useOrder ({0, 1, 2, 3, 4, 5}, c.extraType);
        // What a VST3 host does before a bounce (an LV2 host deactivates and activates,
        // which reaches the processor as the last two).
        const auto restart = [&f]
        {
            f.processor.reset();
            f.processor.releaseResources();
            f.prepare (f.rate, f.maxBlock);
        };
        const auto input = bounceInput (f.rate);
        // The restart also precedes the first render, so both start from the same point instead of
        // one from a newly built processor with parameters just changed.
        restart();
        const auto first = f.render (input);
        restart();
        const auto again = f.render (input);
        // Bit equality leaves no tolerance: the restart has to bring back random sequences,
        // modulation phases, delay contents and gain ramps exactly.
        EXPECT_TRUE (bitIdentical (first, again)) << describeDifference (first, again);
    }
}
