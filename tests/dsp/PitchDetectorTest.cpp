/*
 * Feeds the detector single frames of 2048 samples, built from sines, vibrato tones or noise, and
 * judges the returned pitch in cents or by exact equality. Results depend on call order: a
 * rejected frame returns the last accepted pitch, or 0 when there is none. The accuracy tests
 * therefore start a new detector for each frequency, while the rejection tests reuse one and rely
 * on the order of their frames.
 */
#include "dsp/pitch/PitchDetector.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace testsupport;

namespace
{
constexpr size_t frameSize = 2048;

/** A voice-like frame: eight harmonics falling at 6 dB per octave with fixed phases,
    a 5.5 Hz vibrato of +-30 cents. Returns the frame's mean fundamental in `meanHz`. */
std::vector<float> voicedFrame (double sampleRate, double f0, double vibratoPhase, double& meanHz)
{
    std::vector<float> frame (frameSize);
    double phase = 0.0, sum = 0.0;
    for (size_t i = 0; i < frameSize; ++i)
    {
        const auto t = static_cast<double> (i) / sampleRate;
        const auto f = f0 * std::pow (2.0, 0.3 / 12.0 * std::sin (2.0 * M_PI * 5.5 * t + vibratoPhase));
        sum += f;
        double v = 0.0;
        for (int h = 1; h <= 8; ++h)
            if (h * f < 0.45 * sampleRate)
                v += std::sin (h * phase + 0.7 * h) / h;
        // The amplitudes 1/h of eight harmonics add up to 2.72, so the factor 0.3 keeps the peak
        // below 0.82.
        frame[i] = static_cast<float> (0.3 * v);
        phase += 2.0 * M_PI * f / sampleRate;
    }
    // A frame at 44.1 kHz lasts 46 ms, a quarter of a vibrato cycle, so the swing does not average
    // out: from phase 1.3 the mean lies about 23 cents above f0, more than the 10 cents the test
    // allows.
    meanHz = sum / static_cast<double> (frameSize);
    return frame;
}

std::vector<float> sineFrame (double sampleRate, double hz, float amplitude = 0.5f)
{
    const auto b = makeSine (sampleRate, hz, static_cast<int> (frameSize), amplitude, 1);
    return {b.getReadPointer (0), b.getReadPointer (0) + frameSize};
}

float detect (PitchDetector& detector, const std::vector<float>& frame)
{
    float result = 0.0f;
    // getPitch is given no length, so the frame must hold as many samples as the detector was
    // constructed for.
    EXPECT_REALTIME_SAFE (result = detector.getPitch (frame.data()));
    return result;
}
} // namespace

TEST (PitchDetector, FindsSinesAndVoicedTonesFrom82To1000HzWithin10Cents)
{
    for (const double sampleRate : {44100.0, 48000.0})
    {
        for (const double hz : {82.0, 98.0, 123.0, 147.0, 220.0, 330.0, 440.0, 587.0, 784.0, 1000.0})
        {
            PitchDetector detector (frameSize, static_cast<float> (sampleRate));
            EXPECT_NEAR (cents (detect (detector, sineFrame (sampleRate, hz)), hz), 0.0, 10.0)
                << "sine " << hz << " Hz at " << sampleRate;

            for (const double vibratoPhase : {0.0, 1.3, 2.9})
            {
                double meanHz = 0.0;
                const auto frame = voicedFrame (sampleRate, hz, vibratoPhase, meanHz);
                EXPECT_NEAR (cents (detect (detector, frame), meanHz), 0.0, 10.0)
                    << "voiced " << hz << " Hz at " << sampleRate << ", vibrato phase " << vibratoPhase;
            }
        }
    }
}

TEST (PitchDetector, HighRatesStillResolveTheVoiceRange)
{
    // 2048 samples hold at least one and a half periods above about 140 Hz at 192 kHz.
    for (const double sampleRate : {96000.0, 192000.0})
        for (const double hz : {150.0, 220.0, 440.0, 1000.0})
        {
            // The tightest case is 150 Hz at 192 kHz: its period is 1280 samples, so the frame
            // holds just 1.6 of them.
            PitchDetector detector (frameSize, static_cast<float> (sampleRate));
            EXPECT_NEAR (cents (detect (detector, sineFrame (sampleRate, hz)), hz), 0.0, 10.0)
                << hz << " Hz at " << sampleRate;
        }
}

TEST (PitchDetector, RejectsFrequenciesAtOrBelow80HzAndKeepsTheLastOne)
{
    PitchDetector detector (frameSize, 48000.0f);
    EXPECT_EQ (detect (detector, sineFrame (48000.0, 75.0)), 0.0f) << "nothing accepted yet";

    const auto accepted = detect (detector, sineFrame (48000.0, 220.0));
    EXPECT_NEAR (accepted, 220.0f, 1.0f);
    // Exact equality shows that the stored pitch came back, since a new measurement would be near
    // 75 Hz.
    EXPECT_EQ (detect (detector, sineFrame (48000.0, 75.0)), accepted);
}

TEST (PitchDetector, SilenceQuietAndNoisyFramesGiveNoPitch)
{
    // One detector takes all these frames, so the voiced one has to come after those expected to
    // give 0: once it is accepted, a rejected frame returns its pitch instead.
    PitchDetector detector (frameSize, 48000.0f);
    EXPECT_EQ (detect (detector, std::vector<float> (frameSize, 0.0f)), 0.0f);
    EXPECT_EQ (detect (detector, sineFrame (48000.0, 220.0, 0.005f)), 0.0f) << "too quiet to count";

    for (const unsigned seed : {1u, 2u, 3u, 4u})
    {
        const auto noise = makeNoise (static_cast<int> (frameSize), 1, seed, 0.5f);
        const std::vector<float> frame (noise.getReadPointer (0), noise.getReadPointer (0) + frameSize);
        EXPECT_EQ (detect (detector, frame), 0.0f) << "noise seed " << seed;
    }

    // After a voiced frame, noise keeps the last pitch rather than inventing one.
    const auto voiced = detect (detector, sineFrame (48000.0, 330.0));
    const auto noise = makeNoise (static_cast<int> (frameSize), 1, 9, 0.5f);
    EXPECT_EQ (detect (detector, {noise.getReadPointer (0), noise.getReadPointer (0) + frameSize}), voiced);
}
