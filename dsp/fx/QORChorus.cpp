#include "dsp/fx/QORChorus.h"

QORChorus::QORChorus()
    : StereoLfoPair (leftChorus, rightChorus)
{
    dryWetMixer.setMixingRule (juce::dsp::DryWetMixingRule::linear);
    dryWetMixer.setWetMixProportion (1.0f);
    makeupGain.setRampDurationSeconds (0.0);
}

void QORChorus::prepare (const juce::dsp::ProcessSpec& spec)
{
    dryWetMixer.prepare (spec);

    preparePair (spec);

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
                setRates (v);
                break;
            case delayPercent:
            {
                const auto ms = juce::jlimit (1.0f, 100.0f, 15.0f + 25.0f * v / 100.0f);
                leftChorus.setCentreDelay (ms);
                rightChorus.setCentreDelay (ms);
                break;
            }
            case depthPercent:
                setMirroredDepth (0.2f + 0.55f * v / 100.0f);
                break;
            default:
                break;
            }
        });
}

void QORChorus::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    applyPendingSettings();

    auto& block = context.getOutputBlock();
    if (! canProcess (block))
        return;

    dryWetMixer.pushDrySamples (block);
    processPair (block);

    makeupGain.setGainDecibels (2.0f * level);
    makeupGain.process (context);

    dryWetMixer.mixWetSamples (block);
}

void QORChorus::reset()
{
    rightChorus.reset();
    leftChorus.reset();
}
