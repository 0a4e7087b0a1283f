#include "dsp/time/QORReverb.h"
#include "tests/dsp/ReverbMeasurements.h"
#include "tests/dsp/TimeTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace testsupport;

namespace
{
/** Seconds the late stage's ten input all-passes and the entry of its tank (two
    all-passes and a line) delay the bulk of its input at room size 1: their lengths at
    the stage's 34125 Hz base rate. */
constexpr double lateBuildUpAtUnitSize =
    (617 + 535 + 434 + 347 + 218 + 162 + 144 + 122 + 109 + 74 + 239 + 392 + 1055) / 34125.0;

/** Decay times read from one impulse response of a reverb type at one decay setting. */
struct DecayReading
{
    double broadband, octave500, octave1k, octave2k;
};

/** Renders the reverb alone (level 100 %, no ducking) for an impulse and reads T20
    broadband and in the 500 Hz, 1 kHz and 2 kHz octaves. The render stops where the
    tail is some 45 dB down, so the cut end does not bend the -25 dB point. */
DecayReading measureType (int type, double sampleRate, float decaySeconds)
{
    QORReverb reverb;
    timetest::chooseReverbType (reverb, type);
    reverb.setDecay (decaySeconds);
    reverb.setMix (1.0f);
    reverb.prepare (makeSpec (sampleRate, 4096));

    // The tail starts once the build-up is over: the last early reflection has arrived
    // and the late stage's input diffusers and the entry of its tank have been passed.
    const auto& t = QORReverb::typeSettings[static_cast<size_t> (type)];
    const auto size = static_cast<double> (QORReverb::roomSizeToFactor (t.roomSizeValue));
    const auto lastReflection = EarlyReflections::preset0DelayLeft[EarlyReflections::maxTaps - 1] * size;
    const auto diffusion = lateBuildUpAtUnitSize * size;
    const auto tailStart =
        static_cast<int> ((t.predelayMs / 1000.0 + std::max (lastReflection, diffusion) + 0.01) * sampleRate);
    const auto length = tailStart + static_cast<int> ((0.75 * decaySeconds + 0.1) * sampleRate);
    const auto input = makeImpulse (length, 0);
    const auto response = timetest::addedSignal (renderDsp (reverb, input, blocksOf (4096)), input);
    Buffer tail (2, length - tailStart);
    for (int c = 0; c < 2; ++c)
        tail.copyFrom (c, 0, response, c, tailStart, length - tailStart);

    auto bandT20 = [&] (double centreHz)
    {
        return reverbmeasure::t20Fit (
            reverbmeasure::energyDecayDb (reverbmeasure::octaveBand (tail, sampleRate, centreHz)), sampleRate);
    };
    return {reverbmeasure::t20Fit (reverbmeasure::energyDecayDb (tail), sampleRate), bandT20 (500.0), bandT20 (1000.0),
            bandT20 (2000.0)};
}

struct DecayCase
{
    int type;
    double sampleRate;
};

std::string caseName (const testing::TestParamInfo<DecayCase>& info)
{
    static const char* names[] = {"Room", "Hall", "Chamber", "Small", "Medium", "Large", "Huge"};
    return std::string (names[info.param.type]) + "At" + std::to_string (static_cast<int> (info.param.sampleRate));
}

class ReverbDecay : public testing::TestWithParam<DecayCase>
{
};
} // namespace

// A user who sets the decay to N seconds expects the tail to fall 60 dB in N seconds,
// whatever the type, its room size, diffusion and the sample rate. Types that damp the
// highs hard are held to it in the 1 kHz octave, where decay times are quoted.
TEST_P (ReverbDecay, T20FollowsTheSetDecay)
{
    const auto [type, rate] = GetParam();
    const auto& settings = QORReverb::typeSettings[static_cast<size_t> (type)];
    const auto dampsTheHighs = settings.dampingHz < 10000.0f;

    for (const float decay : {0.3f, 0.5f, 1.0f, 2.0f, 4.0f, 8.0f})
    {
        const auto r = measureType (type, rate, decay);
        // "Chamber" diffuses least (20 %): the first return of its figure-eight tank
        // arrives some 0.3 s in, inside the whole measuring range of a 0.3 s tail, and
        // its bump reads up to a quarter long there. Everywhere else 20 % holds.
        const auto lumpyShortTail = type == QORReverb::chamber && decay < 0.4f;
        const auto tolerance = (lumpyShortTail ? 0.3 : 0.2) * decay;
        SCOPED_TRACE ("set decay " + std::to_string (decay) + " s");
        EXPECT_NEAR (r.octave1k, decay, tolerance);
        if (! dampsTheHighs)
        {
            EXPECT_NEAR (r.broadband, decay, tolerance);
            EXPECT_NEAR (r.octave500, decay, tolerance);
            EXPECT_NEAR (r.octave2k, decay, tolerance);
        }
    }
}

INSTANTIATE_TEST_SUITE_P (EveryTypeAndRate, ReverbDecay,
                          testing::Values (DecayCase{0, 44100.0}, DecayCase{1, 44100.0}, DecayCase{2, 44100.0},
                                           DecayCase{3, 44100.0}, DecayCase{4, 44100.0}, DecayCase{5, 44100.0},
                                           DecayCase{6, 44100.0}, DecayCase{0, 96000.0}, DecayCase{1, 96000.0},
                                           DecayCase{2, 96000.0}, DecayCase{3, 96000.0}, DecayCase{4, 96000.0},
                                           DecayCase{5, 96000.0}, DecayCase{6, 96000.0}),
                          caseName);
