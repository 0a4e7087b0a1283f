#pragma once

#include "dsp/time/ReverbBlocks.h"

/** What the early-reflection and late-reverb stages share: wet, dry and width gains,
    the room-size factor, the sample rate, the pre-delay and the choice of muting on a
    geometry change.

    setSampleRate() sizes every line for the largest room the stage accepts and may
    allocate, so it belongs to prepare time. Everything else, including a room-size
    change, works inside the allocated storage and is safe on the audio thread. */
class ReverbStage
{
public:
    /** The largest room-size factor the lines are sized for (room size 100 % gives 3.6). */
    static constexpr float maxRoomSizeFactor = 4.0f;
    /** The longest pre-delay (and negative initial delay) the lines hold. */
    static constexpr float maxPreDelayMs = 500.0f;

    ReverbStage() = default;
    virtual ~ReverbStage() = default;
    ReverbStage (const ReverbStage&) = delete;
    ReverbStage& operator= (const ReverbStage&) = delete;

    void setWet (float decibels) noexcept { setWetGain (decibelsToGain (decibels)); }
    void setWetGain (float gain) noexcept;
    void setDryGain (float gain) noexcept { dry = gain; }
    /** 1 keeps the sides apart, 0 sums them to mono. */
    void setWidth (float newWidth) noexcept;
    float getWetGain() const noexcept { return wet; }
    float getDryGain() const noexcept { return dry; }
    float getWidth() const noexcept { return width; }

    /** Scales every line of the stage; values <= 0 are ignored, values above
        maxRoomSizeFactor are held there. */
    void setRoomSizeFactor (float factor) noexcept;
    float getRoomSizeFactor() const noexcept { return roomSizeFactor; }

    /** Stores the rate, sizes the lines and recomputes everything. May allocate. */
    void setSampleRate (double newRate);
    double getSampleRate() const noexcept { return sampleRate; }

    /** Clamps a frequency to 0 .. Nyquist of the stage's rate. */
    float limitToNyquist (float frequency) const noexcept;

    /** Pre-delay of the wet signal in ms (0 means none). */
    void setPreDelay (float milliseconds) noexcept;
    float getPreDelay() const noexcept { return preDelayMs; }
    /** Initial delay in samples: >= 0 delays the wet path, < 0 delays the dry path instead. */
    void setInitialDelay (int samples) noexcept;
    int getInitialDelay() const noexcept { return initialDelay; }

    /** With this on, a size or rate change silences the stage completely. */
    void setMuteOnChange (bool shouldMute) noexcept { muteOnChange = shouldMute; }
    bool getMuteOnChange() const noexcept { return muteOnChange; }

    /** Clears every line and filter state; modulation starts from its beginning. */
    void mute() noexcept;

protected:
    /** Sizes the stage's own lines for maxRoomSizeFactor at the current rate. */
    virtual void allocateLines() = 0;
    /** Recomputes lengths and rate-dependent coefficients (audio-thread safe). */
    virtual void updateGeometry() noexcept = 0;
    virtual void clearState() noexcept = 0;

    static float decibelsToGain (float decibels) noexcept;

    /** The wet signal through the pre-delay (a pass-through while it is 0). */
    float delayWetLeft (float x) noexcept { return delayThrough (wetDelayLeft, x, initialDelay); }
    float delayWetRight (float x) noexcept { return delayThrough (wetDelayRight, x, initialDelay); }
    float delayDryLeft (float x) noexcept { return delayThrough (dryDelayLeft, x, -initialDelay); }
    float delayDryRight (float x) noexcept { return delayThrough (dryDelayRight, x, -initialDelay); }

    double sampleRate = 48000.0;
    float roomSizeFactor = 1.0f;
    float wet = 1.0f, dry = 1.0f, width = 1.0f;
    float wet1 = 1.0f, wet2 = 0.0f;

private:
    static float delayThrough (ReverbBlocks::Ring& ring, float x, int samples) noexcept
    {
        if (samples <= 0)
            return x;
        const auto y = ring.delayed (samples);
        ring.push (x);
        return y;
    }

    void applyPreDelay() noexcept;

    float preDelayMs = 0.0f;
    int initialDelay = 0;
    bool muteOnChange = false;
    ReverbBlocks::Ring wetDelayLeft, wetDelayRight, dryDelayLeft, dryDelayRight;
};
