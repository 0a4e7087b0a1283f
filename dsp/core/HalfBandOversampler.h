#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <vector>

/** Four-times oversampling in two half-band stages, for any number of channels.

    Each stage is a polyphase pair of first-order allpass cascades (an elliptic half-band
    low-pass of low order and minimum phase), designed like JUCE's maximum-quality
    half-band oversampler: the stage next to the base rate has the narrow transition band
    (90 dB image rejection up, 75 dB alias rejection down), the outer stage the wider one
    (80 dB up, 65 dB down). A first-order allpass at the base rate adds the fraction of a
    sample that makes the whole round trip a delay of whole samples at low frequencies,
    so a dry path delayed by getLatencyInSamples() lines up with it.

    Channels are processed in pairs: both branches of both channels of a pair share one
    four-lane vector, so a stereo frame costs one pass of vector arithmetic per allpass
    section. An odd last channel runs in a pair with itself. Every filter carries its
    state from block to block sample by sample, so the output does not depend on how
    the audio is split into blocks.

    prepare allocates (message thread); the processing calls neither allocate nor lock.
    A non-finite sample reaching the filters is forgotten at the end of its block: the
    states restart from zero, so one bad block cannot silence the ones after it. */
class HalfBandOversampler
{
public:
    static constexpr int factor = 4;
    /** The most allpass sections one branch of one stage may hold. */
    static constexpr int maxSections = 12;

    HalfBandOversampler();

    /** Designs the filters and sizes the buffers for blocks of up to maxBlockSize samples. */
    void prepare (int numChannels, int maxBlockSize);
    void reset() noexcept;

    /** The round trip's delay at low frequencies, in base-rate samples (an exact integer). */
    int getLatencyInSamples() const noexcept { return latency; }

    /** Upsamples up to the prepared block size and the prepared channel count; the block
        returned (four times as long) stays valid until the next call and may be changed
        in place before processSamplesDown. */
    juce::dsp::AudioBlock<float> processSamplesUp (const juce::dsp::AudioBlock<const float>& input) noexcept;

    /** Downsamples the oversampled block last returned into `output`, which must have the
        channel count and length of that call's input. */
    void processSamplesDown (juce::dsp::AudioBlock<float>& output) noexcept;

    /** The section coefficients of one stage (0 = next to the base rate) and direction;
        direct-branch and delayed-branch coefficients alternate. For tests. */
    const std::vector<double>& getDesign (int stage, bool up) const noexcept;

    /** Scalar arithmetic instead of vectors: the same filters, for comparison in tests. */
    void setUseVectorKernels (bool shouldUseVectors) noexcept { useVectors = shouldUseVectors; }

private:
    /** One direction of one stage: sections of the direct and delayed branch, side by side. */
    struct Filter
    {
        std::vector<double> design;
        int sections = 0;                                  ///< per branch (the delayed one is padded)
        alignas (16) float coefficients[maxSections][4]{}; ///< lanes: L direct, L delayed, R direct, R delayed
        float restingStates[maxSections][4]{};             ///< what a state that has died away becomes
        bool padded = false;                               ///< the delayed branch has one section fewer

        /** This filter's kernel from a table by [padded][sections - 1]. */
        template <typename Table>
        auto pick (const Table (&tables)[2]) const noexcept
        {
            return tables[padded ? 1 : 0][static_cast<size_t> (sections - 1)];
        }

        /** Sets states that have decayed to within 1e-8 of zero to exactly zero, as JUCE's
            oversampler does after each block. */
        void settle (float (*states)[4]) const noexcept;
    };

    /** The running state of one channel pair. */
    struct alignas (16) PairState
    {
        float up[2][maxSections][4];
        float down[2][maxSections][4];
        float downDelayed[2][4]; ///< the delayed branch's previous output per stage
        float fractionX[4], fractionY[4];

        void clear() noexcept;
        bool isFinite() const noexcept;
    };

    /** Clears a pair's state: every filter at rest. */
    void restart (PairState& state) const noexcept;

    Filter upFilters[2], downFilters[2];
    float fractionAlpha = 0.0f;
    bool useFraction = false;
    bool useVectors = true;
    int latency = 0;

    int preparedChannels = 0;
    int preparedBlockSize = 0;
    int lastChannels = 0;
    juce::AudioBuffer<float> twiceRate, fourTimesRate;
    std::vector<PairState> pairStates;
};
