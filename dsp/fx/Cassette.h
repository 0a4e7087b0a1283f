#pragma once

#include "dsp/core/ParameterHandover.h"
#include "dsp/core/SteadyGain.h"
#include "dsp/core/PartitionedConvolver.h"
#include "dsp/fx/LoopingAudioPlayer.h"

#include <juce_dsp/juce_dsp.h>

/** Tape colour: a short stereo cassette-deck response, makeup gain, a recorded tape-hiss
    loop added while the host transport plays, and a dry/wet mix. The hiss loops are
    decoded once per process and shared by every instance. */
class Cassette : public juce::dsp::ProcessorBase
{
public:
    enum Setting
    {
        levelPercent, // cassette level, 0 ... 100
        hiss,         // hiss amount (a factor on the loop)
        numSettings
    };

    Cassette();
    ~Cassette() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** Any thread: takes the parameter's plain value; applied at the next block. */
    void setParameter (Setting setting, float plainValue) noexcept { handover.set (setting, plainValue); }

    /** The embedded hiss loop for a processing rate, decoded on first use and then
        shared for the life of the process. Not on the audio thread. */
    static LoopingAudioPlayer::Loop sharedHissLoop (double sampleRate);
    /** Which embedded loop a rate uses: 0 = 48 kHz, 1 = 96 kHz, 2 = 192 kHz. */
    static int hissLoopIndexForRate (double sampleRate) noexcept;
    /** Dry-path delay matching the response (not reported to the host). */
    static int dryDelaySamplesForRate (double sampleRate) noexcept;

    LoopingAudioPlayer loopPlayer;
    PartitionedConvolver convolution;
    /** The cassette-deck response at the prepared rate. */
    std::shared_ptr<const ConvolutionResponse> response;
    SteadyGain makeupGain;
    juce::dsp::DryWetMixer<float> dryWetMixer{500};
    double gainFactor = 1.0;
    float hissFactor = 1.0f;

private:
    void applyPendingSettings() noexcept;

    ParameterHandover<numSettings> handover;
};
