// qor_render [input.wav] [output.wav]
// Runs a WAV file (or, without one, a generated sung phrase) through QOR Melisna with a
// vocal-chain setting and writes the result, so the suite can be heard on a machine
// without a display or audio device.
#include "processor/PluginProcessor.h"

#include <iostream>

namespace
{
// A sung-like phrase: a few notes with vibrato and harmonics, and breathy "s" bursts.
juce::AudioBuffer<float> makeDemoPhrase (double sampleRate)
{
    // At the demo rate of 48000 this gives 28800 samples per note, so the eight notes below fill
    // 230400 samples, or 4.8 seconds.
    const double noteSeconds = 0.6;
    const double notes[] = {220.0, 246.94, 277.18, 293.66, 329.63, 293.66, 246.94, 220.0};
    const int perNote = static_cast<int> (noteSeconds * sampleRate);
    juce::AudioBuffer<float> buffer (2, perNote * static_cast<int> (std::size (notes)));
    // The fixed seed makes the noise bursts identical on every run, so two renders of the phrase
    // can be compared.
    juce::Random random (42);
    // The phase carries on from note to note instead of restarting, so a change of pitch causes no
    // jump in the waveform.
    double phase = 0.0;
    for (int n = 0; n < static_cast<int> (std::size (notes)); ++n)
        for (int i = 0; i < perNote; ++i)
        {
            // Time restarts with each note, and with it the vibrato and the envelope.
            const double t = i / sampleRate;
            const double vibrato = 1.0 + 0.006 * std::sin (juce::MathConstants<double>::twoPi * 5.5 * t);
            phase += juce::MathConstants<double>::twoPi * notes[n] * vibrato / sampleRate;
            double voice = 0.0;
            for (int h = 1; h <= 8; ++h)
                voice += std::sin (phase * h) / (h * h);
            // The voice rises over 50 ms and falls over the last 80 ms. At t = 0.025 the first
            // factor is 0.5 and the second is still capped at 1.
            const double envelope = std::min (1.0, t / 0.05) * std::min (1.0, (noteSeconds - t) / 0.08);
            double sample = 0.25 * envelope * voice;
            // Noise covers the first eighth of a note, 3600 samples at 48 kHz, and fades linearly:
            // at i = 1800 it is at half level. It is added after the envelope, so the slow voice
            // attack does not mute it.
            if (i < perNote / 8)
                sample += 0.05 * (random.nextFloat() * 2.0f - 1.0f) * (1.0 - i / (perNote / 8.0));
            for (int c = 0; c < 2; ++c)
                buffer.setSample (c, n * perNote + i, static_cast<float> (sample));
        }
    return buffer;
}

void set (QORBasePluginAudioProcessor& p, const juce::String& id, float plain)
{
    // An id the processor does not know yields null and is skipped silently, so a misspelled id
    // simply leaves its setting unchanged. The host-facing setter takes a value from 0 to 1, hence
    // the conversion from plain units.
    if (auto* param = p.apvts.getParameter (id))
        param->setValueNotifyingHost (param->convertTo0to1 (plain));
}
} // namespace

int main (int argc, char** argv)
{
    // Declared first so that JUCE stays initialised until every other object in main is destroyed.
    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File output (
        juce::File::getCurrentWorkingDirectory().getChildFile (argc > 2 ? argv[2] : "qor-melisna-demo.wav"));
    double sampleRate = 48000.0;
    juce::AudioBuffer<float> audio;

    if (argc > 1)
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader (
            formats.createReaderFor (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1])));
        if (reader == nullptr)
        {
            std::cerr << "qor_render: cannot read " << argv[1] << "\n";
            return 1;
        }
        sampleRate = reader->sampleRate;
        audio.setSize (2, static_cast<int> (reader->lengthInSamples));
        // With both channel flags set, a mono file is copied into both channels; from a file with
        // more than two channels only the first two are read.
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    }
    else
    {
        audio = makeDemoPhrase (sampleRate);
    }

    WholeProcessor<QORBasePluginAudioProcessor> processor;
    const int block = 512;
    processor.setRateAndBufferSizeDetails (sampleRate, block);
    processor.prepareToPlay (sampleRate, block);

    // A typical lead-vocal setting: gentle compression, presence, a little tape, a room.
    set (processor, "compressorThreshold", -24.0f);
    set (processor, "comprPresetChoices", 1.0f);
    set (processor, "midHighGain", 3.0f);
    set (processor, "distDrive", 6.0f);
    set (processor, "reverbMixParam", 25.0f);
    set (processor, "delayLevelParam", 12.0f);
    set (processor, "deEsserThreshold", -30.0f);

    juce::MidiBuffer midi;
    for (int pos = 0; pos < audio.getNumSamples(); pos += block)
    {
        // The last block may be shorter: 1300 samples run as 512, 512 and 276.
        const int n = std::min (block, audio.getNumSamples() - pos);
        // The view refers to the samples in audio without copying them, so processing happens in
        // place and the result is as long as the input.
        juce::AudioBuffer<float> view (audio.getArrayOfWritePointers(), 2, pos, n);
        processor.processBlock (view, midi);
    }

    // A JUCE file stream appends to an existing file, so an old render has to go first.
    output.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (new juce::FileOutputStream (output), sampleRate, 2, 24, {}, 0));
    if (writer == nullptr || ! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
    {
        std::cerr << "qor_render: cannot write " << output.getFullPathName() << "\n";
        return 1;
    }
    std::cout << "qor_render: wrote " << output.getFullPathName() << "\n";
    return 0;
}
