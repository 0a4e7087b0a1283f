/*
 * Keeps a dry copy of each piece of a block, runs the chorus pair over the piece in place, raises
 * the wet result and blends the dry copy back in. Settings are drained once at the start of a
 * block, so all its pieces share them. The level sets both the wet share and the makeup gain.
 */
#include "dsp/fx/QORChorus.h"

QORChorus::QORChorus()
    : StereoLfoPair (leftChorus, rightChorus)
{
    dryWet.setWetMixProportion (1.0f);
    makeupGain.setRampDurationSeconds (0.0);
}

void QORChorus::prepare (const juce::dsp::ProcessSpec& spec)
{
    // The settings handed over so far take effect now; the units and the mix start at
    // them rather than ramping there in the first block.
    applyPendingSettings();
    maximumBlockSize = static_cast<int> (std::max<juce::uint32> (1, spec.maximumBlockSize));
    dryWet.prepare (spec.sampleRate, static_cast<int> (spec.numChannels), maximumBlockSize, 0);

    preparePair (spec);

    leftChorus.setFeedback (0.2f);
    rightChorus.setFeedback (-0.2f);
    // The reset has to follow the feedback calls: it settles the glides at their targets, where
    // otherwise the feedback would slide to 0.2 and -0.2 over the first 50 ms.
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
                dryWet.setWetMixProportion (v / 100.0f);
                level = v / 100.0f;
                break;
            case rateHz:
                setRates (v);
                break;
            case delayPercent:
            {
                // Delay 0 ... 100 gives a centre of 15 ... 40 ms; 50 gives 27.5 ms.
                const auto ms = juce::jlimit (1.0f, 100.0f, 15.0f + 25.0f * v / 100.0f);
                leftChorus.setCentreDelay (ms);
                rightChorus.setCentreDelay (ms);
                break;
            }
            case depthPercent:
                // Gives a depth of 0.2 ... 0.75, so the sweep never stops entirely at the lowest
                // setting.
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

    // The stored value starts as NaN, which is unequal to everything, so the first block to get
    // here sets the gain. After that only a changed level does; full level gives 2 dB.
    if (const auto db = 2.0f * level; db != makeupDb)
    {
        makeupDb = db;
        makeupGain.setGainDecibels (db);
    }

    // The dry copy holds one prepared block; a longer one is taken in pieces.
    const auto piece = static_cast<size_t> (std::max (1, maximumBlockSize));
    // With 512 prepared samples, a block of 1200 is taken as 512, 512 and 176.
    for (size_t start = 0; start < block.getNumSamples(); start += piece)
        processPiece (block.getSubBlock (start, std::min (piece, block.getNumSamples() - start)), context.isBypassed);
}

void QORChorus::processPiece (juce::dsp::AudioBlock<float> block, bool bypassed) noexcept
{
    // The dry copy must be taken before the pair overwrites the block, and the makeup gain comes
    // before the mix so that it raises only the wet part.
    dryWet.pushDrySamples (block);
    processPair (block);
    juce::dsp::ProcessContextReplacing<float> pieceContext (block);
    pieceContext.isBypassed = bypassed;
    makeupGain.process (pieceContext);
    dryWet.mixWetSamples (block);
}

void QORChorus::reset()
{
    rightChorus.reset();
    leftChorus.reset();
}
