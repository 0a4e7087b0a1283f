#pragma once

#include <juce_dsp/juce_dsp.h>

#include <atomic>

/** Holds audio back by a whole number of samples, e.g. the compressor's audio path
    while its look-ahead detector runs ahead of it.

    The owner sets `delayTime` (seconds) before `prepare`, which turns it into
    `delaySamples` = floor(delayTime x sample rate). There is no fractional part. */
class Delay : private juce::dsp::ProcessorBase
{
public:
    Delay() = default;
    ~Delay() override = default;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Takes the block into the ring exactly as process would, without reading the delayed
        audio back: for keeping a line warm whose output is not wanted. */
    void push (const juce::dsp::AudioBlock<const float>& block) noexcept;
    /** Keeps the delayed audio: the ring is only cleared by prepare. */
    void reset() override;

    juce::dsp::ProcessSpec spec{-1.0, 0, 0};
    /** Seconds; read by prepare. */
    double delayTime = 0.0;
    /** The delay in whole samples, from prepare. */
    int delaySamples = 0;
    /** While set, process leaves the audio unchanged (and the ring untouched). */
    std::atomic<bool> bypassed{false};

private:
    void processChunk (juce::dsp::AudioBlock<float>& block, size_t numChannels) noexcept;

    int writeIndex = 0;
    juce::AudioBuffer<float> delayBuffer;
};
