#include "dsp/dynamics/LookAheadGainReduction.h"

#include <algorithm>
#include <cmath>
#include <cstring>

int LookAheadGainReduction::samplesFor (double seconds, double rate) noexcept
{
    // In double precision: 0.005 s is exactly 240 samples at 48 kHz and 220 at 44.1 kHz.
    const double samples = std::floor (seconds * rate);
    return samples > 0.0 ? static_cast<int> (samples) : 0;
}

void LookAheadGainReduction::setDelayTime (double seconds)
{
    delay = seconds > 0.0 ? seconds : 0.0;
    if (sampleRate > 0.0)
        prepare (sampleRate, blockSize);
}

void LookAheadGainReduction::prepare (double newSampleRate, int maximumBlockSize)
{
    sampleRate = newSampleRate;
    blockSize = std::max (0, maximumBlockSize);
    delayInSamples = samplesFor (delay, sampleRate);
    buffer.assign (static_cast<size_t> (blockSize + delayInSamples), 0.0f);
    writePosition = 0;
    lastPushedSamples = 0;
}

void LookAheadGainReduction::pushSamples (const float* source, int numSamples) noexcept
{
    const int size = static_cast<int> (buffer.size());
    numSamples = std::min (numSamples, blockSize);
    if (numSamples <= 0 || size == 0)
    {
        lastPushedSamples = 0;
        return;
    }

    const int first = std::min (numSamples, size - writePosition);
    std::memcpy (buffer.data() + writePosition, source, sizeof (float) * static_cast<size_t> (first));
    if (first < numSamples)
        std::memcpy (buffer.data(), source + first, sizeof (float) * static_cast<size_t> (numSamples - first));

    writePosition = (writePosition + numSamples) % size;
    lastPushedSamples = numSamples;
}

void LookAheadGainReduction::process() noexcept
{
    const int size = static_cast<int> (buffer.size());
    if (size == 0 || delayInSamples == 0 || lastPushedSamples == 0)
        return;

    // Each value is taken as it arrived, oldest first, so where a ramp starts never
    // depends on where the host happened to cut its blocks: a dip starts a straight ramp
    // that climbs back to 0 over delayInSamples older values, pulling down those above
    // it; the walk ends at the first value that already lies at or below the ramp.
    const float samplesPerRamp = static_cast<float> (delayInSamples);
    int position = writePosition - lastPushedSamples;
    if (position < 0)
        position += size;

    for (int n = 0; n < lastPushedSamples; ++n)
    {
        const float value = buffer[static_cast<size_t> (position)];
        if (value < 0.0f)
        {
            const float step = -value / samplesPerRamp;
            float next = value + step;
            int index = position;
            for (int k = 0; k < delayInSamples; ++k)
            {
                if (--index < 0)
                    index = size - 1;
                float& older = buffer[static_cast<size_t> (index)];
                if (! (older > next))
                    break;
                older = next;
                next += step;
            }
        }

        if (++position == size)
            position = 0;
    }
}

void LookAheadGainReduction::readSamples (float* destination, int numSamples) noexcept
{
    const int size = static_cast<int> (buffer.size());
    numSamples = std::min (numSamples, blockSize);
    if (numSamples <= 0 || size == 0)
        return;

    int readPosition = (writePosition - lastPushedSamples - delayInSamples) % size;
    if (readPosition < 0)
        readPosition += size;

    const int first = std::min (numSamples, size - readPosition);
    std::memcpy (destination, buffer.data() + readPosition, sizeof (float) * static_cast<size_t> (first));
    std::memcpy (destination + first, buffer.data(), sizeof (float) * static_cast<size_t> (numSamples - first));
}
