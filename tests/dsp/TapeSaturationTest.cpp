#include "dsp/distortion/Distortion.h"
#include "dsp/distortion/TapeSaturation.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace testsupport;

namespace
{
/** A tape model with the settings the distortion gives it, prepared for `sampleRate`. */
TapeSaturation distortionTape (double sampleRate)
{
    const Distortion distortion;
    TapeSaturation tape = distortion.tape;
    tape.prepare (makeSpec (sampleRate));
    return tape;
}

/** Half the peak-to-peak wander of the signal delay (samples) of a steady carrier at
    sampleRate / 40, demodulated window by window over whole carrier periods. */
double measureFlutterDepthSamples (TapeSaturation& tape, double sampleRate, double seconds)
{
    constexpr int period = 40;
    const int n = static_cast<int> (seconds * sampleRate) / period * period;
    const auto input = makeSine (sampleRate, sampleRate / period, n, 0.05f);
    const auto output = renderDsp (tape, input);

    const double w = juce::MathConstants<double>::twoPi / period;
    const int settle = static_cast<int> (0.2 * sampleRate) / period * period;
    double minPhase = 1.0e9, maxPhase = -1.0e9, previous = 0.0, unwrapOffset = 0.0;
    bool first = true;
    for (int start = settle; start + period <= n; start += period)
    {
        double re = 0.0, im = 0.0;
        for (int i = start; i < start + period; ++i)
        {
            re += output.getSample (0, i) * std::cos (w * i);
            im += output.getSample (0, i) * std::sin (w * i);
        }
        double phase = std::atan2 (re, im) + unwrapOffset;
        if (! first && phase - previous > juce::MathConstants<double>::pi)
        {
            phase -= juce::MathConstants<double>::twoPi;
            unwrapOffset -= juce::MathConstants<double>::twoPi;
        }
        else if (! first && previous - phase > juce::MathConstants<double>::pi)
        {
            phase += juce::MathConstants<double>::twoPi;
            unwrapOffset += juce::MathConstants<double>::twoPi;
        }
        first = false;
        previous = phase;
        minPhase = std::min (minPhase, phase);
        maxPhase = std::max (maxPhase, phase);
    }
    return (maxPhase - minPhase) / w / 2.0;
}
} // namespace

TEST (TapeSaturation, DistortionSettingsDeriveTheReferenceFigures)
{
    const auto at44 = distortionTape (44100.0).computeBlockSettings();
    // (0.55 is held as a 32-bit float, hence the small tolerance on the depths.)
    EXPECT_NEAR (at44.flutterDepthSamples, 1.384, 1e-4);
    EXPECT_NEAR (at44.flutterSpeed, 0.0025, 1e-12);
    EXPECT_NEAR (at44.bandPassAFrequency * 44100.0, 68.75, 1e-9);
    EXPECT_NEAR (at44.bandPassBFrequency * 44100.0, 64.453125, 1e-9);
    EXPECT_DOUBLE_EQ (at44.inputGain, 1.0);
    EXPECT_DOUBLE_EQ (at44.outputGain, 1.0);
    EXPECT_NEAR (at44.encodeAmount, 0.8, 1e-7);
    EXPECT_NEAR (at44.decodeAmount, -1.0, 1e-12);

    EXPECT_NEAR (distortionTape (48000.0).computeBlockSettings().flutterDepthSamples, 1.5064, 1e-4);

    // Distortion bias 1 gives tape bias 0.8: the slew chain's narrowest stage is 0.064 / os.
    auto biased = distortionTape (48000.0);
    biased.tapeBias = 0.8f;
    const auto s = biased.computeBlockSettings();
    const double os = 48000.0 / 44100.0;
    EXPECT_NEAR (s.slewThresholds[8], 0.064 / os, 1e-7);
    EXPECT_NEAR (s.slewThresholds[0], 0.064 * std::pow (1.618033988749895, 8.0) / os, 1e-6);
}

TEST (TapeSaturation, RenderedFlutterWandersByTheDepthAtEachRate)
{
    for (const auto& [rate, depth] : {std::pair{44100.0, 1.384}, std::pair{48000.0, 1.5064}})
    {
        auto tape = distortionTape (rate);
        EXPECT_NEAR (measureFlutterDepthSamples (tape, rate, 3.0), depth, 0.005) << rate;
    }

    // Without flutter depth the delay stands still.
    auto steady = distortionTape (44100.0);
    steady.flutterDepth = 0.0f;
    EXPECT_LT (measureFlutterDepthSamples (steady, 44100.0, 1.0), 0.002);
}

TEST (TapeSaturation, HeadBumpBandPassesPeakAtTheirCentres)
{
    const auto settings = distortionTape (44100.0).computeBlockSettings();
    for (const double normalised : {settings.bandPassAFrequency, settings.bandPassBFrequency})
    {
        const double centreHz = normalised * 44100.0;
        TapeSaturation::BandPass bandPass;
        const auto gainAt = [&] (double hz)
        {
            return measureGainAtDb ([&] { bandPass.setFrequency (normalised, TapeSaturation::headBumpQ); },
                                    [&] (juce::dsp::AudioBlock<float>& block)
                                    {
                                        auto* d = block.getChannelPointer (0);
                                        for (size_t i = 0; i < block.getNumSamples(); ++i)
                                            d[i] = static_cast<float> (bandPass.processSample (d[i], 0));
                                    },
                                    44100.0, hz, 0.25f, 4.0);
        };
        EXPECT_NEAR (gainAt (centreHz), 0.0, 0.01) << centreHz;
        // Equal loss an equal ratio either side pins the peak at the centre.
        const double above = gainAt (centreHz * 1.5), below = gainAt (centreHz / 1.5);
        EXPECT_LT (above, -0.5);
        EXPECT_NEAR (above, below, 0.01) << centreHz;
    }
}

TEST (TapeSaturation, MonoBlockRunsBothPathsAndKeepsTheRightOne)
{
    auto stereoTape = distortionTape (48000.0);
    auto monoTape = stereoTape; // same state, same generators
    const auto input = concat ({makeSine (48000.0, 220.0, 4800, 0.7f), makeNoise (4800, 2, 3, 0.5f)});
    auto mono = makeSilence (input.getNumSamples(), 1);
    mono.copyFrom (0, 0, input, 1, 0, input.getNumSamples());
    auto stereo = input;
    stereo.copyFrom (0, 0, input, 1, 0, input.getNumSamples()); // both channels carry the mono signal

    const auto stereoOut = renderDsp (stereoTape, stereo, varyingBlocks());
    const auto monoOut = renderDsp (monoTape, mono, varyingBlocks());
    for (int i = 0; i < input.getNumSamples(); ++i)
        ASSERT_EQ (monoOut.getSample (0, i), stereoOut.getSample (1, i)) << i;
}

TEST (TapeSaturation, InstancesOwnTheirNoiseGenerators)
{
    // Silence in becomes low-level generator noise, never exact zeros and never denormal.
    auto a = distortionTape (48000.0);
    auto b = distortionTape (48000.0);
    const auto silence = makeSilence (48000);
    const auto outA = renderDsp (a, silence);
    const auto outB = renderDsp (b, silence);
    ASSERT_TRUE (allFinite (outA));
    int zeros = 0;
    for (int i = 1000; i < outA.getNumSamples(); ++i)
        zeros += outA.getSample (0, i) == 0.0f ? 1 : 0;
    EXPECT_EQ (zeros, 0);
    EXPECT_LT (peakDb (outA, 0, 1000), -120.0);
    for (int i = 1000; i < outA.getNumSamples(); ++i)
        ASSERT_TRUE (std::abs (outA.getSample (0, i)) >= std::numeric_limits<float>::min()) << i;

    // Each instance owns its generators, seeded alike: the same input renders the same
    // output in every instance, so a bounce repeats exactly.
    EXPECT_EQ (maxAbsDifference (outA, outB), 0.0f);
}

TEST (TapeSaturation, FullScaleSquareStaysBoundedAndTheClipperLagsOneSample)
{
    auto tape = distortionTape (44100.0);
    auto square = makeSilence (44100);
    for (int i = 0; i < square.getNumSamples(); ++i)
        for (int c = 0; c < 2; ++c)
            square.setSample (c, i, (i / 100) % 2 == 0 ? 1.0f : -1.0f);
    const auto out = renderDsp (tape, square, varyingBlocks());
    ASSERT_TRUE (allFinite (out));
    EXPECT_LT (peak (out, 0), 1.8f);
    EXPECT_LT (peak (out, 1), 1.8f);

    // An impulse comes out one sample late (flutter off so the delay is only the clipper's).
    auto dry = distortionTape (44100.0);
    dry.flutterDepth = 0.0f;
    const auto impulse = makeImpulse (4096, 100, 2, 0.5f);
    EXPECT_EQ (measureLatency (renderDsp (dry, impulse), 0, 100), 1);
}

//==============================================================================
// The tape's per-sample math (flutter sine, head saturation, companding log, dither
// scale) is computed by recurrences and polynomials instead of libm calls; its output
// stays within -80 dB of the libm renders kept in tests/dsp/fixtures.
namespace
{
struct TapePhrase
{
    const char* name;
    double sampleRate;
    float drive, bias, headBump, flutterDepth, flutterSpeed, output;
    /** The flutter stops for the middle third of the render and resumes. */
    bool flutterPause;
};

const TapePhrase tapePhrases[]{
    {"tape_default_48k", 48000.0, 0.5f, 0.5f, 0.59f, 0.55f, 0.5f, 0.5f, false},
    {"tape_hot_positive_bias_44k", 44100.0, 0.8f, 0.69f, 0.3f, 0.7f, 0.8f, 0.7f, false},
    {"tape_negative_bias_bump_96k", 96000.0, 0.6f, 0.3f, 0.9f, 0.8f, 0.9f, 0.5f, false},
    {"tape_flutter_pause_48k", 48000.0, 0.5f, 0.6f, 0.59f, 0.55f, 0.6f, 0.5f, true},
};

constexpr int phraseFrames = 8192;

/** A voice-like phrase: a 180 Hz harmonic series with vibrato under a syllable envelope,
    a noisy "s", a quiet tail that runs into silence. */
Buffer tapeTestPhrase (double sampleRate)
{
    Buffer b (2, phraseFrames);
    juce::Random random (7);
    double phase = 0.0;
    for (int i = 0; i < phraseFrames; ++i)
    {
        const double t = i / sampleRate;
        phase += juce::MathConstants<double>::twoPi * 180.0 *
                 (1.0 + 0.01 * std::sin (juce::MathConstants<double>::twoPi * 5.5 * t)) / sampleRate;
        double v = 0.0;
        for (int h = 1; h <= 8; ++h)
            v += std::sin (h * phase) / h;
        const double syllable = std::sin (juce::MathConstants<double>::pi * std::min (1.0, i / (0.6 * phraseFrames)));
        const double hiss = i > phraseFrames / 2 && i < 3 * phraseFrames / 4 ? 0.2 * (random.nextDouble() - 0.5) : 0.0;
        const double fade = i > 7 * phraseFrames / 8 ? 0.0 : 1.0;
        b.setSample (0, i, static_cast<float> ((0.5 * v * syllable + hiss) * fade));
        b.setSample (1, i, static_cast<float> ((0.45 * v * syllable - 0.7 * hiss) * fade));
    }
    return b;
}

Buffer renderTapePhrase (const TapePhrase& p)
{
    TapeSaturation tape;
    tape.inputDrive = p.drive;
    tape.tapeBias = p.bias;
    tape.headBumpAmount = p.headBump;
    tape.flutterDepth = p.flutterDepth;
    tape.flutterSpeed = p.flutterSpeed;
    tape.outputLevel = p.output;
    tape.prepare (makeSpec (p.sampleRate));
    int done = 0;
    return renderInBlocks (tapeTestPhrase (p.sampleRate), varyingBlocks(),
                           [&] (juce::dsp::AudioBlock<float>& block)
                           {
                               if (p.flutterPause)
                                   tape.flutterDepth =
                                       done > phraseFrames / 3 && done < 2 * phraseFrames / 3 ? 0.0f : p.flutterDepth;
                               juce::dsp::ProcessContextReplacing<float> context (block);
                               tape.process (context);
                               done += static_cast<int> (block.getNumSamples());
                           });
}

juce::File tapeFixture (const char* name)
{
    const char* source = std::getenv ("QOR_SOURCE_DIR");
    return juce::File (source != nullptr ? juce::String (source) : juce::String())
        .getChildFile ("tests/dsp/fixtures")
        .getChildFile (juce::String (name) + ".f32");
}
} // namespace

TEST (TapeSaturation, PhrasesMatchTheLibmRendersWithin80dB)
{
    for (const auto& p : tapePhrases)
    {
        SCOPED_TRACE (p.name);
        const auto output = renderTapePhrase (p);
        ASSERT_TRUE (allFinite (output));
        const auto file = tapeFixture (p.name);
        const char* write = std::getenv ("QOR_WRITE_TAPE_FIXTURES");
        if (write != nullptr && juce::String (write) == "1")
        {
            // Interleaved little-endian float32, as rendered by the libm tree.
            juce::MemoryBlock data;
            for (int i = 0; i < output.getNumSamples(); ++i)
                for (int c = 0; c < 2; ++c)
                {
                    const float v = output.getSample (c, i);
                    data.append (&v, sizeof v);
                }
            ASSERT_TRUE (file.getParentDirectory().createDirectory());
            ASSERT_TRUE (file.replaceWithData (data.getData(), data.getSize()));
            continue;
        }
        juce::MemoryBlock data;
        ASSERT_TRUE (file.loadFileAsData (data)) << file.getFullPathName();
        ASSERT_EQ (data.getSize(), sizeof (float) * 2 * phraseFrames);
        const auto* reference = static_cast<const float*> (data.getData());
        double peakReference = 0.0, worst = 0.0, errorEnergy = 0.0, energy = 0.0;
        for (int i = 0; i < phraseFrames; ++i)
            for (int c = 0; c < 2; ++c)
            {
                const double r = reference[2 * i + c], d = output.getSample (c, i) - r;
                peakReference = std::max (peakReference, std::abs (r));
                worst = std::max (worst, std::abs (d));
                errorEnergy += d * d;
                energy += r * r;
            }
        ASSERT_GT (peakReference, 0.1);
        EXPECT_LT (20.0 * std::log10 (worst / peakReference + 1.0e-30), -80.0);
        EXPECT_LT (10.0 * std::log10 (errorEnergy / energy + 1.0e-30), -100.0);
    }
}

//==============================================================================
// A bounce renders the same samples every time: reset and prepare start the flutter's
// wander, its generators and every filter where a new instance starts.
namespace
{
/** A restart as the owners and hosts do one before a bounce. */
struct Restart
{
    const char* name;
    void (*apply) (TapeSaturation& tape, double sampleRate);
};

const Restart restarts[]{
    {"reset", [] (TapeSaturation& tape, double) { EXPECT_REALTIME_SAFE (tape.reset()); }},
    {"prepare", [] (TapeSaturation& tape, double rate) { tape.prepare (makeSpec (rate)); }},
    {"prepare after running at another rate",
     [] (TapeSaturation& tape, double rate)
     {
         tape.prepare (makeSpec (rate * 2.0));
         renderDsp (tape, makeNoise (9000, 2, 5, 0.5f));
         tape.prepare (makeSpec (rate));
     }},
};

/** The phrase four times (the flutter's sweep wraps and draws from the generators several
    times), with silence, which the model fills with generator noise, half way. */
Buffer bounceInput (double sampleRate)
{
    const auto phrase = tapeTestPhrase (sampleRate);
    return concat ({phrase, phrase, makeSilence (phraseFrames), phrase, phrase});
}
} // namespace

TEST (TapeSaturation, ResetAndPrepareRenderTheSameBounceAgain)
{
    for (const auto& p : tapePhrases)
        for (const auto& restart : restarts)
        {
            SCOPED_TRACE (std::string (p.name) + ", " + restart.name);
            TapeSaturation tape;
            tape.inputDrive = p.drive;
            tape.tapeBias = p.bias;
            tape.headBumpAmount = p.headBump;
            tape.flutterDepth = p.flutterDepth;
            tape.flutterSpeed = p.flutterSpeed;
            tape.outputLevel = p.output;
            tape.prepare (makeSpec (p.sampleRate));
            const auto input = bounceInput (p.sampleRate);

            const auto first = renderDsp (tape, input, varyingBlocks());
            // Carried on without a restart, the state of the first bounce shows.
            auto carriedOn = tape;
            EXPECT_FALSE (bitIdentical (first, renderDsp (carriedOn, input, varyingBlocks())));

            restart.apply (tape, p.sampleRate);
            const auto again = renderDsp (tape, input, varyingBlocks());
            EXPECT_TRUE (bitIdentical (first, again)) << describeDifference (first, again);
        }
}
