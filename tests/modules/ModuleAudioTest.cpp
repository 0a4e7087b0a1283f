/*
 * Renders generated audio through whole module processors and judges what comes out: finite
 * samples, input passed unchanged under bypass, latency values, and repeated bounces that match
 * bit for bit. A typical case builds a fresh processor, calls prepare, writes parameters in plain
 * units with setPlain, then pushes a buffer through renderProcessor in a chosen block pattern. The
 * makers table supplies modules and effect-heavy settings that several tests share. Where a test
 * writes parameters before prepare, or renders a block before reading a result, that order is part
 * of what it checks.
 */
#include "ModuleTestSupport.h"
#include "modules/ModuleProcessors.h"

#include <thread>

using namespace moduletest;
using namespace testsupport;

namespace
{
// Holds a factory rather than a processor, so a test can start on a fresh instance with no
// envelope, filter or parameter state left from the case before.
struct Maker
{
    // Doubles as the key into the table of ModuleBypassesPassTheInputSampleForSample, whose at()
    // throws for a name it lacks, so a new or renamed entry has to be added there too.
    const char* what;
    std::function<std::unique_ptr<Modules::ModuleProcessor>()> make;
    /** Settings that make every effect of the module work. */
    std::map<juce::String, float> busy;
};

// Choice parameters are given by index: distModel 3 selects the fourth model and eqChoices 1 the
// second style. The vector is built anew on each call, and the range-for loops below keep that
// temporary alive while they refer into it.
std::vector<Maker> makers()
{
    return {
        {"Dynamics",
         [] { return makeWhole<DynamicsModule::AudioPluginAudioProcessor>(); },
         {{"deEsserThreshold", -40},
          {"compressorThreshold", -30},
          {"compressorTimeConstants", 2},
          {"comprPresetChoices", 2},
          {"compressorTone", 1}}},
        {"EQ",
         [] { return makeWhole<EqModule::AudioPluginAudioProcessor>(); },
         {{"eqChoices", 1}, {"eqMaster", 80}, {"lowCutFreq", 200}}},
        {"Distortion",
         [] { return makeWhole<DistortionModule::AudioPluginAudioProcessor>(); },
         {{"distModel", 3}, {"distDrive", 18}, {"distBias", 0.4f}, {"distMix", 0.7f}}},
    };
}

Buffer voiceLike (double rate, int numSamples, int channels)
{
    // Noise keeps the whole band busy, de-esser range included, while the 220 Hz sine adds a
    // steady low tone for level-driven effects. The sine is summed channel by channel, so both
    // buffers need the same channel count.
    auto b = makeNoise (numSamples, channels, 5, 0.3f);
    const auto tone = makeSine (rate, 220.0, numSamples, 0.4f, channels);
    for (int c = 0; c < channels; ++c)
        b.addFrom (c, 0, tone, c, 0, numSamples);
    return b;
}
} // namespace

TEST (ModuleAudio, EveryRateAndBlockPatternRunsRealtimeSafeAndFinite)
{
    // The position in this list matters: the loop below picks the prepared block size and the
    // render length by index, so reordering the patterns means changing both conditions.
    const std::vector<BlockPattern> patterns{blocksOf (1), blocksOf (64), blocksOf (8192), varyingBlocks()};
    for (const auto& maker : makers())
        for (const double rate : {44100.0, 48000.0, 88200.0, 96000.0, 192000.0})
            for (size_t p = 0; p < patterns.size(); ++p)
            {
                SCOPED_TRACE (juce::String (maker.what) + " @ " + juce::String (rate) + " pattern " + juce::String (p));
                // A new instance for each rate and pattern keeps a fault in one combination from
                // leaking into the next, and makes the trace name the exact failing case.
                auto processor = maker.make();
                // The first two patterns are prepared for exactly the block size they send, 1 and
                // 64; the fixed 8192 pattern and the varying one both get 8192.
                const int maxBlock = p == 0 ? 1 : (p == 1 ? 64 : 8192);
                ASSERT_TRUE (prepare (*processor, rate, maxBlock));
                for (const auto& [id, value] : maker.busy)
                    setPlain (processor->apvts, id, value);
                // One-sample blocks cost one process call per sample, so that pattern renders 4000
                // samples instead of 20000. The longer length is no multiple of 8192: two full
                // blocks cover 16384 samples and 3616 remain.
                const int length = p == 0 ? 4000 : 20000;
                const auto input = voiceLike (rate, length, 2);
                const auto out = renderProcessor (*processor, input, patterns[p]);
                EXPECT_TRUE (allFinite (out));
                // Silence is finite too, so a level floor is needed to catch a module that passes
                // the check above by muting its output.
                EXPECT_GT (rms (out, 0), 1.0e-3);
                EXPECT_GT (maxAbsDifference (input, out), 1.0e-2f) << "the effects ran";
            }
}

TEST (ModuleAudio, MonoRunsAsOneChannelAndBadInputIsSilenced)
{
    for (const auto& maker : makers())
    {
        SCOPED_TRACE (maker.what);
        auto processor = maker.make();
        // The last argument prepares one channel instead of the stereo the other tests use by
        // default.
        ASSERT_TRUE (prepare (*processor, 48000.0, 512, 1));
        for (const auto& [id, value] : maker.busy)
            setPlain (processor->apvts, id, value);
        auto input = voiceLike (48000.0, 12000, 1);
        // The step is odd, so the parity of the index alternates and both kinds of bad value
        // occur: 100 is even and gets infinity, 1077 is odd and gets NaN, and so on up to 11824.
        for (int i = 100; i < 12000; i += 977)
            input.setSample (
                0, i, (i % 2) ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity());
        // This value lies below the smallest normal float, about 1.18e-38, so it is a subnormal.
        // It sits ahead of the first bad sample at 100 and reaches the effects while their state
        // is still undisturbed.
        input.setSample (0, 50, 1.0e-42f);
        const auto out = renderProcessor (*processor, input, varyingBlocks());
        EXPECT_TRUE (allFinite (out));
        // Measured from sample 6000, after seven bad samples (the last at 5962) and with six more
        // to come. A filter or envelope that had latched a NaN, or muted itself for good, would
        // fail here.
        EXPECT_GT (rms (out, 0, 6000), 1.0e-3) << "the effects keep working after bad samples";
    }
}

TEST (ModuleAudio, HostBlocksLargerThanPreparedAreRunInPieces)
{
    for (const auto& maker : makers())
    {
        SCOPED_TRACE (maker.what);
        auto chunked = maker.make();
        auto reference = maker.make();
        // Both instances are prepared for 100 samples, which leaves the host block size as the
        // only difference between the two renders.
        ASSERT_TRUE (prepare (*chunked, 48000.0, 100));
        ASSERT_TRUE (prepare (*reference, 48000.0, 100));
        // The busy settings are deterministic (the tape model's flutter is not).
        for (const auto& [id, value] : maker.busy)
        {
            setPlain (chunked->apvts, id, value);
            setPlain (reference->apvts, id, value);
        }
        const auto input = voiceLike (48000.0, 6000, 2);
        // Each host block of 3000 is thirty times the prepared size, so the processor has to split
        // it itself; the reference receives the same 6000 samples as sixty blocks that fit.
        const auto a = renderProcessor (*chunked, input, blocksOf (3000));
        const auto b = renderProcessor (*reference, input, blocksOf (100));

        EXPECT_LT (maxAbsDifference (a, b), 1.0e-5f);
    }
}

TEST (ModuleAudio, ModuleBypassesPassTheInputSampleForSample)
{
    // Dynamics needs two switches, because its de-esser and compressor are bypassed separately and
    // either one left active would alter the signal.
    const std::map<juce::String, std::vector<const char*>> bypasses{
        {"Dynamics", {"deEsserBypass", "compressorBypass"}}, {"EQ", {"eqBypass"}}, {"Distortion", {"distBypass"}}};
    for (const auto& maker : makers())
    {
        SCOPED_TRACE (maker.what);
        auto processor = maker.make();
        ASSERT_TRUE (prepare (*processor, 44100.0, 512));
        // The busy settings stay in place under the bypass, so an untouched output proves the
        // bypass itself and not merely neutral settings.
        for (const auto& [id, value] : maker.busy)
            setPlain (processor->apvts, id, value);
        for (const auto* id : bypasses.at (maker.what))
            setPlain (processor->apvts, id, 1.0f);
        const auto input = voiceLike (44100.0, 10000, 2);
        const auto out = renderProcessor (*processor, input, varyingBlocks());
        // The comparison is exact and starts at the first sample, so even a short fade into
        // bypass, or a gain that is off by one rounding step, would fail.
        EXPECT_EQ (maxAbsDifference (input, out), 0.0f);
        // Zero latency belongs to the same promise: the output above lines up with the input
        // without any shift, and the value given for it has to agree.
        EXPECT_EQ (processor->latencyInSamples.load(), 0);
    }
}

TEST (ModuleAudio, DynamicsMixAtZeroGivesTheDryVoice)
{
    WholeProcessor<DynamicsModule::AudioPluginAudioProcessor> processor;
    ASSERT_TRUE (prepare (processor, 48000.0, 256));
    // The mix under test belongs to the compressor, so the de-esser is switched off; anything it
    // removed would otherwise still be missing from the dry voice.
    setPlain (processor.apvts, "deEsserBypass", 1);
    setPlain (processor.apvts, "compressorThreshold", -50);
    setPlain (processor.apvts, "compressorMix", 0);
    const auto input = voiceLike (48000.0, 24000, 2);
    const auto out = renderProcessor (processor, input, blocksOf (256));
    // Past the mixer's 50 ms glide from its default, only the dry voice is left.
    const int settled = 4800;
    // Comparison begins at 4800 samples, 100 ms at 48 kHz, which is twice the 2400 samples of the
    // glide.
    float worst = 0.0f;
    for (int c = 0; c < 2; ++c)
        for (int i = settled; i < input.getNumSamples(); ++i)
            worst = std::max (worst, std::abs (out.getSample (c, i) - input.getSample (c, i)));
    EXPECT_LT (worst, 1.0e-4f);
}

TEST (ModuleAudio, DynamicsPrepareRecomputesTimingForTheNewRate)
{
    // One instance serves both rates on purpose: the settings are written once, and the second
    // prepare has to replace the timing worked out for the first rate.
    WholeProcessor<DynamicsModule::AudioPluginAudioProcessor> processor;
    setPlain (processor.apvts, "deEsserBypass", 1);
    setPlain (processor.apvts, "compressorThreshold", -40);
    setPlain (processor.apvts, "compressorAutoMakeup", 0);
    setPlain (processor.apvts, "compressorTimeConstants", 0); // fast: 40 ms release

    // Time for the gain to recover 90 % after a loud burst stops, at each rate.
    const auto recoveryMs = [&processor] (double rate)
    {
        // EXPECT is used because the ASSERT macros return without a value and cannot compile in a
        // lambda that returns a double.
        EXPECT_TRUE (prepare (processor, rate, 512));
        const int burst = static_cast<int> (rate * 0.3);
        // The burst peaks at 0.5, about -6 dB and far above the -40 dB threshold; the tail at
        // 0.001 is -60 dB, well below it. After the switch the compressor can therefore only
        // release, and the tail's level traces its gain.
        auto input = concat ({makeSine (rate, 1000.0, burst, 0.5f), makeSine (rate, 1000.0, burst, 0.001f)});
        const auto out = renderProcessor (processor, input, blocksOf (512));
        // Takes the last quarter of the quiet half as the recovered gain; at 48 kHz that is
        // samples 25200 to 28800. Dividing a sine's RMS by its peak leaves a factor of about
        // 0.707, which cancels because the windows below are scaled alike.
        const double settled = rms (out, 0, 2 * burst - burst / 4) / 0.001;
        // Two milliseconds hold two whole periods of the 1 kHz tone, 96 samples at 48 kHz and 384
        // at 192 kHz, so the RMS does not ripple with the phase. It also sets the resolution of
        // the result.
        const int window = static_cast<int> (rate * 0.002);
        for (int start = burst; start + window < 2 * burst; start += window)
            if (rms (out, 0, start, window) / 0.001 > 0.9 * settled)
                return 1000.0 * (start - burst) / rate;
        return 1.0e9;
    };
    const double at48 = recoveryMs (48000.0);
    const double at192 = recoveryMs (192000.0);
    EXPECT_GT (at48, 5.0);
    // Coefficients kept from 48 kHz would run four times too fast at 192 kHz: a recovery of 40 ms
    // would shrink to 10 ms, far outside the allowed 30 to 50 ms.
    EXPECT_NEAR (at192, at48, 0.25 * at48);
}

TEST (ModuleAudio, EqAnalyzerReceivesTheFilteredMonoSum)
{
    for (const int channels : {1, 2})
    {
        SCOPED_TRACE (channels);
        WholeProcessor<EqModule::AudioPluginAudioProcessor> processor;
        ASSERT_TRUE (prepare (processor, 48000.0, 256, channels));
        // A boosted band makes the output differ from the input, so a feed tapped before the
        // filters would not match the expected values.
        setPlain (processor.apvts, "lowMidGain", 9);

        auto input = makeNoise (256 * 8, channels, 3, 0.5f);
        // With unequal channels, a feed that copied one side or forgot to halve the sum is caught:
        // 0.4 on the left and -0.1 on the right must arrive as 0.15.
        if (channels == 2)
            input.applyGain (1, 0, input.getNumSamples(), -0.25f); // channels that differ
        const auto out = renderProcessor (processor, input, blocksOf (256));

        juce::AudioBuffer<float> received;
        int blocks = 0;
        // Pulls until the FIFO is empty. Blocks are expected in the order they were rendered,
        // starting with the first, which is why the running count gives the position in the
        // output.
        while (processor.eq.analyzerFifoB.pullBlock (received))
        {
            ASSERT_EQ (received.getNumSamples(), 256);
            for (int i = 0; i < 256; ++i)
            {
                const int at = blocks * 256 + i;
                const float expected =
                    channels == 1 ? out.getSample (0, at) : 0.5f * (out.getSample (0, at) + out.getSample (1, at));
                ASSERT_FLOAT_EQ (received.getSample (0, i), expected) << "sample " << at;
            }
            ++blocks;
        }
        // Eight blocks were rendered and six are enough, so the FIFO may hold fewer than all of
        // them; those it does deliver must be the earliest, without a gap.
        EXPECT_GE (blocks, 6);
        EXPECT_FALSE (processor.eq.analyzerFifoA.pullBlock (received)) << "the second feed stays empty";

        // Bypassed, the analyzer falls to silence.
        setPlain (processor.apvts, "eqBypass", 1);
        // The loop above drained the FIFO, so whatever is pulled next comes from this render. Its
        // audio result is not needed.
        renderProcessor (processor, input, blocksOf (256));
        int silentBlocks = 0;
        while (processor.eq.analyzerFifoB.pullBlock (received))
        {
            if (received.getMagnitude (0, 0, 256) == 0.0f)
                ++silentBlocks;
        }
        // Up to two of the eight blocks may carry sound or be absent, which leaves room for a
        // transition; the counted ones must be exactly zero.
        EXPECT_GE (silentBlocks, 6);
    }
}

TEST (ModuleAudio, EqMasterMacroFollowsThePageShown)
{
    for (const bool simplePage : {true, false})
    {
        SCOPED_TRACE (simplePage ? "simple page" : "advanced page");
        WholeProcessor<EqModule::AudioPluginAudioProcessor> processor;
        // The page has to be chosen before the master moves, because it decides whether that move
        // reaches the gains. No prepare or render follows: the macros act on the parameter change
        // itself.
        processor.eqUIState = simplePage;
        setPlain (processor.apvts, "eqMaster", 50);

        EXPECT_FLOAT_EQ (plain (processor.apvts, "eqMaster"), 50.0f);
        // On the simple page the master scales the style's full gains: at 50 the first style's 2,
        // -4, 3 and 10 dB become 1, -2, 1.5 and 5 dB. On the advanced page the gains stay at 0.
        const float k = simplePage ? 0.5f : 0.0f;
        EXPECT_NEAR (plain (processor.apvts, "lowPeakGain"), 2.0f * k, 0.01f);
        EXPECT_NEAR (plain (processor.apvts, "lowMidGain"), -4.0f * k, 0.01f);
        EXPECT_NEAR (plain (processor.apvts, "midHighGain"), 3.0f * k, 0.01f);
        EXPECT_NEAR (plain (processor.apvts, "highShelfGain"), 10.0f * k, 0.01f);

        // A style change always moves the band frequencies; the gains follow it on the
        // simple page only.
        setPlain (processor.apvts, "eqChoices", 1); // Pop
        EXPECT_NEAR (plain (processor.apvts, "lowCutFreq"), 60.0f, 0.01f);
        EXPECT_NEAR (plain (processor.apvts, "lowPeakFreq"), 150.0f, 0.01f);
        EXPECT_NEAR (plain (processor.apvts, "lowMidFreq"), 495.0f, 0.01f);
        EXPECT_NEAR (plain (processor.apvts, "midHighFreq"), 2000.0f, 0.01f);
        EXPECT_NEAR (plain (processor.apvts, "lowMidGain"), -2.0f * k, 0.01f);
        EXPECT_NEAR (plain (processor.apvts, "midHighGain"), 4.0f * k, 0.01f);
    }
}

TEST (ModuleAudio, DistortionLatencyFollowsModelAndBypass)
{
    // The tape's mean delay: its flutter centre and the clipper's sample.
    for (const auto& [rate, tape] : {std::pair{44100.0, 3}, std::pair{96000.0, 5}, std::pair{192000.0, 8}})
    {
        SCOPED_TRACE (rate);
        WholeProcessor<DistortionModule::AudioPluginAudioProcessor> processor;
        // Written before prepare, so the latency read straight afterwards must already be that of
        // the chosen model, with no block rendered in between.
        setPlain (processor.apvts, "distModel", 3); // Fuzz, prepared at once
        ASSERT_TRUE (prepare (processor, rate, 512));
        ASSERT_NE (processor.distortion.oversampler, nullptr);
        const int oversampler = static_cast<int> (processor.distortion.oversampler->getLatencyInSamples());
        EXPECT_GT (oversampler, 0);
        EXPECT_EQ (processor.getLatencySamples(), oversampler);

        struct Step
        {
            const char* id;
            float value;
            int latency;
        };
        // The steps build on each other and their order matters: leaving bypass must bring back
        // the latency of model 2, chosen two steps earlier. Tape has a delay of its own that
        // depends on the rate, while the other models share the oversampler's.
        const Step steps[] = {{"distModel", 0, tape},
                              {"distModel", 2, oversampler},
                              {"distBypass", 1, 0},
                              {"distBypass", 0, oversampler},
                              {"distModel", 1, oversampler}};
        for (const auto& step : steps)
        {
            setPlain (processor.apvts, step.id, step.value);
            // One block goes through before the value is read, so that a change made between
            // blocks has passed through the audio path.
            renderProcessor (processor, makeSilence (512), blocksOf (512));
            EXPECT_EQ (processor.latencyInSamples.load(), step.latency) << step.id << " " << step.value;
        }
    }
}

TEST (ModuleAudio, DistortionHostBypassKeepsTheReportedDelay)
{
    WholeProcessor<DistortionModule::AudioPluginAudioProcessor> processor;
    setPlain (processor.apvts, "distModel", 2);
    ASSERT_TRUE (prepare (processor, 48000.0, 512));
    const int latency = processor.getLatencySamples();
    ASSERT_GT (latency, 0);

    auto buffer = makeImpulse (2048, 300);
    juce::MidiBuffer midi;
    {
        ScopedRealtimeCheck check ("processBlockBypassed");
        for (int pos = 0; pos < 2048; pos += 512)
        {
            // A view onto the same memory, so each block is delayed in place. The impulse at 300
            // lies 212 samples before the end of the first block; a longer delay would have to
            // carry it into the next.
            juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), 2, pos, 512);
            processor.processBlockBypassed (view, midi);
        }
    }
    EXPECT_EQ (measureLatency (buffer, 0, 300), latency);
    // Full height on the other channel as well shows a whole-sample delay at unity gain; a
    // fractional one would spread the impulse over its neighbours.
    EXPECT_FLOAT_EQ (buffer.getSample (1, 300 + latency), 1.0f);
}

TEST (ModuleAudio, AutomationFromAnotherThreadWhileRendering)
{
    // The host may move parameters from any thread while a block runs: settings reach
    // the effects through their hand-over, and the audio thread neither waits nor allocates.
    for (const auto& maker : makers())
    {
        SCOPED_TRACE (maker.what);
        auto processor = maker.make();
        ASSERT_TRUE (prepare (*processor, 48000.0, 256));
        std::atomic<bool> running{true};
        std::thread automation (
            [&]
            {
                // The fixed seed repeats the sequence of parameters and values, but how it
                // interleaves with the audio blocks still depends on the scheduler.
                juce::Random random (3);
                const auto& params = processor->getParameters();
                while (running.load())
                {
                    auto* p = params[random.nextInt (params.size())];
                    // Takes a normalised value from 0 up to but not including 1, and any parameter
                    // may be drawn, bypasses and choices included.
                    p->setValueNotifyingHost (random.nextFloat());
                    std::this_thread::yield();
                }
            });
        const auto out = renderProcessor (*processor, voiceLike (48000.0, 48000, 2), varyingBlocks());
        // The flag must be cleared before the join or the loop would never end, and the join must
        // come before the processor the thread refers to is destroyed.
        running = false;
        automation.join();
        // Only finiteness can be required, since the moments at which the settings change differ
        // from run to run.
        EXPECT_TRUE (allFinite (out));
    }
}

TEST (ModuleAudio, AWholeEqStateIsAppliedAsItIsWhateverTheOrderOfItsValues)
{
    // A preset or restored state lists the band values before the style and the master:
    // neither macro may rewrite them, on either page.
    const std::pair<const char*, float> values[] = {
        {"lowCutFreq", 230.0f},   {"lowPeakFreq", 333.0f},  {"lowPeakGain", -9.0f},  {"lowMidFreq", 2500.0f},
        {"lowMidGain", 5.5f},     {"midHighFreq", 7000.0f}, {"midHighGain", -3.25f}, {"highShelfFreq", 12500.0f},
        {"highShelfGain", 13.0f}, {"eqChoices", 3.0f},      {"eqMaster", 40.0f},
    };
    for (const bool simplePage : {true, false})
    {
        SCOPED_TRACE (simplePage ? "simple page" : "advanced page");
        WholeProcessor<EqModule::AudioPluginAudioProcessor> processor;
        processor.eqUIState = simplePage;

        // Builds the tree by hand in the layout of a value tree state, a PARAM child with id and
        // value for each parameter, because the order of the children is what the test controls.
        juce::ValueTree state ("parameters");
        for (const auto& [id, value] : values)
            state.appendChild (juce::ValueTree ("PARAM", {{"id", id}, {"value", value}}), nullptr);
        juce::MemoryOutputStream blob;
        state.writeToStream (blob);
        processor.setStateInformation (blob.getData(), static_cast<int> (blob.getDataSize()));

        // A master of 40 with the fourth style would overwrite gains such as -9 and 5.5 if either
        // macro ran during the restore, so each value is compared with what was written.
        for (const auto& [id, value] : values)
            EXPECT_NEAR (plain (processor.apvts, id), value, 0.01f) << id;

        // A change of the style alone afterwards is the user's: it acts as always.
        setPlain (processor.apvts, "eqChoices", 1); // Pop
        EXPECT_NEAR (plain (processor.apvts, "lowPeakFreq"), 150.0f, 0.01f);
        // The restored master of 40 scales the new style on the simple page, giving -2 × 0.4 =
        // -0.8 dB. On the advanced page the restored 5.5 dB stays.
        EXPECT_NEAR (plain (processor.apvts, "lowMidGain"), simplePage ? -2.0f * 0.4f : 5.5f, 0.01f);
    }
}

TEST (ModuleAudio, AHostsRestartRendersTheSameBounceAgain)
{
    struct Case
    {
        const char* what;
        Params::ModuleKind kind;
        // Plain values laid over the defaults; an empty map renders the module as it comes.
        std::map<juce::String, float> settings;
    };
    const Case cases[]{
        {"Distortion at its defaults (Tape)", Params::ModuleKind::distortion, {}},
        {"Distortion, Tape driven",
         Params::ModuleKind::distortion,
         {{"distDrive", 12.0f}, {"distBias", -0.4f}, {"distMix", 0.8f}}},
        {"Dynamics, Tube style",
         Params::ModuleKind::dynamics,
         {{"deEsserThreshold", -40}, {"compressorThreshold", -30}, {"comprPresetChoices", 2}}},
        {"Dynamics, Dynamic style, automatic timing",
         Params::ModuleKind::dynamics,
         {{"compressorThreshold", -30}, {"comprPresetChoices", 3}, {"compressorTimeConstants", 2}}},
        {"EQ", Params::ModuleKind::eq, {{"eqMaster", 80}}},
        {"Time",
         Params::ModuleKind::time,
         {{"reverbMixParam", 60.0f}, {"delayLevelParam", 40.0f}, {"delayFeedbackTimeParam", 50.0f}}},
        {"FX phaser", Params::ModuleKind::fx, {{"paramFXChoices", 5.0f}, {"paramPhaserLevel", 80.0f}}},
        {"FX chorus", Params::ModuleKind::fx, {{"paramFXChoices", 2.0f}, {"paramChorusLevel", 80.0f}}},
        {"FX doubler", Params::ModuleKind::fx, {{"paramFXChoices", 0.0f}, {"paramDoubleLevel", 80.0f}}},
        {"FX phone",
         Params::ModuleKind::fx,
         {{"paramFXChoices", 1.0f}, {"paramPhoneLevel", 80.0f}, {"Phone Dirt", 60.0f}}},
        {"FX amplifier",
         Params::ModuleKind::fx,
         {{"paramFXChoices", 3.0f}, {"paramAmplevel", 80.0f}, {"paramLadderFilterDrive", 3.0f}}},
    };
    constexpr double rate = 48000.0;
    // The voice, a pause the tails ring into, the voice again: each bounce ends with every
    // state at work.
    const auto input = concat ({voiceLike (rate, 48000, 2), makeSilence (24000), voiceLike (rate, 48000, 2)});
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto processor = Modules::makeModuleProcessor (c.kind);
        ASSERT_TRUE (prepare (*processor, rate, 512));
        for (const auto& [id, value] : c.settings)
            setPlain (processor->apvts, id, value);
        // What a VST3 host does before a bounce (an LV2 host deactivates and activates,
        // which reaches the processor as the last two).
        const auto restart = [&processor]
        {
            // The three calls keep the host's order, and the settings are not written again, so
            // they have to survive the release and the second prepare.
            processor->reset();
            processor->releaseResources();
            ASSERT_TRUE (prepare (*processor, rate, 512));
        };
        // The first bounce gets a restart too. Otherwise it would begin with the parameter changes
        // above still fresh, and the two renders would not start from the same point.
        restart();
        const auto first = renderProcessor (*processor, input, blocksOf (512));
        restart();
        const auto again = renderProcessor (*processor, input, blocksOf (512));
        // Bit equality leaves no tolerance: a modulation phase, random sequence, delay line or
        // envelope carried over from the first bounce would show up here.
        EXPECT_TRUE (bitIdentical (first, again)) << describeDifference (first, again);
    }
}
