#pragma once

#include "dsp/core/MeterLevel.h"
#include "dsp/dynamics/QORCompressor.h"
#include "dsp/time/TimeConfig.h"

#include <juce_dsp/juce_dsp.h>

#include <atomic>

/** What the Time module's delay and reverb share around their own line: each renders a
    wet signal from a finite copy of the voice, ducks it with its own compressor keyed
    from that copy (so the effect dips while the singer sings and swells in the gaps) and
    adds it to the voice, which itself passes unchanged. This front end owns the copy,
    the input meters, the ducker and the cutting of host blocks into prepared-size
    pieces; the effect supplies its settings step and its render.

    At most two channels take part; more are left as they are. */
class DuckedSend : public juce::dsp::ProcessorBase
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec) final;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) final;

    /** The effect's "Duck" in dB, read as the ducker's range parameter. Any thread. */
    void setDuck (float decibels) noexcept { ducker.setRangeParameter (decibels); }
    const QORCompressor& getDucker() const noexcept { return ducker; }

    /** Peak of the voice entering the effect, per side, in dB. */
    MeterReading inputLevelLeft, inputLevelRight;

protected:
    DuckedSend (const TimeConfig& config, float duckerAttackSeconds);

    /** Prepares the effect's own parts; the ProcessSpec always has two channels. */
    virtual void prepareSend (const juce::dsp::ProcessSpec& stereoSpec) = 0;

    /** Start of every block, bypassed or not: apply the pending settings. */
    virtual void beginBlock() noexcept = 0;

    /** Renders one piece. `dry` is the finite copy of the piece's voice (the meters have
        read it); wetBuffer holds the same copy for the effect to render in place; the
        effect adds its result to `block`. */
    virtual void processPiece (juce::dsp::AudioBlock<float> block, juce::dsp::AudioBlock<float> dry) noexcept = 0;

    /** Dips `wet` while the voice in `dry` is loud. */
    void duck (const juce::dsp::AudioBlock<float>& dry, juce::dsp::AudioBlock<float> wet) noexcept;

    juce::AudioBuffer<float> wetBuffer;

private:
    void processPieceFrontEnd (juce::dsp::AudioBlock<float> block) noexcept;

    QORCompressor ducker;
    juce::AudioBuffer<float> dryBuffer;
    int maximumBlockSize = 0;
};
