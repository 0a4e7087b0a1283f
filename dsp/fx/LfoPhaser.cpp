#include "dsp/fx/LfoPhaser.h"

void LfoPhaser::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    preparedChannels = juce::jlimit (1, maxChannels, static_cast<int> (spec.numChannels));
    maxBlock = static_cast<int> (spec.maximumBlockSize);
    maxCornerHz = static_cast<float> (juce::jmin (20000.0, 0.49 * sampleRate));

    const auto updates = static_cast<size_t> (maxBlock / updateInterval + 2);
    coefficients.allocate (updates, true);
    feedbackRamp.allocate (static_cast<size_t> (juce::jmax (1, maxBlock)), true);
    wetRampValues.allocate (static_cast<size_t> (juce::jmax (1, maxBlock)), true);
    corners.allocate (updates, true);
    lfo.prepare (sampleRate / updateInterval);
    lfo.setFrequency (rate);
    setCentreFrequency (centreFrequency);
    reset();
}

void LfoPhaser::reset() noexcept
{
    for (auto& s : state)
        s.fill (0.0f);
    lastOutput.fill (0.0f);
    lfo.reset();
    oscVolume.reset (sampleRate / updateInterval, 0.05);
    feedbackVolume.reset (sampleRate, 0.05);
    wetVolume.reset (sampleRate, 0.05);
    oscVolume.setCurrentAndTargetValue (depth * 0.5f);
    feedbackVolume.setCurrentAndTargetValue (feedback);
    wetVolume.setCurrentAndTargetValue (mix);
    updateCounter = 0;
    currentCornerHz = centreFrequency;
    currentG = cornerToCoefficient (currentCornerHz);
}

void LfoPhaser::setRate (float newRateHz) noexcept
{
    rate = juce::jlimit (0.0f, 99.0f, newRateHz);
    lfo.setFrequency (rate);
}

void LfoPhaser::setDepth (float newDepth) noexcept
{
    depth = juce::jlimit (-1.0f, 1.0f, newDepth);
    oscVolume.setTargetValue (depth * 0.5f);
}

void LfoPhaser::setCentreFrequency (float newCentreHz) noexcept
{
    centreFrequency = juce::jlimit (20.0f, maxCornerHz, newCentreHz);
    normCentre = juce::mapFromLog10 (centreFrequency, 20.0f, maxCornerHz);
}

void LfoPhaser::setFeedback (float newFeedback) noexcept
{
    feedback = juce::jlimit (-1.0f, 1.0f, newFeedback);
    feedbackVolume.setTargetValue (feedback);
}

void LfoPhaser::setMix (float newMix) noexcept
{
    mix = juce::jlimit (0.0f, 1.0f, newMix);
    wetVolume.setTargetValue (mix);
}

float LfoPhaser::cornerToCoefficient (float hz) const noexcept
{
    // Topology-preserving-transform one-pole: G = g / (1 + g), g = tan (pi f / fs).
    const auto g = std::tan (juce::MathConstants<float>::pi * hz / static_cast<float> (sampleRate));
    return g / (1.0f + g);
}

void LfoPhaser::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    auto& block = context.getOutputBlock();
    std::array<float*, maxChannels> channels{};
    const auto numChannels = juce::jmin (static_cast<int> (block.getNumChannels()), preparedChannels);
    for (int c = 0; c < numChannels; ++c)
        channels[static_cast<size_t> (c)] = block.getChannelPointer (static_cast<size_t> (c));
    process (channels.data(), numChannels, static_cast<int> (block.getNumSamples()));
}

void LfoPhaser::process (float* const* channels, int numChannels, int numSamples) noexcept
{
    if (maxBlock <= 0)
        return; // not prepared
    numChannels = juce::jmin (numChannels, preparedChannels);

    for (int start = 0; start < numSamples; start += maxBlock)
    {
        const auto n = juce::jmin (maxBlock, numSamples - start);

        // Corner updates due in this run (at every sample where the counter is 0).
        int numUpdates = 0;
        for (int i = (updateInterval - updateCounter) % updateInterval; i < n; i += updateInterval)
        {
            const auto position = juce::jlimit (0.0f, 1.0f, lfo.next() * oscVolume.getNextValue() + normCentre);
            const auto hz = juce::mapToLog10 (position, 20.0f, maxCornerHz);
            corners[numUpdates] = hz;
            coefficients[numUpdates++] = cornerToCoefficient (hz);
        }
        lfo.renormalise();

        // Feedback and mix glide identically on every channel: step them once per run.
        const auto* fbRamp = fillRamp (feedbackVolume, feedbackRamp, n);
        const auto* wetRamp = fillRamp (wetVolume, wetRampValues, n);

        for (int c = 0; c < numChannels; ++c)
        {
            auto* x = channels[c] + start;
            auto& s = state[static_cast<size_t> (c)];
            auto last = lastOutput[static_cast<size_t> (c)];
            auto G = currentG;
            auto counter = updateCounter;
            int k = 0;

            for (int i = 0; i < n; ++i)
            {
                if (counter == 0)
                    G = coefficients[k++];
                if (++counter == updateInterval)
                    counter = 0;

                const auto fb = fbRamp != nullptr ? fbRamp[i] : feedback;
                const auto wet = wetRamp != nullptr ? wetRamp[i] : mix;
                const auto dry = x[i];
                auto y = dry - last;
                for (int stage = 0; stage < numStages; ++stage)
                {
                    const auto v = G * (y - s[static_cast<size_t> (stage)]);
                    const auto lp = v + s[static_cast<size_t> (stage)];
                    s[static_cast<size_t> (stage)] = lp + v;
                    y = 2.0f * lp - y;
                }
                last = y * fb;
                x[i] = dry * (1.0f - wet) + y * wet;
            }
            lastOutput[static_cast<size_t> (c)] = last;
        }

        if (numUpdates > 0)
        {
            currentG = coefficients[numUpdates - 1];
            currentCornerHz = corners[numUpdates - 1];
        }
        updateCounter = (updateCounter + n) % updateInterval;
    }
}
