#pragma once

#include <juce_dsp/juce_dsp.h>

/** What the stereo chorus and phaser share: one mono LFO unit per side, the right-hand
    one sweeping the opposite way, and a mono block run through both units and the two
    results averaged (so a mono track hears the same width-less blend the stereo pair
    would fold down to). The owner keeps the two units as its own named members. */
template <typename Unit>
class StereoLfoPair
{
protected:
    StereoLfoPair (Unit& leftUnit, Unit& rightUnit) noexcept
        : left (leftUnit)
        , right (rightUnit)
    {
    }

    /** Prepares both units for one channel each and the mono fold's room. */
    void preparePair (const juce::dsp::ProcessSpec& spec)
    {
        const juce::dsp::ProcessSpec mono{spec.sampleRate, spec.maximumBlockSize, 1};
        left.prepare (mono);
        right.prepare (mono);
        monoBuffer.setSize (2, static_cast<int> (spec.maximumBlockSize), false, false, true);
    }

    /** Whether there is anything to run: a prepared pair and a non-empty block. */
    bool canProcess (const juce::dsp::AudioBlock<float>& block) const noexcept
    {
        return block.getNumChannels() > 0 && block.getNumSamples() > 0 && monoBuffer.getNumSamples() > 0;
    }

    void setRates (float rateHz) noexcept
    {
        left.setRate (rateHz);
        right.setRate (rateHz);
    }

    /** The left unit sweeps with `depth`, the right one against it. */
    void setMirroredDepth (float depth) noexcept
    {
        left.setDepth (depth);
        right.setDepth (-depth);
    }

    /** Runs the pair in place: channel 0 through the left unit and channel 1 through the
        right one, or a mono block through both, averaged. */
    void processPair (juce::dsp::AudioBlock<float>& block) noexcept
    {
        const auto numSamples = static_cast<int> (block.getNumSamples());
        if (block.getNumChannels() == 1)
        {
            auto* l = monoBuffer.getWritePointer (0);
            auto* r = monoBuffer.getWritePointer (1);
            const auto chunk = monoBuffer.getNumSamples();
            for (int start = 0; start < numSamples; start += chunk)
            {
                auto* x = block.getChannelPointer (0) + start;
                const auto n = juce::jmin (chunk, numSamples - start);
                juce::FloatVectorOperations::copy (l, x, n);
                juce::FloatVectorOperations::copy (r, x, n);
                left.process (&l, 1, n);
                right.process (&r, 1, n);
                juce::FloatVectorOperations::add (x, l, r, n);
                juce::FloatVectorOperations::multiply (x, 0.5f, n);
            }
            return;
        }

        auto* l = block.getChannelPointer (0);
        auto* r = block.getChannelPointer (1);
        left.process (&l, 1, numSamples);
        right.process (&r, 1, numSamples);
    }

private:
    Unit& left;
    Unit& right;
    juce::AudioBuffer<float> monoBuffer;
};
