/*
 * Turns the shared settings of a reverb stage into working values: mix gains, a room-size factor
 * and a pre-delay in samples. A rate change sizes the four pre-delay rings, then runs the subclass
 * hooks for allocation and geometry, and ends by muting; the later setters reuse that storage.
 */
#include "dsp/time/ReverbStage.h"

#include <cmath>

float ReverbStage::decibelsToGain (float decibels) noexcept
{
    return std::pow (10.0f, decibels / 20.0f);
}

void ReverbStage::setWetGain (float gain) noexcept
{
    wet = gain;
    setWidth (width);
}

void ReverbStage::setWidth (float newWidth) noexcept
{
    width = newWidth;
    // The two gains add up to wet: width 1 gives wet and 0, width 0 gives wet / 2 each.
    wet1 = wet * (width / 2.0f + 0.5f);
    wet2 = wet * (1.0f - width) / 2.0f;
}

void ReverbStage::setRoomSizeFactor (float factor) noexcept
{
    // Written as a negated test so that NaN is rejected along with zero and negative factors.
    if (! (factor > 0.0f))
        return;
    roomSizeFactor = std::min (factor, maxRoomSizeFactor);
    updateGeometry();
    applyPreDelay();
    if (muteOnChange)
        mute();
}

void ReverbStage::setSampleRate (double newRate)
{
    if (! (newRate > 0.0))
        return;
    sampleRate = newRate;

    const auto preDelayCapacity = static_cast<int> (sampleRate * maxPreDelayMs / 1000.0) + 2;
    for (auto* ring : {&wetDelayLeft, &wetDelayRight, &dryDelayLeft, &dryDelayRight})
        ring->allocate (preDelayCapacity);

    allocateLines();
    updateGeometry();
    applyPreDelay();
    // New lines start silent whatever the mute setting says.
    mute();
}

float ReverbStage::limitToNyquist (float frequency) const noexcept
{
    return std::clamp (frequency, 0.0f, static_cast<float> (sampleRate / 2.0));
}

void ReverbStage::setPreDelay (float milliseconds) noexcept
{
    preDelayMs = milliseconds;
    applyPreDelay();
}

void ReverbStage::setInitialDelay (int samples) noexcept
{
    const auto limit = wetDelayLeft.capacity() - 1;
    initialDelay = std::clamp (samples, -limit, limit);
    preDelayMs = static_cast<float> (initialDelay * 1000.0 / sampleRate);
}

void ReverbStage::applyPreDelay() noexcept
{
    // Before the rings are allocated capacity() is 1, so the limit is 0 and so is the delay;
    // setSampleRate() converts the stored milliseconds again.
    const auto limit = wetDelayLeft.capacity() - 1;
    const auto samples = static_cast<double> (preDelayMs) * sampleRate / 1000.0;
    initialDelay = static_cast<int> (std::clamp (samples, -static_cast<double> (limit), static_cast<double> (limit)));
}

void ReverbStage::mute() noexcept
{
    for (auto* ring : {&wetDelayLeft, &wetDelayRight, &dryDelayLeft, &dryDelayRight})
        ring->clear();
    clearState();
}
