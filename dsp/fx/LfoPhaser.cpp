/*
 * Computes the corner of the all-pass stages once every four samples and stores the results of a
 * run as a list that each channel's voice steps through. The counter, corner and coefficient left
 * by one run are where the next one starts, so run lengths need not be multiples of four.
 */
#include "dsp/fx/LfoPhaser.h"

void LfoPhaser::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareLfo (spec);
    maxCornerHz = static_cast<float> (juce::jmin (20000.0, 0.49 * sampleRate));

    const auto updates = static_cast<size_t> (maxBlock / updateInterval + 2);
    coefficients.allocate (updates, true);
    corners.allocate (updates, true);
    // Set again because the clamp and the logarithmic position both depend on the upper corner
    // limit just derived from the sample rate.
    setCentreFrequency (centreFrequency);
    reset();
}

void LfoPhaser::reset() noexcept
{
    for (auto& s : state)
        s.fill (0.0f);
    resetLfo();
    updateCounter = 0;
    currentCornerHz = centreFrequency;
    currentG = cornerToCoefficient (currentCornerHz);
}

void LfoPhaser::setCentreFrequency (float newCentreHz) noexcept
{
    centreFrequency = juce::jlimit (20.0f, maxCornerHz, newCentreHz);
    normCentre = juce::mapFromLog10 (centreFrequency, 20.0f, maxCornerHz);
}

float LfoPhaser::cornerToCoefficient (float hz) const noexcept
{
    // Topology-preserving-transform one-pole: G = g / (1 + g), g = tan (pi f / fs).
    const auto g = std::tan (juce::MathConstants<float>::pi * hz / static_cast<float> (sampleRate));
    return g / (1.0f + g);
}

void LfoPhaser::beginRun (int n) noexcept
{
    // Corner updates due in this run (at every sample where the counter is 0).
    numUpdates = 0;
    // Must land on the samples where a voice finds its counter at 0: counter 3 gives a first
    // update at i = 1, counter 0 at i = 0.
    for (int i = (updateInterval - updateCounter) % updateInterval; i < n; i += updateInterval)
    {
        const auto position = juce::jlimit (0.0f, 1.0f, lfo.next() * oscVolume.getNextValue() + normCentre);
        const auto hz = juce::mapToLog10 (position, 20.0f, maxCornerHz);
        corners[numUpdates] = hz;
        coefficients[numUpdates++] = cornerToCoefficient (hz);
    }
    lfo.renormalise();
}

void LfoPhaser::endRun (int n) noexcept
{
    // A run of one to three samples may contain no update; the previous coefficient then stays in
    // force.
    if (numUpdates > 0)
    {
        currentG = coefficients[numUpdates - 1];
        currentCornerHz = corners[numUpdates - 1];
    }
    updateCounter = (updateCounter + n) % updateInterval;
}
