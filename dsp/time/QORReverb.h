#pragma once

#include "dsp/core/ParameterHandover.h"
#include "dsp/time/DuckedSend.h"
#include "dsp/time/RoomReverb.h"
#include "params/ParameterChangeOrigin.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>

/** The reverb half of the Time module: renders the room reverb from a copy of the
    block, ducks it with its own compressor keyed from the dry voice and adds it to the
    block scaled by the reverb level. Seven reverb types each load a complete set of
    engine settings.

    Every engine change (type, damping, decay, diffusion, level) travels through the
    parameter hand-over and is applied at the start of a block on the audio thread, so
    a block never hears half a type. The four display values are updated at once on the
    calling thread, because the advanced page copies them into its knobs right after it
    changes the type. */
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

    // Any thread; applied at the start of the next block.
    /** Loads a type's settings; values outside 0..6 change nothing. For a whole state
        being applied (restore, preset, undo) only the type's own voicing loads (levels,
        width, pre-delay, modulation): decay, size, damping and diffusion come from their
        own parameters in that state. A single change also loads the type's four knob
        values, except a knob set in the same group of changes as the type, whichever of
        the two came first. */
    void setReverbType (int type, ParameterChangeOrigin origin = ParameterChangeOrigin::singleChange) noexcept;

    /** Ends a group of changes that arrived together (see setReverbType): the host's at
        every block, the message thread's when its message is done, both at a restore. */
    void endChangeGroup (ChangeGroup group) noexcept;
    void endChangeGroup() noexcept;
    // The four knobs. A value that comes with a whole state (restore, preset, undo) is no
    // one's choice that a type change must keep.
    void setDecay (float seconds, ParameterChangeOrigin origin = ParameterChangeOrigin::singleChange) noexcept;
    void setDamping (float frequencyHz, ParameterChangeOrigin origin = ParameterChangeOrigin::singleChange) noexcept;
    /** Room size on the parameter's 0..100 scale. */
    void setRoomSize (float value, ParameterChangeOrigin origin = ParameterChangeOrigin::singleChange) noexcept;
    /** Diffusion on the parameter's 0..100 scale. */
    void setDiffusion (float value, ParameterChangeOrigin origin = ParameterChangeOrigin::singleChange) noexcept;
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
    // Changes take effect in the order they were made: the type comes first and loads
    // its whole setting, then the knob slots, which a type change refills with its own
    // values. So a knob moved before the type loses to it and one moved after it wins,
    // within one block as across blocks (a restore sets the type, then the knobs).
    enum Slot : size_t
    {
        typeSlot,
        voicingSlot,
        decaySlot,
        dampingSlot,
        diffusionSlot,
        roomSizeSlot,
        mixSlot,
        numSlots
    };

    /** Knobs set since the current group of changes began. */
    std::array<std::array<std::atomic<bool>, numSlots>, numChangeGroups> setInThisGroup{};
    std::array<std::atomic<bool>, numChangeGroups> groupHasSetFlags{}; // set after any flag of the group
    void setKnob (Slot slot, std::atomic<float>& displayValue, float value, ParameterChangeOrigin origin) noexcept;

    void prepareSend (const juce::dsp::ProcessSpec& stereoSpec) override;
    void beginBlock() noexcept override;
    void processPiece (juce::dsp::AudioBlock<float> block, juce::dsp::AudioBlock<float> dry) noexcept override;
    void applySettings() noexcept;
    void applyType (int type, bool voicingOnly) noexcept;

    std::atomic<int> inputChannels{2};
    std::atomic<int> selectedType{-1};
    std::atomic<float> mixValue{1.0f};
    RoomReverb roomReverb;
    ParameterHandover<numSlots> settings;

    float mix = 1.0f;
};
