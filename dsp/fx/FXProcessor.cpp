#include "dsp/fx/FXProcessor.h"

#include "dsp/core/NonFinite.h"
#include "params/ParameterIDs.h"

#include <array>

namespace
{
enum class Target
{
    container,
    doubler,
    phone,
    chorus,
    amplifier,
    cassette,
    harmony,
    phaser
};

struct Route
{
    const juce::String& mainId;
    const juce::String& extraId;
    Target target;
    int setting;
};

namespace Main = Params::FXIDs;
namespace Extra = Params::ExtraTabParameterIds::FXIDs;

int setting (PitchClass::Setting s)
{
    return static_cast<int> (s);
}

const std::array<Route, 31>& routes()
{
    static const std::array<Route, 31> table{{
        {Main::paramBypass, Extra::paramBypass, Target::container, 0},
        {Main::paramDoubleLevel, Extra::paramDoubleLevel, Target::doubler, Doubler::levelPercent},
        {Main::DoublerParams::width, Extra::DoublerParams::width, Target::doubler, Doubler::widthPercent},
        {Main::DoublerParams::variation, Extra::DoublerParams::variation, Target::doubler, Doubler::variationPercent},
        {Main::paramPhoneLevel, Extra::paramPhoneLevel, Target::phone, PhoneEffect::levelPercent},
        {Main::PhoneParams::dirt, Extra::PhoneParams::dirt, Target::phone, PhoneEffect::dirtPercent},
        {Main::PhoneParams::resonance, Extra::PhoneParams::resonance, Target::phone, PhoneEffect::resonanceAmount},
        {Main::PhoneParams::centerFreq, Extra::PhoneParams::centerFreq, Target::phone, PhoneEffect::centreHz},
        {Main::paramChorusLevel, Extra::paramChorusLevel, Target::chorus, QORChorus::levelPercent},
        {Main::ChorusParams::rate, Extra::ChorusParams::rate, Target::chorus, QORChorus::rateHz},
        {Main::ChorusParams::delay, Extra::ChorusParams::delay, Target::chorus, QORChorus::delayPercent},
        {Main::ChorusParams::depth, Extra::ChorusParams::depth, Target::chorus, QORChorus::depthPercent},
        {Main::AmpParams::paramLadderFilterDrive, Extra::AmpParams::paramLadderFilterDrive, Target::amplifier,
         Amplifier::drive},
        {Main::AmpParams::paramAmpLows, Extra::AmpParams::paramAmpLows, Target::amplifier, Amplifier::lowsDb},
        {Main::AmpParams::paramAmpMids, Extra::AmpParams::paramAmpMids, Target::amplifier, Amplifier::midsDb},
        {Main::AmpParams::paramAmpHighs, Extra::AmpParams::paramAmpHighs, Target::amplifier, Amplifier::highsDb},
        {Main::AmpParams::paramAmplevel, Extra::AmpParams::paramAmplevel, Target::amplifier, Amplifier::levelPercent},
        {Main::CassetteParams::paramCassetteLevel, Extra::CassetteParams::paramCassetteLevel, Target::cassette,
         Cassette::levelPercent},
        {Main::CassetteParams::paramCassetteHiss, Extra::CassetteParams::paramCassetteHiss, Target::cassette,
         Cassette::hiss},
        {Main::paramPitchLevel, Extra::paramPitchLevel, Target::harmony, setting (PitchClass::Setting::level)},
        {Main::paramDryVoiceLevel, Extra::paramDryVoiceLevel, Target::harmony, setting (PitchClass::Setting::dryLevel)},
        {Main::PitchParams::paramKey, Extra::PitchParams::paramKey, Target::harmony,
         setting (PitchClass::Setting::key)},
        {Main::PitchParams::paramScale, Extra::PitchParams::paramScale, Target::harmony,
         setting (PitchClass::Setting::scale)},
        {Main::PitchParams::paramCents, Extra::PitchParams::paramCents, Target::harmony,
         setting (PitchClass::Setting::cents)},
        {Main::PitchParams::paramStereoSpread, Extra::PitchParams::paramStereoSpread, Target::harmony,
         setting (PitchClass::Setting::stereoSpread)},
        {Main::PitchParams::paramVoice1Bypass, Extra::PitchParams::paramVoice1Bypass, Target::harmony,
         setting (PitchClass::Setting::voice1Bypass)},
        {Main::PitchParams::paramVoice2Bypass, Extra::PitchParams::paramVoice2Bypass, Target::harmony,
         setting (PitchClass::Setting::voice2Bypass)},
        {Main::paramPhaserLevel, Extra::paramPhaserLevel, Target::phaser, QORPhaser::levelPercent},
        {Main::PhaserParams::depth, Extra::PhaserParams::depth, Target::phaser, QORPhaser::depthPercent},
        {Main::PhaserParams::rate, Extra::PhaserParams::rate, Target::phaser, QORPhaser::rateHz},
        {Main::PhaserParams::feedback, Extra::PhaserParams::feedback, Target::phaser, QORPhaser::feedback},
    }};
    return table;
}
} // namespace

FXProcessor::FXProcessor() = default;
FXProcessor::~FXProcessor() = default;

void FXProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    doubler.prepare (spec);
    phoneEffect.prepare (spec);
    chorus.prepare (spec);
    amplifier.prepare (spec);
    cassette.prepare (spec);
    pitchClass.prepare (spec);
    phaser.prepare (spec);

    fadeBuffer.setSize (static_cast<int> (juce::jmax (1u, spec.numChannels)), static_cast<int> (spec.maximumBlockSize),
                        false, false, true);
    fadeLength = juce::jmax (1, static_cast<int> (spec.sampleRate * switchFadeSeconds));
    fadeRemaining = 0;
    adoptWithoutFade = true;

    latencySamples = amplifier.latencySamples;
}

void FXProcessor::reset()
{
    doubler.reset();
    chorus.reset();
    amplifier.reset();
    cassette.reset();
}

FXProcessor::Unit FXProcessor::selectedUnit() const noexcept
{
    if (bypassed.load (std::memory_order_relaxed) || fxChoiceParameter == nullptr)
        return Unit::none;

    const auto index = fxChoiceParameter->getIndex();
    if (! juce::isPositiveAndBelow (index, fxChoiceParameter->choices.size()))
        return Unit::none;

    const auto& text = fxChoiceParameter->choices.getReference (index);
    if (text == Main::Choices::doubler)
        return Unit::doubler;
    if (text == Main::Choices::phone)
        return Unit::phone;
    if (text == Main::Choices::chorus)
        return Unit::chorus;
    if (text == Main::Choices::amplifier)
        return Unit::amplifier;
    if (text == Main::Choices::harmony)
        return Unit::harmony;
    if (text == Main::Choices::phaser)
        return Unit::phaser;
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
    case Unit::none:
        break;
    }
}

void FXProcessor::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const auto unit = selectedUnit();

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

    if (activeUnit == Unit::none && fadeRemaining == 0)
        return; // bypassed or no effect chosen: the block passes bit for bit

    // One bad input sample must not lock a recursive filter or a delay line into garbage.
    NonFinite::silence (block);

    const auto numChannels = juce::jmin (static_cast<int> (block.getNumChannels()), fadeBuffer.getNumChannels());
    const auto numSamples = static_cast<int> (block.getNumSamples());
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
    outgoing.copyFrom (block.getSubsetChannelBlock (0, static_cast<size_t> (numChannels)));
    runUnit (fadingOutUnit, juce::dsp::ProcessContextReplacing<float> (outgoing));
    runUnit (activeUnit, context);

    const auto step = 1.0f / static_cast<float> (fadeLength);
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

void FXProcessor::parameterChanged (const juce::String& parameterID, float newValue, bool isExtraTab)
{
    for (const auto& route : routes())
    {
        if (parameterID != (isExtraTab ? route.extraId : route.mainId))
            continue;

        switch (route.target)
        {
        case Target::container:
            bypassed.store (newValue != 0.0f);
            break;
        case Target::doubler:
            doubler.setParameter (static_cast<Doubler::Setting> (route.setting), newValue);
            break;
        case Target::phone:
            phoneEffect.setParameter (static_cast<PhoneEffect::Setting> (route.setting), newValue);
            break;
        case Target::chorus:
            chorus.setParameter (static_cast<QORChorus::Setting> (route.setting), newValue);
            break;
        case Target::amplifier:
            amplifier.setParameter (static_cast<Amplifier::Setting> (route.setting), newValue);
            break;
        case Target::cassette:
            cassette.setParameter (static_cast<Cassette::Setting> (route.setting), newValue);
            break;
        case Target::harmony:
            pitchClass.setParameter (static_cast<PitchClass::Setting> (route.setting), newValue);
            break;
        case Target::phaser:
            phaser.setParameter (static_cast<QORPhaser::Setting> (route.setting), newValue);
            break;
        }
        return;
    }
}
