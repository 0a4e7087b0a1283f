#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Modules
{
/** Bus layouts of the Time and FX module plug-ins: mono or stereo out, fed by the same
    layout or, for a stereo output, by a mono input. */
inline bool acceptsMonoOrStereoOrMonoToStereo (const juce::AudioProcessor::BusesLayout& layouts) noexcept
{
    const auto out = layouts.getMainOutputChannelSet();
    if (out != juce::AudioChannelSet::mono() && out != juce::AudioChannelSet::stereo())
        return false;

    const auto in = layouts.getMainInputChannelSet();
    return in == out || (in == juce::AudioChannelSet::mono() && out == juce::AudioChannelSet::stereo());
}

/** Gives the effect a dual-mono block for a mono input into a stereo output, and
    silence on any other output channel the input does not feed. Audio thread. */
inline void spreadInputToOutputs (const juce::AudioProcessor& processor, juce::AudioBuffer<float>& buffer) noexcept
{
    const int numSamples = buffer.getNumSamples();
    const int nIn = juce::jmin (processor.getMainBusNumInputChannels(), buffer.getNumChannels());
    const int nOut = juce::jmin (processor.getMainBusNumOutputChannels(), buffer.getNumChannels());
    if (numSamples <= 0)
        return;

    if (nIn == 1 && nOut == 2)
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);
    else
        for (int c = juce::jmax (0, nIn); c < nOut; ++c)
            buffer.clear (c, 0, numSamples);
}
} // namespace Modules
