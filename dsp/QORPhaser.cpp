/*
 * Runs two one-channel phasers that share their settings, except that their depths have opposite
 * signs. Each process call first drains waiting settings into both, then works in place: with two
 * channels each phaser gets its own, while a mono block goes through both and their outputs are
 * averaged. prepare must come first, because it sizes the buffer the mono path copies into.
 */
#include "dsp/QORPhaser.h"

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
                // A level of 100 gives a mix of 0.5, and 40 gives 0.2.
                leftPhaser.setMix (0.5f * v / 100.0f);
                rightPhaser.setMix (0.5f * v / 100.0f);
                break;
            case depthPercent:
            {
                // Maps 0..100 to 0.2..0.8, so 0 still leaves some depth; 50 gives 0.5 left and
                // -0.5 right.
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
    // Runs before the empty-block return, so settings are taken even without audio.
    applyPendingSettings();

    auto& block = context.getOutputBlock();
    const auto numSamples = static_cast<int> (block.getNumSamples());
    if (block.getNumChannels() == 0 || numSamples == 0)
        return;

    if (block.getNumChannels() == 1)
    {
        auto* x = block.getChannelPointer (0);
        auto* l = monoBuffer.getWritePointer (0);
        auto* r = monoBuffer.getWritePointer (1);
        // Each phaser overwrites its input, so each needs its own copy; numSamples must not exceed
        // the prepared block size.
        juce::FloatVectorOperations::copy (l, x, numSamples);
        juce::FloatVectorOperations::copy (r, x, numSamples);
        leftPhaser.process (&l, 1, numSamples);
        rightPhaser.process (&r, 1, numSamples);
        juce::FloatVectorOperations::add (x, l, r, numSamples);
        juce::FloatVectorOperations::multiply (x, 0.5f, numSamples);
        return;
    }

    // Channels beyond the second are left untouched.
    auto* l = block.getChannelPointer (0);
    auto* r = block.getChannelPointer (1);
    leftPhaser.process (&l, 1, numSamples);
    rightPhaser.process (&r, 1, numSamples);
}
