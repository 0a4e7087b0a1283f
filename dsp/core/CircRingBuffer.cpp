/*
 * Sizes the ring and moves whole blocks in and out of it, splitting a copy wherever it meets the
 * end of the storage. initialise has to run first, as it creates the channel and its two
 * positions. The copies do not compare count with the space or samples available, so the caller
 * keeps within them.
 */
#include "dsp/core/CircRingBuffer.h"

#include <algorithm>

void CircRingBuffer::initialise (int capacity, int scratchCapacity)
{
    // Left uncleared: nothing is read that was not written first, and memory that no
    // audio has reached yet costs no pages.
    capacity = std::max (capacity, 2);
    // At least two slots, because one stays empty to tell a full ring from an empty one.
    buffer.setSize (1, capacity, false, false, false);
    scratchBuffer.setSize (1, std::max (scratchCapacity, 0), false, false, false);
    readPositions.assign (1, 0);
    writePositions.assign (1, 0);
}

void CircRingBuffer::pushBlock (int channel, const float* samples, int count) noexcept
{
    auto& write = writePositions[static_cast<size_t> (channel)];
    auto* data = buffer.getWritePointer (channel);
    const auto capacity = getCapacity();

    while (count > 0)
    {
        // With capacity 8, write at 6 and count 5, the first pass copies 2 samples up to the end
        // and the second puts 3 at the start.
        const auto chunk = std::min (count, capacity - write);
        std::copy (samples, samples + chunk, data + write);
        samples += chunk;
        count -= chunk;
        write += chunk;
        if (write == capacity)
            write = 0;
    }
}

void CircRingBuffer::popBlock (int channel, float* destination, int count) noexcept
{
    auto& read = readPositions[static_cast<size_t> (channel)];
    const auto* data = buffer.getReadPointer (channel);
    const auto capacity = getCapacity();

    while (count > 0)
    {
        const auto chunk = std::min (count, capacity - read);
        std::copy (data + read, data + read + chunk, destination);
        destination += chunk;
        count -= chunk;
        read += chunk;
        if (read == capacity)
            read = 0;
    }
}
