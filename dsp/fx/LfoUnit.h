#pragma once

#include "dsp/core/ModulatedDelay.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

/** What the LFO effects built on JUCE's chorus and phaser sound share: a sine LFO at
    `controlInterval` samples per step whose swing (depth / 2, depth -1 ... 1, the sign
    setting the sweep's direction) glides over 50 ms, feedback of the last wet sample
    subtracted at the input, and a linear dry/wet mix, feedback and mix gliding over
    50 ms. The effect (`Unit`, which derives from this) supplies the modulated part:

    - `void beginRun (int n) noexcept` steps the LFO through a run of n samples;
    - `auto voice (int channel) noexcept` returns a callable `float (float input, int i)`
      giving the wet sample for input i of the run on that channel;
    - `void endRun (int n) noexcept` keeps what the next run continues from.

    Setters are called on the audio thread (after the owner has drained its parameter
    hand-over); process() never allocates. */
template <typename Unit, int controlInterval>
class LfoUnit
{
public:
    static constexpr int maxChannels = 2;

    void setRate (float newRateHz) noexcept
    {
        rate = juce::jlimit (0.0f, 99.0f, newRateHz);
        lfo.setFrequency (rate);
    }

    /** -1 ... 1; the sign sets the direction of the sweep. */
    void setDepth (float newDepth) noexcept
    {
        depth = juce::jlimit (-1.0f, 1.0f, newDepth);
        oscVolume.setTargetValue (depth * swingPerDepth);
    }

    void setFeedback (float newFeedback) noexcept
    {
        feedback = juce::jlimit (-1.0f, 1.0f, newFeedback);
        feedbackVolume.setTargetValue (feedback);
    }

    void setMix (float newMix) noexcept
    {
        mix = juce::jlimit (0.0f, 1.0f, newMix);
        wetVolume.setTargetValue (mix);
    }

    float getRate() const noexcept { return rate; }
    float getDepth() const noexcept { return depth; }
    float getFeedback() const noexcept { return feedback; }
    float getMix() const noexcept { return mix; }

    /** Processes up to the prepared channel count, in place. */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
    {
        auto& block = context.getOutputBlock();
        std::array<float*, maxChannels> channels{};
        const auto numChannels = juce::jmin (static_cast<int> (block.getNumChannels()), preparedChannels);
        for (int c = 0; c < numChannels; ++c)
            channels[static_cast<size_t> (c)] = block.getChannelPointer (static_cast<size_t> (c));
        process (channels.data(), numChannels, static_cast<int> (block.getNumSamples()));
    }

    void process (float* const* channels, int numChannels, int numSamples) noexcept
    {
        if (maxBlock <= 0)
            return; // not prepared
        numChannels = juce::jmin (numChannels, preparedChannels);
        auto& unit = static_cast<Unit&> (*this);

        for (int start = 0; start < numSamples; start += maxBlock)
        {
            const auto n = juce::jmin (maxBlock, numSamples - start);

            // One LFO shared by every channel, as in JUCE's effects.
            unit.beginRun (n);

            // Feedback and mix glide identically on every channel: step them once per run.
            const auto* fbRamp = fillRamp (feedbackVolume, feedbackRamp, n);
            const auto* wetRamp = fillRamp (wetVolume, wetRampValues, n);

            for (int c = 0; c < numChannels; ++c)
            {
                auto* x = channels[c] + start;
                auto voice = unit.voice (c);
                auto last = lastOutput[static_cast<size_t> (c)];

                for (int i = 0; i < n; ++i)
                {
                    const auto fb = fbRamp != nullptr ? fbRamp[i] : feedback;
                    const auto wet = wetRamp != nullptr ? wetRamp[i] : mix;
                    const auto dry = x[i];
                    const auto y = voice (dry - last, i);
                    last = y * fb;
                    x[i] = dry * (1.0f - wet) + y * wet;
                }
                lastOutput[static_cast<size_t> (c)] = last;
            }

            unit.endRun (n);
        }
    }

protected:
    static constexpr float swingPerDepth = 0.5f;

    explicit LfoUnit (float initialDepth) noexcept
        : depth (initialDepth)
    {
    }

    /** The shared part of prepare: rate, channels, block size, ramps, LFO. */
    void prepareLfo (const juce::dsp::ProcessSpec& spec)
    {
        sampleRate = spec.sampleRate;
        preparedChannels = juce::jlimit (1, maxChannels, static_cast<int> (spec.numChannels));
        maxBlock = static_cast<int> (spec.maximumBlockSize);
        feedbackRamp.allocate (static_cast<size_t> (juce::jmax (1, maxBlock)), true);
        wetRampValues.allocate (static_cast<size_t> (juce::jmax (1, maxBlock)), true);
        lfo.prepare (sampleRate / controlInterval);
        lfo.setFrequency (rate);
    }

    /** The shared part of reset: LFO at phase 0, no feedback held, glides settled. */
    void resetLfo() noexcept
    {
        lastOutput.fill (0.0f);
        lfo.reset();
        oscVolume.reset (sampleRate / controlInterval, 0.05);
        feedbackVolume.reset (sampleRate, 0.05);
        wetVolume.reset (sampleRate, 0.05);
        oscVolume.setCurrentAndTargetValue (depth * swingPerDepth);
        feedbackVolume.setCurrentAndTargetValue (feedback);
        wetVolume.setCurrentAndTargetValue (mix);
    }

    SineLfo lfo;
    /** The LFO's swing, gliding to depth / 2 at the control rate. */
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> oscVolume;
    int maxBlock = 0;
    double sampleRate = 44100.0;

private:
    std::array<float, maxChannels> lastOutput{};
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> feedbackVolume, wetVolume;
    juce::HeapBlock<float> feedbackRamp, wetRampValues;
    int preparedChannels = 0;
    float rate = 1.0f, depth, feedback = 0.0f, mix = 0.5f;
};
