#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <vector>

/** A ring of values for histories that are written one value at a time and read whole
    (a scrolling display draws every slot at each paint). The write index is the slot the
    next write fills, which is also the oldest value, so a reader starts there and walks
    the whole storage once, wrapping to slot 0 after the last.

    There is always at least one slot, so writing and reading never index an empty ring.
    The index is atomic so that a reader can take a consistent start; the values
    themselves are plain, and writer and reader are expected on one thread. */
template <typename T>
class ReadAllAfterWriteCircularBuffer
{
public:
    ReadAllAfterWriteCircularBuffer (std::size_t size, T fillValue)
        : data (std::max<std::size_t> (size, 1), fillValue)
    {
    }

    /** New slots take the fill value and surviving slots keep theirs; the write index
        restarts at slot 0, so the display is reordered once. */
    void resize (std::size_t size, T fillValue)
    {
        data.resize (std::max<std::size_t> (size, 1), fillValue);
        writeIndex.store (0);
    }

    void write (T value)
    {
        auto index = writeIndex.load();
        if (index >= data.size())
            index = 0;
        data[index] = value;
        writeIndex.store (index + 1 < data.size() ? index + 1 : 0);
    }

    /** The slot of the oldest value, where a full read starts. */
    std::size_t getReadIndex() const { return writeIndex.load(); }
    std::size_t getSize() const { return data.size(); }
    const std::vector<T>& getData() const { return data; }

    /** Calls f (value) for every slot from the oldest to the newest. */
    template <typename Function>
    void forEachOldestFirst (Function&& f) const
    {
        const auto size = data.size();
        auto index = std::min (writeIndex.load(), size - 1);
        for (std::size_t n = 0; n < size; ++n)
        {
            f (data[index]);
            index = index + 1 < size ? index + 1 : 0;
        }
    }

private:
    std::atomic<std::size_t> writeIndex{0};
    std::vector<T> data;
};
