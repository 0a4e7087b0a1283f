#include "dsp/fx/QORPhaser.h"

void QORPhaser::prepare (const juce::dsp::ProcessSpec& spec)
{
    const juce::dsp::ProcessSpec mono{spec.sampleRate, spec.maximumBlockSize, 1};
    leftPhaser.prepare (mono);
    rightPhaser.prepare (mono);
    leftPhaser.setCentreFrequency (centreFrequencyHz);
    rightPhaser.setCentreFrequency (centreFrequencyHz);
    leftPhaser.reset();
    rightPhaser.reset();
    monoBuffer.setSize (2, static_cast<int> (spec.maximumBlockSize), false, false, true);
}

void QORPhaser::applyPendingSettings() noexcept
{
    handover.drain (
        [this] (std::size_t setting, float v)
        {
            switch (setting)
            {
            case levelPercent:
                leftPhaser.setMix (0.5f * v / 100.0f);
                rightPhaser.setMix (0.5f * v / 100.0f);
                break;
            case depthPercent:
            {
                const auto d = 0.2f + 0.6f * v / 100.0f;
                leftPhaser.setDepth (d);
                rightPhaser.setDepth (-d);
                break;
            }
            case rateHz:
                leftPhaser.setRate (v);
                rightPhaser.setRate (v);
                break;
            case feedback:
                leftPhaser.setFeedback (v);
                rightPhaser.setFeedback (v);
                break;
            default:
                break;
            }
        });
}

void QORPhaser::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    applyPendingSettings();

    auto& block = context.getOutputBlock();
    const auto numSamples = static_cast<int> (block.getNumSamples());
    if (block.getNumChannels() == 0 || numSamples == 0 || monoBuffer.getNumSamples() == 0)
        return;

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
            leftPhaser.process (&l, 1, n);
            rightPhaser.process (&r, 1, n);
            juce::FloatVectorOperations::add (x, l, r, n);
            juce::FloatVectorOperations::multiply (x, 0.5f, n);
        }
        return;
    }

    auto* l = block.getChannelPointer (0);
    auto* r = block.getChannelPointer (1);
    leftPhaser.process (&l, 1, numSamples);
    rightPhaser.process (&r, 1, numSamples);
}
