#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cmath>
#include <vector>

/** Parameters whose effect may run a value of its own choosing: a reverb type chosen
    alone (by automation, say) loads its own decay, damping, room size and diffusion into
    the reverb and leaves the knobs' parameters where they were. A saved state stores what
    the effect runs, in the parameters' entries as in the reverb values saved beside them,
    so the two never disagree and a restore brings back the sound that was saved.

    The running values are read from atomics the effect keeps; writeInto works on the copy
    of the tree about to be saved, on whatever thread the host saves. */
class SavedRunningValues
{
public:
    struct Pair
    {
        juce::RangedAudioParameter* parameter;
        const std::atomic<float>* running;
    };

    explicit SavedRunningValues (std::vector<Pair> pairsToSave)
        : pairs (std::move (pairsToSave))
    {
    }

    /** Puts each running value, as its parameter can hold it, into the saved copy where it
        differs from the parameter's. */
    void writeInto (juce::ValueTree& savedParameters) const
    {
        for (const auto& pair : pairs)
        {
            const float running = pair.running->load();
            if (pair.parameter == nullptr || ! std::isfinite (running))
                continue;
            const auto normalised = pair.parameter->convertTo0to1 (running);
            if (std::abs (normalised - pair.parameter->getValue()) < 1.0e-6f)
                continue;
            auto child = savedParameters.getChildWithProperty ("id", pair.parameter->paramID);
            if (child.isValid())
                child.setProperty ("value", pair.parameter->convertFrom0to1 (normalised), nullptr);
        }
    }

private:
    const std::vector<Pair> pairs;
};
