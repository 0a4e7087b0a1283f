#pragma once

#include "dsp/ReverbStage.h"

#include <array>

/** Early reflections of the room reverb: a table of discrete echoes per side (a
    tapped delay line), a cross path that lets each side hear the other through a
    short delay and an all-pass, then a diffusing all-pass, a DC-guarding high-pass and
    a tone low-pass.

    The tap table is given in seconds and scaled by the rate and the room-size
    factor; any size or rate change reloads it and silences the stage, because echoes
    of the old geometry would otherwise play back at the wrong places. */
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

    /** The all-pass in the path from one side to the other. */
    void setCrossAllPass (float frequency, float bandwidthOctaves) noexcept;
    /** The all-pass that smears the mixed reflections. */
    void setDiffusionAllPass (float frequency, float bandwidthOctaves) noexcept;
    /** Delay of the path from one side to the other, in ms at the host rate. */
    void setCrossDelay (float milliseconds) noexcept;
    void setOutputLowPass (float frequency) noexcept;
    void setOutputHighPass (float frequency) noexcept;
    float getOutputLowPass() const noexcept { return outputLowPassHz; }
    int getCrossDelaySamples() const noexcept { return crossDelaySamples; }
    int getTapPosition (int channel, int tap) const noexcept;

    /** Renders numFrames frames; inputs and outputs may be the same arrays. */
    void processReplace (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                         int numFrames) noexcept;

private:
    void allocateLines() override;
    void updateGeometry() noexcept override;
    void clearState() noexcept override;
    void designFilters() noexcept;

    struct Tap
    {
        int position = 1;
        float gain = 0.0f;
    };

    std::array<float, maxTaps> delaySecondsLeft{}, gainLeft{}, delaySecondsRight{}, gainRight{};
    int numTaps = 0;
    std::array<Tap, maxTaps> tapsLeft{}, tapsRight{};

    float crossAllPassHz = 750.0f, crossAllPassBandwidth = 4.0f;
    float diffusionAllPassHz = 150.0f, diffusionAllPassBandwidth = 4.0f;
    float crossDelayMs = 0.3f;
    int crossDelaySamples = 1;
    float outputLowPassHz = 20000.0f, outputHighPassHz = 4.0f;

    ReverbBlocks::Ring tapLineLeft, tapLineRight, crossLineLeft, crossLineRight;
    ReverbBlocks::Biquad crossAllPassLeft, crossAllPassRight, diffusionLeft, diffusionRight;
    ReverbBlocks::OnePole highPassLeft, highPassRight, lowPassLeft, lowPassRight;
};
