#include "dsp/pitch/PitchClass.h"
#include "dsp/core/UsableProcessSpec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace
{
constexpr double gainRampSeconds = 0.02;

int toInt (float value) noexcept
{
    // Truncated like the owner's parameter values; non-finite values count as 0.
    return std::isfinite (value) ? static_cast<int> (std::clamp (value, -1.0e6f, 1.0e6f)) : 0;
}
} // namespace

PitchClass::PitchClass()
{
    // Defaults as plain parameter values: level 0 %, dry 100 %, spread 50 %, key C,
    // natural minor, no cents offset, both voices on.
    handover.setSilently (static_cast<size_t> (Setting::level), 0.0f);
    handover.setSilently (static_cast<size_t> (Setting::dryLevel), 100.0f);
    handover.setSilently (static_cast<size_t> (Setting::stereoSpread), 50.0f);
    handover.setSilently (static_cast<size_t> (Setting::key), 0.0f);
    handover.setSilently (static_cast<size_t> (Setting::scale), 1.0f);
    handover.setSilently (static_cast<size_t> (Setting::cents), 0.0f);
    handover.setSilently (static_cast<size_t> (Setting::voice1Bypass), 0.0f);
    handover.setSilently (static_cast<size_t> (Setting::voice2Bypass), 0.0f);
    // A major third up until the owner chooses: the voices' own default interval.
    handover.setSilently (static_cast<size_t> (Setting::voice1Interval), 3.0f);
    handover.setSilently (static_cast<size_t> (Setting::voice2Interval), 3.0f);
}

PitchClass::~PitchClass() = default;

float PitchClass::semitonesForIntervalIndex (int index) noexcept
{
    static constexpr std::array<float, 6> semitones{-8.0f, -5.0f, -3.0f, 4.0f, 7.0f, 9.0f};
    return index >= 0 && index < 6 ? semitones[static_cast<size_t> (index)] : 4.0f;
}

void PitchClass::setParameter (Setting setting, float plainValue) noexcept
{
    handover.set (static_cast<size_t> (setting), plainValue);
}

void PitchClass::applySetting (size_t slot, float value) noexcept
{
    switch (static_cast<Setting> (slot))
    {
    case Setting::level:
        level = value / 100.0f;
        break;
    case Setting::dryLevel:
        dryLevel = value / 100.0f;
        break;
    case Setting::stereoSpread:
        stereoSpread = value / 100.0f;
        break;
    case Setting::key:
        voice1.key = voice2.key = PitchCorrector::getKeyFromParameter (toInt (value));
        break;
    case Setting::scale:
        voice1.scale = voice2.scale = PitchCorrector::getScaleFromParameter (toInt (value));
        break;
    case Setting::cents:
        voice1.cents = voice2.cents = static_cast<float> (toInt (value));
        break;
    case Setting::voice1Bypass:
        voice1.bypassed = value != 0.0f;
        break;
    case Setting::voice2Bypass:
        voice2.bypassed = value != 0.0f;
        break;
    case Setting::voice1Interval:
        voice1.interval = semitonesForIntervalIndex (toInt (value));
        break;
    case Setting::voice2Interval:
        voice2.interval = semitonesForIntervalIndex (toInt (value));
        break;
    case Setting::count:
        break;
    }

    // A non-finite level would silence or poison the whole block; keep the last good one.
    if (! std::isfinite (level))
        level = levelSmoother.getTargetValue();
    if (! std::isfinite (dryLevel))
        dryLevel = dryLevelSmoother.getTargetValue();
    if (! std::isfinite (stereoSpread))
        stereoSpread = spreadSmoother.getTargetValue();
}

PitchClass::Voices::Voices (const juce::dsp::ProcessSpec& spec, std::atomic<int>& counter)
    : allocatedVoices (counter)
{
    allocatedVoices += 2;
    voice1.prepare (spec);
    voice2.prepare (spec);
    const auto maxBlock = static_cast<int> (spec.maximumBlockSize);
    voice1Buffer.setSize (1, maxBlock, false, true, false);
    voice2Buffer.setSize (1, maxBlock, false, true, false);
}

PitchClass::Voices::~Voices()
{
    allocatedVoices -= 2;
}

void PitchClass::prepare (const juce::dsp::ProcessSpec& spec)
{
    // Settings persist across prepare: apply every stored value now. Pending marks are
    // cleared first, so a change racing with this is applied again by the next block.
    handover.drain ([] (size_t, float) {});
    for (size_t slot = 0; slot < static_cast<size_t> (Setting::count); ++slot)
        applySetting (slot, handover.get (slot));

    // Voices are never built for a spec they cannot run at.
    maximumBlockSize = static_cast<int> (spec.maximumBlockSize);
    voices.reset();
    if (isUsable (spec))
        voices = std::make_unique<Voices> (spec, allocatedVoices);
    latency = voices != nullptr ? voices->voice1.getLatencySamples() : 0;
    voicesRunning = false; // until a block runs them
    onsetSamples = std::numeric_limits<int>::max();
    processedSincePrepare = false;
    processedVoices = false;

    const auto rampSamples = static_cast<int> (std::floor (gainRampSeconds * spec.sampleRate));
    onsetRampSamples = juce::jmax (1, rampSamples);
    levelSmoother.reset (rampSamples);
    levelSmoother.setCurrentAndTargetValue (level);
    dryLevelSmoother.reset (rampSamples);
    dryLevelSmoother.setCurrentAndTargetValue (dryLevel);
    spreadSmoother.reset (rampSamples);
    spreadSmoother.setCurrentAndTargetValue (stereoSpread);
}

void PitchClass::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    handover.drain ([this] (size_t slot, float value) { applySetting (slot, value); });

    auto* current = voices.get();
    if (! processedVoices)
    {
        // Voices first run while the owner's audio runs (the harmony chosen then) fade in
        // once their first output is due; voices that run from the first block start with
        // the audio.
        onsetSamples = processedSincePrepare ? 0 : std::numeric_limits<int>::max();
        voicesRunning = current != nullptr;
        processedVoices = true;
    }

    // A host that breaks its promise of the maximum block size gets it in pieces.
    auto& whole = context.getOutputBlock();
    const auto maxBlock = static_cast<size_t> (maximumBlockSize);
    if (maxBlock == 0)
        return;
    for (size_t start = 0; start < whole.getNumSamples(); start += maxBlock)
        processChunk (current, whole.getSubBlock (start, std::min (maxBlock, whole.getNumSamples() - start)));
    processedSincePrepare = true;
}

void PitchClass::processChunk (Voices* v, juce::dsp::AudioBlock<float> block) noexcept
{
    const auto numSamples = static_cast<int> (block.getNumSamples());
    const auto numChannels = static_cast<int> (block.getNumChannels());
    if (numSamples == 0 || numChannels == 0)
        return;

    levelSmoother.setTargetValue (level);
    dryLevelSmoother.setTargetValue (dryLevel);
    spreadSmoother.setTargetValue (stereoSpread);

    if (v == nullptr)
    {
        // No voices yet: the dry voice alone, at its level.
        for (int k = 0; k < numSamples; ++k)
        {
            levelSmoother.getNextValue();
            spreadSmoother.getNextValue();
            const auto dry = dryLevelSmoother.getNextValue();
            for (int c = 0; c < numChannels; ++c)
                block.getChannelPointer (static_cast<size_t> (c))[k] *= dry;
        }
        return;
    }

    for (auto [settings, voice] : {std::pair{&voice1, &v->voice1}, std::pair{&voice2, &v->voice2}})
    {
        voice->bypassed = settings->bypassed;
        voice->interval = settings->interval;
        voice->cents = settings->cents;
        voice->scale = settings->scale;
        voice->key = settings->key;
    }

    auto& voice1Buffer = v->voice1Buffer;
    auto& voice2Buffer = v->voice2Buffer;
    voice1Buffer.copyFrom (0, 0, block.getChannelPointer (0), numSamples);
    voice2Buffer.copyFrom (0, 0, block.getChannelPointer (numChannels > 1 ? 1 : 0), numSamples);

    {
        juce::dsp::AudioBlock<float> voiceBlock (voice1Buffer.getArrayOfWritePointers(), 1,
                                                 static_cast<size_t> (numSamples));
        v->voice1.process (juce::dsp::ProcessContextReplacing<float> (voiceBlock));
    }
    {
        juce::dsp::AudioBlock<float> voiceBlock (voice2Buffer.getArrayOfWritePointers(), 1,
                                                 static_cast<size_t> (numSamples));
        v->voice2.process (juce::dsp::ProcessContextReplacing<float> (voiceBlock));
    }

    const auto onsetEnd = latency.load (std::memory_order_relaxed) + onsetRampSamples;
    if (onsetSamples < onsetEnd)
    {
        // Voices adopted while audio runs start from whatever their delay held: ramp them
        // in over the first moments of their output.
        const auto onsetStart = onsetEnd - onsetRampSamples;
        for (int k = 0; k < numSamples; ++k)
        {
            const auto g = juce::jlimit (
                0.0f, 1.0f, static_cast<float> (onsetSamples + k - onsetStart) / static_cast<float> (onsetRampSamples));
            voice1Buffer.getWritePointer (0)[k] *= g;
            voice2Buffer.getWritePointer (0)[k] *= g;
        }
        onsetSamples = juce::jmin (onsetEnd, onsetSamples + numSamples);
    }

    const auto* p = voice1Buffer.getReadPointer (0);
    const auto* q = voice2Buffer.getReadPointer (0);

    if (numChannels == 1)
    {
        auto* out = block.getChannelPointer (0);
        for (int k = 0; k < numSamples; ++k)
        {
            const auto g = levelSmoother.getNextValue();
            const auto dry = dryLevelSmoother.getNextValue();
            spreadSmoother.getNextValue();
            out[k] = g * q[k] + (g * p[k] + dry * out[k]);
        }
        return;
    }

    auto* left = block.getChannelPointer (0);
    auto* right = block.getChannelPointer (1);
    for (int k = 0; k < numSamples; ++k)
    {
        const auto g = levelSmoother.getNextValue();
        const auto dry = dryLevelSmoother.getNextValue();
        const auto u = spreadSmoother.getNextValue();
        const auto d = (1.0f - u) * 0.5f;
        const auto a = u + d;
        left[k] = g * q[k] * d + (p[k] * g * a + left[k] * dry);
        right[k] = g * q[k] * a + (p[k] * g * d + dry * right[k]);
    }
}
