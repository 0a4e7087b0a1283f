#include "dsp/fx/Amplifier.h"

#include "dsp/fx/EmbeddedImpulseResponse.h"

#include "MyBinaryData.h"
#include "params/ParameterIDs.h"

namespace
{
const juce::String noText;
}

const Amplifier::Model* Amplifier::getModels() noexcept
{
    static const Model models[numModels] = {
        {&Params::FXIDs::AmpChoices::amp1, MyBinaryData::ir1_wav, MyBinaryData::ir1_wavSize, 12.4f, 0.000125},
        {&Params::FXIDs::AmpChoices::amp2, MyBinaryData::MLSoundIR_wav, MyBinaryData::MLSoundIR_wavSize, 12.5f,
         0.000125},
        {&Params::FXIDs::AmpChoices::amp3, MyBinaryData::guitar_amp_wav, MyBinaryData::guitar_amp_wavSize, 11.4f,
         0.000127},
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

    for (int i = 0; i < numModels; ++i)
        modelNames[static_cast<size_t> (i)] = *getModels()[i].choiceText;
}

int Amplifier::currentChoiceIndex() const noexcept
{
    if (ampChoiceParameter == nullptr)
        return -1;
    return ampChoiceParameter->getIndex();
}

const juce::String& Amplifier::choiceText (int index) const noexcept
{
    if (ampChoiceParameter == nullptr || ! juce::isPositiveAndBelow (index, ampChoiceParameter->choices.size()))
        return noText;
    return ampChoiceParameter->choices.getReference (index);
}

void Amplifier::loadIRAndMixWithGain (const juce::String& modelName)
{
    for (int i = 0; i < numModels; ++i)
    {
        const auto& model = getModels()[i];
        if (modelName != modelNames[static_cast<size_t> (i)])
            continue;

        convolution.useResponse (responses[static_cast<size_t> (i)].get());
        preGain.setGainDecibels (static_cast<float> (sampleRateFactor * model.makeupDb));
        latencySamples = latencyForRate (sampleRate, model.latencySeconds);
        dryWetMixer.setWetLatency (static_cast<float> (latencySamples));
        return;
    }
}

void Amplifier::prepare (const juce::dsp::ProcessSpec& spec)
{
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
    sampleRateFactor = 1.0 - 0.62 * (spec.sampleRate - 44100.0) / 147900.0;
    if (spec.sampleRate != sampleRate)
    {
        sampleRate = spec.sampleRate;
        needsReload = true;
    }
    ladderFilter.prepare (spec);
    eq.prepare (spec);
    loadIRAndMixWithGain (choiceText (currentChoiceIndex()));
}

void Amplifier::applyPendingSettings() noexcept
{
    handover.drain (
        [this] (std::size_t setting, float v)
        {
            switch (setting)
            {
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
        loadIRAndMixWithGain (choiceText (index));
        needsReload = false;
    }

    auto& block = context.getOutputBlock();
    if (block.getNumChannels() == 0 || block.getNumSamples() == 0)
        return;

    dryWetMixer.pushDrySamples (block);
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
