#pragma once

#include <juce_dsp/juce_dsp.h>

/** The linear dry/wet rule with 50 ms ramps (juce::dsp::DryWetMixer's default rule, sample
    for sample) over a dry copy its owner takes at the point where dry and wet line up, so
    it needs no delay line of its own. Fully wet and steady, it copies and mixes nothing.

    Per block: captureDry (block) before the wet processing, mixInto (block) after it, both
    with the same block length, at most the prepared size. Audio thread only, apart from
    prepare. */
class DryWetBlend
{
public:
    void prepare (double sampleRate, int numChannels, int maximumBlockSize)
    {
        dry.setSize (std::max (1, numChannels), std::max (1, maximumBlockSize));
        dry.clear();
        dryVolume.reset (sampleRate, 0.05);
        wetVolume.reset (sampleRate, 0.05);
        dryVolume.setCurrentAndTargetValue (dryVolume.getTargetValue());
        wetVolume.setCurrentAndTargetValue (wetVolume.getTargetValue());
        captured = false;
    }

    /** The wet proportion, limited to 0..1; ramps once prepared. */
    void setWetProportion (float proportion) noexcept
    {
        const float wet = juce::jlimit (0.0f, 1.0f, proportion);
        dryVolume.setTargetValue (1.0f - wet);
        wetVolume.setTargetValue (wet);
    }

    /** False while fully wet and steady: the dry signal is then not needed. */
    bool needsDry() const noexcept
    {
        return dryVolume.isSmoothing() || wetVolume.isSmoothing() || dryVolume.getTargetValue() != 0.0f ||
               wetVolume.getTargetValue() != 1.0f;
    }

    void captureDry (const juce::dsp::AudioBlock<const float>& block) noexcept
    {
        captured = needsDry();
        if (! captured)
            return;
        const auto channels = std::min (block.getNumChannels(), static_cast<size_t> (dry.getNumChannels()));
        const auto n = std::min (static_cast<int> (block.getNumSamples()), dry.getNumSamples());
        for (size_t c = 0; c < channels; ++c)
            dry.copyFrom (static_cast<int> (c), 0, block.getChannelPointer (c), n);
    }

    /** wet x wet volume + dry x dry volume, the volumes ramping sample by sample. */
    void mixInto (juce::dsp::AudioBlock<float> block) noexcept
    {
        if (! captured)
            return;
        captured = false;
        if (! wetVolume.isSmoothing() && ! dryVolume.isSmoothing())
        {
            // Steady volumes: the same products and sum in one pass over each channel.
            const float wet = wetVolume.getTargetValue(), dryGain = dryVolume.getTargetValue();
            const auto channels = std::min (block.getNumChannels(), static_cast<size_t> (dry.getNumChannels()));
            const auto n =
                static_cast<int> (std::min (block.getNumSamples(), static_cast<size_t> (dry.getNumSamples())));
            for (size_t c = 0; c < channels; ++c)
            {
                float* x = block.getChannelPointer (c);
                const float* d = dry.getReadPointer (static_cast<int> (c));
                for (int i = 0; i < n; ++i)
                {
                    const float wetPart = x[i] * wet;
                    const float dryPart = d[i] * dryGain;
                    x[i] = wetPart + dryPart;
                }
                for (auto i = static_cast<size_t> (n); i < block.getNumSamples(); ++i)
                    x[i] *= wet;
            }
            for (size_t c = channels; c < block.getNumChannels(); ++c)
                juce::FloatVectorOperations::multiply (block.getChannelPointer (c), wet,
                                                       static_cast<int> (block.getNumSamples()));
            return;
        }
        block.multiplyBy (wetVolume);
        auto dryBlock =
            juce::dsp::AudioBlock<float> (dry)
                .getSubsetChannelBlock (0,
                                        std::min (block.getNumChannels(), static_cast<size_t> (dry.getNumChannels())))
                .getSubBlock (0, std::min (block.getNumSamples(), static_cast<size_t> (dry.getNumSamples())));
        dryBlock.multiplyBy (dryVolume);
        block.add (dryBlock);
    }

private:
    juce::AudioBuffer<float> dry;
    juce::SmoothedValue<float> dryVolume{0.0f}, wetVolume{1.0f};
    bool captured = false;
};
