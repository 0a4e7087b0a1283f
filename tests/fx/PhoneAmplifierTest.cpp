/*
 * Checks two audio effects against worked-out figures, partly by measuring the sound they put out
 * and partly by reading their internal gains and flags. For the phone, a tone-gain measurement
 * feeds a band measurement that cancels the ladder's own response, and a bisection on that finds
 * the band edges. The amplifier tests share a fixture whose prepare step puts known settings in
 * place after the sample rate is set. Where a setting is changed on a running effect, a short
 * silent render comes before the check, because the change is taken up while a block is processed.
 */
#include "dsp/fx/Amplifier.h"
#include "dsp/fx/PhoneEffect.h"
#include "params/ParameterIDs.h"
#include "tests/fx/FxTestHelpers.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace
{
// The glide checks turn milliseconds into samples with this rate, so the effect under test has to
// be prepared at 48 kHz there.
constexpr double fs = 48000.0;

struct PhoneSettings
{
    // The tests fill these by position and all four are floats, so a changed order would compile
    // and silently measure other settings.
    float level = 0.0f, centre = 2000.0f, dirt = 0.0f, resonance = 0.0f;
};

/** Steady-state gain (dB) of a freshly prepared phone at one frequency. */
double phoneGainDb (const PhoneSettings& s, double frequency, float amplitude = 0.02f)
{
    PhoneEffect phone;
    return measureGainAtDb (
        [&]
        {
            phone.prepare (makeSpec (fs, 512));
            phone.setParameter (PhoneEffect::levelPercent, s.level);
            phone.setParameter (PhoneEffect::centreHz, s.centre);
            phone.setParameter (PhoneEffect::dirtPercent, s.dirt);
            phone.setParameter (PhoneEffect::resonanceAmount, s.resonance);
        },
        [&] (juce::dsp::AudioBlock<float>& block)
        { phone.process (juce::dsp::ProcessContextReplacing<float> (block)); },
        fs, frequency, amplitude, 0.2);
}

/** The band the phone's level carves out, relative to the same phone fully open (so the
    ladder's own 10 kHz roll-off is not counted). */
double bandGainDb (PhoneSettings s, double frequency)
{
    // The settings arrive by value, so opening the level for the second measurement leaves the
    // caller's copy alone. Subtracting decibels divides the two responses, which cancels what they
    // share.
    const auto narrowed = phoneGainDb (s, frequency);
    s.level = 0.0f;
    return narrowed - phoneGainDb (s, frequency);
}

/** Frequency between lo and hi where the band crosses -3 dB (band gain monotonic there). */
double minus3dBPoint (const PhoneSettings& s, double lo, double hi, bool rising)
{
    // Halves the interval on a logarithmic scale: 400 to 3000 Hz is first tried at about 1095 Hz.
    // Fourteen halvings shrink those 2.9 octaves to under a thousandth of an octave, at two tone
    // measurements each.
    for (int i = 0; i < 14; ++i)
    {
        const double mid = std::sqrt (lo * hi);
        const bool above = bandGainDb (s, mid) > -3.0;
        // On a rising edge a midpoint above -3 dB lies past the crossing, so the upper end moves
        // down; on a falling edge the same reading moves the lower end up.
        if (above == rising)
            hi = mid;
        else
            lo = mid;
    }
    return std::sqrt (lo * hi);
}

struct AmpFixture : ::testing::Test
{
    Amplifier amp;

    AmpFixture() { amp.setModel (0); }

    void prepare (double rate, float level)
    {
        amp.prepare (makeSpec (rate, 4096));
        amp.setParameter (Amplifier::levelPercent, level);
        amp.setParameter (Amplifier::drive, 1.0f);
        amp.setParameter (Amplifier::lowsDb, -4.0f);
        amp.setParameter (Amplifier::midsDb, -2.0f);
        amp.setParameter (Amplifier::highsDb, 3.0f);
    }
};
} // namespace

TEST (PhoneEffect, FullLevelAtThreeKilohertzLeavesTheBandBetween1261And7135Hz)
{
    // Both edges lie 1.25 octaves from the centre: 3000 / 2^1.25 is about 1261 and 3000 x 2^1.25
    // about 7135.
    const PhoneSettings s{100.0f, 3000.0f, 0.0f, 0.0f};
    EXPECT_NEAR (bandGainDb (s, 3000.0), 0.0, 0.3);
    EXPECT_NEAR (minus3dBPoint (s, 400.0, 3000.0, true), 1261.0, 1261.0 * 0.03);
    EXPECT_NEAR (minus3dBPoint (s, 3000.0, 16000.0, false), 7135.0, 7135.0 * 0.03);
}

TEST (PhoneEffect, LevelZeroLeavesTheFullBandShapedOnlyByTheLadder)
{
    const PhoneSettings open{};
    // JUCE's ladder itself lifts its pass band by a few tenths of a decibel.
    EXPECT_NEAR (phoneGainDb (open, 100.0), 0.0, 0.5);
    EXPECT_NEAR (phoneGainDb (open, 1000.0), 0.0, 0.5);
    // Read from the whole phone, since the band measurement would subtract this roll-off from
    // itself.
    EXPECT_LT (phoneGainDb (open, 15000.0), -3.0);
}

TEST (PhoneEffect, DirtDrivesTheLadderAndTakesFourteenDecibelsBack)
{
    // Drive 15 lifts small signals by 20 log10 (15 x (15^-2.642 x 0.6103 + 0.3903)),
    // the output gain takes 14 dB off again.
    const double ladderLift = 20.0 * std::log10 (15.0 * (std::pow (15.0, -2.642) * 0.6103 + 0.3903));
    // The tone is very quiet so that, even driven 15 times to 0.075, it stays near the linear part
    // of the ladder's curve. The lift is then about 15.36 dB, leaving 1.36 dB after the output
    // gain.
    const auto clean = phoneGainDb ({}, 1000.0, 0.005f);
    const auto dirty = phoneGainDb ({0.0f, 2000.0f, 100.0f, 0.0f}, 1000.0, 0.005f);
    EXPECT_NEAR (dirty - clean, ladderLift - 14.0, 0.3);

    PhoneEffect phone;
    phone.prepare (makeSpec (fs, 512));
    phone.setParameter (PhoneEffect::dirtPercent, 100.0f);
    (void) renderDsp (phone, makeSilence (1));
    EXPECT_FLOAT_EQ (phone.drive, 15.0f);
    // The gain reports its target, so -14 dB shows after one sample although the glide has just
    // begun. At 48 kHz the 20 ms are 960 samples: about 913 have run at the next check and 1009 at
    // the last.
    EXPECT_NEAR (phone.outputGain.getGainDecibels(), -14.0f, 1.0e-4f);
    (void) renderDsp (phone, makeSilence (static_cast<int> (fs * 0.019)));
    EXPECT_TRUE (phone.outputGain.isSmoothing()) << "the output gain glides over 20 ms";
    (void) renderDsp (phone, makeSilence (static_cast<int> (fs * 0.002)));
    EXPECT_FALSE (phone.outputGain.isSmoothing());
}

TEST (PhoneEffect, ResonancePutsATwelveDecibelPeakAtTheCentre)
{
    // The ladder's resonance tilts its own pass band, so measure the band filter the
    // phone has set up on its own.
    PhoneEffect phone;
    phone.prepare (makeSpec (fs, 512));
    phone.setParameter (PhoneEffect::resonanceAmount, 12.0f);
    phone.setParameter (PhoneEffect::centreHz, 2500.0f);
    (void) renderDsp (phone, makeSilence (1));
    EXPECT_FLOAT_EQ (phone.resonance, 0.3f);

    // Relies on the one-sample render above, which passes the resonance and centre on to this
    // filter.
    auto eqGainDb = [&] (double frequency)
    {
        return measureGainAtDb ([&] { phone.eq.prepare (makeSpec (fs, 512)); },
                                [&] (juce::dsp::AudioBlock<float>& block)
                                { phone.eq.process (juce::dsp::ProcessContextReplacing<float> (block)); },
                                fs, frequency, 0.1f, 0.2);
    };
    EXPECT_NEAR (eqGainDb (2500.0), 12.0, 0.1);
    EXPECT_NEAR (eqGainDb (500.0), 0.0, 0.1);
    // Quality 8: the peak is narrow (about 0.18 octave wide).
    EXPECT_LT (eqGainDb (2500.0 * 1.25), 3.0);
}

TEST_F (AmpFixture, LatencyIsAnEighthMillisecondTruncatedAndConfirmedByAnImpulse)
{
    struct Case
    {
        double rate;
        int samples;
    };
    // An eighth of a millisecond at 44.1 kHz is 5.5125 samples, the one case here where truncating
    // (5) and rounding (6) differ.
    for (auto c : {Case{44100.0, 5}, Case{48000.0, 6}, Case{96000.0, 12}, Case{192000.0, 24}})
        for (int m = 0; m < Amplifier::numModels; ++m)
        {
            amp.setModel (m);
            // Level zero leaves the dry path, so the impulse should come out whole, merely
            // delayed.
            prepare (c.rate, 0.0f);
            EXPECT_EQ (amp.latencySamples, c.samples) << c.rate << " model " << m;
            (void) renderDsp (amp, makeSilence (static_cast<int> (c.rate * 0.1)));
            const auto out = renderDsp (amp, makeImpulse (4096, 1000), varyingBlocks());
            EXPECT_EQ (argMaxAbs (out, 0), 1000 + c.samples) << c.rate << " model " << m;
            EXPECT_NEAR (peak (out, 1), 1.0f, 1.0e-4f);
        }
}

TEST_F (AmpFixture, MakeupGainScalesWithTheSampleRate)
{
    prepare (48000.0, 100.0f);
    // The expected makeups fit a fixed figure per model times this factor: 12.4 x 0.983651 =
    // 12.197 dB, and 11.4 x 0.983651 = 11.214 dB for the third model.
    EXPECT_NEAR (amp.sampleRateFactor, 0.983651, 1.0e-6);
    EXPECT_NEAR (amp.preGain.getGainDecibels(), 12.197f, 0.001f);

    // Switching to "Amplifier 3" while running moves the makeup to 11.214 dB over 20 ms;
    // the request to load the response must not allocate or lock on the audio thread.
    (void) renderDsp (amp, makeSilence (4800));
    amp.setModel (2);
    (void) renderDsp (amp, makeSilence (1));
    EXPECT_NEAR (amp.preGain.getGainDecibels(), 11.214f, 0.001f);
    EXPECT_EQ (amp.latencySamples, 6);
    (void) renderDsp (amp, makeSilence (static_cast<int> (fs * 0.018)));
    EXPECT_TRUE (amp.preGain.isSmoothing());
    (void) renderDsp (amp, makeSilence (static_cast<int> (fs * 0.003)));
    EXPECT_FALSE (amp.preGain.isSmoothing());

    prepare (192000.0, 100.0f);
    amp.setModel (0);
    (void) renderDsp (amp, makeSilence (1));
    EXPECT_NEAR (amp.preGain.getGainDecibels(), 4.712f, 0.001f);
}

TEST_F (AmpFixture, NewSampleRateReloadsAtTheFirstBlock)
{
    prepare (48000.0, 0.0f);
    (void) renderDsp (amp, makeSilence (16));
    EXPECT_FALSE (amp.needsReload);
    // Preparing again at the same rate must not ask for a reload; only the change to 96 kHz raises
    // the flag, and the next block clears it.
    amp.prepare (makeSpec (48000.0, 4096));
    EXPECT_FALSE (amp.needsReload);
    amp.prepare (makeSpec (96000.0, 4096));
    EXPECT_TRUE (amp.needsReload);
    (void) renderDsp (amp, makeSilence (16));
    EXPECT_FALSE (amp.needsReload);
}

TEST_F (AmpFixture, WetSignalCarriesTheCabinetsBandLimit)
{
    for (int m = 0; m < Amplifier::numModels; ++m)
    {
        amp.setModel (m);
        prepare (fs, 100.0f);
        (void) renderDsp (amp, makeSilence (64));
        const auto in = makeNoise (static_cast<int> (fs), 2, 21, 0.1f);
        const auto out = renderDsp (amp, in, varyingBlocks());
        ASSERT_TRUE (allFinite (out));
        const auto spectrum = spectrumDb (out, 0, 16384, 15);
        auto bandDb = [&] (double lo, double hi)
        {
            const double binHz = fs / 32768.0;
            double sum = 0.0;
            // Adds up power, not decibels, over bins of about 1.46 Hz. The upper band spans some
            // 5461 bins against 1707, so it must be 20 dB weaker despite being three times as
            // wide.
            for (auto i = static_cast<size_t> (lo / binHz); i < static_cast<size_t> (hi / binHz); ++i)
                sum += std::pow (10.0, spectrum[i] / 10.0);
            return 10.0 * std::log10 (sum);
        };
        EXPECT_LT (bandDb (12000.0, 20000.0), bandDb (500.0, 3000.0) - 20.0) << "model " << m;
    }
}

TEST_F (AmpFixture, MonoAndEveryRateAndBlockPattern)
{
    for (double rate : {44100.0, 88200.0, 192000.0})
    {
        prepare (rate, 100.0f);
        // Mono and stereo run on the same amplifier without preparing it again in between.
        for (int channels : {1, 2})
            EXPECT_TRUE (allFinite (
                renderDsp (amp, makeNoise (static_cast<int> (rate * 0.2), channels, 4, 0.3f), varyingBlocks())))
                << rate;
    }
}
