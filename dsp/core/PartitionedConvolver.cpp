/*
 * Convolves audio with a long impulse response by overlap-save, cut into partitions of equal
 * length. ConvolutionResponse holds the precomputed spectra; PartitionedConvolver keeps the
 * spectra of past input and, whenever an input partition completes, sums the contributions of all
 * but the first response partition. A call then adds that first partition alone, through an FFT or
 * a direct FIR, whichever is cheaper. Two voices allow a crossfade between responses. Owned
 * responses arrive through an atomic pointer and go back through a ring, so they are released
 * outside process. prepare must come first and must not overlap process.
 */
#include "dsp/core/PartitionedConvolver.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define QOR_CONVOLVER_SSE 1
#endif

namespace
{
// At 48 kHz this is 2400 samples.
constexpr double crossFadeSeconds = 0.05;

/** Sum of a[i] * b[i] over n values (n a multiple of 4). */
inline float dot (const float* a, const float* b, int n) noexcept
{
#if QOR_CONVOLVER_SSE
    __m128 s0 = _mm_setzero_ps(), s1 = _mm_setzero_ps();
    int i = 0;
    for (; i + 8 <= n; i += 8)
    {
        s0 = _mm_add_ps (s0, _mm_mul_ps (_mm_loadu_ps (a + i), _mm_loadu_ps (b + i)));
        s1 = _mm_add_ps (s1, _mm_mul_ps (_mm_loadu_ps (a + i + 4), _mm_loadu_ps (b + i + 4)));
    }
    // At most one group of four is left, because n is a multiple of 4.
    for (; i < n; i += 4)
        s0 = _mm_add_ps (s0, _mm_mul_ps (_mm_loadu_ps (a + i), _mm_loadu_ps (b + i)));
    s0 = _mm_add_ps (s0, s1);
    // Folds four lanes into one: lanes 2 and 3 onto 0 and 1, then 1 onto 0.
    s0 = _mm_add_ps (s0, _mm_movehl_ps (s0, s0));
    s0 = _mm_add_ss (s0, _mm_shuffle_ps (s0, s0, 1));
    return _mm_cvtss_f32 (s0);
#else
    float s[4] = {};
    for (int i = 0; i < n; i += 4)
        for (int k = 0; k < 4; ++k)
            s[k] += a[i + k] * b[i + k];
    return (s[0] + s[2]) + (s[1] + s[3]);
#endif
}

/** acc += x * h for spectra in split form of half size `half` (bin 0 holds two real bins). */
inline void multiplyAdd (float* __restrict acc, const float* __restrict x, const float* __restrict h, int half) noexcept
{
    float* __restrict accRe = acc;
    float* __restrict accIm = acc + half;
    const float* __restrict xRe = x;
    const float* __restrict xIm = x + half;
    const float* __restrict hRe = h;
    const float* __restrict hIm = h + half;
    // Bin 0 packs DC and Nyquist, two real numbers, which the complex formula in the loop would
    // mix. Their sums are taken before the loop overwrites them and put back after it.
    const float dc = accRe[0] + xRe[0] * hRe[0];
    const float nyquist = accIm[0] + xIm[0] * hIm[0];
    for (int k = 0; k < half; ++k)
    {
        accRe[k] += xRe[k] * hRe[k] - xIm[k] * hIm[k];
        accIm[k] += xRe[k] * hIm[k] + xIm[k] * hRe[k];
    }
    accRe[0] = dc;
    accIm[0] = nyquist;
}

/** packed = acc + x * h, written in the FFT's interleaved layout, ready for the inverse. */
inline void multiplyAddInterleaved (float* __restrict packed, const float* __restrict acc, const float* __restrict x,
                                    const float* __restrict h, int half) noexcept
{
    const float* __restrict accRe = acc;
    const float* __restrict accIm = acc + half;
    const float* __restrict xRe = x;
    const float* __restrict xIm = x + half;
    const float* __restrict hRe = h;
    const float* __restrict hIm = h + half;
    for (int k = 0; k < half; ++k)
    {
        packed[2 * k] = accRe[k] + xRe[k] * hRe[k] - xIm[k] * hIm[k];
        packed[2 * k + 1] = accIm[k] + xRe[k] * hIm[k] + xIm[k] * hRe[k];
    }
    // Overwrites the loop's result for k = 0, which treated DC and Nyquist as one complex bin.
    packed[0] = accRe[0] + xRe[0] * hRe[0];
    packed[1] = accIm[0] + xIm[0] * hIm[0];
}

// Puts the real parts in the first half and the imaginary ones in the second, so that multiplyAdd
// runs over contiguous arrays. DC ends up in split[0] and Nyquist in split[half].
inline void deinterleave (float* __restrict split, const float* __restrict packed, int half) noexcept
{
    for (int k = 0; k < half; ++k)
    {
        split[k] = packed[2 * k];
        split[half + k] = packed[2 * k + 1];
    }
}

inline void interleave (float* __restrict packed, const float* __restrict split, int half) noexcept
{
    for (int k = 0; k < half; ++k)
    {
        packed[2 * k] = split[k];
        packed[2 * k + 1] = split[half + k];
    }
}
} // namespace

//==============================================================================
std::shared_ptr<const ConvolutionResponse> ConvolutionResponse::create (const juce::AudioBuffer<float>& impulse,
                                                                        int partitionSize)
{
    // The FFT needs a power of two, and dot needs a multiple of 4.
    jassert (juce::isPowerOfTwo (partitionSize) && partitionSize >= 4);
    std::shared_ptr<ConvolutionResponse> r (new ConvolutionResponse());
    r->partitionSize = partitionSize;
    // Channels past the second are ignored. An empty impulse becomes one channel with a single
    // zero tap, so there is at least one partition.
    r->numChannels = juce::jlimit (1, 2, impulse.getNumChannels());
    r->length = std::max (1, impulse.getNumChannels() > 0 ? impulse.getNumSamples() : 0);
    // Rounds up: 1000 taps in partitions of 256 make (1000 + 255) / 256 = 4, the last one padded
    // with zeros.
    r->numPartitions = (r->length + partitionSize - 1) / partitionSize;

    const auto L = static_cast<size_t> (partitionSize);
    const auto N = 2 * L;
    r->heads.assign (static_cast<size_t> (r->numChannels) * L, 0.0f);
    r->spectra.assign (static_cast<size_t> (r->numChannels * r->numPartitions) * N, 0.0f);

    audiofft::PackedRealFFT fft;
    fft.init (N);
    std::vector<float> buffer (N);
    // The inverse transform used later multiplies by N / 2. Scaling the taps here cancels that
    // once, at no cost while processing.
    const auto scale = 2.0f / static_cast<float> (N);

    for (int c = 0; c < r->numChannels; ++c)
    {
        const float* taps =
            c < impulse.getNumChannels() && impulse.getNumSamples() > 0 ? impulse.getReadPointer (c) : nullptr;
        auto tap = [&] (int i) { return taps != nullptr && i < impulse.getNumSamples() ? taps[i] : 0.0f; };

        // The first partition is also kept in the time domain, reversed and unscaled, so that the
        // direct FIR is a plain dot product over ascending input.
        auto* head = r->heads.data() + static_cast<size_t> (c) * L;
        for (int k = 0; k < partitionSize; ++k)
            head[k] = tap (partitionSize - 1 - k);

        for (int p = 0; p < r->numPartitions; ++p)
        {
            // The forward transform works in place, so the buffer is cleared for each partition.
            // The second half must be zero: with L taps in a window of 2L, the circular wrap falls
            // into the first half of the output, which is thrown away.
            std::fill (buffer.begin(), buffer.end(), 0.0f);
            for (int k = 0; k < partitionSize; ++k)
                buffer[static_cast<size_t> (k)] = tap (p * partitionSize + k) * scale;
            fft.forward (buffer.data());
            deinterleave (r->spectra.data() + static_cast<size_t> (c * r->numPartitions + p) * N, buffer.data(),
                          partitionSize);
        }
    }
    return r;
}

// A channel beyond the response's own takes its last one, so a mono response serves both sides of
// a stereo signal.
const float* ConvolutionResponse::reversedHead (int channel) const noexcept
{
    return heads.data() + static_cast<size_t> (std::min (channel, numChannels - 1) * partitionSize);
}

const float* ConvolutionResponse::spectrum (int channel, int partition) const noexcept
{
    const auto c = std::min (channel, numChannels - 1);
    return spectra.data() +
           static_cast<size_t> (c * numPartitions + partition) * static_cast<size_t> (2 * partitionSize);
}

//==============================================================================
int PartitionedConvolver::partitionSizeFor (int maximumBlockSize) noexcept
{
    // A block of 480 gives 512, one of 32 gives 64 and one of 2048 gives 512. Longer blocks are
    // processed in several partitions.
    return juce::jlimit (64, 512, juce::nextPowerOfTwo (std::max (1, maximumBlockSize)));
}

void PartitionedConvolver::prepare (const juce::dsp::ProcessSpec& spec, int maxResponseLength)
{
    partitionSize = partitionSizeFor (static_cast<int> (spec.maximumBlockSize));
    fftSize = 2 * partitionSize;
    // Counted in partitions; accepts turns down a response with more, since the input spectra
    // reach no further back.
    capacity = std::max (1, (std::max (1, maxResponseLength) + partitionSize - 1) / partitionSize);
    numChannels = std::max (1, static_cast<int> (spec.numChannels));
    // Below this many samples of a partition per call, the direct-form FIR (about one
    // instruction per tap and sample) costs less than a forward and an inverse transform
    // (about 13 N log2 N instructions together).
    directLimit = 20 * juce::roundToInt (std::log2 (static_cast<double> (fftSize)));
    fadeLength = std::max (1, juce::roundToInt (spec.sampleRate * crossFadeSeconds));
    fft.init (static_cast<size_t> (fftSize));

    const auto L = static_cast<size_t> (partitionSize);
    const auto N = static_cast<size_t> (fftSize);
    channels.resize (static_cast<size_t> (numChannels));
    for (auto& ch : channels)
    {
        ch.history.assign (N, 0.0f);
        ch.spectra.assign (static_cast<size_t> (capacity) * N, 0.0f);
        ch.fresh.assign (N, 0.0f);
    }
    for (auto& v : voices)
    {
        v.older.assign (static_cast<size_t> (numChannels), std::vector<float> (N, 0.0f));
        v.tail.assign (static_cast<size_t> (numChannels), std::vector<float> (L, 0.0f));
        v.response = nullptr;
        v.owned = false;
        v.tailValid = false;
    }
    work.assign (N, 0.0f);
    voiceOut.assign (L, 0.0f);
    otherOut.assign (L, 0.0f);

    // Nothing runs on the audio thread now: every handed-over response can go.
    pending.store (nullptr);
    // Empties the return ring before the owners in held are dropped, so that no pointer to a
    // released response stays behind.
    while (retiredCount.load() > 0)
    {
        retired[static_cast<size_t> (retireRead)].store (nullptr);
        retireRead = (retireRead + 1) % maxHeld;
        retiredCount.fetch_sub (1);
    }
    retireRead = retireWrite = 0;
    for (auto& h : held)
        h.reset();
    requested = nullptr;
    hasRequest = false;
    currentVoice = 0;
    fading = false;
    // Comes last, once the voices hold no response and no fade is running; finishFade then has
    // nothing to hand back.
    reset();
}

// Null is accepted and means that the input passes through unchanged. Other responses must be cut
// to the same partition size, as their spectra are multiplied bin by bin with the input's.
bool PartitionedConvolver::accepts (const ConvolutionResponse* response) const noexcept
{
    return response == nullptr ||
           (response->getPartitionSize() == partitionSize && response->getNumPartitions() <= capacity);
}

int PartitionedConvolver::getNumHeldResponses() const noexcept
{
    return static_cast<int> (std::count_if (held.begin(), held.end(), [] (const auto& h) { return h != nullptr; }));
}

// Drops the ownership of responses the audio thread has finished with. The acquire on the count
// pairs with the increment in retire, making the relaxed pointer store visible. The ring slot is
// emptied before the count goes down, because after that the audio thread may fill it again.
void PartitionedConvolver::releaseRetiredResponses()
{
    while (retiredCount.load (std::memory_order_acquire) > 0)
    {
        auto* r = retired[static_cast<size_t> (retireRead)].exchange (nullptr);
        retireRead = (retireRead + 1) % maxHeld;
        retiredCount.fetch_sub (1, std::memory_order_acq_rel);
        for (auto& h : held)
            if (h.get() == r)
            {
                h.reset();
                break;
            }
    }
}

// Hands over a response that this object keeps alive until it has faded out. Returns false for
// null, for one that does not fit, or when each owner slot is still in use; a later call may then
// succeed.
bool PartitionedConvolver::setResponse (std::shared_ptr<const ConvolutionResponse> response)
{
    releaseRetiredResponses();
    if (response == nullptr || ! accepts (response.get()))
        return false;

    // The owner is stored before the pointer is published, so the audio thread cannot meet a
    // response that nobody holds.
    auto slot = std::find (held.begin(), held.end(), nullptr);
    if (slot == held.end())
        return false;
    *slot = response;

    // A response still pending was never seen by the audio thread: it is ours to drop.
    if (auto* dropped = pending.exchange (response.get(), std::memory_order_acq_rel))
        for (auto& h : held)
            if (h.get() == dropped && &h != &*slot)
            {
                // The slot just filled is passed over: if one response is set twice in a row, the
                // earlier slot is released and the published pointer keeps its owner.
                h.reset();
                break;
            }
    return true;
}

// Selects a response that the caller owns and must keep alive until it has been replaced and faded
// out. It may change the voices directly, so it must not overlap process. A second request before
// the first is taken replaces it.
bool PartitionedConvolver::useResponse (const ConvolutionResponse* response) noexcept
{
    if (! accepts (response))
        return false;
    requested = response;
    hasRequest = true;
    // Without processed input there is nothing to fade, so the switch need not wait for the next
    // block.
    if (untouched && ! fading)
        takeRequests();
    return true;
}

bool PartitionedConvolver::retire (const ConvolutionResponse* response) noexcept
{
    if (retiredCount.load (std::memory_order_acquire) >= maxHeld)
        return false;
    // The relaxed store is published by the increment of the count below, so it has to come first.
    retired[static_cast<size_t> (retireWrite)].store (response, std::memory_order_relaxed);
    retireWrite = (retireWrite + 1) % maxHeld;
    retiredCount.fetch_add (1, std::memory_order_acq_rel);
    return true;
}

// Starts at most one switch, and none during a fade: with two voices, both are then sounding and
// requests wait. A handed-over response goes before one set through useResponse, which stays
// requested for a later call.
void PartitionedConvolver::takeRequests() noexcept
{
    if (fading || channels.empty())
        return;

    // One slot must stay free so that the voice being replaced can be handed back.
    if (retiredCount.load (std::memory_order_acquire) < maxHeld - 1 &&
        pending.load (std::memory_order_acquire) != nullptr)
    {
        if (auto* incoming = pending.exchange (nullptr, std::memory_order_acq_rel))
        {
            beginVoice (incoming, true);
            return;
        }
    }
    if (hasRequest)
    {
        hasRequest = false;
        // Asking for the response already playing starts no fade.
        if (requested != voices[currentVoice].response)
            beginVoice (requested, false);
    }
}

void PartitionedConvolver::beginVoice (const ConvolutionResponse* response, bool owned) noexcept
{
    // The other voice is idle here, because takeRequests returns early during a fade.
    const size_t next = 1 - currentVoice;
    auto& v = voices[next];
    v.response = response;
    v.owned = owned;
    // Built from the stored spectra of past input, so the new response enters with the tail of
    // what was already played instead of starting from silence.
    sumOlderPartitions (v);
    currentVoice = next;

    if (untouched)
    {
        // No history yet: nothing to fade from.
        fading = true;
        // finishFade returns at once unless fading is set, hence the flag just above. It hands
        // back the replaced response.
        finishFade();
        return;
    }
    fading = true;
    fadePosition = 0;
}

void PartitionedConvolver::finishFade() noexcept
{
    if (! fading)
        return;
    auto& old = voices[1 - currentVoice];
    // An owned response goes to the ring to be released elsewhere; a borrowed one is just
    // forgotten.
    if (old.owned && old.response != nullptr)
        retire (old.response);
    old.response = nullptr;
    old.owned = false;
    fading = false;
}

// Forgets past input but keeps the current response. A fade in progress ends at once with the new
// voice in place.
void PartitionedConvolver::reset() noexcept
{
    for (auto& ch : channels)
    {
        std::fill (ch.history.begin(), ch.history.end(), 0.0f);
        std::fill (ch.spectra.begin(), ch.spectra.end(), 0.0f);
    }
    for (auto& v : voices)
    {
        for (auto& o : v.older)
            std::fill (o.begin(), o.end(), 0.0f);
        for (auto& t : v.tail)
            std::fill (t.begin(), t.end(), 0.0f);
        // Zero is already the right tail for silent history, so no inverse transform is needed for
        // it.
        v.tailValid = true;
    }
    position = 0;
    newest = 0;
    finishFade();
    untouched = true;
}

// The spectra form a ring of capacity slots. With capacity 4 and newest 1, age 3 gives (1 - 3 + 4)
// % 4 = slot 2.
const float* PartitionedConvolver::newestSpectrum (int channel, int age) const noexcept
{
    // age 0 is the spectrum of the latest complete partition of input.
    const int slot = (newest - age + capacity) % capacity;
    return channels[static_cast<size_t> (channel)].spectra.data() + static_cast<size_t> (slot * fftSize);
}

void PartitionedConvolver::sumOlderPartitions (Voice& voice) noexcept
{
    // The tail is derived from these sums, so it becomes stale with them.
    voice.tailValid = false;
    for (int c = 0; c < numChannels; ++c)
    {
        auto& older = voice.older[static_cast<size_t> (c)];
        std::fill (older.begin(), older.end(), 0.0f);
        if (voice.response == nullptr)
            continue;
        const int partitions = voice.response->getNumPartitions();
        // Partition p meets the input from p partitions before the one now filling, which has age
        // p - 1 among the complete ones. Partition 0 needs the current input and is left to
        // renderVoice.
        for (int p = 1; p < partitions; ++p)
            multiplyAdd (older.data(), newestSpectrum (c, p - 1), voice.response->spectrum (c, p), partitionSize);
    }
}

// Turns the summed spectra into samples for the direct path. It runs on demand and at most once
// per partition, so blocks rendered wholly by FFT do not pay for it.
void PartitionedConvolver::computeTails (Voice& voice) noexcept
{
    if (voice.tailValid)
        return;
    voice.tailValid = true;
    for (int c = 0; c < numChannels; ++c)
    {
        auto& tail = voice.tail[static_cast<size_t> (c)];
        if (voice.response == nullptr || voice.response->getNumPartitions() < 2)
        {
            std::fill (tail.begin(), tail.end(), 0.0f);
            continue;
        }
        interleave (work.data(), voice.older[static_cast<size_t> (c)].data(), partitionSize);
        fft.inverseUnscaled (work.data());
        // The first half holds the circular wrap and is dropped.
        std::copy_n (work.data() + partitionSize, partitionSize, tail.data());
    }
}

void PartitionedConvolver::renderVoice (Voice& voice, int channel, int numSamples, bool useFFT,
                                        const float* inputSpectrum, float* out) noexcept
{
    const auto& history = channels[static_cast<size_t> (channel)].history;
    if (voice.response == nullptr)
    {
        std::copy_n (history.data() + partitionSize + position, numSamples, out);
        return;
    }

    if (useFFT)
    {
        // Joins the older partitions to the first in one spectrum, so one inverse transform yields
        // the complete output. Samples not yet arrived are zero in the window; they could affect
        // only later outputs, so a partly filled partition is right up to the current sample.
        multiplyAddInterleaved (work.data(), voice.older[static_cast<size_t> (channel)].data(), inputSpectrum,
                                voice.response->spectrum (channel, 0), partitionSize);
        fft.inverseUnscaled (work.data());
        std::copy_n (work.data() + partitionSize + position, numSamples, out);
        return;
    }

    computeTails (voice);
    const auto* tail = voice.tail[static_cast<size_t> (channel)].data() + position;
    const auto* head = voice.response->reversedHead (channel);
    // The window for output i ends at history[partitionSize + position + i], the current sample,
    // which meets tap 0 at the end of the reversed head. With partitionSize 64, position 10 and i
    // = 0 it covers 11 to 74.
    const auto* x = history.data() + position + 1;
    for (int i = 0; i < numSamples; ++i)
        out[i] = tail[i] + dot (head, x + i, partitionSize);
}

void PartitionedConvolver::completePartition (bool spectraStored) noexcept
{
    const auto L = static_cast<size_t> (partitionSize);
    // After a direct-path ending no transform has seen the full partition, so the slot is advanced
    // and the spectrum computed here.
    if (! spectraStored)
        newest = (newest + 1) % capacity;

    for (int c = 0; c < numChannels; ++c)
    {
        auto& ch = channels[static_cast<size_t> (c)];
        if (! spectraStored)
        {
            std::copy (ch.history.begin(), ch.history.end(), work.begin());
            fft.forward (work.data());
            deinterleave (ch.spectra.data() + static_cast<size_t> (newest * fftSize), work.data(), partitionSize);
        }
        // The finished partition becomes the older half of the window. The newer half is cleared
        // because a transform of a partly filled partition relies on zeros there.
        std::copy_n (ch.history.data() + L, L, ch.history.data());
        std::fill_n (ch.history.data() + L, L, 0.0f);
    }
    position = 0;

    // Needs the newest spectrum in place, hence last. During a fade the outgoing voice is still
    // heard and needs its sums too.
    sumOlderPartitions (voices[currentVoice]);
    if (fading)
        sumOlderPartitions (voices[1 - currentVoice]);
}

void PartitionedConvolver::process (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto total = static_cast<int> (block.getNumSamples());
    const auto blockChannels = static_cast<int> (block.getNumChannels());
    if (total == 0 || blockChannels == 0 || channels.empty())
        return;

    takeRequests();
    const int active = std::min (blockChannels, numChannels);
    // Cleared after takeRequests, so a response waiting at the first block after a reset starts
    // without a fade.
    untouched = false;

    for (int offset = 0; offset < total;)
    {
        // A step does not cross a partition boundary: with partitions of 512 and position 500, a
        // block of 100 is split into 12 and 88.
        const int n = std::min (total - offset, partitionSize - position);
        const bool whole = position == 0 && n == partitionSize;
        const bool completes = position + n == partitionSize;
        // For partitions of 512, directLimit is 20 * log2(1024) = 200, so 128 samples go through
        // the FIR and 256 through the FFT. For partitions of 64 it is 140, which a step cannot
        // reach, so just whole partitions are transformed.
        const bool useFFT = whole || n >= directLimit;
        // A transform that sees the partition complete is the one kept for later blocks.
        const bool keepsSpectrum = useFFT && completes;
        // Advanced once, ahead of the channel loop, so that the channels write to the same slot.
        if (keepsSpectrum)
            newest = (newest + 1) % capacity;

        // Channels share this starting point, which keeps their fade gains equal.
        const int fadeStart = fadePosition;
        for (int c = 0; c < active; ++c)
        {
            auto& ch = channels[static_cast<size_t> (c)];
            auto* io = block.getChannelPointer (static_cast<size_t> (c)) + offset;
            // The input is saved before io is overwritten with the output.
            std::copy_n (io, n, ch.history.data() + partitionSize + position);

            const float* inputSpectrum = nullptr;
            if (useFFT)
            {
                float* target =
                    keepsSpectrum ? ch.spectra.data() + static_cast<size_t> (newest * fftSize) : ch.fresh.data();
                std::copy (ch.history.begin(), ch.history.end(), work.begin());
                fft.forward (work.data());
                deinterleave (target, work.data(), partitionSize);
                inputSpectrum = target;
            }

            // Both voices use the same input spectrum, so a fade adds no second forward transform.
            renderVoice (voices[currentVoice], c, n, useFFT, inputSpectrum, voiceOut.data());
            if (fading)
            {
                renderVoice (voices[1 - currentVoice], c, n, useFFT, inputSpectrum, otherOut.data());
                const float step = 1.0f / static_cast<float> (fadeLength);
                for (int i = 0; i < n; ++i)
                {
                    // The gain rises linearly, 1 / 2400 on the first sample of a 2400-sample fade
                    // and 1 on the last. The limit covers a step that runs past the end of the
                    // fade.
                    const float g = std::min (1.0f, static_cast<float> (fadeStart + i + 1) * step);
                    io[i] = otherOut[static_cast<size_t> (i)] +
                            g * (voiceOut[static_cast<size_t> (i)] - otherOut[static_cast<size_t> (i)]);
                }
            }
            else
            {
                std::copy_n (voiceOut.data(), n, io);
            }
        }

        if (fading)
        {
            fadePosition += n;
            if (fadePosition >= fadeLength)
                finishFade();
        }

        position += n;
        if (position == partitionSize)
            completePartition (keepsSpectrum);
        offset += n;
    }

    // Channels beyond the prepared ones repeat the first (as a mono response would).
    for (int c = active; c < blockChannels; ++c)
        block.getSingleChannelBlock (static_cast<size_t> (c)).copyFrom (block.getSingleChannelBlock (0));
}
