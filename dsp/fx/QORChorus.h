#pragma once

#include "dsp/fx/LfoChorus.h"
#include "dsp/fx/StereoLfoPair.h"

#include <limits>
#include "dsp/core/ParameterHandover.h"
#include "dsp/core/DryWetBlend.h"
#include "dsp/core/SteadyGain.h"

#include <juce_dsp/juce_dsp.h>

/** Stereo chorus: one chorus unit per side, sweeping in opposite directions, with a
    small makeup gain and a dry/wet mix. A mono block goes through both units and the
    two results are averaged. */
class QORChorus : private juce::dsp::ProcessorBase, private StereoLfoPair<LfoChorus>
{
public:
    enum Setting
    {
        levelPercent, // "Chorus Level", 0 ... 100
        rateHz,       // "Chorus Rate", 0 ... 1.5
        delayPercent, // "Chorus Delay", 0 ... 100
        depthPercent, // "Chorus Depth", 0 ... 100
        numSettings
    };

    QORChorus();
    ~QORChorus() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** Any thread: takes the parameter's plain value; applied at the next block. */
    void setParameter (Setting setting, float plainValue) noexcept { handover.set (setting, plainValue); }

    LfoChorus leftChorus, rightChorus;
    DryWetBlend dryWet;
    SteadyGain makeupGain;
    float level = 0.0f;

private:
    void applyPendingSettings() noexcept;
    void processPiece (juce::dsp::AudioBlock<float> block, bool bypassed) noexcept;

    int maximumBlockSize = 0;
    float makeupDb = std::numeric_limits<float>::quiet_NaN(); // the dB the makeup gain was last set from

    ParameterHandover<numSettings> handover;
};
