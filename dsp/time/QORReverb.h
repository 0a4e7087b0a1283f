#pragma once

#include "dsp/core/ParameterHandover.h"
#include "dsp/time/DuckedSend.h"
#include "dsp/time/RoomReverb.h"
#include "params/EffectValues.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>

/** The reverb half of the Time module: renders the room reverb from a copy of the
    block, ducks it with its own compressor keyed from the dry voice and adds it to the
    block scaled by the reverb level. Seven reverb types each load a complete set of
    engine settings.

    Every engine change (type, damping, decay, diffusion, level) travels through the
    parameter hand-over and is applied at the start of a block on the audio thread, so
    a block never hears half a type. A type loads its voicing (levels, width, pre-delay,
    modulation); its decay, size, damping and diffusion are knob parameters that the
    owner's type macro writes (knobsOf), so they reach the reverb as the knobs' own
    values, in the order they were set. */
class QORReverb : public DuckedSend
{
public:
    /** Index of the "Reverb Type" choice. */
    enum ReverbType
    {
        room = 0,
        hall,
        chamber,
        small,
        medium,
        large,
        huge,
        numReverbTypes
    };

    /** The engine settings one type loads. */
    struct TypeSettings
    {
        float earlyLevel, earlySend, lateLevel, width, predelayMs, spinHz, spin2Hz, wander, decaySeconds, roomSizeValue,
            dampingHz, diffusionValue;
    };
    static const std::array<TypeSettings, numReverbTypes> typeSettings;

    /** Room-size parameter value (0..100) to the engine's size factor. */
    static float roomSizeToFactor (float value) noexcept { return value / 31.25f + 0.4f; }

    explicit QORReverb (const TimeConfig& config = TimeConfig::mainPlugin());

    /** Keeps the tail: a host reset does not cut the reverb. */
    void reset() override {}

    /** The four knob values a type loads, on the knobs' own scales; false for a value that
        is no type. */
    static bool knobsOf (int type, ReverbTypeKnobs& knobs) noexcept;

    // Any thread; applied at the start of the next block.
    /** Loads a type's voicing; values outside 0..6 change nothing. */
    void setReverbType (int type) noexcept;
    // The four knobs.
    void setDecay (float seconds) noexcept;
    void setDamping (float frequencyHz) noexcept;
    /** Room size on the parameter's 0..100 scale. */
    void setRoomSize (float value) noexcept;
    /** Diffusion on the parameter's 0..100 scale. */
    void setDiffusion (float value) noexcept;
    /** Reverb level as a proportion, 0..1; 0 switches the reverb off. */
    void setMix (float proportion) noexcept;
    /** 1 feeds channel 0 to both engine inputs. */
    void setInputChannels (int numChannels) noexcept { inputChannels.store (numChannels == 1 ? 1 : 2); }

    /** Engine access for inspection; its settings belong to the audio thread. */
    const RoomReverb& getEngine() const noexcept { return roomReverb; }
    float getMix() const noexcept { return mixValue.load (std::memory_order_relaxed); }

    /** Tells the reverb which type its owner's "Reverb Type" holds now, loading nothing;
        values outside 0..6 change nothing. The latest type given here or to setReverbType
        has its voicing applied again at every prepare, so a restored project sounds as
        it was saved. Any thread. */
    void setChosenType (int type) noexcept
    {
        if (type >= 0 && type < numReverbTypes)
            selectedType.store (type);
    }

    MeterReading outputLevelLeft, outputLevelRight;
    /** Decay (s), diffusion (0..100), damping (Hz) and room size (0..100) last given to the engine. */
    std::atomic<float> decayValue{0.0f}, diffusionValue{0.0f}, dampingValue{0.0f}, roomSizeValue{0.0f};

private:
    // The type's voicing first, then the knobs.
    enum Slot : size_t
    {
        voicingSlot,
        decaySlot,
        dampingSlot,
        diffusionSlot,
        roomSizeSlot,
        mixSlot,
        numSlots
    };

    void setKnob (Slot slot, std::atomic<float>& displayValue, float value) noexcept;

    void prepareSend (const juce::dsp::ProcessSpec& stereoSpec) override;
    void beginBlock() noexcept override;
    void processPiece (juce::dsp::AudioBlock<float> block, juce::dsp::AudioBlock<float> dry) noexcept override;
    void applySettings() noexcept;
    void applyVoicing (int type) noexcept;

    std::atomic<int> inputChannels{2};
    std::atomic<int> selectedType{-1};
    std::atomic<float> mixValue{1.0f};
    RoomReverb roomReverb;
    ParameterHandover<numSlots> settings;

    float mix = 1.0f;
};
