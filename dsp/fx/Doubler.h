#pragma once

#include "dsp/fx/LfoChorus.h"
#include "dsp/core/ModulatedDelay.h"
#include "dsp/core/ParameterHandover.h"

#include <juce_dsp/juce_dsp.h>

/** Artificial double tracking: two copies of the voice, delayed by 12 ms (A) and 31 ms
    (B) and slowly pitch-wobbled by fully wet choruses, added to the untouched dry
    voice; A is spread to the left and B to the right by the width control. */
class Doubler : public juce::dsp::ProcessorBase
{
public:
    enum Setting
    {
        levelPercent,     // "Double Level", 0 ... 100
        widthPercent,     // "Doubler Stereo Width", 0 ... 100
        variationPercent, // "Doubler Variation", 0 ... 100
        numSettings
    };

    Doubler();
    ~Doubler() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** Any thread: takes the parameter's plain value; applied at the next block. */
    void setParameter (Setting setting, float plainValue) noexcept { handover.set (setting, plainValue); }

    static constexpr float voiceADelaySeconds = 0.012f, voiceBDelaySeconds = 0.031f;
    static constexpr float chorusRateHz = 0.2f;

    // Settings as applied on the audio thread (read them from the audio thread or tests).
    juce::int64 sampleRate = 44100;
    float voiceADelaySamples = 0.0f, voiceBDelaySamples = 0.0f;
    float level = 1.0f, width = 1.0f;
    LfoChorus voiceAChorus, voiceBChorus;

private:
    void applyPendingSettings() noexcept;

    ParameterHandover<numSettings> handover;
    InterpolatedDelay voiceADelay, voiceBDelay;
    juce::AudioBuffer<float> voiceABuffer, voiceBBuffer;
};
