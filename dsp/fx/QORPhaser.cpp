/*
 * Translates the phaser settings into values for the left and right units and runs the pair over
 * the block in place. Both units get the same mix and feedback, and settings are drained at the
 * start of prepare and of each block.
 */
#include "dsp/fx/QORPhaser.h"

void QORPhaser::prepare (const juce::dsp::ProcessSpec& spec)
{
    // The settings handed over so far take effect now; the units start at them rather
    // than ramping there in the first block.
    applyPendingSettings();
    preparePair (spec);
    leftPhaser.setCentreFrequency (centreFrequencyHz);
    rightPhaser.setCentreFrequency (centreFrequencyHz);
    // Needed after setting the centre, because only a reset moves the current corner and its
    // coefficient there at once.
    leftPhaser.reset();
    rightPhaser.reset();
}

void QORPhaser::reset()
{
    leftPhaser.reset();
    rightPhaser.reset();
}

void QORPhaser::applyPendingSettings() noexcept
{
    handover.drain (
        [this] (std::size_t setting, float v)
        {
            switch (setting)
            {
            case levelPercent:
                // Full level is a mix of 0.5, equal parts dry and wet, where the notches are
                // deepest.
                leftPhaser.setMix (0.5f * v / 100.0f);
                rightPhaser.setMix (0.5f * v / 100.0f);
                break;
            case depthPercent:
                // Depth 0 ... 100 becomes 0.2 ... 0.8; 50 gives 0.5.
                setMirroredDepth (0.2f + 0.6f * v / 100.0f);
                break;
            case rateHz:
                setRates (v);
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
    if (canProcess (block))
        processPair (block);
}
