#pragma once

#include "dsp/fx/LfoPhaser.h"
#include "dsp/fx/StereoLfoPair.h"
#include "dsp/core/ParameterHandover.h"

#include <juce_dsp/juce_dsp.h>

/** Stereo phaser: one phaser unit per side, sweeping in opposite directions; their own
    mix sets the wet share. A mono block goes through both units and the two results are
    averaged. */
class QORPhaser : public juce::dsp::ProcessorBase, private StereoLfoPair<LfoPhaser>
{
public:
    enum Setting
    {
        levelPercent, // "Phaser Level", 0 ... 100
        depthPercent, // "Phaser Depth", 0 ... 100
        rateHz,       // "Phaser Rate", 0 ... 2
        feedback,     // "Phaser Feedback", 0 ... 0.5
        numSettings
    };

    QORPhaser()
        : StereoLfoPair (leftPhaser, rightPhaser)
    {
    }
    ~QORPhaser() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Both sweeps back to their start, no feedback held; the settings stay. */
    void reset() override;

    /** Any thread: takes the parameter's plain value; applied at the next block. */
    void setParameter (Setting setting, float plainValue) noexcept { handover.set (setting, plainValue); }

    static constexpr float centreFrequencyHz = 2000.0f;

    LfoPhaser leftPhaser, rightPhaser;

private:
    void applyPendingSettings() noexcept;

    ParameterHandover<numSettings> handover;
};
