#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <array>
#include <cstddef>
#include <type_traits>
#include <vector>

/** Lock-free single-producer, single-consumer hand-over of whole objects by copy.

    Size slots, of which at most Size - 1 hold queued objects at a time (one stays free
    so that full and empty can be told apart). push() drops the object when the ring is
    full; pull() leaves its target untouched when nothing is queued.

    For audio blocks the slots are shaped and given storage up front by prepare(), and
    a pushed block is copied into that storage with the slot carrying the block's own
    length, so blocks shorter or longer than the prepared length never make the audio
    thread allocate. A block longer than the reserved storage keeps only the part that
    fits. */
template <typename T, std::size_t Size>
class Fifo
{
    static_assert (Size >= 2, "one slot always stays free");

public:
    /** Storage reserved per audio slot unless asked otherwise: the largest block the
        suite accepts from a host. */
    static constexpr int defaultReservedSamples = 8192;

    Fifo() = default;
    Fifo (const Fifo&) = delete;
    Fifo& operator= (const Fifo&) = delete;

    /** Gives every slot the shape numChannels x numSamples, cleared, with storage for
        blocks of up to max (numSamples, reservedSamples) samples. Queued blocks stay
        queued but read back silent. Not for use while either side is active. */
    template <typename U = T, std::enable_if_t<std::is_same_v<U, juce::AudioBuffer<float>>, int> = 0>
    void prepare (int numChannels, int numSamples, int reservedSamples = defaultReservedSamples)
    {
        numChannels = juce::jmax (0, numChannels);
        numSamples = juce::jmax (0, numSamples);
        slotChannels = numChannels;
        slotSamples = juce::jmax (numSamples, reservedSamples);

        for (auto& slot : slots)
        {
            // Grow to the reserve first (reusing what is already large enough), then
            // take the visible shape inside that storage.
            slot.setSize (numChannels, slotSamples, false, false, true);
            slot.setSize (numChannels, numSamples, false, false, true);
            slot.clear();
        }
    }

    /** Empties every slot and gives it numElements zeros. */
    template <typename U = T, std::enable_if_t<std::is_same_v<U, std::vector<float>>, int> = 0>
    void prepare (std::size_t numElements)
    {
        for (auto& slot : slots)
        {
            slot.clear();
            slot.resize (numElements, 0.0f);
        }
    }

    /** Copies t into the next free slot; returns false (and stores nothing) when full. */
    bool push (const T& t)
    {
        // Full is the usual state while nobody reads (no editor open): say so at once.
        if (fifo.getFreeSpace() < 1)
            return false;

        auto write = fifo.write (1);

        if (write.blockSize1 < 1)
            return false;

        auto& slot = slots[(std::size_t) write.startIndex1];

        if (&slot != &t)
            copyInto (slot, t);

        return true; // the scoped write publishes the slot as it goes out of scope
    }

    /** Copies the oldest queued object into t and frees its slot; returns false and
        leaves t unchanged when nothing is queued. */
    bool pull (T& t)
    {
        if (fifo.getNumReady() < 1)
            return false;

        auto read = fifo.read (1);

        if (read.blockSize1 < 1)
            return false;

        auto& slot = slots[(std::size_t) read.startIndex1];

        if (&slot != &t)
            copyOut (t, slot);

        return true;
    }

    int getNumAvailableForReading() const noexcept { return fifo.getNumReady(); }
    int getFreeSpace() const noexcept { return fifo.getFreeSpace(); }

private:
    void copyInto (T& slot, const T& t)
    {
        if constexpr (std::is_same_v<T, juce::AudioBuffer<float>>)
        {
            // Never beyond the storage prepare() reserved: the producer is the audio thread.
            const auto numChannels = juce::jmin (t.getNumChannels(), slotChannels);
            const auto numSamples = juce::jmin (t.getNumSamples(), slotSamples);
            copyBlock (slot, t, numChannels, numSamples);
        }
        else
        {
            slot = t;
        }
    }

    static void copyOut (T& target, const T& slot)
    {
        if constexpr (std::is_same_v<T, juce::AudioBuffer<float>>)
            copyBlock (target, slot, slot.getNumChannels(), slot.getNumSamples());
        else
            target = slot;
    }

    // Like AudioBuffer's copy assignment, but reuses the target's storage whenever it
    // is large enough instead of reallocating on every change of shape.
    static void copyBlock (juce::AudioBuffer<float>& target, const juce::AudioBuffer<float>& source, int numChannels,
                           int numSamples)
    {
        target.setSize (numChannels, numSamples, false, false, true);

        if (source.hasBeenCleared())
        {
            target.clear();
            return;
        }

        for (int ch = 0; ch < numChannels; ++ch)
            juce::FloatVectorOperations::copy (target.getWritePointer (ch), source.getReadPointer (ch), numSamples);

        target.setNotClear();
    }

    std::array<T, Size> slots;
    juce::AbstractFifo fifo{(int) Size};

    // Storage shape that prepare() reserved in every audio slot.
    int slotChannels = 0, slotSamples = 0;
};
