#include "dsp/fx/Doubler.h"

Doubler::Doubler() = default;

void Doubler::prepare (const juce::dsp::ProcessSpec& spec)
{
    const auto rate = static_cast<juce::int64> (spec.sampleRate);
    const auto maxBlock = static_cast<int> (spec.maximumBlockSize);

    // Each copy lives in one channel of its own buffer (A left, B right, both in channel
    // 0 for a mono block); the other channel would only ever carry silence.
    voiceABuffer.setSize (1, maxBlock, false, false, true);
    voiceBBuffer.setSize (1, maxBlock, false, false, true);

    // Two seconds, as the copies always had; the swept chorus delay (at most 11 ms) rides on top.
    const auto maxDelay = static_cast<int> (spec.sampleRate * 2.0);
    voiceADelay.prepare (maxDelay);
    voiceBDelay.prepare (maxDelay);

    if (rate > 0)
    {
        sampleRate = rate;
        voiceADelaySamples = static_cast<float> (sampleRate) * voiceADelaySeconds;
        voiceBDelaySamples = static_cast<float> (sampleRate) * voiceBDelaySeconds;
    }

    const juce::dsp::ProcessSpec mono{spec.sampleRate, spec.maximumBlockSize, 1};
    for (auto* chorus : {&voiceAChorus, &voiceBChorus})
    {
        chorus->prepare (mono);
        chorus->setFeedback (0.0f);
        chorus->setMix (1.0f);
        chorus->setCentreDelay (1.0f);
        chorus->setDepth (0.2f);
        chorus->setRate (chorusRateHz);
        chorus->reset();
    }
}

void Doubler::applyPendingSettings() noexcept
{
    handover.drain (
        [this] (std::size_t setting, float v)
        {
            switch (setting)
            {
            case levelPercent:
                level = juce::jlimit (0.0f, 1.0f, v / 100.0f);
                break;
            case widthPercent:
                width = v / 100.0f;
                break;
            case variationPercent:
                for (auto* chorus : {&voiceAChorus, &voiceBChorus})
                {
                    chorus->setRate (chorusRateHz);
                    chorus->setDepth (0.3f + 0.7f * v / 100.0f);
                }
                break;
            default:
                break;
            }
        });
}

void Doubler::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    applyPendingSettings();

    auto& block = context.getOutputBlock();
    const auto numChannels = static_cast<int> (block.getNumChannels());
    const auto numSamples = static_cast<int> (block.getNumSamples());
    if (numChannels == 0 || numSamples == 0)
        return;

    auto* a = voiceABuffer.getWritePointer (0);
    auto* b = voiceBBuffer.getWritePointer (0);
    const auto maxBlock = voiceABuffer.getNumSamples();
    if (maxBlock == 0)
        return; // not prepared
    const auto stereo = numChannels >= 2;
    auto* left = block.getChannelPointer (0);
    auto* right = stereo ? block.getChannelPointer (1) : left;

    for (int start = 0; start < numSamples; start += maxBlock)
    {
        const auto n = juce::jmin (maxBlock, numSamples - start);
        auto* inA = left + start;
        auto* inB = right + start;

        // Each chorus is fully wet without feedback, so it is a pure modulated delay:
        // the copy is read once from the voice's own line at the fixed delay plus the
        // chorus's swept delay, instead of being delayed twice.
        voiceAChorus.nextDelayTimes (a, n);
        voiceBChorus.nextDelayTimes (b, n);
        for (int i = 0; i < n; ++i)
        {
            voiceADelay.push (inA[i]);
            voiceBDelay.push (inB[i]);
            a[i] = voiceADelay.read (voiceADelaySamples + a[i]);
            b[i] = voiceBDelay.read (voiceBDelaySamples + b[i]);
        }

        if (! stereo)
        {
            // Voice A is not heard in mono.
            juce::FloatVectorOperations::addWithMultiply (inA, b, level, n);
            continue;
        }

        const auto g = level / (1.0f + 0.2f * std::abs (width));
        const auto p = g * (0.5f + 0.5f * width);
        const auto q = g * (0.5f - 0.5f * width);
        for (int i = 0; i < n; ++i)
        {
            const auto ai = a[i], bi = b[i];
            inA[i] += p * ai + q * bi;
            inB[i] += q * ai + p * bi;
        }
    }
}

void Doubler::reset()
{
    voiceADelay.reset();
    voiceBDelay.reset();
    voiceABuffer.clear();
    voiceBBuffer.clear();
    voiceAChorus.reset();
    voiceBChorus.reset();
}
