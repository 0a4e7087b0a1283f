/*
 * Renders a stereo room from two stages in series. The early stage runs on the input; its output,
 * scaled by earlySend, is added to that input to feed the late stage, and the mix sums dry, early
 * and late by their levels. Size and pre-delay changes wait in a hand-over that process() drains
 * before its first chunk, so they never land between two chunks of one call.
 */
#include "dsp/time/RoomReverb.h"

#include <algorithm>

RoomReverb::RoomReverb()
{
    const auto halfRate = static_cast<float> (early.getSampleRate() / 2.0);

    // The early stage delivers reflections only.
    early.setWet (0.0f);
    // process() adds the input itself through dryLevel and the late feed, so a dry part from the
    // stage would count it twice.
    early.setDryGain (0.0f);
    early.loadReflection (EarlyReflections::preset0DelayLeft, EarlyReflections::preset0GainLeft,
                          EarlyReflections::preset0DelayDiff, EarlyReflections::preset0GainDiff,
                          EarlyReflections::maxTaps);
    early.setDiffusionAllPass (150.0f, 4.0f);
    early.setOutputHighPass (std::min (halfRate, 4.0f));
    early.setMuteOnChange (false);
    early.setPreDelay (0.0f);

    late.setWet (0.0f);
    late.setDryGain (0.0f);
    late.setMuteOnChange (false);
    late.setReverbType (2);

    dryLevel = 0.0f;
    earlyLevel = 0.1f;
    earlySend = 0.2f;
    lateLevel = 0.2f;

    early.setWidth (1.0f);
    late.setWidth (1.0f);
    early.setOutputLowPass (std::min (halfRate, 16000.0f));
    // This only queues the size, as do setPredelay() and setLateSize() below; the stages take the
    // values at the first process() call.
    setEarlySize (1.2f);
    late.setDamping (14000.0f);
    late.setOutputDamping (14000.0f);
    setLateDiffusion (50.0f);
    setPredelay (8.0f);
    setLateSize (1.2f);
    late.setRT60 (0.4f);
    late.resetDecay();
    late.setSpin (0.4f);
    late.setSpin2 (1.4f);
    late.setWander (0.25f);
    late.setWander2 (0.25f);
}

void RoomReverb::setSampleRate (double sampleRate)
{
    if (! (sampleRate > 0.0))
        return;
    early.setSampleRate (sampleRate);
    late.setSampleRate (sampleRate);
}

void RoomReverb::setLateDiffusion (float value) noexcept
{
    // 50 becomes about 0.476 and 100 about 0.952, so the top of the scale stays below 1.
    const auto d = value / 105.0f;
    late.setInputDiffusion (d);
    late.setOutputDiffusion (d);
}

void RoomReverb::setDamping (float frequency) noexcept
{
    early.setOutputLowPass (frequency);
    late.setDamping (frequency);
    late.setOutputDamping (frequency);
}

void RoomReverb::applyPending() noexcept
{
    pending.drain (
        [this] (size_t slot, float value)
        {
            switch (slot)
            {
            case earlySizeSlot:
                // The comparison is false for NaN too, so such a size leaves the stage as it is.
                if (value > 0.0f)
                    early.setRoomSizeFactor (value);
                break;
            case lateSizeSlot:
                if (value > 0.0f)
                    late.setRoomSizeFactor (value);
                break;
            case predelaySlot:
                // Only the late stage gets the pre-delay; the early one keeps the 0 set in the
                // constructor.
                late.setPreDelay (value);
                break;
            case bothSizesSlot:
                if (value > 0.0f)
                {
                    early.setRoomSizeFactor (value);
                    late.setRoomSizeFactor (value);
                }
                break;
            default:
                break;
            }
        });
}

void RoomReverb::process (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                          int numFrames) noexcept
{
    // Runs even when numFrames is 0, so an empty block still applies queued changes.
    applyPending();

    for (int start = 0; start < numFrames; start += chunkSize)
    {
        // 1200 frames, for example, run as chunks of 512, 512 and 176.
        const auto n = std::min (chunkSize, numFrames - start);
        // The mix below reads the dry signal after it has begun writing outputs, which may be the
        // input arrays, so it needs this copy.
        std::copy (inLeft + start, inLeft + start + n, inputLeft);
        std::copy (inRight + start, inRight + start + n, inputRight);

        early.processReplace (inputLeft, inputRight, earlyOutLeft, earlyOutRight, n);
        for (int i = 0; i < n; ++i)
        {
            lateInLeft[i] = earlyOutLeft[i] * earlySend + inputLeft[i];
            lateInRight[i] = earlyOutRight[i] * earlySend + inputRight[i];
        }
        late.processReplace (lateInLeft, lateInRight, lateOutLeft, lateOutRight, n);

        for (int i = 0; i < n; ++i)
        {
            outLeft[start + i] = lateLevel * lateOutLeft[i] + (dryLevel * inputLeft[i] + earlyLevel * earlyOutLeft[i]);
            outRight[start + i] =
                lateLevel * lateOutRight[i] + (dryLevel * inputRight[i] + earlyLevel * earlyOutRight[i]);
        }
    }
}
