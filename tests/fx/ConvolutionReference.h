/*
 * Builds a repeatable stereo test phrase, saves and loads audio as WAV files, and measures how far
 * two buffers differ. The case tables hold the settings of the renders, and the file-name helpers
 * derive a fixture's name from its case, so a render and its comparison agree on the file. A
 * comparison loads the fixture, then sends a phrase of the same length and rate through the
 * effect.
 */
#pragma once

#include "tests/support/TestSupport.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <memory>

/** Renders of the amplifier and the cassette kept as float WAV files next to the tests,
    so that their sound can be held against a known-good output after internal changes. */
namespace convref
{
using testsupport::Buffer;

/** A voice-like phrase: two glottal-rich tones with vibrato under a syllable envelope,
    plus a little breath noise; different on each channel. */
inline Buffer phrase (double sampleRate, int numSamples)
{
    Buffer b (2, numSamples);
    // The fixed seed repeats the noise on every call. The right channel continues the sequence
    // where the left stopped, so another length changes its samples: compare only at the fixture's
    // own length.
    juce::Random random (38);
    for (int c = 0; c < 2; ++c)
    {
        const double f0 = c == 0 ? 180.0 : 226.0;
        double phase = 0.0;
        for (int i = 0; i < numSamples; ++i)
        {
            const double t = i / sampleRate;
            const double f = f0 * (1.0 + 0.02 * std::sin (2.0 * juce::MathConstants<double>::pi * 5.3 * t));
            phase += 2.0 * juce::MathConstants<double>::pi * f / sampleRate;
            double voice = 0.0;
            // The highest harmonic, 14 x 226 Hz x 1.02 or about 3.2 kHz, stays far below half of
            // the sample rates in the case tables.
            for (int k = 1; k <= 14; ++k)
                voice += std::sin (k * phase) / k;
            const double envelope = 0.55 + 0.45 * std::sin (2.0 * juce::MathConstants<double>::pi * 2.7 * t + c);
            const double breath = 0.03 * (random.nextDouble() - 0.5);
            b.setSample (c, i, static_cast<float> (0.22 * envelope * voice + breath));
        }
    }
    return b;
}

inline juce::File fixtureDir()
{
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("QOR_SOURCE_DIR", {});
    const juce::File root (fromEnvironment.isNotEmpty() ? fromEnvironment : juce::String (QOR_SOURCE_DIR_AT_BUILD));
    return root.getChildFile ("tests/fx/fixtures");
}

inline void writeFloatWav (const juce::File& file, const Buffer& b, double sampleRate)
{
    // JUCE appends to an existing file, so an old render has to go first.
    file.deleteFile();
    auto stream = file.createOutputStream();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, static_cast<unsigned> (b.getNumChannels()), 32, {}, 0));
    if (writer == nullptr)
        return;
    // The writer now owns the stream and deletes it. On the early return above, the unique_ptr
    // still does.
    stream.release();
    writer->writeFromAudioSampleBuffer (b, 0, b.getNumSamples());
}

inline Buffer readWav (const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    if (reader == nullptr)
        return {};
    Buffer b (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples));
    reader->read (&b, 0, b.getNumSamples(), 0, true, true);
    return b;
}

/** Level of the difference relative to the reference's peak, in dB. */
inline double differenceDb (const Buffer& reference, const Buffer& actual)
{
    double worst = 0.0, top = 0.0;
    for (int c = 0; c < reference.getNumChannels(); ++c)
        for (int i = 0; i < reference.getNumSamples(); ++i)
        {
            top = std::max (top, std::abs ((double) reference.getSample (c, i)));
            worst = std::max (worst, std::abs ((double) reference.getSample (c, i) - actual.getSample (c, i)));
        }
    // A peak of 0.5 with a worst error of 0.000005 gives -100 dB. The floors keep the logarithm
    // and the division finite: two silent buffers give 0 dB, not minus infinity.
    return 20.0 * std::log10 (std::max (worst, 1.0e-30) / std::max (top, 1.0e-30));
}

struct AmpCase
{
    int model;
    double rate;
};
inline constexpr AmpCase ampCases[] = {{0, 48000.0}, {1, 48000.0}, {2, 48000.0}, {0, 44100.0}, {1, 44100.0}};
inline constexpr double ampSeconds = 0.8;

struct CassetteCase
{
    double rate;
    float levelPercent;
};
inline constexpr CassetteCase cassetteCases[] = {{48000.0, 70.0f}, {44100.0, 100.0f}, {96000.0, 100.0f}};
inline constexpr double cassetteSeconds = 0.3;

inline juce::String ampFileName (const AmpCase& c)
{
    return "amp" + juce::String (c.model + 1) + "-" + juce::String (juce::roundToInt (c.rate)) + ".wav";
}
inline juce::String cassetteFileName (const CassetteCase& c)
{
    // The level is not part of the name, so two cases at one rate would share a file.
    return "cassette-" + juce::String (juce::roundToInt (c.rate)) + ".wav";
}
} // namespace convref
