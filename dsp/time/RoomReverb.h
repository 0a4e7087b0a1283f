#pragma once

#include "dsp/time/EarlyReflections.h"
#include "dsp/time/LateReverb.h"
#include "dsp/core/ParameterHandover.h"

/** The stereo room reverb: early reflections feeding a late reverb, mixed to one
    stereo output by four levels. Delivers reverb only (its dry level stays 0).

    Room size and pre-delay change the geometry of the stages, so they are handed
    over and applied at the start of the next process() call; the owner calls the
    other setters of `early` and `late` from the audio thread (QORReverb drains its
    own hand-over there). Renders in chunks of at most 512 frames, so its work memory
    is fixed whatever the host block size. */
class RoomReverb
{
public:
    static constexpr int chunkSize = 512;

    RoomReverb();

    /** Sample rate of both stages; sizes their lines, so call it at prepare time. */
    void setSampleRate (double sampleRate);

    /** Renders numFrames stereo frames; the outputs may be the input arrays. */
    void process (const float* inLeft, const float* inRight, float* outLeft, float* outRight, int numFrames) noexcept;

    /** Diffusion on the 0..100 scale: both late diffusions become value / 105. */
    void setLateDiffusion (float value) noexcept;
    /** Decay time (RT60, seconds) of the room: the late tail and the echoes of the
        early stage both fall 60 dB in it (audio thread). */
    void setDecay (float seconds) noexcept;
    float getDecay() const noexcept { return late.getRT60(); }
    /** Damping frequency of both stages: early output low-pass, late tank damping and
        late output damping (audio thread). */
    void setDamping (float frequency) noexcept;

    /** Pending geometry changes, any thread; applied at the next process(). A size of
        0 or below is discarded when it comes due. */
    void setEarlySize (float factor) noexcept { pending.set (earlySizeSlot, factor); }
    void setLateSize (float factor) noexcept { pending.set (lateSizeSlot, factor); }
    void setPredelay (float milliseconds) noexcept { pending.set (predelaySlot, milliseconds); }
    /** Both stages' size at once, so no block runs with only one of them changed. */
    void setSize (float factor) noexcept { pending.set (bothSizesSlot, factor); }

    float dryLevel = 0.0f;
    float earlyLevel = 0.1f;
    float earlySend = 0.2f;
    float lateLevel = 0.2f;

    EarlyReflections early;
    LateReverb late;

private:
    void applyPending() noexcept;

    enum Slot : size_t
    {
        earlySizeSlot,
        lateSizeSlot,
        predelaySlot,
        bothSizesSlot,
        numSlots
    };
    ParameterHandover<numSlots> pending;

    float inputLeft[chunkSize]{}, inputRight[chunkSize]{};
    float earlyOutLeft[chunkSize]{}, earlyOutRight[chunkSize]{};
    float lateInLeft[chunkSize]{}, lateInRight[chunkSize]{};
    float lateOutLeft[chunkSize]{}, lateOutRight[chunkSize]{};
};
