#pragma once

#include "dsp/time/ReverbStage.h"

#include <array>
#include <vector>

/** Early reflections of the room reverb: a table of discrete echoes per side (a
    tapped delay line), mixed across the sides by the width, then a diffusing
    all-pass, a DC-guarding high-pass and a tone low-pass. Width 0 gives identical
    sides, and the stage never passes its raw input on (its dry gain aside).

    The tap table is given in seconds and scaled by the rate and the room-size
    factor; any size or rate change reloads it and silences the stage, because echoes
    of the old geometry would otherwise play back at the wrong places.

    Given the decay time of the room, each echo is weighted by the decay over its
    delay, so the reflections fall along the same slope as the late tail instead of
    standing out of a short one. */
class EarlyReflections final : public ReverbStage
{
public:
    static constexpr int maxTaps = 18;

    /** The standard 18-tap reflection pattern (left delay and gain, right = left + diff). */
    static const float preset0DelayLeft[maxTaps];
    static const float preset0GainLeft[maxTaps];
    static const float preset0DelayDiff[maxTaps];
    static const float preset0GainDiff[maxTaps];

    EarlyReflections();

    /** Loads a reflection table; at most maxTaps entries are used. */
    void loadReflection (const float* delayLeft, const float* gainLeft, const float* delayDiff, const float* gainDiff,
                         int count) noexcept;

    /** The all-pass that smears the mixed reflections. */
    void setDiffusionAllPass (float frequency, float bandwidthOctaves) noexcept;
    void setOutputLowPass (float frequency) noexcept;
    void setOutputHighPass (float frequency) noexcept;
    /** Decay time to -60 dB the echoes follow; 0, a negative or an infinite time
        leaves the table's gains as they are. */
    void setDecayTime (float seconds) noexcept;
    float getDecayTime() const noexcept { return decaySeconds; }
    float getTapGain (int channel, int tap) const noexcept;
    float getOutputLowPass() const noexcept { return outputLowPassHz; }
    int getTapPosition (int channel, int tap) const noexcept;

    /** Renders numFrames frames; inputs and outputs may be the same arrays. */
    void processReplace (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                         int numFrames) noexcept;

private:
    void allocateLines() override;
    void updateGeometry() noexcept override;
    void clearState() noexcept override;
    void designFilters() noexcept;
    void applyDecay() noexcept;

    struct Tap
    {
        int position = 1;
        float gain = 0.0f;
    };

    std::array<float, maxTaps> delaySecondsLeft{}, gainLeft{}, delaySecondsRight{}, gainRight{};
    int numTaps = 0;
    float decaySeconds = 0.0f;
    std::array<Tap, maxTaps> tapsLeft{}, tapsRight{};
    // The same taps laid out for the rendering loop.
    static constexpr int paddedTaps = (maxTaps + 3) / 4 * 4;
    alignas (16) std::array<int, paddedTaps> tapPositionsLeft{}, tapPositionsRight{};
    ReverbBlocks::TapGains<maxTaps> tapGainsLeft, tapGainsRight;

    float diffusionAllPassHz = 150.0f, diffusionAllPassBandwidth = 4.0f;
    float outputLowPassHz = 20000.0f, outputHighPassHz = 4.0f;

    ReverbBlocks::Ring tapLineLeft, tapLineRight;
    static constexpr int runLength = 256;
    float tapSumLeft[runLength]{}, tapSumRight[runLength]{};
    ReverbBlocks::Biquad diffusionLeft, diffusionRight;
    ReverbBlocks::OnePole highPassLeft, highPassRight, lowPassLeft, lowPassRight;
};
