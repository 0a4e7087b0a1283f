/*
 * Renders a table of discrete echoes on each side from two delay lines, mixes them across the
 * sides and smears the result with an all-pass, a high-pass and a low-pass. updateGeometry() turns
 * the table's seconds into sample positions, and applyDecay() weights the gains and copies both
 * into the flat tables processReplace() reads. A change of table, rate or size therefore has to
 * pass through updateGeometry(), while a new decay time needs applyDecay() alone.
 */
#include "dsp/time/EarlyReflections.h"

#include <algorithm>
#include <cmath>

// clang-format off
const float EarlyReflections::preset0DelayLeft[maxTaps] = {
    0.0043f, 0.0215f, 0.0225f, 0.0268f, 0.0270f, 0.0298f, 0.0458f, 0.0485f, 0.0572f,
    0.0587f, 0.0595f, 0.0612f, 0.0707f, 0.0708f, 0.0726f, 0.0741f, 0.0753f, 0.0797f };
const float EarlyReflections::preset0GainLeft[maxTaps] = {
    0.841f, 0.504f, 0.491f, 0.379f, 0.380f, 0.346f, 0.289f, 0.272f, 0.192f,
    0.193f, 0.217f, 0.181f, 0.180f, 0.181f, 0.176f, 0.142f, 0.167f, 0.134f };
// Seconds added to the left delay to get the right one: the fifth tap sits at 0.0270 s on the left
// and 0.0270 + 0.002 = 0.0290 s on the right.
const float EarlyReflections::preset0DelayDiff[maxTaps] = {
    0.001f, 0.001f, 0.001f, 0.001f, 0.002f, -0.001f, 0.001f, -0.001f, 0.001f,
    -0.001f, -0.002f, 0.001f, -0.001f, 0.001f, 0.001f, 0.001f, 0.001f, 0.002f };
// Added to the left gain in the same way: the fifth tap has 0.380 on the left and 0.380 - 0.080 =
// 0.300 on the right.
const float EarlyReflections::preset0GainDiff[maxTaps] = {
    0.001f, 0.002f, -0.002f, 0.003f, -0.080f, 0.000f, 0.001f, -0.001f, 0.001f,
    -0.001f, 0.000f, 0.014f, 0.012f, -0.015f, 0.010f, -0.011f, 0.001f, -0.001f };
// clang-format on

namespace
{
// Room for the longest tap at the largest room, plus the slack the table keeps.
constexpr float longestTapSeconds = 0.1f;
} // namespace

// Loads no table: numTaps stays 0 until loadReflection() is called.
EarlyReflections::EarlyReflections()
{
    // The stage's own defaults; the room reverb overrides levels and width.
    dry = 0.8f;
    wet = 0.5f;
    setWidth (0.2f);
    setSampleRate (48000.0);
}

void EarlyReflections::loadReflection (const float* delayLeft, const float* gainLeftIn, const float* delayDiff,
                                       const float* gainDiff, int count) noexcept
{
    // The four arrays must hold this many entries. With a shorter table the old values stay in the
    // arrays behind numTaps, which keeps them out of the sum.
    numTaps = std::clamp (count, 0, maxTaps);
    for (int i = 0; i < numTaps; ++i)
    {
        const auto u = static_cast<size_t> (i);
        delaySecondsLeft[u] = delayLeft[i];
        gainLeft[u] = gainLeftIn[i];
        delaySecondsRight[u] = delayLeft[i] + delayDiff[i];
        gainRight[u] = gainLeftIn[i] + gainDiff[i];
    }
    updateGeometry();
    clearState();
}

void EarlyReflections::setDiffusionAllPass (float frequency, float bandwidthOctaves) noexcept
{
    diffusionAllPassHz = frequency;
    diffusionAllPassBandwidth = bandwidthOctaves;
    designFilters();
}

void EarlyReflections::setOutputLowPass (float frequency) noexcept
{
    // The frequency is kept as asked and only the filters get the limited one, so updateGeometry()
    // can apply the request again at a new rate.
    outputLowPassHz = frequency;
    lowPassLeft.setLowPass (limitToNyquist (frequency), sampleRate);
    lowPassRight.setLowPass (limitToNyquist (frequency), sampleRate);
}

void EarlyReflections::setOutputHighPass (float frequency) noexcept
{
    outputHighPassHz = frequency;
    highPassLeft.setHighPass (limitToNyquist (frequency), sampleRate);
    highPassRight.setHighPass (limitToNyquist (frequency), sampleRate);
}

void EarlyReflections::setDecayTime (float seconds) noexcept
{
    decaySeconds = seconds;
    applyDecay();
}

void EarlyReflections::applyDecay() noexcept
{
    // A NaN fails the first comparison and an infinite time the second test; perSample is then 0
    // and each weight exp (0) = 1.
    const auto decays = decaySeconds > 0.0f && std::isfinite (decaySeconds);
    // ln of the gain per sample that falls 60 dB in the decay time.
    const auto perSample = decays ? -3.0 * std::log (10.0) / (static_cast<double> (decaySeconds) * sampleRate) : 0.0;
    for (int i = 0; i < numTaps; ++i)
    {
        // Starts from the table's gain, not the tap's last one, so repeated calls do not compound.
        // With 0.5 s at 48 kHz a tap at 2400 samples (50 ms, a tenth of the decay) is weighted by
        // 6 dB, about 0.50.
        const auto u = static_cast<size_t> (i);
        tapsLeft[u].gain = gainLeft[u] * static_cast<float> (std::exp (perSample * tapsLeft[u].position));
        tapsRight[u].gain = gainRight[u] * static_cast<float> (std::exp (perSample * tapsRight[u].position));
    }

    // The tables the rendering loop reads.
    for (size_t i = 0; i < maxTaps; ++i)
    {
        tapPositionsLeft[i] = tapsLeft[i].position;
        tapPositionsRight[i] = tapsRight[i].position;
        tapGainsLeft.set (i, tapsLeft[i].gain);
        tapGainsRight.set (i, tapsRight[i].gain);
    }
}

float EarlyReflections::getTapGain (int channel, int tap) const noexcept
{
    if (tap < 0 || tap >= numTaps)
        return 0.0f;
    // Channel 0 is the left side, any other number the right. The gain includes the decay weight.
    return (channel == 0 ? tapsLeft : tapsRight)[static_cast<size_t> (tap)].gain;
}

int EarlyReflections::getTapPosition (int channel, int tap) const noexcept
{
    if (tap < 0 || tap >= numTaps)
        return 0;
    return (channel == 0 ? tapsLeft : tapsRight)[static_cast<size_t> (tap)].position;
}

void EarlyReflections::allocateLines()
{
    // One run is added because processReplace() pushes a whole run before it reads, which moves
    // the oldest tap that much further back. The longest preset tap, 0.0797 + 0.002 = 0.0817 s on
    // the right, fits the 0.1 s.
    const auto tapCapacity = static_cast<int> (sampleRate * maxRoomSizeFactor * longestTapSeconds) + runLength + 16;
    tapLineLeft.allocate (tapCapacity, runLength);
    tapLineRight.allocate (tapCapacity, runLength);
}

void EarlyReflections::updateGeometry() noexcept
{
    const auto scale = static_cast<float> (sampleRate) * roomSizeFactor;
    // A tap beyond the line is pulled in to this position instead of reading samples the current
    // run has overwritten. Positions are truncated: 0.0043 s at 48 kHz and size factor 1 is 206.4,
    // so 206.
    const auto longest = tapLineLeft.capacity() - runLength - 1;
    for (int i = 0; i < numTaps; ++i)
    {
        const auto u = static_cast<size_t> (i);
        tapsLeft[u] = {std::clamp (static_cast<int> (scale * delaySecondsLeft[u]), 0, longest), gainLeft[u]};
        tapsRight[u] = {std::clamp (static_cast<int> (scale * delaySecondsRight[u]), 0, longest), gainRight[u]};
    }
    // Has to follow the positions: the weights depend on them, and this call also fills the tables
    // the rendering loop reads.
    applyDecay();
    designFilters();
    setOutputLowPass (outputLowPassHz);
    setOutputHighPass (outputHighPassHz);
    // Reflections of the old geometry would land in the wrong places.
    clearState();
}

void EarlyReflections::designFilters() noexcept
{
    diffusionLeft.setAllPass (diffusionAllPassHz, sampleRate, diffusionAllPassBandwidth);
    diffusionRight.setAllPass (diffusionAllPassHz, sampleRate, diffusionAllPassBandwidth);
}

void EarlyReflections::clearState() noexcept
{
    tapLineLeft.clear();
    tapLineRight.clear();
    diffusionLeft.clear();
    diffusionRight.clear();
    for (auto* filter : {&highPassLeft, &highPassRight, &lowPassLeft, &lowPassRight})
        filter->clear();
}

void EarlyReflections::processReplace (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                                       int numFrames) noexcept
{
    // The taps are summed over runs of samples (vectorised), the rest per sample.
    for (int start = 0; start < numFrames; start += runLength)
    {
        const auto n = std::min (runLength, numFrames - start);
        const auto* xL = inLeft + start;
        const auto* xR = inRight + start;
        // The run goes in before the taps are summed because a tap may lie less than a run back:
        // at 206 samples, the later frames of a 256-frame run read input from the same run.
        tapLineLeft.push (xL, n);
        tapLineRight.push (xR, n);
        alignas (16) int offsetsLeft[paddedTaps], offsetsRight[paddedTaps];
        tapLineLeft.runOffsets (n, tapPositionsLeft.data(), numTaps, offsetsLeft);
        tapLineRight.runOffsets (n, tapPositionsRight.data(), numTaps, offsetsRight);
        const ReverbBlocks::OffsetRuns runsLeft{tapLineLeft.samples(), offsetsLeft};
        const ReverbBlocks::OffsetRuns runsRight{tapLineRight.samples(), offsetsRight};
        ReverbBlocks::sumTapRuns (tapSumLeft, n, runsLeft, tapGainsLeft, numTaps);
        ReverbBlocks::sumTapRuns (tapSumRight, n, runsRight, tapGainsRight, numTaps);

        for (int k = 0; k < n; ++k)
        {
            const auto tapsL = delayWetLeft (tapSumLeft[k]);
            const auto tapsR = delayWetRight (tapSumRight[k]);
            // The sides are crossed before the filters, so with wet1 equal to wet2 both filter
            // chains receive the same signal.
            auto yL = wet1 * tapsL + wet2 * tapsR;
            auto yR = wet1 * tapsR + wet2 * tapsL;
            yL = lowPassLeft.process (highPassLeft.process (diffusionLeft.process (yL)));
            yR = lowPassRight.process (highPassRight.process (diffusionRight.process (yR)));

            // Read the inputs before writing: the outputs may be the input arrays.
            const auto dryL = dry * delayDryLeft (xL[k]);
            const auto dryR = dry * delayDryRight (xR[k]);
            outLeft[start + k] = yL + dryL;
            outRight[start + k] = yR + dryR;
        }
    }
}
