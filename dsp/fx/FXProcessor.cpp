/*
 * Routes each block through one chosen effect, or none, and cross-fades when the choice changes.
 * set stores the choice and bypass in atomics and hands the other values to the effects; process
 * reads the choice once per block and starts a fade if it differs from the active unit. The fade
 * state is plain data shared by prepare and process, so the two must not overlap. prepare must run
 * first, since it sizes the fade buffer and sets the fade length.
 */
#include "dsp/fx/FXProcessor.h"

#include "dsp/core/NonFinite.h"

#include <algorithm>
#include <cmath>

FXProcessor::FXProcessor() = default;
FXProcessor::~FXProcessor() = default;

void FXProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    doubler.prepare (spec);
    phoneEffect.prepare (spec);
    chorus.prepare (spec);
    amplifier.prepare (spec);
    cassette.prepare (spec);
    // The harmony voices too, whichever model is chosen: a host may choose the harmony in
    // any block, and nothing may be built then.
    pitchClass.prepare (spec);
    phaser.prepare (spec);

    // The buffer holds the outgoing effect's signal during a fade and is sized here so that
    // process need not allocate.
    fadeBuffer.setSize (static_cast<int> (juce::jmax (1u, spec.numChannels)), static_cast<int> (spec.maximumBlockSize),
                        false, false, true);
    // At least one sample, as the fade step is 1 / fadeLength.
    fadeLength = juce::jmax (1, static_cast<int> (spec.sampleRate * switchFadeSeconds));
    fadeRemaining = 0;
    // The first block after prepare takes the chosen unit at once, since there is no earlier
    // output to fade from.
    adoptWithoutFade = true;

    latencySamples = amplifier.latencySamples;
}

void FXProcessor::reset()
{
    doubler.reset();
    chorus.reset();
    amplifier.reset();
    cassette.reset();
    phaser.reset();
}

std::optional<FXModel> FXProcessor::getChosenModel() const noexcept
{
    const auto index = chosenModel.load (std::memory_order_relaxed);
    if (! juce::isPositiveAndBelow (index, static_cast<int> (FXModel::count)))
        return std::nullopt;
    return static_cast<FXModel> (index);
}

FXProcessor::Unit FXProcessor::selectedUnit() const noexcept
{
    // Bypass wins over the model but leaves the stored choice alone, so lifting it brings the same
    // effect back.
    if (bypassed.load (std::memory_order_relaxed))
        return Unit::none;

    switch (getChosenModel().value_or (FXModel::count))
    {
    case FXModel::doubler:
        return Unit::doubler;
    case FXModel::phone:
        return Unit::phone;
    case FXModel::chorus:
        return Unit::chorus;
    case FXModel::amplifier:
        return Unit::amplifier;
    case FXModel::harmony:
        return Unit::harmony;
    case FXModel::phaser:
        return Unit::phaser;
    case FXModel::count:
        break;
    }
    return Unit::none;
}

void FXProcessor::runUnit (Unit unit, const juce::dsp::ProcessContextReplacing<float>& context)
{
    switch (unit)
    {
    case Unit::doubler:
        doubler.process (context);
        break;
    case Unit::phone:
        phoneEffect.process (context);
        break;
    case Unit::chorus:
        chorus.process (context);
        break;
    case Unit::amplifier:
        amplifier.process (context);
        break;
    case Unit::harmony:
        pitchClass.process (context);
        break;
    case Unit::phaser:
        phaser.process (context);
        break;
    // The block stays as it came, so a fade to or from none blends with the dry input.
    case Unit::none:
        break;
    }
}

void FXProcessor::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    // The work sits in its own function because it returns early in several places, and the call
    // below must follow each of them.
    processUnits (context);
    // From the next block on, harmony voices that arrive fade in: audio is running.
    pitchClass.markAudioRunning();
}

void FXProcessor::processUnits (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const auto unit = selectedUnit();

    // A change during a running fade restarts it at full length: the unit that was coming in
    // becomes the outgoing one.
    if (unit != activeUnit)
    {
        if (! adoptWithoutFade)
        {
            fadingOutUnit = activeUnit;
            fadeRemaining = fadeLength;
        }
        activeUnit = unit;
    }
    adoptWithoutFade = false;

    // While a fade to none is still running this does not return, so the outgoing effect can
    // finish fading to dry.
    if (activeUnit == Unit::none && fadeRemaining == 0)
        return; // bypassed or no effect chosen: the block passes bit for bit

    // One bad input sample must not lock a recursive filter or a delay line into garbage.
    NonFinite::silence (block);

    const auto numChannels = juce::jmin (static_cast<int> (block.getNumChannels()), fadeBuffer.getNumChannels());
    const auto numSamples = static_cast<int> (block.getNumSamples());
    // A block longer than the buffer ends the fade and switches at once, instead of allocating on
    // the audio thread.
    if (fadeRemaining == 0 || numSamples > fadeBuffer.getNumSamples() || numChannels == 0)
    {
        fadeRemaining = 0;
        runUnit (activeUnit, context);
        return;
    }

    // Switch while audio runs: the outgoing effect keeps running on a copy of the input
    // and the two outputs cross-fade, so the change makes no click.
    auto outgoing = juce::dsp::AudioBlock<float> (fadeBuffer)
                        .getSubsetChannelBlock (0, static_cast<size_t> (numChannels))
                        .getSubBlock (0, static_cast<size_t> (numSamples));
    // Copied before either effect runs, because runUnit overwrites the block in place. The two
    // units always differ here, so no effect processes the same stretch twice.
    outgoing.copyFrom (block.getSubsetChannelBlock (0, static_cast<size_t> (numChannels)));
    runUnit (fadingOutUnit, juce::dsp::ProcessContextReplacing<float> (outgoing));
    runUnit (activeUnit, context);

    const auto step = 1.0f / static_cast<float> (fadeLength);
    // The ramp carries on where the last block stopped. With a fadeLength of 480 and blocks of
    // 128, the first block runs from 1/480 to 128/480 and leaves 352; the next starts from 1 -
    // 352/480 = 128/480. Samples past the end of the fade are already the new effect alone.
    const auto startGain = 1.0f - static_cast<float> (fadeRemaining) * step;
    const auto faded = juce::jmin (numSamples, fadeRemaining);
    for (int c = 0; c < numChannels; ++c)
    {
        auto* in = block.getChannelPointer (static_cast<size_t> (c));
        const auto* out = outgoing.getChannelPointer (static_cast<size_t> (c));
        for (int i = 0; i < faded; ++i)
        {
            const auto g = startGain + static_cast<float> (i + 1) * step;
            in[i] = g * in[i] + (1.0f - g) * out[i];
        }
    }
    fadeRemaining -= faded;
}

// Hands one plain value to its owner. index clamps before the cast because converting an
// out-of-range float to int is undefined; it then truncates, so 2.9 becomes 2. NaN would pass
// through the clamp, so both users of index test for a finite value first.
void FXProcessor::set (FXValue value, float v) noexcept
{
    // Choice indices as the choices hold them: whole numbers.
    const auto index = [v] { return static_cast<int> (std::clamp (v, -1.0f, 1000.0f)); };
    using Harmony = PitchClass::Setting;

    switch (value)
    {
    case FXValue::model:
        if (std::isfinite (v))
            chosenModel.store (index(), std::memory_order_relaxed);
        break;
    case FXValue::bypass:
        bypassed.store (v != 0.0f);
        break;
    case FXValue::doublerLevel:
        // The Doubler takes up waiting values in its own process, so one set while another effect
        // runs is applied when the Doubler next runs.
        doubler.setParameter (Doubler::levelPercent, v);
        break;
    case FXValue::doublerVariation:
        doubler.setParameter (Doubler::variationPercent, v);
        break;
    case FXValue::doublerWidth:
        doubler.setParameter (Doubler::widthPercent, v);
        break;
    case FXValue::phoneLevel:
        phoneEffect.setParameter (PhoneEffect::levelPercent, v);
        break;
    case FXValue::phoneDirt:
        phoneEffect.setParameter (PhoneEffect::dirtPercent, v);
        break;
    case FXValue::phoneResonance:
        phoneEffect.setParameter (PhoneEffect::resonanceAmount, v);
        break;
    case FXValue::phoneCentre:
        phoneEffect.setParameter (PhoneEffect::centreHz, v);
        break;
    case FXValue::chorusLevel:
        chorus.setParameter (QORChorus::levelPercent, v);
        break;
    case FXValue::chorusRate:
        chorus.setParameter (QORChorus::rateHz, v);
        break;
    case FXValue::chorusDepth:
        chorus.setParameter (QORChorus::depthPercent, v);
        break;
    case FXValue::chorusDelay:
        chorus.setParameter (QORChorus::delayPercent, v);
        break;
    case FXValue::ampModel:
        // A non-finite value keeps the current model. An index outside the choice, such as -1, is
        // stored but leaves the model playing.
        if (std::isfinite (v))
            amplifier.setModel (index());
        break;
    case FXValue::ampLevel:
        amplifier.setParameter (Amplifier::levelPercent, v);
        break;
    case FXValue::ampDrive:
        amplifier.setParameter (Amplifier::drive, v);
        break;
    case FXValue::ampLows:
        amplifier.setParameter (Amplifier::lowsDb, v);
        break;
    case FXValue::ampMids:
        amplifier.setParameter (Amplifier::midsDb, v);
        break;
    case FXValue::ampHighs:
        amplifier.setParameter (Amplifier::highsDb, v);
        break;
    // The harmony values go to pitchClass under its own setting names: dryVoiceLevel becomes
    // dryLevel and harmonySpread becomes stereoSpread.
    case FXValue::harmonyLevel:
        pitchClass.setParameter (Harmony::level, v);
        break;
    case FXValue::dryVoiceLevel:
        pitchClass.setParameter (Harmony::dryLevel, v);
        break;
    case FXValue::key:
        pitchClass.setParameter (Harmony::key, v);
        break;
    case FXValue::scale:
        pitchClass.setParameter (Harmony::scale, v);
        break;
    case FXValue::voice1Bypass:
        pitchClass.setParameter (Harmony::voice1Bypass, v);
        break;
    case FXValue::voice1Interval:
        pitchClass.setParameter (Harmony::voice1Interval, v);
        break;
    case FXValue::voice2Bypass:
        pitchClass.setParameter (Harmony::voice2Bypass, v);
        break;
    case FXValue::voice2Interval:
        pitchClass.setParameter (Harmony::voice2Interval, v);
        break;
    case FXValue::cents:
        pitchClass.setParameter (Harmony::cents, v);
        break;
    case FXValue::harmonySpread:
        pitchClass.setParameter (Harmony::stereoSpread, v);
        break;
    // Passed on unscreened, like the other effect settings: only model and ampModel are tested for
    // finite values here, so range limits are up to the receiving effect.
    case FXValue::phaserLevel:
        phaser.setParameter (QORPhaser::levelPercent, v);
        break;
    case FXValue::phaserRate:
        phaser.setParameter (QORPhaser::rateHz, v);
        break;
    case FXValue::phaserFeedback:
        phaser.setParameter (QORPhaser::feedback, v);
        break;
    case FXValue::phaserDepth:
        phaser.setParameter (QORPhaser::depthPercent, v);
        break;
    }
}
