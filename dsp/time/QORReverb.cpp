/*
 * Renders a reverb from the input, ducks it against the dry voice and adds it to the block scaled
 * by mix. One table row per type serves two routes: applyVoicing loads part of it into the engine,
 * and knobsOf hands the rest to the caller, who sends it back through the knob setters. Setters
 * keep a readable copy in an atomic and post the value; beginBlock drains the posts before
 * processPiece runs. prepareSend loads the voicing again from selectedType.
 */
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
bool QORReverb::knobsOf (int type, ReverbTypeKnobs& knobs) noexcept
{
    // On failure knobs is left untouched, so the caller must check the result before using it.
    if (type < 0 || type >= numReverbTypes)
        return false;
    const auto& t = typeSettings[static_cast<size_t> (type)];
    // The order follows ReverbTypeKnobs, not the table's columns. Hall, type 1, gives damping
    // 8000, size 65, diffusion 80 and decay 8. Reordering either struct means revisiting this
    // line.
    knobs = {t.dampingHz, t.roomSizeValue, t.diffusionValue, t.decaySeconds};
    return true;
}

void QORReverb::setReverbType (int type) noexcept
{
    if (type < 0 || type >= numReverbTypes)
        return;
    // Remembered for prepareSend; the posted slot is what changes the running engine. The type
    // travels as a float, which holds 0 to 6 exactly, so the cast back in applySettings loses
    // nothing.
    selectedType.store (type);
    settings.set (voicingSlot, static_cast<float> (type));
}

// Common path of the four knobs. The display copy changes at once and the engine only when the
// slot is drained, so a reader can briefly see a value that is not sounding yet. Nothing is
// clamped here.
void QORReverb::setKnob (Slot slot, std::atomic<float>& displayValue, float value) noexcept
{
    displayValue.store (value);
    settings.set (slot, value);
}

void QORReverb::setDecay (float seconds) noexcept
{
    setKnob (decaySlot, decayValue, seconds);
}

void QORReverb::setDamping (float frequencyHz) noexcept
{
    setKnob (dampingSlot, dampingValue, frequencyHz);
}

void QORReverb::setRoomSize (float value) noexcept
{
    setKnob (roomSizeSlot, roomSizeValue, value);
}

void QORReverb::setDiffusion (float value) noexcept
{
    setKnob (diffusionSlot, diffusionValue, value);
}

void QORReverb::setMix (float proportion) noexcept
{
    // This copy serves getMix. The audio thread uses the plain mix member, which changes only when
    // the slot is drained.
    mixValue.store (proportion, std::memory_order_relaxed);
    settings.set (mixSlot, proportion);
}

//==============================================================================
void QORReverb::prepareSend (const juce::dsp::ProcessSpec& stereo)
{
    // A rate of zero or below leaves the engine at the rate it already had.
    if (stereo.sampleRate > 0.0)
        roomReverb.setSampleRate (stereo.sampleRate);

    // A restored project must sound as saved: the chosen type's voicing (levels, width,
    // pre-delay, modulation) comes back here. Decay, size, damping and diffusion are
    // host parameters of their own and are restored from them.
    const auto type = selectedType.load();
    // selectedType is -1 until a type has been given, and the engine then keeps its present
    // voicing. The voicing is written straight to the engine instead of being posted, which relies
    // on prepare not overlapping a block.
    if (type >= 0 && type < numReverbTypes)
        applyVoicing (type);
}

void QORReverb::applyVoicing (int type) noexcept
{
    // There is no range check here, so callers must pass 0 to 6. setReverbType rejects other
    // values before posting, and prepareSend tests before calling.
    const auto& t = typeSettings[static_cast<size_t> (type)];
    roomReverb.earlyLevel = t.earlyLevel;
    roomReverb.earlySend = t.earlySend;
    roomReverb.lateLevel = t.lateLevel;
    roomReverb.early.setWidth (t.width);
    // The early and late stages share one width, and the two wanders below share one value as
    // well. Only the two spin rates have separate columns.
    roomReverb.late.setWidth (t.width);
    roomReverb.setPredelay (t.predelayMs);
    roomReverb.late.setSpin (t.spinHz);
    roomReverb.late.setSpin2 (t.spin2Hz);
    roomReverb.late.setWander (t.wander);
    roomReverb.late.setWander2 (t.wander);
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
                // The knob's scale is converted only at this point, so roomSizeValue stays on 0 to
                // 100. A size of 45 becomes 45 / 31.25 + 0.4 = 1.84.
                roomReverb.setSize (roomSizeToFactor (value));
                break;
            case mixSlot:
                // Mix never enters the engine. processPiece applies it when adding the wet signal,
                // after ducking.
                mix = value;
                break;
            case voicingSlot:
                applyVoicing (static_cast<int> (value));
                break;
            default:
                break;
            }
        });
}

//==============================================================================
void QORReverb::beginBlock() noexcept
{
    applySettings();
}

void QORReverb::processPiece (juce::dsp::AudioBlock<float> block, juce::dsp::AudioBlock<float> dry) noexcept
{
    const auto numChannels = dry.getNumChannels();
    const auto n = static_cast<int> (dry.getNumSamples());

    // At 0 the engine is not run, so it takes in no input and its state stays as it was. The
    // meters below are still updated.
    if (mix > 0.0f)
    {
        auto* wetLeft = wetBuffer.getWritePointer (0);
        auto* wetRight = wetBuffer.getWritePointer (1);
        // A one-channel block has nothing on the second channel: the engine hears channel 0 on both sides.
        const auto mono = numChannels == 1 || inputChannels.load (std::memory_order_relaxed) == 1;
        // The engine renders in place, with wetBuffer as both input and output. In mono the left
        // buffer is both inputs and also an output, so the engine has to read both inputs of a
        // sample before writing it.
        roomReverb.process (wetLeft, mono ? wetLeft : wetRight, wetLeft, wetRight, n);

        // Two wet channels are passed even when the dry block has one, because the engine fills
        // both sides in either case.
        duck (dry, juce::dsp::AudioBlock<float> (wetBuffer.getArrayOfWritePointers(), 2, static_cast<size_t> (n)));

        // A one-channel block receives only the left side of the reverb. With mix at 0.5, a ducked
        // wet sample of 0.5 adds 0.25.
        for (size_t c = 0; c < numChannels; ++c)
            juce::FloatVectorOperations::addWithMultiply (block.getChannelPointer (c),
                                                          wetBuffer.getReadPointer (static_cast<int> (c)), mix, n);
    }

    float left = 0.0f, right = 0.0f;
    // Measures the block after the addition, so these meters show dry signal and reverb together,
    // and the dry signal alone when mix is 0.
    MeterLevel::stereoPeak (block, left, right);
    outputLevelLeft.storePeak (left);
    outputLevelRight.storePeak (right);
}
