#include "dsp/pitch/PitchClass.h"
#include "tests/support/RealtimeGuard.h"
#include "tests/support/ResidentMemory.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

using namespace testsupport;

namespace
{
/** A harmony unit with its two intervals chosen ("3rd" and "5ths"), as the FX section wires it. */
struct Harmony
{
    PitchClass unit;

    Harmony()
    {
        unit.setParameter (PitchClass::Setting::voice1Interval, 3.0f);
        unit.setParameter (PitchClass::Setting::voice2Interval, 4.0f);
    }

    void set (PitchClass::Setting setting, float value) { unit.setParameter (setting, value); }
};

// A sung A3 in C major: a third up is C4 (+3), a fifth up is E4 (+7).
constexpr double sungHz = 220.0;
const double thirdHz = sungHz * std::pow (2.0, 3.0 / 12.0);
const double fifthHz = sungHz * std::pow (2.0, 7.0 / 12.0);
} // namespace

class PitchClassRates : public ::testing::TestWithParam<double>
{
};

TEST_P (PitchClassRates, EachVoiceSingsItsIntervalOnItsSide)
{
    const auto sampleRate = GetParam();
    Harmony h;
    h.set (PitchClass::Setting::key, 0.0f);
    h.set (PitchClass::Setting::scale, 0.0f);
    h.set (PitchClass::Setting::level, 100.0f);
    h.set (PitchClass::Setting::dryLevel, 0.0f);
    h.set (PitchClass::Setting::stereoSpread, 100.0f);
    h.unit.prepare (makeSpec (sampleRate, 4096, 2));

    const auto n = static_cast<int> (sampleRate * 1.2);
    const auto output = renderDsp (h.unit, makeSine (sampleRate, sungHz, n, 0.5f, 2), varyingBlocks());

    const int order = sampleRate > 100000.0 ? 16 : 14;
    const auto start = n - (1 << order);
    EXPECT_NEAR (cents (peakFrequency (output, 0, sampleRate, start, order, 100.0, 1000.0), thirdHz), 0.0, 10.0);
    EXPECT_NEAR (cents (peakFrequency (output, 1, sampleRate, start, order, 100.0, 1000.0), fifthHz), 0.0, 10.0);

    // Full spread: the other voice stays out of each side, and so does the dry voice.
    EXPECT_LT (toneLevelDb (output, 0, sampleRate, fifthHz, start),
               toneLevelDb (output, 0, sampleRate, thirdHz, start) - 30.0);
    EXPECT_LT (toneLevelDb (output, 1, sampleRate, thirdHz, start),
               toneLevelDb (output, 1, sampleRate, fifthHz, start) - 30.0);
    EXPECT_LT (toneLevelDb (output, 0, sampleRate, sungHz, start), -40.0);
    EXPECT_TRUE (allFinite (output));
}

INSTANTIATE_TEST_SUITE_P (Rates, PitchClassRates, ::testing::Values (44100.0, 48000.0, 96000.0, 192000.0));

TEST (PitchClass, DefaultSpreadSendsThreeQuartersOfEachVoiceToItsSide)
{
    const double sampleRate = 48000.0;
    Harmony h;
    h.set (PitchClass::Setting::scale, 0.0f);
    h.set (PitchClass::Setting::level, 100.0f);
    h.set (PitchClass::Setting::dryLevel, 0.0f);
    h.unit.prepare (makeSpec (sampleRate, 512, 2));

    const auto n = 48000;
    const auto output = renderDsp (h.unit, makeSine (sampleRate, sungHz, n, 0.5f, 2));
    const auto start = n / 2;
    const auto voice1Left = toneLevelDb (output, 0, sampleRate, thirdHz, start);
    const auto voice1Right = toneLevelDb (output, 1, sampleRate, thirdHz, start);
    const auto voice2Left = toneLevelDb (output, 0, sampleRate, fifthHz, start);
    const auto voice2Right = toneLevelDb (output, 1, sampleRate, fifthHz, start);
    EXPECT_NEAR (voice1Left - voice1Right, gainToDb (3.0), 0.5);
    EXPECT_NEAR (voice2Right - voice2Left, gainToDb (3.0), 0.5);
}

TEST (PitchClass, DryLevelScalesTheUndelayedVoiceWhileTheHarmonyIsSilent)
{
    const double sampleRate = 48000.0;
    for (const int channels : {1, 2})
    {
        Harmony h;
        h.set (PitchClass::Setting::level, 0.0f);
        h.set (PitchClass::Setting::dryLevel, 50.0f);
        // Prepared for 512 while the pattern brings blocks of up to 4096: a host that
        // breaks its promise gets its blocks processed in pieces, not a crash.
        h.unit.prepare (makeSpec (sampleRate, 512, channels));

        const auto input = makeSine (sampleRate, sungHz, 24000, 0.5f, channels);
        const auto output = renderDsp (h.unit, input, varyingBlocks());
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < input.getNumSamples(); i += 7)
                ASSERT_FLOAT_EQ (output.getSample (c, i), 0.5f * input.getSample (c, i))
                    << "channel " << c << " sample " << i;
    }
}

TEST (PitchClass, BothVoicesBypassedLeaveOnlyTheDryVoice)
{
    const double sampleRate = 48000.0;
    Harmony h;
    h.set (PitchClass::Setting::level, 100.0f);
    h.set (PitchClass::Setting::dryLevel, 80.0f);
    h.set (PitchClass::Setting::voice1Bypass, 1.0f);
    h.set (PitchClass::Setting::voice2Bypass, 1.0f);
    h.unit.prepare (makeSpec (sampleRate, 512, 2));

    const auto input = makeNoise (24000, 2, 3, 0.5f);
    const auto output = renderDsp (h.unit, input);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < input.getNumSamples(); i += 5)
            ASSERT_FLOAT_EQ (output.getSample (c, i), 0.8f * input.getSample (c, i));
}

TEST (PitchClass, MonoBlockCarriesBothVoicesAtFullLevelAndTheDryVoice)
{
    const double sampleRate = 48000.0;
    Harmony h;
    h.set (PitchClass::Setting::scale, 0.0f);
    h.set (PitchClass::Setting::level, 100.0f);
    h.set (PitchClass::Setting::dryLevel, 100.0f);
    h.set (PitchClass::Setting::stereoSpread, 100.0f);
    h.unit.prepare (makeSpec (sampleRate, 512, 1));

    const auto n = 48000;
    const auto output = renderDsp (h.unit, makeSine (sampleRate, sungHz, n, 0.25f, 1));
    const auto start = n / 2;
    const auto dry = toneLevelDb (output, 0, sampleRate, sungHz, start);
    EXPECT_NEAR (dry, gainToDb (0.25), 0.5);
    EXPECT_GT (toneLevelDb (output, 0, sampleRate, thirdHz, start), dry - 15.0);
    EXPECT_GT (toneLevelDb (output, 0, sampleRate, fifthHz, start), dry - 15.0);
}

TEST (PitchClass, IntervalsArriveAsChoiceIndicesAtTheNextBlock)
{
    // Before any choice both voices sing a major third up, the voices' own default.
    PitchClass unit;
    unit.prepare (makeSpec (48000.0, 512, 2));
    EXPECT_FLOAT_EQ (unit.voice1.interval, 4.0f);
    EXPECT_FLOAT_EQ (unit.voice2.interval, 4.0f);

    struct Case
    {
        float index, semitones;
    };
    for (const auto c : {Case{0.0f, -8.0f}, Case{2.0f, -3.0f}, Case{5.0f, 9.0f}, Case{6.0f, 4.0f},
                         Case{std::numeric_limits<float>::quiet_NaN(), -8.0f}})
    {
        unit.setParameter (PitchClass::Setting::voice1Interval, c.index);
        unit.setParameter (PitchClass::Setting::voice2Interval, 4.0f);
        (void) renderDsp (unit, makeNoise (256, 2, 5, 0.5f));
        EXPECT_FLOAT_EQ (unit.voice1.interval, c.semitones) << c.index;
        EXPECT_FLOAT_EQ (unit.voice2.interval, 7.0f);
    }

    // A choice made before prepare is kept through it.
    PitchClass other;
    other.setParameter (PitchClass::Setting::voice2Interval, 1.0f);
    other.prepare (makeSpec (44100.0, 256, 2));
    EXPECT_FLOAT_EQ (other.voice2.interval, -5.0f);
}

TEST (PitchClass, SettingsSurvivePrepareAndGarbageValuesStaySafe)
{
    Harmony h;
    h.set (PitchClass::Setting::dryLevel, 40.0f);
    h.set (PitchClass::Setting::key, 99.0f);
    h.set (PitchClass::Setting::scale, -5.0f);
    h.set (PitchClass::Setting::cents, std::numeric_limits<float>::quiet_NaN());
    h.set (PitchClass::Setting::voice1Interval, 17.0f); // no such item: the unit copes with any index
    h.unit.prepare (makeSpec (44100.0, 256, 2));
    h.unit.prepare (makeSpec (48000.0, 1024, 2));

    const auto input = makeSine (48000.0, sungHz, 24000, 0.5f, 2);
    const auto output = renderDsp (h.unit, input, blocksOf (1000));
    EXPECT_FLOAT_EQ (output.getSample (1, 1234), 0.4f * input.getSample (1, 1234));
    EXPECT_TRUE (allFinite (output));

    h.set (PitchClass::Setting::level, std::numeric_limits<float>::infinity());
    h.set (PitchClass::Setting::dryLevel, std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE (allFinite (renderDsp (h.unit, input, blocksOf (1000))));
}

TEST (PitchClass, ReportsTheLagOfItsVoices)
{
    Harmony h;
    EXPECT_EQ (h.unit.getLatencySamples(), 0);
    h.unit.prepare (makeSpec (48000.0, 512, 2));
    PitchCorrector voice;
    voice.prepare (makeSpec (48000.0, 512, 1));
    EXPECT_EQ (h.unit.getLatencySamples(), voice.getLatencySamples());
    EXPECT_GT (h.unit.getLatencySamples(), 0);
}

TEST (PitchClass, VoicesFirstRunWhileAudioRunsFadeInAndVoicesRunFromTheStartDoNot)
{
    // Voices built at prepare that run from the first block start with the audio; voices
    // first run once the owner's audio already ran (the harmony chosen while it plays)
    // fade in from silence; the audio thread allocates nothing either way.
    const auto input = makeSine (48000.0, 233.0, 24000, 0.4f, 2);
    Harmony fromTheStart, chosenLater;
    for (auto* h : {&fromTheStart, &chosenLater})
    {
        h->set (PitchClass::Setting::level, 80.0f);
        h->set (PitchClass::Setting::dryLevel, 0.0f);
        h->unit.prepare (makeSpec (48000.0, 512, 2));
        EXPECT_EQ (h->unit.getAllocatedVoiceCount(), 2);
        EXPECT_FALSE (h->unit.areVoicesRunning());
    }
    const auto first = renderDsp (fromTheStart.unit, input, blocksOf (512));
    EXPECT_TRUE (fromTheStart.unit.areVoicesRunning());

    for (int i = 0; i < 20; ++i)
        chosenLater.unit.markAudioRunning();                              // the owner ran other effects meanwhile
    const auto out = renderDsp (chosenLater.unit, input, blocksOf (512)); // every block under the realtime check
    const int latency = chosenLater.unit.getLatencySamples();
    const int ramp = 960; // 20 ms
    float beforeLatency = 0.0f;
    for (int i = 0; i < latency; ++i)
        beforeLatency = std::max (beforeLatency, std::abs (out.getSample (0, i)));
    EXPECT_EQ (beforeLatency, 0.0f) << "silent for the voices' latency";
    EXPECT_LT (std::abs (out.getSample (0, latency + 1)), 0.02f) << "the voices start from silence";
    EXPECT_LT (rmsDb (out, 0, latency, ramp / 4), rmsDb (out, 0, latency + ramp, ramp) - 10.0) << "and ramp up";
    EXPECT_GT (rmsDb (out, 0, latency + ramp, ramp), -20.0);
    EXPECT_GT (rmsDb (first, 0, latency, ramp / 4), rmsDb (out, 0, latency, ramp / 4) + 10.0)
        << "voices run from the first block have no ramp";
}

/** A rate no host runs at (what a processor read after it was gone once handed over: 0)
    builds no voices and no shifter: Rubber Band sized for 0 Hz never finishes its set-up.
    The unit prepares at once and passes its dry voice; the same unit prepared again at a
    usable rate sings as usual. */
TEST (PitchClass, AnUnusableRateBuildsNoVoicesAndLeavesTheUnitSafe)
{
    for (const double rate :
         {0.0, -48000.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1.0e9})
    {
        SCOPED_TRACE (rate);
        Harmony h;
        h.set (PitchClass::Setting::level, 100.0f);
        h.set (PitchClass::Setting::dryLevel, 50.0f);
        h.unit.prepare (makeSpec (rate, 512, 2));
        EXPECT_EQ (h.unit.getAllocatedVoiceCount(), 0);

        const auto input = makeSine (48000.0, 220.0, 2048, 0.5f, 2);
        const auto output = renderDsp (h.unit, input, blocksOf (512));
        EXPECT_TRUE (allFinite (output));
        EXPECT_FLOAT_EQ (output.getSample (0, 1000), 0.5f * input.getSample (0, 1000)) << "the dry voice passes";

        h.unit.prepare (makeSpec (48000.0, 512, 2));
        EXPECT_EQ (h.unit.getAllocatedVoiceCount(), 2);
    }
}

/** Every FX unit holds its harmony voices from prepare, whichever model it runs, so what
    they take counts for every instance. The heap they hold stays within the bounds
    measured, at the largest block, when the stretcher last moved to a lower rate above
    96 kHz. Most of it is Rubber Band's resampler reserve: two vectors of about 1.4 MB per
    stretcher whatever the rate, reserved and never touched (the shifter never resamples
    inside the stretcher), so it costs address space, not pages. */
TEST (PitchClass, TheVoicesHoldNoMoreThanTheirMeasuredShare)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator keeps the heap out of mallinfo2";
#endif
    struct Bound
    {
        double rate;
        double megabytes;
    };
    for (const auto [rate, megabytes] : {Bound{44100.0, 8.25}, Bound{48000.0, 8.25}, Bound{96000.0, 9.5},
                                         Bound{176400.0, 9.5}, Bound{192000.0, 9.5}, Bound{384000.0, 9.5}})
    {
        SCOPED_TRACE (rate);
        const auto held = [] { return static_cast<double> (mallinfo2().uordblks + mallinfo2().hblkhd); };
        const double before = held();
        auto unit = std::make_unique<PitchClass>();
        unit->prepare (makeSpec (rate, 8192, 2));
        const double megabytesHeld = (held() - before) / (1024.0 * 1024.0);
        EXPECT_EQ (unit->getAllocatedVoiceCount(), 2);
        EXPECT_LT (megabytesHeld, megabytes);
        EXPECT_GT (megabytesHeld, 1.0) << "the measure sees the voices";
    }
}

/** What the voices an instance builds at prepare cost it in memory: the pages they make
    resident. Most of their heap is address space Rubber Band reserves and never touches
    here (its resampler sizes its phase tables for every ratio, and the shifter runs it at
    ratio 1 only), so the pages are what a machine pays. A main instance holds two units,
    so each stays under 2.5 MB for the instance to stay under 5 MB, at every rate: above
    96 kHz the stretcher runs at a half or a quarter of the rate, which holds a unit to
    about 2.1 MB up to 384 kHz (1.2 MB at 48 kHz, 1.9 MB at 96 kHz). The pages also stay
    below what one second of singing through the voices makes resident (which choosing
    the harmony would cost anyway). Each unit is measured while the ones before it stay
    alive, with the allocator's free pages handed back first, so no page it kept from
    earlier is counted as free. */
TEST (PitchClass, PreparedVoicesMakeUnderFiveMegabytesResident)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator and shadow memory say nothing of the plain build's pages";
#endif
    const auto residentMegabytes = [] { return residentBytes() / (1024.0 * 1024.0); };
    for (const double rate : {8000.0, 44100.0, 48000.0, 96000.0, 176400.0, 192000.0, 384000.0})
    {
        SCOPED_TRACE (rate);
        constexpr int units = 3;
        std::vector<std::unique_ptr<Harmony>> alive;
        alive.push_back (std::make_unique<Harmony>()); // pays the libraries' one-time set-up
        alive.back()->unit.prepare (makeSpec (rate, 8192, 2));
        malloc_trim (0);
        const auto before = residentMegabytes();
        for (int i = 0; i < units; ++i)
        {
            alive.push_back (std::make_unique<Harmony>());
            alive.back()->unit.prepare (makeSpec (rate, 8192, 2));
            ASSERT_EQ (alive.back()->unit.getAllocatedVoiceCount(), 2);
        }
        const auto prepared = (residentMegabytes() - before) / units;
        EXPECT_LT (prepared, 2.5);
        EXPECT_GT (prepared, 0.2) << "the measure sees the voices";

        const auto input = makeSine (rate, sungHz, static_cast<int> (rate), 0.5f, 2);
        for (size_t i = 1; i < alive.size(); ++i)
        {
            alive[i]->set (PitchClass::Setting::level, 100.0f);
            renderDsp (alive[i]->unit, input, blocksOf (8192));
        }
        const auto sung = (residentMegabytes() - before) / units;
        EXPECT_LT (prepared, sung) << "prepared " << prepared << " MB a unit, after a second of singing " << sung;
        std::printf ("[ memory ] %.0f Hz: %.2f MB resident a unit once prepared, %.2f MB after a second of harmony\n",
                     rate, prepared, sung);
    }
}
