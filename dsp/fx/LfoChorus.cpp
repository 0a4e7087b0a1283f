#include "dsp/fx/LfoChorus.h"

void LfoChorus::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    preparedChannels = juce::jlimit (1, maxChannels, static_cast<int> (spec.numChannels));
    maxBlock = static_cast<int> (spec.maximumBlockSize);

    const auto maxDelay = static_cast<int> (
        std::ceil ((maximumModulationMs * oscVolumeMultiplier + maxCentreDelayMs) * sampleRate / 1000.0));
    for (auto& d : delays)
        d.prepare (maxDelay + 1);

    delayTimes.allocate (static_cast<size_t> (juce::jmax (1, maxBlock)), true);
    feedbackRamp.allocate (static_cast<size_t> (juce::jmax (1, maxBlock)), true);
    wetRampValues.allocate (static_cast<size_t> (juce::jmax (1, maxBlock)), true);
    lfo.prepare (sampleRate);
    lfo.setFrequency (rate);
    reset();
}

void LfoChorus::reset() noexcept
{
    for (auto& d : delays)
        d.reset();
    lastOutput.fill (0.0f);
    lfo.reset();
    oscVolume.reset (sampleRate, 0.05);
    feedbackVolume.reset (sampleRate, 0.05);
    wetVolume.reset (sampleRate, 0.05);
    oscVolume.setCurrentAndTargetValue (depth * oscVolumeMultiplier);
    feedbackVolume.setCurrentAndTargetValue (feedback);
    wetVolume.setCurrentAndTargetValue (mix);
}

void LfoChorus::setRate (float newRateHz) noexcept
{
    rate = juce::jlimit (0.0f, 99.0f, newRateHz);
    lfo.setFrequency (rate);
}

void LfoChorus::setDepth (float newDepth) noexcept
{
    depth = juce::jlimit (-1.0f, 1.0f, newDepth);
    oscVolume.setTargetValue (depth * oscVolumeMultiplier);
}

void LfoChorus::setCentreDelay (float newDelayMs) noexcept
{
    centreDelayMs = juce::jlimit (1.0f, maxCentreDelayMs, newDelayMs);
}

void LfoChorus::setFeedback (float newFeedback) noexcept
{
    feedback = juce::jlimit (-1.0f, 1.0f, newFeedback);
    feedbackVolume.setTargetValue (feedback);
}

void LfoChorus::setMix (float newMix) noexcept
{
    mix = juce::jlimit (0.0f, 1.0f, newMix);
    wetVolume.setTargetValue (mix);
}

void LfoChorus::nextDelayTimes (float* delaySamples, int n) noexcept
{
    const auto samplesPerMs = static_cast<float> (sampleRate / 1000.0);
    const auto centre = centreDelayMs;
    if (oscVolume.isSmoothing())
    {
        for (int i = 0; i < n; ++i)
            delaySamples[i] =
                juce::jmax (1.0f, maximumModulationMs * oscVolume.getNextValue() * lfo.next() + centre) * samplesPerMs;
    }
    else
    {
        const auto swing = maximumModulationMs * oscVolume.getTargetValue();
        for (int i = 0; i < n; ++i)
            delaySamples[i] = juce::jmax (1.0f, swing * lfo.next() + centre) * samplesPerMs;
    }
    lfo.renormalise();
}

void LfoChorus::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    auto& block = context.getOutputBlock();
    std::array<float*, maxChannels> channels{};
    const auto numChannels = juce::jmin (static_cast<int> (block.getNumChannels()), preparedChannels);
    for (int c = 0; c < numChannels; ++c)
        channels[static_cast<size_t> (c)] = block.getChannelPointer (static_cast<size_t> (c));
    process (channels.data(), numChannels, static_cast<int> (block.getNumSamples()));
}

void LfoChorus::process (float* const* channels, int numChannels, int numSamples) noexcept
{
    if (maxBlock <= 0)
        return; // not prepared
    numChannels = juce::jmin (numChannels, preparedChannels);

    for (int start = 0; start < numSamples; start += maxBlock)
    {
        const auto n = juce::jmin (maxBlock, numSamples - start);

        // One LFO shared by every channel, as in JUCE's chorus.
        nextDelayTimes (delayTimes.get(), n);

        // Feedback and mix glide identically on every channel: step them once per run.
        const auto* fbRamp = fillRamp (feedbackVolume, feedbackRamp, n);
        const auto* wetRamp = fillRamp (wetVolume, wetRampValues, n);

        for (int c = 0; c < numChannels; ++c)
        {
            auto* x = channels[c] + start;
            auto& line = delays[static_cast<size_t> (c)];
            auto last = lastOutput[static_cast<size_t> (c)];

            for (int i = 0; i < n; ++i)
            {
                const auto fb = fbRamp != nullptr ? fbRamp[i] : feedback;
                const auto wet = wetRamp != nullptr ? wetRamp[i] : mix;
                const auto dry = x[i];
                line.push (dry - last);
                const auto delayed = line.read (delayTimes[i]);
                last = delayed * fb;
                x[i] = dry * (1.0f - wet) + delayed * wet;
            }
            lastOutput[static_cast<size_t> (c)] = last;
        }
    }
}
