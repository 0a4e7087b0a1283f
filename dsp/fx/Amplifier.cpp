/*
 * Colours audio in place through gain, a saturating ladder, an EQ and a convolution with one of
 * several embedded responses, then blends the result with the dry input. Settings arrive through a
 * hand-over that is drained at the start of prepare and of each block. Preparing makes the
 * responses for all models ready, so a later model change in process only selects one and updates
 * its gain and latency.
 */
#include "dsp/fx/Amplifier.h"

#include "dsp/fx/EmbeddedImpulseResponse.h"

#include "MyBinaryData.h"

const Amplifier::Model* Amplifier::getModels() noexcept
{
    static const Model models[numModels] = {
        {MyBinaryData::ir1_wav, MyBinaryData::ir1_wavSize, 12.4f, 0.000125},
        {MyBinaryData::MLSoundIR_wav, MyBinaryData::MLSoundIR_wavSize, 12.5f, 0.000125},
        {MyBinaryData::guitar_amp_wav, MyBinaryData::guitar_amp_wavSize, 11.4f, 0.000127},
    };
    return models;
}

Amplifier::Amplifier()
{
    ladderFilter.setMode (SaturatingLadder::Mode::LPF24);
    ladderFilter.setCutoffFrequencyHz (7000.0f);
    ladderFilter.setResonance (0.0f);

    preGain.setGainLinear (0.0f);

    eq.lowPeak = {300.0f, 0.0f, 0.5f};
    eq.lowMidPeak = {1200.0f, 0.0f, 0.5f};
    eq.midHighPeak = {3000.0f, 0.0f, 0.71f};
    eq.highShelf = {11000.0f, 0.0f, 0.71f};
    eq.lowCutBypassed = true;
    eq.highCutBypassed = true;
    eq.lowShelfBypassed = true;

    dryWetMixer.setMixingRule (juce::dsp::DryWetMixingRule::linear);
    dryWetMixer.setWetMixProportion (1.0f);
}

void Amplifier::loadModel (int index) noexcept
{
    // An index outside the table leaves the current model, gain and latency as they are.
    if (! juce::isPositiveAndBelow (index, numModels))
        return;

    const auto& model = getModels()[index];
    // The pointer comes from the responses entry that prepare fills, so prepare has to run before
    // a model is loaded.
    convolution.useResponse (responses[static_cast<size_t> (index)].get());
    preGain.setGainDecibels (static_cast<float> (sampleRateFactor * model.makeupDb));
    latencySamples = latencyForRate (sampleRate, model.latencySeconds);
    // The mixer delays the dry signal by this much, so that dry and wet line up when blended.
    dryWetMixer.setWetLatency (static_cast<float> (latencySamples));
}

void Amplifier::prepare (const juce::dsp::ProcessSpec& spec)
{
    // The settings handed over so far take effect now; the filters, the gain and the mix
    // start at them rather than ramping there in the first block.
    applyPendingSettings();
    // Every model is made ready here, off the audio thread, so that a model change while
    // playing is only a cross-faded switch.
    int longest = 1;
    for (int i = 0; i < numModels; ++i)
    {
        const auto& model = getModels()[i];
        responses[static_cast<size_t> (i)] = EmbeddedImpulseResponse::shared (
            model.data, static_cast<size_t> (model.dataSize), spec.sampleRate,
            PartitionedConvolver::partitionSizeFor (static_cast<int> (spec.maximumBlockSize)));
        longest = std::max (longest, responses[static_cast<size_t> (i)]->getLength());
    }
    convolution.prepare (spec, longest);
    preGain.prepare (spec);
    preGain.setRampDurationSeconds (0.02);
    dryWetMixer.prepare (spec);
    // Makeup gain shrinks linearly as the rate rises: the factor is 1.0 at 44.1 kHz and 0.38 at
    // 192 kHz, where a 12.4 dB makeup becomes about 4.7 dB.
    sampleRateFactor = 1.0 - 0.62 * (spec.sampleRate - 44100.0) / 147900.0;
    if (spec.sampleRate != sampleRate)
    {
        sampleRate = spec.sampleRate;
        needsReload = true;
    }
    ladderFilter.prepare (spec);
    eq.prepare (spec);
    // Comes last because loadModel reads the responses, the rate and the gain factor set above.
    loadModel (currentChoiceIndex());
}

void Amplifier::applyPendingSettings() noexcept
{
    handover.drain (
        [this] (std::size_t setting, float v)
        {
            switch (setting)
            {
            // A value of 50 gives an equal blend; above 100 the mix stays fully wet. The level
            // itself is kept unclamped, as process only tests whether it is above zero.
            case levelPercent:
                level = v / 100.0f;
                dryWetMixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, v / 100.0f));
                break;
            case drive:
                ladderFilter.setDrive (v);
                break;
            case lowsDb:
                eq.lowPeak.gainDb = v;
                break;
            case midsDb:
                eq.lowMidPeak.gainDb = v;
                break;
            // One control moves two bands together, the 3 kHz peak and the 11 kHz shelf. Writing
            // them directly is fine here because eq runs later on the same thread.
            case highsDb:
                eq.midHighPeak.gainDb = v;
                eq.highShelf.gainDb = v;
                break;
            default:
                break;
            }
        });
}

void Amplifier::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    applyPendingSettings();

    const auto index = currentChoiceIndex();
    if (index != loadedChoiceIndex)
    {
        needsReload = true;
        loadedChoiceIndex = index;
    }
    if (needsReload)
    {
        loadModel (index);
        needsReload = false;
    }

    auto& block = context.getOutputBlock();
    if (block.getNumChannels() == 0 || block.getNumSamples() == 0)
        return;

    // The dry copy has to be taken before the stages below overwrite the block.
    dryWetMixer.pushDrySamples (block);
    // At level zero the wet stages are skipped to save work, but the mixer still runs, which keeps
    // its dry delay moving.
    if (level > 0.0f)
    {
        preGain.process (context);
        ladderFilter.process (context);
        eq.process (context);
        convolution.process (block);
    }
    dryWetMixer.mixWetSamples (block);
}

void Amplifier::reset()
{
    convolution.reset();
}
