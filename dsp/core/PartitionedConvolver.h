#pragma once

#include "dsp/core/OouraFFT.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

/** An impulse response cut into equal partitions and transformed for one partition
    size. Immutable once made, so any number of convolvers and plug-in instances may
    share it. Made off the audio thread (it allocates). A mono response serves every
    channel; a stereo one gives channel c its own response channel c (the second for
    every channel above it). */
class ConvolutionResponse
{
public:
    /** Uses up to the first two channels of `impulse`; an empty buffer gives one zero tap. */
    static std::shared_ptr<const ConvolutionResponse> create (const juce::AudioBuffer<float>& impulse,
                                                              int partitionSize);

    int getPartitionSize() const noexcept { return partitionSize; }
    int getNumChannels() const noexcept { return numChannels; }
    int getLength() const noexcept { return length; }
    int getNumPartitions() const noexcept { return numPartitions; }

    /** The first partition's taps in reverse order, for direct-form filtering. */
    const float* reversedHead (int channel) const noexcept;
    /** Spectrum of partition p in split form (real parts, then imaginary parts with the
        Nyquist bin in the first imaginary slot), scaled for the unscaled inverse. */
    const float* spectrum (int channel, int partition) const noexcept;

private:
    ConvolutionResponse() = default;

    int partitionSize = 0, numChannels = 1, length = 1, numPartitions = 1;
    std::vector<float> heads, spectra;
};

/** Zero-latency convolution with uniformly partitioned responses (partition size L set
    from the largest host block, 64 ... 512), for any host block from 1 sample up,
    varying from call to call.

    The newest partition is computed per call: a host block that covers a whole aligned
    partition goes through one FFT; a large remainder recomputes the partition's FFT over
    the samples received so far; a small one runs the partition as a direct-form FIR on
    top of the older partitions' contribution, whose spectrum is summed once per
    partition. Cost per sample is therefore bounded at every block size.

    Responses change without locks or allocation on the audio thread: either handed
    over from the message thread (setResponse: an atomic pointer swap; the convolver
    keeps the response alive and releases it on the message thread after the audio
    thread has let it go), or chosen on the audio thread among responses the owner
    keeps alive (useResponse). Old and new responses run side by side over a short
    cross-fade on the same input history, so a change adds no step of its own. */
class PartitionedConvolver
{
public:
    PartitionedConvolver() = default;
    PartitionedConvolver (const PartitionedConvolver&) = delete;
    PartitionedConvolver& operator= (const PartitionedConvolver&) = delete;

    /** The partition size used for a largest host block. */
    static int partitionSizeFor (int maximumBlockSize) noexcept;

    /** Message thread, audio stopped. Allocates for responses of up to maxResponseLength
        taps and forgets any response (the input passes unchanged until one is set). */
    void prepare (const juce::dsp::ProcessSpec& spec, int maxResponseLength);

    int getPartitionSize() const noexcept { return partitionSize; }
    int getMaxResponseLength() const noexcept { return partitionSize * capacity; }
    /** True if a response fits this convolver as prepared. */
    bool accepts (const ConvolutionResponse* response) const noexcept;

    /** Message thread, while audio runs or not: hands a new response to the audio thread.
        Returns false (and changes nothing) for a response that does not fit. Also
        releases responses the audio thread has finished with. */
    bool setResponse (std::shared_ptr<const ConvolutionResponse> response);
    /** Message thread: releases responses the audio thread has finished with. */
    void releaseRetiredResponses();

    /** Audio thread (or while audio is stopped): switches to a response the caller keeps
        alive until the next prepare. A null response passes the input unchanged.
        Returns false for a response that does not fit. */
    bool useResponse (const ConvolutionResponse* response) noexcept;

    /** Audio thread. Convolves every channel in place. */
    void process (const juce::dsp::AudioBlock<float>& block) noexcept;

    /** Clears the input history and ends a cross-fade. */
    void reset() noexcept;

    /** The response now heard (after a cross-fade, the new one). */
    const ConvolutionResponse* getCurrentResponse() const noexcept { return voices[currentVoice].response; }
    bool isCrossFading() const noexcept { return fading; }

    /** Number of responses held for the audio thread (current, fading, pending or waiting
        to be released); for tests. */
    int getNumHeldResponses() const noexcept;

private:
    struct ChannelState
    {
        std::vector<float> history; // 2L: previous partition, current partition (zeros ahead)
        std::vector<float> spectra; // capacity x 2L: input spectra of the latest partitions
        std::vector<float> fresh;   // 2L: spectrum of the partial current partition
    };

    struct Voice
    {
        const ConvolutionResponse* response = nullptr;
        bool owned = false;
        bool tailValid = false;
        std::vector<std::vector<float>> older; // per channel, 2L: older partitions' spectrum sum
        std::vector<std::vector<float>> tail;  // per channel, L: that sum in the time domain
    };

    void takeRequests() noexcept;
    void beginVoice (const ConvolutionResponse* response, bool owned) noexcept;
    void finishFade() noexcept;
    void sumOlderPartitions (Voice& voice) noexcept;
    void computeTails (Voice& voice) noexcept;
    void renderVoice (Voice& voice, int channel, int numSamples, bool useFFT, const float* inputSpectrum,
                      float* out) noexcept;
    void completePartition (bool spectraStored) noexcept;
    const float* newestSpectrum (int channel, int age) const noexcept;
    bool retire (const ConvolutionResponse* response) noexcept;

    int partitionSize = 0, fftSize = 0, capacity = 1, numChannels = 0;
    int position = 0, newest = 0, directLimit = 1;
    int fadeLength = 1, fadePosition = 0;
    bool fading = false, untouched = true;
    size_t currentVoice = 0;
    audiofft::PackedRealFFT fft;
    std::vector<ChannelState> channels;
    std::array<Voice, 2> voices;
    std::vector<float> work, voiceOut, otherOut;

    // Hand-over from the message thread.
    static constexpr int maxHeld = 8;
    std::array<std::shared_ptr<const ConvolutionResponse>, maxHeld> held;
    std::atomic<const ConvolutionResponse*> pending{nullptr};
    std::array<std::atomic<const ConvolutionResponse*>, maxHeld> retired{};
    int retireWrite = 0, retireRead = 0; // audio thread writes, message thread reads
    std::atomic<int> retiredCount{0};

    // Requests made on the audio thread.
    const ConvolutionResponse* requested = nullptr;
    bool hasRequest = false;
};
