#pragma once

#include "dsp/core/ApproxSmoothedValue.h"
#include "dsp/core/ParameterHandover.h"
#include "dsp/pitch/PitchCorrector.h"

#include <juce_dsp/juce_dsp.h>

/** The "Harmony" effect: two scale-true harmony voices added to the sung voice, voice 1
    spread to the left and voice 2 to the right. Voice 1 follows channel 0, voice 2
    channel 1 (channel 0 of a mono block).

    The dry voice is not delayed: the harmony voices lag it by getLatencySamples(),
    which the owner may report or not.

    Settings reach the audio thread through a ParameterHandover: call setParameter() from
    any thread; process() applies them at the start of the next block. */
class PitchClass : private juce::dsp::ProcessorBase
{
public:
    /** The settings the owner hands over, as plain parameter values. */
    enum class Setting
    {
        level,          ///< harmony level, percent
        dryLevel,       ///< dry voice level, percent
        stereoSpread,   ///< percent
        key,            ///< key choice index, C upward
        scale,          ///< scale choice index: major, natural minor, harmonic minor
        cents,          ///< tuning offset of the input in cents
        voice1Bypass,   ///< non-zero mutes voice 1
        voice2Bypass,   ///< non-zero mutes voice 2
        voice1Interval, ///< interval choice index of voice 1, see semitonesForIntervalIndex
        voice2Interval, ///< interval choice index of voice 2
        count
    };

    PitchClass();
    ~PitchClass() override;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override {}

    /** Hands a setting over to the audio thread. Any thread, never blocks. */
    void setParameter (Setting setting, float plainValue) noexcept;

    /** Samples by which the harmony voices lag the dry voice; 0 before prepare. */
    int getLatencySamples() const noexcept { return voice1.getLatencySamples(); }

    /** Semitones handed to a voice for an interval choice index ("-6rds" .. "6ths");
        indices outside the list give 4. */
    static float semitonesForIntervalIndex (int index) noexcept;

    // Exposed for the owner's tests and meters; process() is their only writer.
    PitchCorrector voice1;
    PitchCorrector voice2;

private:
    void applySetting (size_t slot, float value) noexcept;
    void processChunk (juce::dsp::AudioBlock<float> block) noexcept;

    float level = 0.0f;
    float stereoSpread = 0.5f;
    float dryLevel = 1.0f;
    juce::AudioBuffer<float> voice1Buffer;
    juce::AudioBuffer<float> voice2Buffer;

    ParameterHandover<static_cast<size_t> (Setting::count)> handover;
    ApproxSmoothedValue<float> levelSmoother{0.0f};
    ApproxSmoothedValue<float> dryLevelSmoother{1.0f};
    ApproxSmoothedValue<float> spreadSmoother{0.5f};
};
