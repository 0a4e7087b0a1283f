#include "dsp/fx/QORChorus.h"

QORChorus::QORChorus()
{
    dryWetMixer.setMixingRule (juce::dsp::DryWetMixingRule::linear);
    dryWetMixer.setWetMixProportion (1.0f);
    makeupGain.setRampDurationSeconds (0.0);
}

void QORChorus::prepare (const juce::dsp::ProcessSpec& spec)
{
    dryWetMixer.prepare (spec);

    const juce::dsp::ProcessSpec mono{spec.sampleRate, spec.maximumBlockSize, 1};
    leftChorus.prepare (mono);
    rightChorus.prepare (mono);

    monoBuffer.setSize (2, static_cast<int> (spec.maximumBlockSize), false, false, true);

    leftChorus.setFeedback (0.2f);
    rightChorus.setFeedback (-0.2f);
    leftChorus.reset();
    rightChorus.reset();

    makeupGain.prepare (spec);
}

void QORChorus::applyPendingSettings() noexcept
{
    handover.drain (
        [this] (std::size_t setting, float v)
        {
            switch (setting)
            {
            case levelPercent:
                dryWetMixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, v / 100.0f));
                level = v / 100.0f;
                break;
            case rateHz:
                leftChorus.setRate (v);
                rightChorus.setRate (v);
                break;
            case delayPercent:
            {
                const auto ms = juce::jlimit (1.0f, 100.0f, 15.0f + 25.0f * v / 100.0f);
                leftChorus.setCentreDelay (ms);
                rightChorus.setCentreDelay (ms);
                break;
            }
            case depthPercent:
            {
                const auto d = 0.2f + 0.55f * v / 100.0f;
                leftChorus.setDepth (d);
                rightChorus.setDepth (-d);
                break;
            }
            default:
                break;
            }
        });
}

void QORChorus::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    applyPendingSettings();

    auto& block = context.getOutputBlock();
    const auto numSamples = static_cast<int> (block.getNumSamples());
    if (block.getNumChannels() == 0 || numSamples == 0 || monoBuffer.getNumSamples() == 0)
        return;

    dryWetMixer.pushDrySamples (block);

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
            leftChorus.process (&l, 1, n);
            rightChorus.process (&r, 1, n);
            juce::FloatVectorOperations::add (x, l, r, n);
            juce::FloatVectorOperations::multiply (x, 0.5f, n);
        }
    }
    else
    {
        auto* l = block.getChannelPointer (0);
        auto* r = block.getChannelPointer (1);
        leftChorus.process (&l, 1, numSamples);
        rightChorus.process (&r, 1, numSamples);
    }

    makeupGain.setGainDecibels (2.0f * level);
    makeupGain.process (context);

    dryWetMixer.mixWetSamples (block);
}

void QORChorus::reset()
{
    rightChorus.reset();
    leftChorus.reset();
}
