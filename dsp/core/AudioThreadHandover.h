#pragma once

#include <atomic>
#include <memory>

/** Gives the audio thread an object built elsewhere, and takes back the one it replaces
    so that it is freed elsewhere too: the audio thread only exchanges pointers.

    One preparing side (calls serialised by the owner) and one audio thread. The
    preparing side offers one object at a time; the audio thread adopts it at its next
    get() and leaves the object it held in a slot the next offer() or collect() empties.
    While audio is stopped (prepare, destruction) replaceNow() swaps directly. */
template <typename T>
class AudioThreadHandover
{
public:
    AudioThreadHandover() = default;
    ~AudioThreadHandover() { replaceNow (nullptr); }

    AudioThreadHandover (const AudioThreadHandover&) = delete;
    AudioThreadHandover& operator= (const AudioThreadHandover&) = delete;

    /** Preparing side, while audio may run. Hands `next` to the audio thread unless an
        earlier offer has not been adopted yet; returns whether it was taken (if not,
        `next` stays with the caller). */
    bool offer (std::unique_ptr<T>& next) noexcept
    {
        collect();
        if (pending.load (std::memory_order_acquire) != nullptr || retired.load (std::memory_order_acquire) != nullptr)
            return false;
        pending.store (next.release(), std::memory_order_release);
        return true;
    }

    /** Preparing side: frees the object the audio thread let go of, if any. */
    void collect() noexcept { delete retired.exchange (nullptr, std::memory_order_acq_rel); }

    /** Audio stopped: frees everything held and makes `next` the object get() returns. */
    void replaceNow (std::unique_ptr<T> next) noexcept
    {
        delete pending.exchange (nullptr);
        delete retired.exchange (nullptr);
        delete active;
        active = next.release();
    }

    /** Preparing side: whether an offered object still waits for the audio thread. */
    bool isOfferPending() const noexcept { return pending.load (std::memory_order_acquire) != nullptr; }

    /** Audio thread: adopts an offered object, then returns the current one (or null). */
    T* get() noexcept
    {
        if (pending.load (std::memory_order_relaxed) != nullptr)
            if (auto* next = pending.exchange (nullptr, std::memory_order_acq_rel))
            {
                retired.store (active, std::memory_order_release);
                active = next;
            }
        return active;
    }

private:
    std::atomic<T*> pending{nullptr};
    std::atomic<T*> retired{nullptr};
    T* active = nullptr; // the audio thread's (the preparing side's while audio is stopped)
};
