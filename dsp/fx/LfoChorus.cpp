/*
 * Turns the shared LFO into a list of delay times, one per sample of a run, which each channel's
 * delay line then reads, so both channels sweep together. Prepare must come first, as it sizes the
 * lines and the list.
 */
#include "dsp/fx/LfoChorus.h"

void LfoChorus::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareLfo (spec);

    // The longest delay is a 20 * 0.5 = 10 ms swing above a 100 ms centre, so 110 ms, or 4851
    // samples at 44.1 kHz.
    const auto maxDelay =
        static_cast<int> (std::ceil ((maximumModulationMs * swingPerDepth + maxCentreDelayMs) * sampleRate / 1000.0));
    for (auto& d : delays)
        d.prepare (maxDelay + 1);

    delayTimes.allocate (static_cast<size_t> (juce::jmax (1, maxBlock)), true);
    reset();
}

void LfoChorus::reset() noexcept
{
    for (auto& d : delays)
        d.reset();
    resetLfo();
}

void LfoChorus::setCentreDelay (float newDelayMs) noexcept
{
    centreDelayMs = juce::jlimit (1.0f, maxCentreDelayMs, newDelayMs);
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
        // Once the depth has settled the swing is constant: depth -0.25 gives -2.5 ms.
        const auto swing = maximumModulationMs * oscVolume.getTargetValue();
        for (int i = 0; i < n; ++i)
            delaySamples[i] = juce::jmax (1.0f, swing * lfo.next() + centre) * samplesPerMs;
    }
    lfo.renormalise();
}
