#pragma once

#include "dsp/eq/EQ.h"
#include "dsp/core/ParameterHandover.h"
#include "dsp/core/SteadyGain.h"
#include "dsp/fx/SaturatingLadder.h"

#include <juce_dsp/juce_dsp.h>

/** Telephone / small-speaker voice: the EQ narrowed to a band around the centre
    frequency with a resonant peak there, a driven 12 dB/oct ladder low-pass, and an
    output gain that takes back what the drive adds. */
class PhoneEffect : public juce::dsp::ProcessorBase
{
public:
    enum Setting
    {
        levelPercent,    // "Phone Level", 0 ... 100: how far the band closes in
        centreHz,        // "Phone Center Frequency", 1000 ... 3000
        dirtPercent,     // "Phone Dirt", 0 ... 100
        resonanceAmount, // "Phone Resonance", 0 ... 12
        numSettings
    };

    PhoneEffect();
    ~PhoneEffect() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override {}

    /** Any thread: takes the parameter's plain value; applied at the next block. */
    void setParameter (Setting setting, float plainValue) noexcept { handover.set (setting, plainValue); }

    /** 2^1.25: the full band spans 1.25 octaves either side of the centre. */
    static constexpr float bandRatio = 2.3784142f;

    EQ eq{EQ::AnalyzerFeed::off};
    SaturatingLadder ladderFilter;
    SteadyGain outputGain;
    float centreFrequency = 2000.0f;
    float bandAmount = 0.0f;
    float drive = 1.0f; // as last given to the ladder
    float resonance = 0.0f;

private:
    void applyPendingSettings() noexcept;
    void updateBandEdges() noexcept;

    ParameterHandover<numSettings> handover;
};
