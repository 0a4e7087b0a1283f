#include "dsp/time/QORReverb.h"

#include "dsp/core/MeterLevel.h"

#include <cmath>

namespace
{
constexpr float duckerAttackSeconds = 0.01f;
}

// clang-format off
const std::array<QORReverb::TypeSettings, QORReverb::numReverbTypes> QORReverb::typeSettings { {
    //  early  send  late  width pre  spin  spin2       wander decay room  damping   diffusion
    { 0.1f, 0.2f,  0.3f,  0.8f, 12.0f, 0.5f, 1.5612495f, 0.3f,  1.2f, 45.0f, 15000.0f, 59.0f },  // Room
    { 0.4f, 0.2f,  0.6f,  0.0f, 0.0f,  0.5f, 1.5612495f, 0.15f, 8.0f, 65.0f, 8000.0f,  80.0f },  // Hall
    { 0.3f, 0.2f,  0.6f,  1.0f, 10.0f, 2.0f, 3.0f,       0.5f,  4.0f, 30.0f, 12000.0f, 20.0f },  // Chamber
    { 0.1f, 0.2f,  0.3f,  0.6f, 8.0f,  1.0f, 2.1794496f, 0.2f,  0.6f, 40.0f, 9000.0f,  100.0f }, // Small
    { 0.2f, 0.25f, 0.45f, 1.0f, 20.0f, 1.0f, 2.1794496f, 0.2f,  2.0f, 45.0f, 6500.0f,  35.0f },  // Medium
    { 0.3f, 0.2f,  0.55f, 1.0f, 0.0f,  1.0f, 2.1794496f, 0.2f, 12.0f, 25.0f, 15000.0f, 80.0f },  // Large
    { 0.4f, 0.2f,  0.8f,  1.0f, 0.0f,  0.5f, 1.5612495f, 0.3f, 12.0f, 15.0f, 8000.0f,  80.0f },  // Huge
} };
// clang-format on

QORReverb::QORReverb (const TimeConfig& config)
    : DuckedSend (config, duckerAttackSeconds)
    , outputLevelLeft (config.initialMeterDb)
    , outputLevelRight (config.initialMeterDb)
{
}

//==============================================================================
void QORReverb::setReverbType (int type, ParameterChangeOrigin origin) noexcept
{
    if (type < 0 || type >= numReverbTypes)
        return;
    const bool voicingOnly = ! isSingleChange (origin);
    selectedType.store (type);
    // Whichever of the two is still pending applies this type too, so an older type can
    // never follow a newer one within a block.
    settings.setSilently (voicingOnly ? typeSlot : voicingSlot, static_cast<float> (type));
    if (voicingOnly)
    {
        settings.set (voicingSlot, static_cast<float> (type));
        return;
    }

    // The type's own knob values replace older pending knob moves without marking them:
    // a knob still pending from before applies the type's value. A knob set in this same
    // group of changes keeps its own, as when a host sets every parameter at once.
    const auto& chosen = setInThisGroup[static_cast<size_t> (groupOf (origin))];
    const auto& t = typeSettings[static_cast<size_t> (type)];
    const auto loadKnob = [this, &chosen] (Slot slot, std::atomic<float>& displayValue, float value)
    {
        if (chosen[slot].load (std::memory_order_relaxed))
            return;
        displayValue.store (value);
        settings.setSilently (slot, value);
    };
    loadKnob (decaySlot, decayValue, t.decaySeconds);
    loadKnob (dampingSlot, dampingValue, t.dampingHz);
    loadKnob (diffusionSlot, diffusionValue, t.diffusionValue);
    loadKnob (roomSizeSlot, roomSizeValue, t.roomSizeValue);
    settings.set (typeSlot, static_cast<float> (type));
}

void QORReverb::endChangeGroup (ChangeGroup which) noexcept
{
    // Most blocks end a group in which no knob was set: nothing to clear.
    const auto group = static_cast<size_t> (which);
    if (! groupHasSetFlags[group].exchange (false, std::memory_order_acquire))
        return;
    for (auto& flag : setInThisGroup[group])
        flag.store (false, std::memory_order_relaxed);
}

void QORReverb::endChangeGroup() noexcept
{
    endChangeGroup (ChangeGroup::host);
    endChangeGroup (ChangeGroup::messageThread);
}

void QORReverb::setKnob (Slot slot, std::atomic<float>& displayValue, float value,
                         ParameterChangeOrigin origin) noexcept
{
    if (isSingleChange (origin))
    {
        const auto group = static_cast<size_t> (groupOf (origin));
        setInThisGroup[group][slot].store (true, std::memory_order_relaxed);
        groupHasSetFlags[group].store (true, std::memory_order_release);
    }
    displayValue.store (value);
    settings.set (slot, value);
}

void QORReverb::setDecay (float seconds, ParameterChangeOrigin origin) noexcept
{
    setKnob (decaySlot, decayValue, seconds, origin);
}

void QORReverb::setDamping (float frequencyHz, ParameterChangeOrigin origin) noexcept
{
    setKnob (dampingSlot, dampingValue, frequencyHz, origin);
}

void QORReverb::setRoomSize (float value, ParameterChangeOrigin origin) noexcept
{
    setKnob (roomSizeSlot, roomSizeValue, value, origin);
}

void QORReverb::setDiffusion (float value, ParameterChangeOrigin origin) noexcept
{
    setKnob (diffusionSlot, diffusionValue, value, origin);
}

void QORReverb::setMix (float proportion) noexcept
{
    mixValue.store (proportion, std::memory_order_relaxed);
    settings.set (mixSlot, proportion);
}

//==============================================================================
void QORReverb::prepareSend (const juce::dsp::ProcessSpec& stereo)
{
    if (stereo.sampleRate > 0.0)
        roomReverb.setSampleRate (stereo.sampleRate);

    // A restored project must sound as saved: the chosen type's voicing (levels, width,
    // pre-delay, modulation) comes back here. Decay, size, damping and diffusion are
    // host parameters of their own and are restored from them.
    const auto type = selectedType.load();
    if (type >= 0 && type < numReverbTypes)
        applyType (type, true);
}

void QORReverb::applyType (int type, bool voicingOnly) noexcept
{
    const auto& t = typeSettings[static_cast<size_t> (type)];
    roomReverb.earlyLevel = t.earlyLevel;
    roomReverb.earlySend = t.earlySend;
    roomReverb.lateLevel = t.lateLevel;
    roomReverb.early.setWidth (t.width);
    roomReverb.late.setWidth (t.width);
    roomReverb.setPredelay (t.predelayMs);
    roomReverb.late.setSpin (t.spinHz);
    roomReverb.late.setSpin2 (t.spin2Hz);
    roomReverb.late.setWander (t.wander);
    roomReverb.late.setWander2 (t.wander);
    if (voicingOnly)
        return;

    roomReverb.setDecay (t.decaySeconds);
    roomReverb.setSize (roomSizeToFactor (t.roomSizeValue));
    roomReverb.setDamping (t.dampingHz);
    roomReverb.setLateDiffusion (t.diffusionValue);
}

void QORReverb::applySettings() noexcept
{
    settings.drain (
        [this] (size_t slot, float value)
        {
            switch (slot)
            {
            case decaySlot:
                roomReverb.setDecay (value);
                break;
            case dampingSlot:
                roomReverb.setDamping (value);
                break;
            case diffusionSlot:
                roomReverb.setLateDiffusion (value);
                break;
            case roomSizeSlot:
                roomReverb.setSize (roomSizeToFactor (value));
                break;
            case mixSlot:
                mix = value;
                break;
            case typeSlot:
                applyType (static_cast<int> (value), false);
                break;
            case voicingSlot:
                applyType (static_cast<int> (value), true);
                break;
            default:
                break;
            }
        });
}

//==============================================================================
void QORReverb::beginBlock() noexcept
{
    // A block is the host's call boundary: its changes so far were one group.
    endChangeGroup (ChangeGroup::host);
    applySettings();
}

void QORReverb::processPiece (juce::dsp::AudioBlock<float> block, juce::dsp::AudioBlock<float> dry) noexcept
{
    const auto numChannels = dry.getNumChannels();
    const auto n = static_cast<int> (dry.getNumSamples());

    if (mix > 0.0f)
    {
        auto* wetLeft = wetBuffer.getWritePointer (0);
        auto* wetRight = wetBuffer.getWritePointer (1);
        // A one-channel block has nothing on the second channel: the engine hears channel 0 on both sides.
        const auto mono = numChannels == 1 || inputChannels.load (std::memory_order_relaxed) == 1;
        roomReverb.process (wetLeft, mono ? wetLeft : wetRight, wetLeft, wetRight, n);

        duck (dry, juce::dsp::AudioBlock<float> (wetBuffer.getArrayOfWritePointers(), 2, static_cast<size_t> (n)));

        for (size_t c = 0; c < numChannels; ++c)
            juce::FloatVectorOperations::addWithMultiply (block.getChannelPointer (c),
                                                          wetBuffer.getReadPointer (static_cast<int> (c)), mix, n);
    }

    float left = 0.0f, right = 0.0f;
    MeterLevel::stereoPeak (block, left, right);
    outputLevelLeft.storePeak (left);
    outputLevelRight.storePeak (right);
}
